/*
 * Breaks a text into lines, aligns them in a rectangle and hands each drawn character with its pen
 * position to a visitor. The constructor walks the lines once for their count, widest width and
 * total height. ForEachCharacter() walks them again through the same FitLine(), so both passes
 * break alike, and Draw() only adds the blitting. No line positions are stored, so a change to the
 * font between the two passes would make them disagree.
 */
#include "gui/graphics/fonts/TextLayout.h"

#include "core/text/Unicode.h"
#include "gui/graphics/fonts/Justification.h"
#include "gui/graphics/kernels/Blits.h"

namespace
{
constexpr int kUnlimited = std::numeric_limits<int>::max();

bool IsGap(char16_t character)
{
    return character == u' ' || character == u'\t';
}
} // namespace

TextLayout::TextLayout(const YFont& font, const YRect& rect, YString text, TextLayoutFlags flags)
    : font_(font), rect_(rect), text_(std::move(text)), flags_(flags)
{
    if (HasFlags(flags, TextLayoutFlags::SingleLine))
    {
        lineCount_ = 1;
        widestLine_ = FitLine(0).width;
        totalHeight_ = text_.IsEmpty() ? 0 : font.GetLineHeight();
        return;
    }

    int start = 0;
    // A count of 0 means the end of the text or a character wider than the rectangle; going on
    // from there would never end.
    for (YFont::Fit line = FitLine(start); line.count > 0; line = FitLine(start))
    {
        start += line.count;
        ++lineCount_;
        widestLine_ = std::max(widestLine_, line.width);
    }
    totalHeight_ = SaturateCoordinate(std::int64_t{lineCount_} * font.GetLineHeight());
}

YFont::Fit TextLayout::FitLine(int start) const
{
    if (!HasFlags(flags_, TextLayoutFlags::SingleLine))
        return font_.FitWrapped(text_, rect_.GetWidth(), start);

    // A blank at the very end counts for the alignment, but is not drawn.
    YFont::Fit line = font_.FitUnwrapped(text_, kUnlimited);
    line.endsAtBreak = line.count == text_.GetLength() && IsGap(text_[line.count - 1]);
    return line;
}

int TextLayout::AlignedLeft(int lineWidth) const noexcept
{
    const bool isCentered = HasFlags(flags_, TextLayoutFlags::HCenter);
    // Equal flags mean neither or both are set, and both cases align to the left.
    if (isCentered == HasFlags(flags_, TextLayoutFlags::Right))
        return rect_.left;

    const std::int64_t spare = std::int64_t{rect_.GetWidth()} - lineWidth;
    // The shift rounds down for negative numbers too: a spare of 5 gives 3, and -5 gives -2, so a
    // line that is too wide sticks out on both sides.
    return SaturateCoordinate(rect_.left + (isCentered ? (spare + 1) >> 1 : spare));
}

int TextLayout::AlignedTop() const noexcept
{
    // A text taller than the rectangle has no spare height and starts at the top, whatever the
    // alignment.
    const int spare = std::max(rect_.GetHeight(), totalHeight_) - totalHeight_;
    if (HasFlags(flags_, TextLayoutFlags::VCenter))
        return SaturateCoordinate(std::int64_t{rect_.top} + spare / 2);
    return HasFlags(flags_, TextLayoutFlags::Bottom) ? SaturateCoordinate(std::int64_t{rect_.top} + spare) : rect_.top;
}

void TextLayout::PlaceLine(int start, YFont::Fit line, int top,
                           const std::function<void(char16_t, YPoint)>& visit) const
{
    const int end = start + line.count;
    const bool isLast = end == text_.GetLength() && !line.endsAtBreak;
    // Only lines broken for lack of width are justified, not one that ends in a line feed or
    // simply runs to the end of the text. A text whose final blank no longer fitted still counts
    // as broken.
    const bool isWrapped = !HasFlags(flags_, TextLayoutFlags::SingleLine) && !isLast && text_[end - 1] != u'\n';
    Justification justification;
    if (isWrapped && HasFlags(flags_, TextLayoutFlags::Justify))
    {
        // A line that ends at a break counts one blank less, even when that break is a control character.
        int drawnBlanks = -static_cast<int>(line.endsAtBreak);
        for (int i = start; i < end; ++i)
            drawnBlanks += IsGap(text_[i]);
        // With 10 pixels to spare, 8 characters and 2 drawn blanks, each of the 7 drawn characters
        // gets 1 pixel, and the blanks share the other 3 as 1 and 2.
        justification = Justification(std::int64_t{rect_.GetWidth()} - line.width, line.count, drawnBlanks);
    }

    YPoint pen{AlignedLeft(line.width), top};
    for (int i = start; i < end - line.endsAtBreak; ++i)
    {
        const char16_t character = text_[i];
        // Skipped before the pen moves, so a control character takes no justification step either.
        if (YFont::IsControl(character))
            continue;

        visit(character, pen);
        const std::int64_t advance = std::int64_t{font_.GetCharacterWidth(character)} + justification.GetStep() +
                                     (IsGap(character) ? justification.TakeBlankShare() : 0);
        pen = pen + YPoint{SaturateCoordinate(advance), font_.GetGlyph(character).advance.y};
    }
}

void TextLayout::ForEachCharacter(const std::function<void(char16_t, YPoint)>& visit) const
{
    int start = 0;
    std::int64_t top = AlignedTop();
    // The top is 64 bits wide so that adding line heights cannot overflow. It is narrowed only for
    // the first line, where it came from an int, or once it is known not to lie below the
    // rectangle.
    for (int index = 0; index < lineCount_ && (index == 0 || top <= rect_.bottom); ++index)
    {
        const YFont::Fit line = FitLine(start);
        PlaceLine(start, line, static_cast<int>(top), visit);
        start += line.count;
        top += font_.GetLineHeight();
    }
}

void TextLayout::Draw(YBitmap& bitmap, YColor color, YColorOp op) const
{
    ForEachCharacter([&](char16_t character, YPoint pen) {
        const YGlyph& glyph = font_.GetGlyph(character);
        BlitAlphaMask(bitmap, YRect::FromSize(pen + glyph.offset, glyph.coverage.GetSize()), glyph.coverage, {}, color,
                      op);
    });
}

YSize MeasureTextExtent(const YFont& font, const YString& text)
{
    const TextLayout layout(font, YRect::FromSize({kUnlimited, kUnlimited}), text, TextLayoutFlags::TopLeft);
    return {layout.GetWidestLine(), layout.GetTotalHeight()};
}

YString FitLineToWidth(const YFont& font, const YString& line, int width)
{
    constexpr char16_t kEllipsis = u'\u2026';
    // Measuring stops at a line feed, so only what precedes the first one decides whether the text
    // is returned whole.
    if (font.FitUnwrapped(line, kUnlimited).width <= width)
        return line;
    // The width left beside the ellipsis may be negative; then at most leading control characters
    // are kept, and the loop below removes those.
    int kept = font.FitUnwrapped(line, width - font.GetCharacterWidth(kEllipsis)).count;
    // Half of a character beyond the first plane would show as a stray box.
    if (kept > 0 && unicode::IsHighSurrogate(line[kept - 1]))
        --kept;
    // Puts the ellipsis right after a word: a cut after "one " gives "one" and the ellipsis,
    // without a gap.
    while (kept > 0 && (IsGap(line[kept - 1]) || YFont::IsControl(line[kept - 1])))
        --kept;
    return kept > 0 ? line.Left(kept) + YString(kEllipsis) : YString();
}
