// Where the text is on the screen: lines, scrolling, the caret and painting.

#include "gui/controls/edit/YEdit.h"
#include "gui/controls/scrolling/YScrollBar.h"
#include "gui/graphics/drawers/YDrawerClipSaver.h"
#include "gui/graphics/fonts/YFont.h"
#include "gui/window/content/YContent.h"
#include "gui/window/style/YStyle.h"

#include <algorithm>

namespace
{

/// Milliseconds for which the caret is on, and then off.
constexpr int kCaretInterval = 200;

/// A font that failed to load has none.
int LineHeightOf(const YFont& font)
{
    // UpdateLines and PositionFromPoint divide by this height and PaintContent steps down by it,
    // so it must not be 0.
    return std::max(font.GetLineHeight(), 1);
}

TextLayoutFlags CenteredIf(bool isCentered, TextLayoutFlags flags)
{
    return WithFlags(flags, TextLayoutFlags::HCenter, isCentered);
}

} // namespace

const YFont& YEdit::GetFont() const
{
    return GetStyle().GetFont(font);
}

YSize YEdit::GetContentSize() const
{
    return {0, rows * GetFont().GetLineHeight()};
}

YStdCursor YEdit::GetCursor(YPoint /*localPoint*/, const YCursor*& /*ownCursor*/) const
{
    return YStdCursor::IBeam;
}

// Wrapping depends on the width of contentRect, so a new placement makes the old lines invalid.
void YEdit::UpdatePlacement()
{
    YControl::UpdatePlacement();
    UpdateLines();
}

// Rebuilds lines_ from text_ and has to run after a change of the text, the options or the width.
// A single-line edit, or one without any width yet, ends up with no lines, and the other methods
// test for that before they index lines_.
void YEdit::UpdateLines()
{
    const auto lock = LockForWriting();
    lines_.Clear();
    if (multiLine_)
    {
        const YRect rect = GetTextRect(contentRect);
        if (rect.GetWidth() <= 0)
            return;
        // Leaving out one pixel keeps the last column free for the caret behind a full line.
        if (wrapLines_)
            SplitWrapped(rect.GetWidth() - 1);
        else
            SplitAtLineFeeds();
        // Both ways of splitting add at least one line, even for an empty text, so the upper bound
        // here is not negative.
        firstLine_ = std::clamp(firstLine_, 0, lines_.GetCount() - 1);
        visibleLines_ = std::max(rect.GetHeight() / LineHeightOf(GetFont()), 1);
    }
    UpdateScrollBars();
}

void YEdit::SplitAtLineFeeds()
{
    const YFont& face = GetFont();
    widestLine_ = 0;
    // A line ends before its line feed and the next starts after it: "ab\ncd" gives {0, 2} and {3,
    // 2}. The test is <= so that "ab\n" also gets the empty line {3, 0}, where the cursor can
    // stand.
    for (int start = 0; start <= text_.GetLength(); start = lines_.Last().GetEnd() + 1)
    {
        const int lineFeed = text_.Find(u'\n', start);
        lines_.Add({start, (lineFeed >= 0 ? lineFeed : text_.GetLength()) - start});
        widestLine_ = std::max(widestLine_, face.GetTextWidth(GetTextOf(lines_.Last())));
    }
}

void YEdit::SplitWrapped(int width)
{
    const YFont& face = GetFont();
    const int length = text_.GetLength();
    // The lines cover the text in rising order. Taking at least one character per round also
    // guarantees that the loop ends.
    for (int start = 0; start < length;)
    {
        const YFont::Fit fit = face.FitWrapped(text_, width, start);
        // A character that is wider than the edit gets a line to itself.
        const int end = start + std::max(fit.count, 1);
        // The character at which a line breaks is left out of the line, but the next line starts
        // after it: "ab cd", broken after the space, gives {0, 2} and {3, 2}. A space at the very
        // end of the text stays in its line, so that the cursor can be shown behind it.
        const bool hidesBreak = fit.endsAtBreak && (end < length || text_[end - 1] == u'\n');
        lines_.Add({start, end - start - (hidesBreak ? 1 : 0)});
        start = end;
    }
    // The loop adds nothing for an empty text, nor for the empty line that follows a final line
    // feed.
    if (length == 0 || text_[length - 1] == u'\n')
        lines_.Add({length, 0});
}

