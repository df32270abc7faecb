#pragma once

#include <cstdint>

// Linear resampling of a stretch of samples onto another length, as a delay line keeps its sound when its length
// changes. Every processor level gives the same bits.

/// Interpolates the `from` samples of `src` onto the `to` samples of `dst`, with both ends kept: dst[0] = src[0],
/// dst[to - 1] = src[from - 1], and between them dst[i] = src[k] (1 - f) + src[k + 1] f, where k is the whole part
/// and f the fraction of the place i x step, step = (from - 1) / (to - 1), all in double precision and rounded to float
/// once. One source sample fills `dst`. Needs `from` and `to` of at least 1; `dst` and `src` must not overlap.
void StretchLinearF32(const float* src, std::int32_t from, float* dst, std::int32_t to) noexcept;
