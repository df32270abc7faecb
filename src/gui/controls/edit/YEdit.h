#pragma once

#include "core/text/YCharFilter.h"
#include "gui/window/control/YControl.h"

#include <limits>
#include <memory>

class YButton;
class YFont;
class YKeyboardControl;
class YPopupMenu;
class YScrollBar;

/// A field for one line of text, or an area for many.
///
///     auto& name = dialog.AddChild<YEdit>("name", preset.name);
///     name.SetMaxLength(64);
///     name.enterEvent.Connect(this, &Dialog::Accept);
///
/// Whatever the user does to the text posts `onChange`; the setters post nothing. A position in the text is the index
/// of the character that follows it.
class YEdit : public YControl
{
public:
    /// A run of characters.
    struct Range
    {
        int start = 0;
        int length = 0;

        int GetEnd() const noexcept { return start + length; }
        friend bool operator==(Range, Range) = default;
    };

    /// The key button opens a window with an on-screen keyboard.
    YEdit(YControl* parent, YString editName, YString text = {}, bool showKeyButton = true);
    ~YEdit() override;

    // The text

    YString GetText() const;
    /// Clears the selection, unless the text is the same. Neither the filter nor the maximal length applies.
    void SetText(const YString& text);
    /// The text as it is drawn: masked, if there is a `showChar`.
    YString GetDisplayText() const;

    /// Limits what the user can type or paste, and cuts a text that is longer. A negative length cuts nothing.
    void SetMaxLength(int length);
    /// Chooses the characters that the user can type or paste.
    void SetFilter(const YCharFilter::Interface& filter);

    // The cursor and the selection

    int GetCursorPos() const noexcept { return cursor_; }
    void SetCursorPos(int index);
    /// Lies inside the text. Its length is 0 if nothing is selected.
    Range GetSelection() const;
    bool HasSelection() const { return GetSelection().length > 0; }
    /// `end` is the one that the keys and the mouse move; a negative one selects nothing.
    void SetSelection(int anchor, int end);
    void SelectAll();
    void ClearSelection();
    /// Selects from the anchor to the cursor.
    void ExtendSelection() { SetSelection(selectionAnchor_, cursor_); }

    /// The start of the character under a point.
    int PositionFromPoint(YPoint localPoint) const;
    /// Scrolls a multi-line edit. A single-line one does so whenever it is painted.
    void EnsureCursorVisible();

    // Editing, as the user does it. A clipboard that fails is reported in an error box.

    /// Replaces the selection. Neither the filter nor the maximal length applies.
    void InsertChar(char16_t character);
    /// Posts no event.
    void DeleteSelection();
    /// Returns whether the clipboard now holds the selection. A masked text is never copied.
    [[nodiscard]] bool CopyToClipboard();
    void PasteFromClipboard();

    // Options

    bool IsMultiLine() const noexcept { return multiLine_; }
    void SetMultiLine(bool isMultiLine);
    void SetWrapLines(bool wraps);
    bool IsReadOnly() const noexcept { return readOnly_; }
    /// A read-only edit hides its key button.
    void SetReadOnly(bool isReadOnly);

    /// The lines of a multi-line edit that has been placed, each without the character that ends it.
    const YArray<Range>& GetLines() const noexcept { return lines_; }

    // The on-screen keyboard. Its keys follow the filter and the multi-line option as they are at this moment.

    /// Adds a keyboard to `parent` that types straight into this edit. The caller lays it out.
    YKeyboardControl& CreateOnScreenKeyboard(YControl& parent);
    /// Covers the edit with a window that holds a copy of it and a keyboard. Closing that brings the result back.
    void ShowOnScreenKeyboard();

