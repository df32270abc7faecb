#pragma once

#include "dsp/primitives/PhaseVocoder.h"

namespace prim
{
/// The work of the phase vocoder entries at one processor level.
struct PhaseVocoderBodies
{
    void (*frequencies)(const PhaseVocoderBins& bins, std::int32_t first, std::int32_t len, double advance,
                        double binWidth) noexcept;
    void (*markPeaks)(const float* magnitudes, std::int32_t first, std::int32_t len, std::uint64_t* words) noexcept;
    void (*moveRegion)(const PhaseVocoderShift& shift, std::int32_t first, std::int32_t end, std::int32_t distance,
                       double rotation) noexcept;
};
} // namespace prim
