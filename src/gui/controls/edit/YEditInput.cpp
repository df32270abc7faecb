// What the user does to an edit: the mouse, the keys, the clipboard and the context menu.

#include "core/object/YException.h"
#include "core/text/Characters.h"
#include "gui/controls/edit/YEdit.h"
#include "gui/controls/scrolling/YScrollBar.h"
#include "gui/controls/windows/MenuRow.h"
#include "gui/graphics/fonts/YFont.h"
#include "gui/window/clipboard/YClipboard.h"
#include "gui/window/system/YWindows.h"

#include <algorithm>

namespace
{

enum ContextChoice : int
{
    kCopy,
    kPaste,
    kCut,
    kClear,
};

// Folding the accent first makes an accented letter count like its plain one.
bool IsWordCharacter(char16_t character)
{
    return IsLetterOrDigit(FoldAccent(character));
}

/// These keys bring their character in an event of its own, and must not trigger the host's shortcuts.
bool IsTypingKey(YKey key)
{
    return key == YKey::Space || (key >= YKey{'A'} && key <= YKey{'Z'}) || (key >= YKey{'0'} && key <= YKey{'9'});
}

/// Returns whether the operation succeeded. If not, the error box may have seen the owner destroyed.
bool TryClipboard(YControl& owner, const std::function<void()>& operation)
{
    try
    {
        // Only a YException is turned into an error box; any other exception passes through.
        // Callers must not touch the owner after a false result.
        operation();
        return true;
    }
    catch (const YException& error)
    {
        static_cast<void>(YWindows::Get().popups.showError(error.message, &owner));
        return false;
    }
}

} // namespace

bool YEdit::HandleEvent(const YSystemEvent& event)
{
    switch (event.kind)
    {
    case YEventKind::KeyDown:
        return HandleKeyDown(event) || YControl::HandleEvent(event);
    case YEventKind::KeyUp:
        return TakesKeyUp(event) || YControl::HandleEvent(event);
    case YEventKind::Character:
        // Control characters are refused here. A tab or a line feed enters the text through
        // HandleEditingKey instead.
        if (!readOnly_ && text_.GetLength() < maxLength_ && event.character >= u' ' &&
            filter_->IsAllowed(event.character))
            InsertChar(event.character);
        // A refused character counts as handled too, so the base class does not get it.
        return true;
    case YEventKind::FocusGained:
    case YEventKind::FocusLost:
        SetCaretBlinking(event.kind == YEventKind::FocusGained);
        return YControl::HandleEvent(event);
    default:
        return HandleMouse(event) || YControl::HandleEvent(event);
    }
}

bool YEdit::HandleMouse(const YSystemEvent& event)
{
    // A lambda, so that the position is worked out just for the events that need it.
    const auto pointed = [&] { return PositionFromPoint(ToLocal(event.position)); };
    switch (event.kind)
    {
    case YEventKind::LeftButtonDown:
        MoveCursor(pointed(), event.Has(YModifiers::Shift));
        return true;
    case YEventKind::LeftButtonDoubleClick:
        MoveCursor(pointed(), false);
        SelectWordAtCursor();
        return true;
    case YEventKind::MouseMove:
        // Dragging moves the end of the selection while its anchor stays where the button went
        // down.
        if (leftPressed)
            MoveCursor(pointed(), true);
        return leftPressed;
    case YEventKind::RightButtonDown:
        return true;
    case YEventKind::RightButtonUp:
        ShowContextMenu();
        return true;
    case YEventKind::MouseWheel:
        return multiLine_ && verticalScrollBar_.DispatchEvent(event);
    default:
        return false;
    }
}

// Select all and copy also work in a read-only edit. In an editable one, other letters with Ctrl
// end in IsTypingKey and are taken without effect, so Ctrl+S does not reach the base class.
bool YEdit::HandleKeyDown(const YSystemEvent& event)
{
    const bool hasCtrl = event.Has(YModifiers::Ctrl);
    if (hasCtrl && event.key == YKey{'A'})
        SelectAll();
    else if (hasCtrl && event.key == YKey{'C'} && clipboardAllowed)
        static_cast<void>(CopyToClipboard());
    else if (hasCtrl && event.key == YKey{'V'} && clipboardAllowed && !readOnly_)
        PasteFromClipboard();
    else
        return HandleCursorKey(event) || (!readOnly_ && HandleEditingKey(event));
    return true;
}

