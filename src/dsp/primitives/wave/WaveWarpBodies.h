#pragma once

#include "dsp/primitives/WaveWarp.h"

namespace prim
{
/// The work of the wave warp entries at one processor level.
struct WaveWarpBodies
{
    void (*readAtPlaces)(const float* wave, std::int32_t length, const double* places, double* dst,
                         std::int32_t len) noexcept;
    void (*read)(const WaveWarp& warp, float* dst, std::int32_t len) noexcept;
    void (*stretch)(const float* wave, std::int32_t length, float* dst, std::int32_t len) noexcept;
};
} // namespace prim
