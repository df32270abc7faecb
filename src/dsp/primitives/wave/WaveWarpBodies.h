#pragma once

#include "dsp/primitives/WaveWarp.h"

namespace prim
{
/// The work of the wave warp entry at one processor level.
struct WaveWarpBodies
{
    void (*read)(const WaveWarp& warp, float* dst, std::int32_t len) noexcept;
};
} // namespace prim