void YEdit::UpdateScrollBars()
{
    horizontalScrollBar_.SetVisible(multiLine_ && !wrapLines_);
    verticalScrollBar_.SetVisible(multiLine_);
    // In a single-line edit scrollX_ counts characters, so it must not be replaced by a scroll bar
    // position in pixels.
    if (!multiLine_ || lines_.IsEmpty())
        return;

    horizontalScrollBar_.SetRange(0, widestLine_, scrollX_, GetTextRect(contentRect).GetWidth() - 1);
    // Both offsets are read back after SetRange, so the edit and its bars agree on the position.
    // Wrapped lines do not scroll sideways.
    scrollX_ = wrapLines_ ? 0 : horizontalScrollBar_.GetPosition();
    verticalScrollBar_.SetRange(0, lines_.GetCount() - 1, firstLine_, visibleLines_);
    firstLine_ = verticalScrollBar_.GetPosition();
}

void YEdit::OnScrollBarChange()
{
    firstLine_ = verticalScrollBar_.GetPosition();
    scrollX_ = horizontalScrollBar_.GetPosition();
    Invalidate();
}

// Takes the first line that ends at or after the cursor. Where a long word is split into {0, 5}
// and {5, 5}, position 5 thus belongs to the first line. Without any lines the result is -1.
int YEdit::FindCursorLine() const
{
    const int index = lines_.IndexOfIf([this](Range line) { return cursor_ <= line.GetEnd(); });
    return index >= 0 ? index : lines_.GetCount() - 1;
}

int YEdit::GetCursorOffsetInLine() const
{
    const int start = lines_[FindCursorLine()].start;
    return GetFont().GetTextWidth(GetTextOf({start, cursor_ - start}));
}

void YEdit::EnsureCursorVisible()
{
    const auto lock = LockForWriting();
    if (lines_.IsEmpty())
        return;

    const YPoint before{scrollX_, firstLine_};
    const int line = FindCursorLine();
    firstLine_ = std::clamp(firstLine_, line - visibleLines_ + 1, line);
    if (!wrapLines_)
    {
        const int x = GetCursorOffsetInLine();
        // The same for pixels: with a width of 100 and the cursor at 250, an offset of 0 becomes
        // 151, which puts the caret in the last column.
        scrollX_ = std::max(std::min(scrollX_, x), x - GetTextRect(contentRect).GetWidth() + 1);
    }
    if (before != YPoint{scrollX_, firstLine_})
    {
        UpdateScrollBars();
        Invalidate();
    }
}

int YEdit::PositionFromPoint(YPoint localPoint) const
{
    const auto lock = LockForReading();
    if (centerText)
        return cursor_;

    const YFont& face = GetFont();
    auto [x, y] = localPoint - GetTextRect(contentRect).GetTopLeft();
    if (multiLine_)
    {
        if (lines_.IsEmpty())
            return 0;
        const int height = LineHeightOf(face);
        const Range line = lines_[std::clamp((firstLine_ * height + y) / height, 0, lines_.GetCount() - 1)];
        return line.start + face.FitUnwrapped(GetTextOf(line), x + scrollX_).count;
    }

    // The measuring uses the masked text, since that is what the user sees and clicks.
    const YString shown = GetDisplayText();
    if (x >= 0)
        return scrollX_ + face.FitUnwrapped(shown.Mid(scrollX_), x).count;
    // Left of the edit, the hidden characters are walked back until their widths cover the
    // distance. With characters 10 wide, x = -12 and scrollX_ = 4, the result is 2.
    int index = scrollX_;
    while (x < 0 && index > 0)
        x += face.GetCharacterWidth(shown[--index]);
    return index;
}

