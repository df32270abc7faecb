#include "dsp/primitives/WaveWarp.h"

#include "dsp/primitives/dispatch/DispatchTable.h"
#include "dsp/primitives/wave/WaveWarpBodies.h"

void WaveWarpRead(const WaveWarp& warp, float* dst, std::int32_t len) noexcept
{
    prim::kWaveWarpRow->read(warp, dst, len);
}
