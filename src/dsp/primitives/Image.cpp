/*
 * Both calls go straight to the routines of the image dispatch row and return their status; the
 * arguments are not examined here.
 */
#include "dsp/primitives/Image.h"

#include "dsp/primitives/vector/VectorBodies.h"

PrimStatus ImgCopyC4U8(const std::uint8_t* src, std::int32_t srcStep, std::uint8_t* dst, std::int32_t dstStep,
                       ImgSize size) noexcept
{
    return prim::kImageRow->copyC4U8(src, srcStep, dst, dstStep, size);
}

PrimStatus ImgSetC4U8(const std::uint8_t* value, std::uint8_t* dst, std::int32_t dstStep, ImgSize size) noexcept
{
    return prim::kImageRow->setC4U8(value, dst, dstStep, size);
}
