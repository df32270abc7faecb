#pragma once

#include <cstdint>

/// A colour, and a pixel of a YBitmap. It is not premultiplied; alpha 255 is opaque.
/// The default one is transparent black.
struct YColor
{
    std::uint8_t blue = 0;
    std::uint8_t green = 0;
    std::uint8_t red = 0;
    std::uint8_t alpha = 0;

    /// Takes the low byte of each argument.
    static constexpr YColor FromRGB(int red, int green, int blue, int alpha = 255) noexcept
    {
        return {static_cast<std::uint8_t>(blue), static_cast<std::uint8_t>(green), static_cast<std::uint8_t>(red),
                static_cast<std::uint8_t>(alpha)};
    }

    [[nodiscard]] constexpr YColor WithAlpha(int newAlpha) const noexcept
    {
        return FromRGB(red, green, blue, newAlpha);
    }

    /// Scales the alpha by a coverage or an opacity (0..255). A factor of 255 changes nothing.
    [[nodiscard]] constexpr YColor WithScaledAlpha(int factor) const noexcept
    {
        return WithAlpha(((alpha + 1) * factor) >> 8);
    }

    /// The negative, with the same alpha.
    [[nodiscard]] constexpr YColor Inverted() const noexcept
    {
        return FromRGB(255 - red, 255 - green, 255 - blue, alpha);
    }

    friend constexpr bool operator==(YColor, YColor) = default;
};

static_assert(sizeof(YColor) == 4, "Bitmaps hand their pixels to the system and to libpng as they lie in memory");

inline constexpr YColor kOpaqueBlack = YColor::FromRGB(0, 0, 0);
inline constexpr YColor kOpaqueWhite = YColor::FromRGB(255, 255, 255);

/// Mixes two channel values; weight 0 is all `from`, 255 all `to`.
///
/// Like all pixel arithmetic here it shifts by 8 instead of dividing by 255, so a non-zero result is one too low
/// even at the two ends. The styles' pictures and colours are tuned to that.
constexpr int MixChannel(int from, int to, int weight) noexcept
{
    return (to * weight + from * (255 - weight)) >> 8;
}

/// MixChannel() on red, green and blue. The result has the alpha of `from`.
constexpr YColor MixRGB(YColor from, YColor to, int weight) noexcept
{
    return YColor::FromRGB(MixChannel(from.red, to.red, weight), MixChannel(from.green, to.green, weight),
                           MixChannel(from.blue, to.blue, weight), from.alpha);
}

/// The brightness of red, green and blue with the ITU-R BT.601 weights in 16-bit fixed point, 0 to 255.
constexpr int LuminanceOf(YColor color) noexcept
{
    return (19595 * color.red + 38469 * color.green + 7471 * color.blue) >> 16;
}

/// MixChannel() on all four channels.
constexpr YColor MixRGBA(YColor from, YColor to, int weight) noexcept
{
    return MixRGB(from, to, weight).WithAlpha(MixChannel(from.alpha, to.alpha, weight));
}
