// The text, the selection, the options and the on-screen keyboard.

#include "gui/controls/edit/YEdit.h"

#include "core/text/Translation.h"
#include "data/xml/YXMLItem.h"
#include "gui/controls/ControlHelp.h"
#include "gui/controls/buttons/YButton.h"
#include "gui/controls/edit/YKeyboardControl.h"
#include "gui/controls/scrolling/YScrollBar.h"
#include "gui/graphics/bitmaps/Symbols.h"
#include "gui/window/layouts/YLayoutSide.h"
#include "gui/window/system/YPopupService.h"

#include <algorithm>

namespace
{

// Anything but "int" and "float", a misspelt name included, gives AllFilter.
const YCharFilter::Interface& FilterFromText(const YString& text)
{
    if (text.EqualsNoCase("int"))
        return YCharFilter::IntegerFilter;
    return text.EqualsNoCase("float") ? YCharFilter::FloatFilter : YCharFilter::AllFilter;
}

} // namespace

YEdit::YEdit(YControl* parent, YString editName, YString text, bool showKeyButton)
    : YControl(parent, std::move(editName)),
      text_(std::move(text)),
      verticalScrollBar_(AddScrollBar("VScrollBar", YDirection::Down, AddLayout<YLayoutRight>())),
      horizontalScrollBar_(AddScrollBar("HScrollBar", YDirection::Across, AddLayout<YLayoutBottom>()))
{
    controlType = YControlType::Edit;
    repaintOnState = true;
    layoutRatio.y = 0;
    InitDefaultSize();
    if (showKeyButton)
        AddKeyButton();
}

YEdit::~YEdit()
{
    // The menu and the keyboard window close as they are destroyed.
    DisconnectFromEvents();
}

YScrollBar& YEdit::AddScrollBar(const YString& barName, YDirection orientation, YLayout& layout)
{
    auto& bar = AddChild<YScrollBar>(barName, orientation);
    bar.onChange.Connect(this, &YEdit::OnScrollBarChange);
    bar.SetVisible(false);
    layout.Add(bar);
    return bar;
}

void YEdit::AddKeyButton()
{
    // The content gets a bare pointer to the mask, so keyIcon_ has to keep it alive for as long as
    // the button shows it.
    keyIcon_ = std::make_unique<YAlphaMask>(LoadScaledSymbol(*this, YSymbol::Keyboard));
    keyButton_ = &AddChild<YButton>("Key", YContent(keyIcon_.get()));
    keyButton_->controlType = YControlType::NoBackground;
    keyButton_->tabStop = false;
    keyButton_->onClick.Connect(this, &YEdit::ShowOnScreenKeyboard);
    AddLayout<YLayoutRight>().Add(*keyButton_);
}

YString YEdit::GetText() const
{
    const auto lock = LockForReading();
    return text_;
}

void YEdit::SetText(const YString& text)
{
    const auto lock = LockForWriting();
    if (text == text_)
        return;
    text_ = text;
    // Setting the cursor to itself clamps it to the new text: 10 becomes 4 when four characters
    // are left. This comes before ClearSelection, which places the anchor at the cursor.
    SetCursorPos(cursor_);
    ClearSelection();
    UpdateLines();
    Invalidate();
}

// The masked text has one showChar for each character, so positions in it match those in text_.
YString YEdit::GetDisplayText() const
{
    const auto lock = LockForReading();
    return IsMasked() ? YString(std::u16string(static_cast<std::size_t>(text_.GetLength()), showChar)) : text_;
}

void YEdit::SetMaxLength(int length)
{
    const auto lock = LockForWriting();
    // A negative length means no limit and leaves the text alone. Cutting goes through SetText, so
    // the cursor and the selection follow: with a length of 3, "abcdef" becomes "abc".
    if (std::exchange(maxLength_, length) != length && length >= 0)
        SetText(text_.Left(length));
}

void YEdit::SetFilter(const YCharFilter::Interface& filter)
{
    const auto lock = LockForWriting();
    // Filters are compared and kept by address, so the filter must outlive the edit.
    if (std::exchange(filter_, &filter) != &filter)
        UpdateLayout();
}

void YEdit::SetCursorPos(int index)
{
    const auto lock = LockForWriting();
    index = std::clamp(index, 0, text_.GetLength());
    if (std::exchange(cursor_, index) != index)
        Invalidate();
}

