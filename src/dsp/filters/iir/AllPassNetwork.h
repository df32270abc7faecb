#pragma once

#include "dsp/filters/iir/Cascade.h"

#include <array>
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
    /// Of transposed direct form II. Each pair is lagging, leading: the two chains run side by side in one register.
    struct Section
    {
        alignas(16) std::array<double, 2> nextSample{};
        alignas(16) std::array<double, 2> sampleAfterNext{};
    };

    std::array<Section, 4> sections;

    /// Starts from silence.
    void Reset() noexcept { sections = {}; }
};

namespace YAudioFilters
{
void SetupAllPassNetwork(YAllPassNetwork& network, double sampleRate, YAllPassNetwork::Character character);

/// Runs a block through both chains; every section adds kDenormalGuard. All three blocks have one length, and
/// `lagging` may be the input.
void ProcessFilterPair(const YAllPassNetwork& network, HilbertChannelState& state, std::span<const float> input,
                       std::span<float> lagging, std::span<float> leading) noexcept;

struct QuadratureSample
{
    double lagging;
    double leading;
};

/// The same for one sample, with the same memory.
QuadratureSample ProcessFilterPair(const YAllPassNetwork& network, HilbertChannelState& state, double input) noexcept;
} // namespace YAudioFilters
