#pragma once

#include "dsp/filters/iir/Cascade.h"

#include <cstdint>
#include <span>

/// Two chains of four all-pass sections whose outputs lie 90 degrees apart over the audio band (a Hilbert pair).
struct YAllPassNetwork
{
    /// From the exact to the rough. At 44.1 kHz they miss the 90 degrees by up to 1.1, 1.8, 5.4 and 15 degrees
    /// between 50 Hz and 15 kHz.
    enum class Character : int32_t
    {
        Clean,
        Soft,
        Rough,
        Ugly
    };

    YIIRFilterSet<4> leading;
    YIIRFilterSet<4> lagging;
};

/// The memory of one channel in a YAllPassNetwork.
struct HilbertChannelState
{
    YIIRFilterStates<4> leading;
    YIIRFilterStates<4> lagging;

    /// Starts from silence and allocates, so that processing never does.
    void Prepare(const YAllPassNetwork& network);
    void Reset() noexcept;
};

namespace YAudioFilters
{
void SetupAllPassNetwork(YAllPassNetwork& network, double sampleRate, YAllPassNetwork::Character character);

/// Runs a block through both chains. All three blocks have one length; `lagging` may be the input.
void ProcessFilterPair(const YAllPassNetwork& network, HilbertChannelState& state, std::span<const float> input,
                       std::span<float> lagging, std::span<float> leading);

struct QuadratureSample
{
    double lagging;
    double leading;
};

/// The same for one sample, through YIIRFilterState::ProcessSample().
QuadratureSample ProcessFilterPair(const YAllPassNetwork& network, HilbertChannelState& state, double input) noexcept;
} // namespace YAudioFilters
