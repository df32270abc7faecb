/*
 * Converts colours to hexadecimal text and back, with red in the highest byte.
 */
#include "gui/graphics/colors/ColorText.h"

#include "core/text/YString.h"

namespace
{
constexpr int kHexadecimal = 16;
constexpr int kDigitsWithAlpha = 8;
} // namespace

YString ColorToHexText(YColor color)
{
    const auto rgba = static_cast<std::uint32_t>(color.red << 24 | color.green << 16 | color.blue << 8 | color.alpha);
    return YString::FromUInt(rgba, kHexadecimal, kDigitsWithAlpha);
}

YColor ColorFromHexText(const YString& text)
{
    const auto number = static_cast<int>(YString::ParseInt(text, kHexadecimal));
    // Higher bits stay in the shifted values: for 12345678 the green argument is 0x1234, of which
    // FromRGB() must keep just the low byte.
    if (text.GetLength() == kDigitsWithAlpha)
        return YColor::FromRGB(number >> 24, number >> 16, number >> 8, number);
    return YColor::FromRGB(number >> 16, number >> 8, number);
}