// Turns the stored anchor and end into a start and a length. The anchor may lie after the end: 5
// and 2 give a start of 2 and a length of 3. Both are cut to the text here, because SetSelection
// stores them as given. A negative end, or two equal positions, gives an empty range at the
// cursor.
YEdit::Range YEdit::GetSelection() const
{
    const auto lock = LockForReading();
    if (selectionEnd_ < 0)
        return {cursor_, 0};
    const int anchor = std::clamp(selectionAnchor_, 0, text_.GetLength());
    const int end = std::min(selectionEnd_, text_.GetLength());
    return anchor == end ? Range{cursor_, 0} : Range{std::min(anchor, end), std::abs(end - anchor)};
}

void YEdit::SetSelection(int anchor, int end)
{
    const auto lock = LockForWriting();
    const Range before = GetSelection();
    selectionAnchor_ = anchor;
    selectionEnd_ = end;
    // Compares the resulting ranges, so swapping the anchor and the end does not repaint.
    if (GetSelection() != before)
        Invalidate();
}

void YEdit::SelectAll()
{
    // The cursor has to move first, as the next line uses it as the end of the selection.
    SetCursorPos(text_.GetLength());
    SetSelection(0, cursor_);
}

void YEdit::ClearSelection()
{
    SetSelection(cursor_, kNoSelection);
}

// Shared by the two options that change how text is broken into lines. The sideways scroll is
// reset because it was measured against the old lines. The scroll bars are updated even if the
// option stays as it was.
void YEdit::SetLineOption(bool& option, bool isOn)
{
    const auto lock = LockForWriting();
    if (std::exchange(option, isOn) != isOn)
    {
        scrollX_ = 0;
        UpdateLines();
        Invalidate();
    }
    UpdateScrollBars();
}

void YEdit::SetMultiLine(bool isMultiLine)
{
    SetLineOption(multiLine_, isMultiLine);
    // Beside several lines the keyboard button stands by the first, not halfway down the text.
    if (keyButton_ != nullptr)
    {
        keyButton_->placement = isMultiLine ? YAlignment::Left | YAlignment::Top : YAlignment::Left;
        // A default geometry supplies the ratio the button had before it was pinned to the first
        // line.
        keyButton_->layoutRatio.y = isMultiLine ? 0 : YControlGeometry{}.layoutRatio.y;
    }
}

void YEdit::SetWrapLines(bool wraps)
{
    SetLineOption(wrapLines_, wraps);
}

void YEdit::SetReadOnly(bool isReadOnly)
{
    const auto lock = LockForWriting();
    readOnly_ = isReadOnly;
    if (keyButton_ != nullptr)
        keyButton_->SetVisible(!isReadOnly);
}

// This keyboard is owned by the given parent and types straight into this edit, while that of
// ShowOnScreenKeyboard works on a copy.
YKeyboardControl& YEdit::CreateOnScreenKeyboard(YControl& parent)
{
    auto& keyboard = parent.AddChild<YKeyboardControl>("Keyboard", filter_, multiLine_);
    keyboard.SetTargetEdit(this);
    return keyboard;
}

// Opens a keyboard window with an edit of its own. The state is copied into that edit now and
// copied back when the window closes, so this edit does not change in between.
void YEdit::ShowOnScreenKeyboard()
{
    // Destroying the old window closes it, and its onClose brings its text back here before the
    // new copy is taken.
    keyboardWindow_.reset();
    keyboardWindow_ = std::make_unique<YKeyboardControl>(nullptr, "Keyboard", filter_, multiLine_);
    YKeyboardControl& keyboard = *keyboardWindow_;

    // Made without a keyboard button, so that a keyboard cannot open another one.
    auto& copy = keyboard.AddChild<YEdit>("Edit", YString(), false);
    copy.CopyEditState(*this);
    keyboard.topLayout.Add(copy);
    keyboard.SetTargetEdit(&copy);

    auto& close = keyboard.AddChild<YButton>("Close", YStandardButton::Close);
    close.tabStop = false;
    keyboard.bottomLayout.Add(close);

    keyboard.CreateWindow(this, TranslateText("Keyboard"));
    keyboard.SetCaptionType(YCaptionType::None);
    keyboard.autoSaveState = keyboard.absorbsMousePresses = keyboard.moveToScreenCenter = false;
    keyboard.cancelOnDeactivate = true;
    keyboard.CalculateMinimalSize();
    keyboard.autoDetectMinimalSize = false;

    // A corner left of this screen would take the window to the neighbouring one.
    YPoint corner = GetScreenOrigin();
    // Centres the window on the edit. With the edit at 100 and 200 wide, a 600 wide keyboard would
    // start at -100, and the next line moves it to the left of the work area.
    corner.x += GetCurrentSize().width / 2 - keyboard.size.width / 2;
    keyboard.PlaceWindowAt({std::max(corner.x, GetScreenWorkArea().left), corner.y});

    // The result of the window is not looked at, so the text is kept even though the Close button
    // ends with Cancel. The copy is a child of the keyboard, which is why a reference to it is
    // enough.
    keyboard.onClose.Connect(this, [this, &copy] {
        CopyEditState(copy);
        PostChangeEvent();
    });
    copy.SetFocus();
    keyboard.ShowModeless(this);
}

