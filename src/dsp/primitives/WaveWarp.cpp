/*
 * Forwards each wave reading to the kernel of the level in force without checking anything, so the
 * caller must keep the rules on counts, pointers and distinct arrays.
 */
#include "dsp/primitives/WaveWarp.h"

#include "dsp/primitives/dispatch/DispatchTable.h"
#include "dsp/primitives/wave/WaveWarpBodies.h"

void WaveReadAtPlaces(const float* wave, std::int32_t length, const double* places, double* dst,
                      std::int32_t len) noexcept
{
    prim::kWaveWarpRow->readAtPlaces(wave, length, places, dst, len);
}

void WaveWarpRead(const WaveWarp& warp, float* dst, std::int32_t len) noexcept
{
    prim::kWaveWarpRow->read(warp, dst, len);
}

void WaveStretchLinear(const float* wave, std::int32_t length, float* dst, std::int32_t len) noexcept
{
    prim::kWaveWarpRow->stretch(wave, length, dst, len);
}
