#include "dsp/primitives/PhaseVocoder.h"

#include "dsp/primitives/dispatch/DispatchTable.h"
#include "dsp/primitives/vocoder/PhaseVocoderBodies.h"

void PhaseVocoderFrequencies(const PhaseVocoderBins& bins, std::int32_t first, std::int32_t len, double advance,
                             double binWidth) noexcept
{
    prim::kPhaseVocoderRow->frequencies(bins, first, len, advance, binWidth);
}
