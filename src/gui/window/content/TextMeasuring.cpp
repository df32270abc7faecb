/*
 * Answers what size a text takes in a given width, how narrow it can get, and which width keeps it
 * within a height. The last question is solved by laying the text out repeatedly, between the
 * other two measures as bounds.
 */
#include "gui/window/content/TextMeasuring.h"

#include "core/text/Characters.h"

#include <numeric>

namespace
{
constexpr int kUnlimited = std::numeric_limits<int>::max();
} // namespace

YSize MeasureTextInWidth(const YFont& font, const YString& text, int width, TextLayoutFlags flags)
{
    const TextLayout layout(font, YRect::FromSize({width, kUnlimited}), text, flags);
    return {layout.GetWidestLine(), layout.GetTotalHeight()};
}

int MinimalTextWidth(const YFont& font, const YString& text, TextLayoutFlags flags)
{
    if (HasFlags(flags, TextLayoutFlags::SingleLine))
        return MeasureTextInWidth(font, text, kUnlimited, flags).width;

    int widestWord = 0;
    int word = 0;
    for (const char16_t character : text)
    {
        // White space restarts the sum. With 5 pixels per character, "ab cde" runs 5, 10, 0, 5,
        // 10, 15, and the result is 15.
        word = IsWhiteSpace(character) ? 0 : word + font.GetCharacterWidth(character);
        widestWord = std::max(widestWord, word);
    }
    return widestWord;
}

int TextWidthForHeight(const YFont& font, const YString& text, int maxHeight, TextLayoutFlags flags)
{
    int wideEnough = MeasureTextExtent(font, text).width;
    if (HasFlags(flags, TextLayoutFlags::SingleLine))
        return wideEnough;

    int tooNarrow = MinimalTextWidth(font, text, flags);
    // While the gap exceeds 1, the middle lies strictly between the bounds, so each round shrinks
    // it.
    while (wideEnough - tooNarrow > 1)
    {
        const int middle = std::midpoint(tooNarrow, wideEnough);
        const YSize size = MeasureTextInWidth(font, text, middle, TextLayoutFlags::TopLeft);
        // A fitting width drops to the widest line actually laid out, which can be less than the
        // middle: between 40 and 100, a fit at 70 whose widest line is 64 makes 64 the new upper
        // bound.
        if (size.height <= maxHeight)
            wideEnough = size.width;
        else
            tooNarrow = middle;
    }
    // If no tried width fits, this is still the unwrapped width from the start.
    return wideEnough;
}
