#pragma once

#include "gui/graphics/colors/YColorOp.h"
#include "gui/graphics/colors/YHSV.h"

#include <algorithm>

/// The arithmetic of the colour operations: one rule each, which every kernel is a template over.
namespace kernels
{
/// Applies formula(pixel channel, colour channel) to red, green and blue, and keeps the pixel's alpha.
template <class Formula>
constexpr YColor PerChannel(YColor pixel, YColor color, Formula formula)
{
    return YColor::FromRGB(formula(pixel.red, color.red), formula(pixel.green, color.green),
                           formula(pixel.blue, color.blue), pixel.alpha);
}

/// Mixes the result of the formula over the pixel, as strongly as the colour's alpha says.
template <class Formula>
constexpr YColor MixPerChannel(YColor pixel, YColor color, Formula formula)
{
    return MixRGB(pixel, PerChannel(pixel, color, formula), color.alpha);
}

constexpr int Weighted(int channel, int strength)
{
    return ((channel + 1) * strength) >> 8;
}

constexpr int ClampChannel(int value)
{
    return std::clamp(value, 0, 255);
}

constexpr int ValueOf(YColor color)
{
    return std::max({color.red, color.green, color.blue});
}

/// Scales the channels alike, so that the brightest changes by `amount`. Black becomes a grey.
constexpr YColor ShiftValue(YColor pixel, int amount)
{
    const int value = ValueOf(pixel);
    const int wanted = ClampChannel(value + amount);
    return PerChannel(pixel, pixel, [=](int d, int) { return value == 0 ? wanted : d * wanted / value; });
}

/// Scales a channel's distance from mid grey by factor / 255.
constexpr int ScaleContrast(int channel, int factor, int offset = 0)
{
    constexpr int kMidGrey = 127;
    return static_cast<int>(
        std::clamp<std::int64_t>(std::int64_t{channel - kMidGrey} * factor / 255 + kMidGrey + offset, 0, 255));
}

/// Apply(pixel, color) gives the pixel's new value. The colour's alpha is the strength: the caller has already scaled
/// it by the coverage or the opacity. In the formulas d is a channel of the pixel and c the same one of the colour.
template <YColorOp Op>
struct Rule
{
    static constexpr YColorOp kOp = Op;

    static YColor Apply(YColor pixel, YColor color) noexcept
    {
        using enum YColorOp;
        constexpr int kMaxContrast = 17 * 255;
        [[maybe_unused]] const int a = color.alpha;

        if constexpr (Op == Alphablend)
            return MixRGB(pixel, color, a);
        else if constexpr (Op == Modulate)
            return MixPerChannel(pixel, color, [](int d, int c) { return Weighted(d, c); });
        else if constexpr (Op == Copy)
            return color;
        else if constexpr (Op == Overlay)
            return pixel.alpha == 0 ? color : MixRGB(pixel, color, a).WithAlpha(ClampChannel(pixel.alpha + a));
        else if constexpr (Op == Color)
            return Colorize(pixel, color);
        else if constexpr (Op == Invert)
            return MixRGB(pixel, pixel.Inverted(), a);
        else if constexpr (Op == Add)
            return PerChannel(pixel, color, [a](int d, int c) { return ClampChannel(d + Weighted(c, a)); });
        else if constexpr (Op == Subtract)
            return PerChannel(pixel, color, [a](int d, int c) { return ClampChannel(d - Weighted(c, a)); });
        else if constexpr (Op == Lighten)
            return ShiftValue(pixel, Weighted(ValueOf(color), a));
        else if constexpr (Op == Darken)
            return ShiftValue(pixel, -Weighted(255 - ValueOf(color), a));
        else if constexpr (Op == Difference)
            return MixPerChannel(pixel, color, [](int d, int c) { return ClampChannel(c - d); });
        else if constexpr (Op == IncContrast)
            return MixPerChannel(pixel, color, [](int d, int c) { return ScaleContrast(d, kMaxContrast - 16 * c); });
        else if constexpr (Op == DecContrast)
            return MixPerChannel(pixel, color, [](int d, int c) { return ScaleContrast(d, c); });
        else if constexpr (Op == LightenByContrast)
            return PerChannel(pixel, color, [a](int d, int c) { return Dodge(d, Weighted(c, a)); });
        else if constexpr (Op == DarkenByContrast)
            return PerChannel(pixel, color, [a](int d, int c) { return Burn(d, Weighted(255 - c, a)); });
        else
            return PerChannel(pixel, color, [](int d, int c) { return (d + c) & 255; });
    }

private:
    static constexpr int Dodge(int d, int amount)
    {
        return amount == 255 ? 255 : ClampChannel(d * 255 / (255 - amount));
    }

    static constexpr int Burn(int d, int amount)
    {
        return amount == 255 ? 0 : ClampChannel((d - amount) * 255 / (255 - amount));
    }
};

/// Calls kernel(Rule<op>{}), so that the operation is chosen once per call and never per pixel.
/// Does nothing for None and for values that name no operation.
template <YColorOp Candidate = YColorOp::Alphablend, class Kernel>
void WithRule(YColorOp op, Kernel&& kernel)
{
    if (op == Candidate)
        kernel(Rule<Candidate>{});
    else if constexpr (Candidate != YColorOp::AddAndOverflow)
        WithRule<YColorOp{static_cast<int>(Candidate) + 1}>(op, kernel);
}
} // namespace kernels
