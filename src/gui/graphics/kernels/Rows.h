#pragma once

#include "gui/graphics/kernels/PixelRules.h"

#include <span>

/// The innermost loops: one colour operation along one row of pixels.
namespace kernels
{
/// Reference kernel for one colour.
template <class PixelRule>
void FillRowPlain(std::span<YColor> row, YColor color) noexcept
{
    for (YColor& pixel : row)
        pixel = PixelRule::Apply(pixel, color);
}

/// Reference kernel for a row of source pixels, which may overlap the destination: it goes strictly left to right.
template <class PixelRule>
void BlendRowPlain(std::span<YColor> row, const YColor* source, int opacity) noexcept
{
    for (YColor& pixel : row)
        pixel = PixelRule::Apply(pixel, (source++)->WithScaledAlpha(opacity));
}

/// Nearly all of a window is painted with Alphablend, so it has SSE2 kernels, down to the last pixel of a row. They
/// give the same bytes.
void FillRowAlphablend(std::span<YColor> row, YColor color) noexcept;
void BlendRowAlphablend(std::span<YColor> row, const YColor* source, int opacity) noexcept;

template <class PixelRule>
void FillRow(std::span<YColor> row, YColor color) noexcept
{
    if constexpr (PixelRule::kOp == YColorOp::Alphablend)
        FillRowAlphablend(row, color);
    else
        FillRowPlain<PixelRule>(row, color);
}

template <class PixelRule>
void BlendRow(std::span<YColor> row, const YColor* source, int opacity) noexcept
{
    if constexpr (PixelRule::kOp == YColorOp::Alphablend)
        BlendRowAlphablend(row, source, opacity);
    else
        BlendRowPlain<PixelRule>(row, source, opacity);
}
} // namespace kernels
