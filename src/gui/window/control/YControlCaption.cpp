// The caption bar, its buttons, and help.
#include "data/xml/YXMLItem.h"
#include "gui/window/content/YContent.h"
#include "gui/window/control/YCaptionButton.h"
#include "gui/window/control/YControl.h"
#include "gui/window/style/YStyle.h"
#include "gui/window/system/YWindows.h"

namespace
{
/// Held while the help button is clicked, these reach the tools that make the manual.
constexpr YModifiers kAuthorModifiers = YModifiers::Ctrl | YModifiers::Alt | YModifiers::Shift;

// It goes in front of every text rather than between two, so the first entry starts with it as
// well.
constexpr const char* kInformationSeparator = "<justify><s/></justify>";

bool ShowsHelp(const YCaptionButton& button)
{
    return button.visible && !button.help.IsEmpty();
}

// Works together with GatherInformation(), which calls it for each listed child and may be called
// back here for that child's own children. A control without an "info" text yields an empty
// string, with no separator left behind.
YString InformationOf(const YControl& control)
{
    if (control.informationFromChildren)
        return control.GatherInformation();

    YXMLItem document;
    control.GetHelp(document);
    const YString* const info = document.FindAttribute("info");
    return info != nullptr ? kInformationSeparator + *info : YString();
}
} // namespace

void YControl::SetCaption(const YString& text, YCaptionType type)
{
    const auto lock = LockForWriting();
    // The content from SetCaptionLayout() is dropped even when the text stays the same, because
    // GetCaptionContent() would otherwise prefer it to the plain caption.
    captionContent.reset();
    if (type == captionType && text == caption)
        return;

    caption = text;
    captionType = type;
    // The window system receives the control and not the text, so `caption` must be stored before
    // this call.
    if (HasNativeWindow())
        YWindowSystem::Get().SetTitle(*this);
    UpdateLayout();
}

void YControl::SetCaptionType(YCaptionType type)
{
    const auto lock = LockForWriting();
    captionType = type;
    UpdateLayout();
}

// Only the content is replaced. `caption` keeps its text, so GetCaptionText() can differ from
// GetCaptionContent() until the next SetCaption().
void YControl::SetCaptionLayout(const YContent& content)
{
    const auto lock = LockForWriting();
    captionContent = std::make_shared<const YContent>(content);
}

YContent YControl::GetCaptionContent() const
{
    const auto lock = LockForReading();
    return captionContent ? *captionContent : YContent(caption);
}

YString YControl::GetCaptionText() const
{
    const auto lock = LockForReading();
    return caption;
}

void YControl::ScrollCaption(float share)
{
    const auto lock = LockForWriting();
    if (captionScroll == share)
        return;
    captionScroll = share;
    // Until the control has been placed and its window paints, the new share is only remembered.
    if (!placed || !window_->paintingEnabled)
        return;
    // Scrolling moves the buttons without changing any size, so they are placed again without a
    // full layout.
    GetStyle().PlaceCaptionButtons(*this);
    Invalidate();
}

void YControl::SetStandardCaptionButtons(YStandardButtons buttons)
{
    const auto lock = LockForWriting();
    // The exchange returns the old set, so a layout is requested only when the buttons really
    // change.
    if (std::exchange(standardCaptionButtons, buttons) != buttons)
        UpdateLayout();
}

YCaptionButton& YControl::AddCaptionButton(std::unique_ptr<YCaptionButton> button)
{
    // The largest index is clamped to the number of buttons, which appends: with three buttons it
    // becomes 3.
    return InsertCaptionButton(std::numeric_limits<int>::max(), std::move(button));
}

YCaptionButton& YControl::InsertCaptionButton(int index, std::unique_ptr<YCaptionButton> button)
{
    const auto lock = LockForWriting();
    // The button must not be null. The reference is taken before the pointer is moved into the
    // list, since `button` cannot be used afterwards.
    YCaptionButton& added = *button;
    captionButtons_.InsertAt(std::clamp(index, 0, captionButtons_.GetCount()), std::move(button));
    return added;
}

void YControl::DeleteCaptionButtons()
{
    const auto lock = LockForWriting();
    captionButtons_.Clear();
}

// A control with its own help text or one that can take the focus keeps its button. Otherwise it
// needs a visible caption button or direct child with help; a hidden child does not count.
void YControl::DropHelpButtonIfNoHelp()
{
    if (!help.IsEmpty() || IsFocusable())
        return;

    const auto hasHelp = [](const YControl* child) {
        return child->visible && (child->hasBuiltInHelp || !child->help.IsEmpty());
    };
    const bool partsHaveHelp = captionButtons_.IndexOfIf(ShowsHelp) >= 0 || std::ranges::any_of(children_, hasHelp);
    // Built-in help removes the button here even if parts have help, because the parent keeps one
    // for it.
    if (hasBuiltInHelp || !partsHaveHelp)
        standardCaptionButtons = WithFlags(standardCaptionButtons, YStandardButtons::Help, false);
}

void YControl::OnCaptionToggleClicked()
{
    // Collapsing takes precedence: a collapsable window with a maximize button collapses on the
    // click.
    if (collapsable)
        ToggleCollapsed();
    else if (IsWindow() && HasFlags(standardCaptionButtons, YStandardButtons::Maximize))
        ToggleMaximize();
}

void YControl::OnCloseButton()
{
    // The window may be gone when CanClose() returns, so the pointer is tested after that call and
    // the request goes through it rather than through a member.
    const YControlPointer window(window_);
    if (CanClose() && window)
        window->RequestClose();
}

void YControl::OnHelpButtonClick()
{
    if (HasFlags(GetMouseKeyState(), kAuthorModifiers))
        static_cast<void>(YWindows::Get().popups.generateDocumentation(*this));
    else
        static_cast<void>(ShowHelp(YHelpMode::ReportMissing, *this));
}

void YControl::OnHelpButtonRightClick()
{
    if (HasFlags(GetMouseKeyState(), kAuthorModifiers))
        static_cast<void>(YWindows::Get().popups.saveScreenshot(*this));
}

void YControl::GetHelp(YXMLItem& document) const
{
    if (!help.IsEmpty())
        document.SetAttribute("info", help);
}

// A control inside a window passes the request to its window, where the recursion ends. `control`
// stays the one that help was asked for.
YModalValue YControl::ShowHelp(YHelpMode mode, YControl& control)
{
    if (IsWindow())
        return YWindows::Get().popups.showHelp(mode, control);
    return window_->ShowHelp(mode, control);
}

// Lists the visible caption buttons first and the children after them, but not the control's own
// `help`. Buttons "A" and a hidden "B" with a child "C" give the separator, A, the separator, C.
YString YControl::GatherInformation() const
{
    const auto lock = LockForReading();
    YString text;
    if (!helpListsCaptionButtons)
        return text;

    for (const YCaptionButton& button : captionButtons_)
    {
        if (ShowsHelp(button))
            text += kInformationSeparator + button.help;
    }
    for (const YControl* child : children_)
    {
        // Skipping a child also skips everything below it.
        if (child->visible && child->listedInInformation)
            text += InformationOf(*child);
    }
    return text;
}