// Serves both directions, into the keyboard's edit and back. The read-only option is not carried
// over.
void YEdit::CopyEditState(const YEdit& from)
{
    const auto lock = LockForWriting();
    SetFont(from.font);
    // The text goes first: SetText moves the cursor and clears the selection, and would undo the
    // lines below if it came after them.
    SetText(from.GetText());
    cursor_ = from.cursor_;
    selectionAnchor_ = from.selectionAnchor_;
    selectionEnd_ = from.selectionEnd_;
    maxLength_ = from.maxLength_;
    filter_ = from.filter_;
    showChar = from.showChar;
    placeholder = from.placeholder;
    rows = from.rows;
    // These two go through their setters, so that the lines, the scroll bars and the keyboard
    // button are brought up to date.
    SetMultiLine(from.multiLine_);
    SetWrapLines(from.wrapLines_);
    centerText = from.centerText;
    clipboardAllowed = from.clipboardAllowed;
    minimalClientSize = from.minimalClientSize;
}

// The present values serve as fallbacks, so a missing attribute changes nothing. The text is set
// before the cursor, which is clamped to it, and before the selection, which a new text clears.
void YEdit::LoadAttributes(const YXMLItem& element)
{
    YControl::LoadAttributes(element);
    SetWrapLines(element.GetAttributeBool("wraplines", wrapLines_));
    if (element.FindAttribute("readonly") != nullptr)
        SetReadOnly(element.GetAttributeBool("readonly"));
    SetMultiLine(element.GetAttributeBool("multiline", multiLine_));
    element.ReadAttribute("centertext", centerText);
    SetMaxLength(element.GetAttributeInt("maxlength", maxLength_));
    SetText(element.GetAttribute("text", text_));
    SetCursorPos(element.GetAttributeInt("cursorpos", cursor_));
    // Only the first character counts, and an empty value keeps the present mask.
    if (const YString mask = element.GetAttribute("showchar"); !mask.IsEmpty())
        showChar = mask[0];

    const int end = element.GetAttributeInt("selectionend", selectionEnd_);
    // A negative end means no selection, and the anchor then goes to the cursor as ClearSelection
    // would put it.
    SetSelection(end < 0 ? cursor_ : element.GetAttributeInt("selectionstart", selectionAnchor_), end);
    if (const YString* const filter = element.FindAttribute("filter"))
        SetFilter(FilterFromText(*filter));
    Invalidate();
}

void YEdit::GetHelp(YXMLItem& document) const
{
    const auto lock = LockForReading();
    YControl::GetHelp(document);
    DescribeControl(document, "Edit",
                    "Edit control provides standard way to specify any kind of text string. It can have limited "
                    "length or limited set of allowed characters. ");
    AddHelpItem(document, "<control>Shift+arrows/home/end</control> modifies selection.");
    AddHelpItem(document, "<control>Ctrl+C</control> copies selected text to clipboard.");
    AddHelpItem(document, "<control>Ctrl+V</control> pastes text from clipboard replacing selected text or inserting "
                          "it into current cursor position.");
    AddHelpItem(document, "<control>Ctrl+A</control> selects the whole text.");
    AddHelpItem(document, "<control>Ctrl+Tab</control> inserts a tabulator character. This combination is provided "
                          "because tab key alone moves keyboard focus to the next control.");
}

bool YEdit::SaveState(YXMLItem& item) const
{
    const auto lock = LockForReading();
    const bool isWorthKeeping = YControl::SaveState(item);
    // A masked text must not reach the saved state, so only the base's answer counts here.
    if (IsMasked())
        return isWorthKeeping;
    item.SetAttribute("text", text_);
    return true;
}

void YEdit::LoadState(const YXMLItem& item)
{
    const auto lock = LockForWriting();
    YControl::LoadState(item);
    SetText(item.GetAttribute("text", text_));
    // Called even if the text is the same or the item has none.
    changeCallback.Call({this});
}