bool YEdit::HandleCursorKey(const YSystemEvent& event)
{
    const auto lock = LockForWriting();
    const bool extends = event.Has(YModifiers::Shift);
    const Range selection = GetSelection();
    // Without Shift, Left and Right first collapse a selection to its edge: for 3 to 7, Left goes
    // to 3 and Right to 7, wherever the cursor was.
    const bool leavesSelection = selection.length > 0 && !extends;
    // A single-line edit has no entries in lines_, so Home and End use the whole text.
    const Range line = lines_.IsEmpty() ? Range{0, text_.GetLength()} : lines_[FindCursorLine()];
    switch (event.key)
    {
    case YKey::Left:
        MoveCursor(leavesSelection ? selection.start : cursor_ - 1, extends);
        return true;
    case YKey::Right:
        MoveCursor(leavesSelection ? selection.GetEnd() : cursor_ + 1, extends);
        return true;
    case YKey::Home:
    case YKey::End:
        MoveCursor(event.key == YKey::Home ? line.start : line.GetEnd(), extends);
        return true;
    case YKey::Up:
    case YKey::Down:
        MoveCursorByLines(event.key == YKey::Up ? -1 : 1, extends);
        // In a single-line edit the call above does nothing, and the key is left to the base
        // class.
        return multiLine_;
    case YKey::PageUp:
    case YKey::PageDown:
        MoveCursorByLines(event.key == YKey::PageUp ? -visibleLines_ : visibleLines_, extends);
        return multiLine_;
    default:
        return false;
    }
}

bool YEdit::HandleEditingKey(const YSystemEvent& event)
{
    if (event.key == YKey::Backspace)
        Erase(cursor_ - 1);
    else if (event.key == YKey::Delete)
        Erase(cursor_);
    else if (event.key == YKey::Tab && event.Has(YModifiers::Ctrl))
        InsertChar(u'\t');
    else if (event.key == YKey::Enter && multiLine_)
        InsertChar(u'\n');
    else
        return event.key == YKey::Enter ? enterEvent.Post({this}) : IsTypingKey(event.key);
    return true;
}

// Tells which releases belong to keys that an editable edit takes when they go down, so that the
// host does not see a release without its press. It must follow any change in HandleCursorKey and
// HandleEditingKey.
bool YEdit::TakesKeyUp(const YSystemEvent& event) const
{
    if (readOnly_)
        return false;
    switch (event.key)
    {
    case YKey::Backspace:
    case YKey::Delete:
    case YKey::Home:
    case YKey::End:
    case YKey::Left:
    case YKey::Right:
        return true;
    case YKey::Up:
    case YKey::Down:
        return multiLine_;
    case YKey::Enter:
        return multiLine_ || enterEvent.HasHandlers();
    default:
        return IsTypingKey(event.key);
    }
}

void YEdit::MoveCursor(int index, bool extends)
{
    const auto lock = LockForWriting();
    // ExtendSelection selects from the anchor to the new cursor. With nothing selected, this has
    // to come before the cursor moves, while cursor_ is still the place where a new selection
    // starts.
    if (!HasSelection())
        ClearSelection();
    SetCursorPos(index);
    if (extends)
        ExtendSelection();
    else
        ClearSelection();
    EnsureCursorVisible();
}

void YEdit::MoveCursorByLines(int distance, bool extends)
{
    if (lines_.IsEmpty())
        return;
    const int from = FindCursorLine();
    const int to = std::clamp(from + distance, 0, lines_.GetCount() - 1);
    // Keeps the distance in pixels, not in characters, so the cursor stays in its column with a
    // proportional font.
    if (to != from)
        MoveCursor(lines_[to].start + GetFont().FitUnwrapped(GetTextOf(lines_[to]), GetCursorOffsetInLine()).count,
                   extends);
}

void YEdit::SelectWordAtCursor()
{
    int start = cursor_;
    int end = cursor_;
    while (IsWordCharacter(text_[start - 1]))
        --start;
    while (IsWordCharacter(text_[end]))
        ++end;
    SetSelection(start, end);
}

// Typing, deleting and pasting all come down to this. With "X" for the selection {2, 3}, "abcdef"
// becomes "abXf" and the cursor goes to 3. It neither scrolls nor posts a change; that is left to
// the callers.
void YEdit::ReplaceSelection(const YString& text)
{
    const auto lock = LockForWriting();
    const Range selection = GetSelection();
    text_.Remove(selection.start, selection.length).Insert(selection.start, text);
    cursor_ = selection.start + text.GetLength();
    ClearSelection();
    // The ranges in lines_ are indices into text_, so they have to be renewed under the same lock
    // that covers the change.
    UpdateLines();
    Invalidate();
}

