#include "dsp/filters/iir/AllPassNetwork.h"

#include "dsp/primitives/DenormalGuard.h"

#include <emmintrin.h>

#include <algorithm>
#include <array>

namespace
{
struct AllPassSection
{
    double frequency; ///< Hz
    double q;
};

struct NetworkDesign
{
    AllPassSection lagging[4];
    AllPassSection leading[4];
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

void DesignChain(YIIRFilterSet<4>& chain, double sampleRate, std::span<const AllPassSection, 4> design)
{
    for (size_t i = 0; i < design.size(); ++i)
        chain.sections[i].Design(YAudioFilters::FilterType::AllPass, 0.0, design[i].frequency, sampleRate, design[i].q);
}

/// The coefficients of one section of both chains.
struct SectionPair
{
    __m128d b0, b1, b2, a1, a2;
};

using SectionPairs = std::array<SectionPair, 4>;

SectionPairs PairSections(const YAllPassNetwork& network) noexcept
{
    SectionPairs pairs;
    for (size_t i = 0; i < pairs.size(); ++i)
    {
        const auto& lagging = network.lagging.sections[i].GetCoefficients();
        const auto& leading = network.leading.sections[i].GetCoefficients();
        pairs[i] = {_mm_setr_pd(lagging.b0, leading.b0), _mm_setr_pd(lagging.b1, leading.b1),
                    _mm_setr_pd(lagging.b2, leading.b2), _mm_setr_pd(lagging.a1, leading.a1),
                    _mm_setr_pd(lagging.a2, leading.a2)};
    }
    return pairs;
}

inline YAudioFilters::QuadratureSample ProcessChains(const SectionPairs& pairs, HilbertChannelState& state,
                                                     double sample) noexcept
{
    __m128d input = _mm_set1_pd(sample);
#pragma GCC unroll 4
    for (size_t i = 0; i < pairs.size(); ++i)
    {
        const SectionPair& c = pairs[i];
        double* const nextSample = state.sections[i].nextSample.data();
        double* const sampleAfterNext = state.sections[i].sampleAfterNext.data();
        const __m128d output = c.b0 * input + _mm_load_pd(nextSample);
        _mm_store_pd(nextSample, c.b1 * input + _mm_load_pd(sampleAfterNext) - c.a1 * output);
        _mm_store_pd(sampleAfterNext, c.b2 * input - c.a2 * output);
        input = output + double{kDenormalGuard};
    }
    return {.lagging = input[0], .leading = input[1]};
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
}

void ProcessFilterPair(const YAllPassNetwork& network, HilbertChannelState& state, std::span<const float> input,
                       std::span<float> lagging, std::span<float> leading) noexcept
{
    // A local copy of the memory can stay in registers.
    const SectionPairs pairs = PairSections(network);
    HilbertChannelState memory = state;
    for (size_t i = 0; i < input.size(); ++i)
    {
        const QuadratureSample split = ProcessChains(pairs, memory, input[i]);
        lagging[i] = static_cast<float>(split.lagging);
        leading[i] = static_cast<float>(split.leading);
    }
    state = memory;
}

QuadratureSample ProcessFilterPair(const YAllPassNetwork& network, HilbertChannelState& state, double input) noexcept
{
    return ProcessChains(PairSections(network), state, input);
}
} // namespace YAudioFilters