void YEdit::SetCaretBlinking(bool isBlinking)
{
    const auto lock = LockForWriting();
    caretOn_ = isBlinking;
    Invalidate();
    if (isBlinking)
        StartTimer(kCaretInterval);
    else
        StopTimer();
}

void YEdit::Redraw()
{
    const auto lock = LockForWriting();
    // While the timer runs, each call flips the caret; once it is stopped, the caret stays off.
    caretOn_ = timerRunning && !caretOn_;
    InvalidateRect(contentRect);
    UpdateWindow();
}

void YEdit::ScrollSingleLine(const YString& shown, int width)
{
    const YFont& face = GetFont();
    scrollX_ = std::min(scrollX_, cursor_);
    int offset = face.GetTextWidth(shown.Mid(scrollX_, cursor_ - scrollX_));
    // Drops characters on the left until the cursor fits: with characters 10 wide, a width of 55
    // and the cursor at 8, the offset falls from 80 to 50 and scrollX_ becomes 3. The second
    // condition ends the loop in an edit narrower than one character.
    while (offset >= width && scrollX_ < cursor_)
        offset -= face.GetCharacterWidth(shown[scrollX_++]);
}

void YEdit::PaintContent(YDrawer& drawer)
{
    const auto lock = LockForReading();
    const YString shown = GetDisplayText();
    const YRect rect = GetTextRect(contentRect);
    const YDrawerClipSaver clip(drawer, rect);

    if (shown.IsEmpty() && !IsFocusedControl())
    {
        drawer.AlignedTextOut(drawer.GetStdFont(YStdFont::Italic), rect, placeholder,
                              CenteredIf(centerText, YContent::kLabelFlags), GetColor(YStdColor::Text));
    }
    else if (!multiLine_)
    {
        ScrollSingleLine(shown, rect.GetWidth());
        PaintLine(drawer, rect, shown, {scrollX_, shown.GetLength() - scrollX_}, true);
    }
    else
    {
        const int height = LineHeightOf(GetFont());
        const int cursorLine = FindCursorLine();
        // Rectangles include their last pixel, hence the - 1. A last row that fits only in part is
        // painted too, and the clip cuts it.
        YRect row{rect.left - scrollX_, rect.top, rect.right, rect.top + height - 1};
        for (int index = firstLine_; index < lines_.GetCount() && row.top <= rect.bottom; ++index)
        {
            PaintLine(drawer, row, shown, lines_[index], index == cursorLine);
            row = row.Translated({0, height});
        }
    }
}

void YEdit::PaintLine(YDrawer& drawer, const YRect& rect, const YString& shown, Range line, bool hasCursor) const
{
    const YFont& face = GetFont();
    const YColor color = GetColor(YStdColor::Text);
    const YString text = shown.Mid(line.start, line.length);
    // Clamping to the line lets a selection that spans several lines be painted piece by piece.
    // For the line {10, 5}, the selection {3, 20} gives the offsets 0 and 5, so the whole line;
    // for a line outside the selection both edges coincide and the rectangle is empty.
    const auto edgeAt = [&](int index) {
        return rect.left + face.GetTextWidth(text.Left(std::clamp(index - line.start, 0, line.length)));
    };

    const TextLayoutFlags flags = multiLine_ ? TextLayoutFlags::SingleLine : YContent::kLabelFlags;
    drawer.AlignedTextOut(face, rect, text, CenteredIf(centerText, flags), color);

    const Range selection = GetSelection();
    const YRect selected{edgeAt(selection.start), rect.top, edgeAt(selection.GetEnd()) - 1, rect.bottom};
    if (!selected.IsEmpty())
        drawer.FillRectangle(selected, color, YColorOp::Invert);
    // Inverting keeps the caret visible on the selection as well, provided that it is drawn after
    // it.
    if (hasCursor && caretOn_)
    {
        const int x = edgeAt(cursor_);
        drawer.FillRectangle({x, rect.top, x, rect.bottom}, color, YColorOp::Invert);
    }
}
