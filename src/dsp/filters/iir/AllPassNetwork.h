#pragma once

#include "dsp/filters/iir/Cascade.h"
#include "dsp/primitives/Sideband.h"

#include <array>
#include <cstdint>
#include <span>

/// Two chains of four all-pass sections whose outputs lie 90 degrees apart over the audio band (a Hilbert pair).
struct YAllPassNetwork
{
    /// From the exact to the rough. At 44.1 kHz they miss the 90 degrees by up to 1.1, 1.8, 5.4 and 15 degrees
    /// between 50 Hz and 15 kHz, and at every other rate by as much over the same band of the analog network that
    /// they stand for: from 50 Hz to 21 kHz at 96 kHz, to 12 kHz at 32 kHz.
    enum class Character : int32_t
    {
        Clean,
        Soft,
        Rough,
        Ugly
    };

    YIIRFilterSet<kQuadratureSections> leading;
    YIIRFilterSet<kQuadratureSections> lagging;

    /// The coefficients of both chains side by side, as the kernels take them; SetupAllPassNetwork() sets both.
    QuadratureTaps taps{};
};

/// The memory of one channel in a YAllPassNetwork.
struct HilbertChannelState
{
    QuadratureMemory memory{};

    /// Starts from silence.
    void Reset() noexcept { memory = {}; }
};

namespace YAudioFilters
{
void SetupAllPassNetwork(YAllPassNetwork& network, double sampleRate, YAllPassNetwork::Character character);

/// Carries a channel's memory over when its network is designed anew from `before` to `after`, section by section as
/// RetuneMemory() carries a biquad's. Held as it stands, what the sections of one design hold would ring out through
/// the other's as a burst.
void RetuneNetworkMemory(const YAllPassNetwork& before, const YAllPassNetwork& after,
                         HilbertChannelState& state) noexcept;

/// Adds `scale` times `other`'s memory to `state`'s. The network is linear: two signals split apart, and the second
/// scaled so, leave in sum the memory that their scaled sum split at once would have left.
void AddNetworkMemory(HilbertChannelState& state, const HilbertChannelState& other, double scale) noexcept;

/// In samples: the time over which the network's slowest section rings down by a factor of e. What a retune carries
/// into the memory dies away at that pace.
double GetNetworkTimeConstant(const YAllPassNetwork& network) noexcept;

/// Runs a block through both chains; every section adds kDenormalGuard. All three blocks have one length, and
/// `lagging` may be the input.
void ProcessFilterPair(const YAllPassNetwork& network, HilbertChannelState& state, std::span<const float> input,
                       std::span<float> lagging, std::span<float> leading) noexcept;

/// One channel's blocks for the two-channel form, all of one length; `lagging` may be `input`.
struct HilbertChannelBlock
{
    HilbertChannelState& state;
    std::span<const float> input;
    std::span<float> lagging;
    std::span<float> leading;
};

/// Runs two channels, each as the form above would, and faster than one after the other.
void ProcessFilterPair(const YAllPassNetwork& network, const HilbertChannelBlock& first,
                       const HilbertChannelBlock& second) noexcept;

/// The same for one sample, with the same memory.
QuadratureSample ProcessFilterPair(const YAllPassNetwork& network, HilbertChannelState& state, double input) noexcept;
} // namespace YAudioFilters
