#include "dsp/filters/iir/AllPassNetwork.h"

#include "dsp/filters/iir/BiquadMemory.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace
{
/// The rate in Hz for which the designs below were found.
constexpr double kDesignRate = 44100.0;

struct AllPassSection
{
    double frequency; ///< Hz
    double q;
};

struct NetworkDesign
{
    AllPassSection lagging[kQuadratureSections];
    AllPassSection leading[kQuadratureSections];
};

/// Found by numerical optimisation, in the order of YAllPassNetwork::Character.
constexpr std::array<NetworkDesign, 4> kDesigns{{
    {{{11629.519168, 0.089854}, {13678.52373, 0.282245}, {10391.091572, 0.365443}, {72.411621, 0.289566}},
     {{14284.124297, 0.186869}, {16529.744963, 0.106929}, {15265.468762, 0.432385}, {222.787805, 0.342432}}},
    {{{3653.41648, 0.581283}, {14245.116716, 0.410442}, {90.659485, 0.26767}, {3269.131597, 0.781633}},
     {{5442.672761, 0.558864}, {18588.652068, 0.356319}, {313.151032, 0.308785}, {3217.662235, 0.936966}}},
    {{{3586.494248, 0.576997}, {13956.144219, 0.407778}, {88.003961, 0.278659}, {3450.337761, 0.764502}},
     {{5114.922844, 0.549216}, {18717.670741, 0.344937}, {296.397423, 0.332946}, {3492.548474, 0.966604}}},
    {{{3841.563842, 0.573919}, {13864.172427, 0.427956}, {202.512405, 0.237361}, {3045.122682, 0.791918}},
     {{4423.872157, 0.555974}, {18558.467804, 0.348683}, {592.129864, 0.440726}, {3797.800371, 0.986079}}},
}};

/// The frequency in Hz at which a section found at kDesignRate is designed at `sampleRate`, so that the network holds
/// its quarter turn over the same band at every rate. Each section is the bilinear image of an analog all-pass at its
/// frequency, prewarped, and its Q; here it becomes the image of that same analog section. At the same Hz the rate
/// would warp the sections apart: at 96 kHz the pair would miss 90 degrees by up to 38 between 50 Hz and 15 kHz, and
/// by 1.1 at 100 Hz, where a shift standing at 0 Hz weights both parts and so brings a tone back up to 0.95 % louder
/// or softer, by the phase at which it stands.
double AtRate(double frequency, double sampleRate) noexcept
{
    if (sampleRate == kDesignRate)
        return frequency;
    const double prewarped = std::tan(std::numbers::pi * frequency / kDesignRate) * kDesignRate;
    return std::atan(prewarped / sampleRate) * sampleRate / std::numbers::pi;
}

void DesignChain(YIIRFilterSet<kQuadratureSections>& chain, double sampleRate,
                 std::span<const AllPassSection, kQuadratureSections> design)
{
    for (size_t i = 0; i < design.size(); ++i)
    {
        chain.sections[i].Design(YAudioFilters::FilterType::AllPass, 0.0, AtRate(design[i].frequency, sampleRate),
                                 sampleRate, design[i].q);
    }
}

QuadratureTaps PairSections(const YAllPassNetwork& network) noexcept
{
    QuadratureTaps taps;
    for (size_t i = 0; i < std::size(taps.sections); ++i)
    {
        const auto& lagging = network.lagging.sections[i].GetCoefficients();
        const auto& leading = network.leading.sections[i].GetCoefficients();
        taps.sections[i] = {.b0 = {lagging.b0, leading.b0},
                            .b1 = {lagging.b1, leading.b1},
                            .b2 = {lagging.b2, leading.b2},
                            .a1 = {lagging.a1, leading.a1},
                            .a2 = {lagging.a2, leading.a2}};
    }
    return taps;
}

QuadratureChannel ToChannel(const YAudioFilters::HilbertChannelBlock& block) noexcept
{
    return {.src = block.input.data(),
            .lagging = block.lagging.data(),
            .leading = block.leading.data(),
            .memory = &block.state.memory};
}
} // namespace