void YEdit::DeleteSelection()
{
    ReplaceSelection({});
}

void YEdit::InsertChar(char16_t character)
{
    const auto lock = LockForWriting();
    ReplaceSelection(YString(character));
    EnsureCursorVisible();
    PostChangeEvent();
}

/// Removes the selection, or else the character at the index.
void YEdit::Erase(int index)
{
    const auto lock = LockForWriting();
    // Backspace passes the index before the cursor and Delete the cursor itself: with the cursor
    // at 4, they select 3 to 4 and 4 to 5.
    if (!HasSelection())
        SetSelection(index, index + 1);
    DeleteSelection();
    EnsureCursorVisible();
    PostChangeEvent();
}

// Does not look at clipboardAllowed; the key handler tests it before the call, and the menu does
// so through CanCopy.
bool YEdit::CopyToClipboard()
{
    return HasSelection() && !IsMasked() &&
           TryClipboard(*this, [this] { YClipboard::SetText(GetTextOf(GetSelection())); });
}

void YEdit::PasteFromClipboard()
{
    YString offered;
    // The clipboard is read before the lock is taken, so an error box does not wait for the user
    // while the edit is locked.
    if (!TryClipboard(*this, [&offered] { offered = YClipboard::GetText(); }))
        return;

    const auto lock = LockForWriting();
    // The selection is going to be replaced, so its length is free again: 10 characters with 4
    // selected and a maximum of 12 leave room for 6.
    const int keptLength = text_.GetLength() - GetSelection().length;
    if (keptLength >= maxLength_ && !HasSelection())
        return;

    YString accepted;
    for (char16_t character : offered)
    {
        // A line break becomes a space in a single-line edit. This comes before the filter, which
        // therefore judges the space.
        if (!multiLine_ && IsWhiteSpace(character))
            character = u' ';
        // Characters are judged one by one: with a filter for digits, "12a3" is pasted as "123".
        if (filter_->IsAllowed(character) && keptLength + accepted.GetLength() < maxLength_)
            accepted += character;
    }
    ReplaceSelection(accepted);
    PostChangeEvent();
}

void YEdit::ShowContextMenu()
{
    contextMenu_.reset();
    contextMenu_ = YWindows::Get().popups.createMenu(YString());
    const auto add = [this](const char* text, YStdIcon icon, ContextChoice choice, bool isEnabled) {
        contextMenu_->AddChoice(MakeMenuRow(TranslateText(text), icon), choice, isEnabled);
    };
    add("Copy", YStdIcon::ClipboardCopy, kCopy, CanCopy());
    add("Paste", YStdIcon::ClipboardPaste, kPaste, !readOnly_ && clipboardAllowed);
    add("Cut", YStdIcon::Delete, kCut, !readOnly_ && CanCopy());
    add("Clear", YStdIcon::Cancel, kClear, !readOnly_ && !text_.IsEmpty());

    YControl& menu = contextMenu_->GetMenuWindow();
    // The menu is modeless, so ShowModeless does not deliver the choice; it arrives through
    // onClose, which is connected before the menu appears. Until then contextMenu_ keeps the menu
    // alive.
    menu.onClose.Connect(this, &YEdit::OnContextMenuChoice);
    EndMouseCapture();
    menu.ShowModeless(this);
}

void YEdit::OnContextMenuChoice()
{
    // reset() empties the pointer before it destroys the old menu, so a close reported at that
    // moment counts as no choice.
    switch (contextMenu_ != nullptr ? contextMenu_->GetChoice() : YPopupMenu::kNoChoice)
    {
    case kCopy:
        static_cast<void>(CopyToClipboard());
        break;
    case kPaste:
        PasteFromClipboard();
        break;
    case kCut:
        // The text goes only after the copy has succeeded, so a failing clipboard loses nothing.
        if (CopyToClipboard())
        {
            DeleteSelection();
            PostChangeEvent();
        }
        break;
    case kClear:
        // SetText posts nothing, but this is a change by the user, so the event is posted here.
        SetText({});
        PostChangeEvent();
        break;
    default:
        break;
    }
}
