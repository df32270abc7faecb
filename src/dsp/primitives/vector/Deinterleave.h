#pragma once

#include "dsp/primitives/simd/Walk.h"

namespace prim::PRIM_LEVEL_NAMESPACE
{
/// The integer with its two bytes the other way round.
PRIM_INLINE std::int16_t SwapBytes(std::int16_t value) noexcept
{
    const auto bits = static_cast<std::uint16_t>(value);
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(bits << 8 | bits >> 8));
}

/// Splits `len` frames of two 16-bit integers into two channels, each value times `scale` in single precision.
template <bool Swap>
void DeinterleaveStereoS16Kernel(const std::int16_t* src, float* dst0, float* dst1, Index len, float scale) noexcept
{
    constexpr Index kFrames = 4; ///< to a 16-byte load
    Index frame = 0;
    if constexpr (!kIsReference)
    {
        const __m128 factor = _mm_set1_ps(scale);
        for (; frame <= len - kFrames; frame += kFrames)
        {
            // Each 32-bit lane holds a frame: the first channel's value in its low half, the second's in its high half.
            __m128i frames = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + 2 * frame));
            if constexpr (Swap)
            {
                frames = _mm_or_si128(_mm_slli_epi16(frames, 8), _mm_srli_epi16(frames, 8));
            }
            const __m128i first = _mm_srai_epi32(_mm_slli_epi32(frames, 16), 16);
            const __m128i second = _mm_srai_epi32(frames, 16);
            _mm_storeu_ps(dst0 + frame, _mm_mul_ps(_mm_cvtepi32_ps(first), factor));
            _mm_storeu_ps(dst1 + frame, _mm_mul_ps(_mm_cvtepi32_ps(second), factor));
        }
    }
    for (; frame < len; ++frame)
    {
        const std::int16_t first = At(src, 2 * frame);
        const std::int16_t second = At(src, 2 * frame + 1);
        Store(dst0 + frame, static_cast<float>(Swap ? SwapBytes(first) : first) * scale);
        Store(dst1 + frame, static_cast<float>(Swap ? SwapBytes(second) : second) * scale);
    }
}
} // namespace prim::PRIM_LEVEL_NAMESPACE