namespace YAudioFilters
{
void SetupAllPassNetwork(YAllPassNetwork& network, double sampleRate, YAllPassNetwork::Character character)
{
    using enum YAllPassNetwork::Character;
    const NetworkDesign& design = kDesigns[static_cast<size_t>(std::clamp(character, Clean, Ugly))];
    DesignChain(network.lagging, sampleRate, design.lagging);
    DesignChain(network.leading, sampleRate, design.leading);
    network.taps = PairSections(network);
}

void RetuneNetworkMemory(const YAllPassNetwork& before, const YAllPassNetwork& after,
                         HilbertChannelState& state) noexcept
{
    // What each section heard last is not kept, so its whole memory counts as lying beyond a settled state.
    const HeardInput unknownInput;
    const auto retune = [&unknownInput](const Filter<double>& from, const Filter<double>& to, double& next,
                                        double& afterNext) {
        const BiquadMemory memory = RetuneMemory(from.GetCoefficients(), to.GetCoefficients(), {next, afterNext},
                                                 unknownInput, Takeover::AtOnce);
        next = memory.next;
        afterNext = memory.afterNext;
    };
    for (size_t i = 0; i < std::size(state.memory.sections); ++i)
    {
        QuadratureMemory::Section& section = state.memory.sections[i];
        retune(before.lagging.sections[i], after.lagging.sections[i], section.s1[0], section.s2[0]);
        retune(before.leading.sections[i], after.leading.sections[i], section.s1[1], section.s2[1]);
    }
}

void AddNetworkMemory(HilbertChannelState& state, const HilbertChannelState& other, double scale) noexcept
{
    for (size_t i = 0; i < std::size(state.memory.sections); ++i)
    {
        QuadratureMemory::Section& section = state.memory.sections[i];
        const QuadratureMemory::Section& added = other.memory.sections[i];
        for (size_t chain = 0; chain < std::size(section.s1); ++chain)
        {
            section.s1[chain] += scale * added.s1[chain];
            section.s2[chain] += scale * added.s2[chain];
        }
    }
}

double GetNetworkTimeConstant(const YAllPassNetwork& network) noexcept
{
    // The largest pole radius of any section: the roots of z^2 + a1 z + a2, a real pair or a conjugate one.
    double radius = 0.0;
    for (const YIIRFilterSet<kQuadratureSections>* chain : {&network.lagging, &network.leading})
    {
        for (const auto& section : chain->sections)
        {
            const auto& taps = section.GetCoefficients();
            const double discriminant = taps.a1 * taps.a1 - 4.0 * taps.a2;
            const double root = std::sqrt(std::abs(discriminant));
            const double largest = discriminant >= 0.0 ? (std::abs(taps.a1) + root) * 0.5 : std::sqrt(taps.a2);
            radius = std::max(radius, largest);
        }
    }
    return radius > 0.0 && radius < 1.0 ? -1.0 / std::log(radius) : 0.0;
}

void ProcessFilterPair(const YAllPassNetwork& network, HilbertChannelState& state, std::span<const float> input,
                       std::span<float> lagging, std::span<float> leading) noexcept
{
    const HilbertChannelBlock block{.state = state, .input = input, .lagging = lagging, .leading = leading};
    QuadratureSplit(network.taps, ToChannel(block), static_cast<int32_t>(input.size()));
}

void ProcessFilterPair(const YAllPassNetwork& network, const HilbertChannelBlock& first,
                       const HilbertChannelBlock& second) noexcept
{
    QuadratureSplitTwo(network.taps, ToChannel(first), ToChannel(second), static_cast<int32_t>(first.input.size()));
}

QuadratureSample ProcessFilterPair(const YAllPassNetwork& network, HilbertChannelState& state, double input) noexcept
{
    return QuadratureSplitSample(network.taps, state.memory, input);
}
} // namespace YAudioFilters
