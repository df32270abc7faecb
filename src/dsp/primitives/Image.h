#pragma once

#include "dsp/primitives/PrimStatus.h"

#include <cstdint>

// Rectangular regions of images whose pixels are four opaque bytes. A pointer addresses the first pixel of the
// region's first row; a step is the distance in bytes to the next row, and may be negative or 0.
// A null pointer gives kPrimNullPointer, else a width or height below 1 gives kPrimBadSize.

struct ImgSize
{
    std::int32_t width;
    std::int32_t height;
};

/// Copies a region. The two must not overlap.
PrimStatus ImgCopyC4U8(const std::uint8_t* src, std::int32_t srcStep, std::uint8_t* dst, std::int32_t dstStep,
                       ImgSize size) noexcept;

/// Writes the four bytes at `value` to every pixel of a region.
PrimStatus ImgSetC4U8(const std::uint8_t* value, std::uint8_t* dst, std::int32_t dstStep, ImgSize size) noexcept;