    /// Reads "wraplines", "readonly", "multiline", "centertext", "maxlength", "text", "cursorpos", "showchar",
    /// "selectionstart", "selectionend" and "filter".
    void LoadAttributes(const YXMLItem& element) override;
    YSize GetContentSize() const override;
    YStretch GetStretchDirections() const override { return multiLine_ ? YStretch::Both : YStretch::Across; }
    void UpdatePlacement() override;
    void PaintContent(YDrawer& drawer) override;
    void Redraw() override;
    bool HandleEvent(const YSystemEvent& event) override;
    YStdCursor GetCursor(YPoint localPoint, const YCursor*& ownCursor) const override;
    void GetHelp(YXMLItem& document) const override;
    bool IsFocusable() const override { return true; }
    /// Keeps "text", unless that is masked.
    bool SaveState(YXMLItem& item) const override;
    void LoadState(const YXMLItem& item) override;

    /// Posted for the Enter key in a single-line edit. Without handlers the key goes on to the window.
    YEvent<> enterEvent;

    YString placeholder;     ///< shown while the edit is empty and has not the focus
    char16_t showChar = 0;   ///< if set, masks every character of a single-line edit
    int rows = 1;            ///< of text, for which the edit asks room
    bool centerText = false; ///< clicks then leave the cursor alone
    bool clipboardAllowed = true;

protected:
    /// The part of the content rectangle that the text takes.
    virtual YRect GetTextRect(const YRect& content) const { return content; }

private:
    static constexpr int kNoSelection = -1;

    // YEdit.cpp
    bool IsMasked() const noexcept { return !multiLine_ && showChar != 0; }
    YScrollBar& AddScrollBar(const YString& barName, YDirection orientation, YLayout& layout);
    void AddKeyButton();
    void SetLineOption(bool& option, bool isOn);
    void CopyEditState(const YEdit& from);

    // YEditDisplay.cpp
    const YFont& GetFont() const;
    YString GetTextOf(Range range) const { return text_.Mid(range.start, range.length); }
    int FindCursorLine() const;
    int GetCursorOffsetInLine() const;
    void UpdateLines();
    void SplitAtLineFeeds();
    void SplitWrapped(int width);
    void UpdateScrollBars();
    void OnScrollBarChange();
    void SetCaretBlinking(bool isBlinking);
    void ScrollSingleLine(const YString& shown, int width);
    void PaintLine(YDrawer& drawer, const YRect& rect, const YString& shown, Range line, bool hasCursor) const;

    // YEditInput.cpp
    bool HandleMouse(const YSystemEvent& event);
    bool HandleKeyDown(const YSystemEvent& event);
    bool HandleCursorKey(const YSystemEvent& event);
    bool HandleEditingKey(const YSystemEvent& event);
    bool TakesKeyUp(const YSystemEvent& event) const;
    void MoveCursor(int index, bool extends);
    void MoveCursorByLines(int distance, bool extends);
    void SelectWordAtCursor();
    void Erase(int index);
    void ReplaceSelection(const YString& text);
    bool CanCopy() const { return clipboardAllowed && !IsMasked() && HasSelection(); }
    void ShowContextMenu();
    void OnContextMenuChoice();

    YString text_;
    int cursor_ = 0;
    int selectionAnchor_ = 0;
    int selectionEnd_ = kNoSelection;
    int maxLength_ = std::numeric_limits<int>::max();
    const YCharFilter::Interface* filter_ = &YCharFilter::AllFilter;
    bool multiLine_ = false;
    bool wrapLines_ = true;
    bool readOnly_ = false;

    YArray<Range> lines_;
    int scrollX_ = 0; ///< pixels in a multi-line edit, characters in a single-line one
    int firstLine_ = 0;
    int visibleLines_ = 1;
    int widestLine_ = 0; ///< pixels; only without wrapping
    bool caretOn_ = false;

    YScrollBar& verticalScrollBar_;
    YScrollBar& horizontalScrollBar_;
    YButton* keyButton_ = nullptr;
    std::unique_ptr<YAlphaMask> keyIcon_;
    std::unique_ptr<YPopupMenu> contextMenu_;
    std::unique_ptr<YKeyboardControl> keyboardWindow_;
};
