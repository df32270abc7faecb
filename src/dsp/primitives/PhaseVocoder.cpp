/*
 * Hands the steps of a phase vocoder, the frequency analysis, the marking of peaks and the moving
 * of regions, to the functions in prim::kPhaseVocoderRow. Arguments go through unchanged and
 * unchecked, so index ranges and readable margins are up to the caller.
 */
#include "dsp/primitives/PhaseVocoder.h"

#include "dsp/primitives/dispatch/DispatchTable.h"
#include "dsp/primitives/vocoder/PhaseVocoderBodies.h"

void PhaseVocoderFrequencies(const PhaseVocoderBins& bins, std::int32_t first, std::int32_t len, double advance,
                             double binWidth) noexcept
{
    prim::kPhaseVocoderRow->frequencies(bins, first, len, advance, binWidth);
}

void PhaseVocoderMoveRegion(const PhaseVocoderShift& shift, std::int32_t first, std::int32_t end, std::int32_t distance,
                            double rotation) noexcept
{
    prim::kPhaseVocoderRow->moveRegion(shift, first, end, distance, rotation);
}

void PhaseVocoderMarkPeaks(const float* magnitudes, std::int32_t first, std::int32_t len, std::uint64_t* words) noexcept
{
    prim::kPhaseVocoderRow->markPeaks(magnitudes, first, len, words);
}
