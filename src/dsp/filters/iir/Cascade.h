#pragma once

#include "dsp/filters/iir/Filter.h"
#include "dsp/filters/iir/YIIRFilterState.h"

#include <algorithm>
#include <array>
#include <functional>
#include <span>

/// Up to N filter sections in series.
template <int N, typename T = double>
struct YIIRFilterSet
{
    std::array<YAudioFilters::Filter<T>, N> sections;
    int count = N; ///< the sections in use

    std::span<const YAudioFilters::Filter<T>> InUse() const noexcept
    {
        return std::span(sections).first(std::clamp(count, 0, N));
    }
};

/// The memory of one channel in a YIIRFilterSet.
template <int N>
struct YIIRFilterStates
{
    std::array<YIIRFilterState, N> sections;

    /// Starts from silence and allocates for all N sections, so that processing never does.
    template <typename T>
    void Prepare(const YIIRFilterSet<N, T>& filters)
    {
        for (int i = 0; i < N; ++i)
            sections[i].Prepare(filters.sections[i]);
    }

    /// Starts from silence.
    void Reset() noexcept
    {
        for (YIIRFilterState& section : sections)
            section.Reset();
    }

    /// Goes on as `other` would (YIIRFilterState::CopyFrom()).
    void CopyFrom(const YIIRFilterStates& other)
    {
        for (int i = 0; i < N; ++i)
            sections[i].CopyFrom(other.sections[i]);
    }

    /// Each section's YIIRFilterState::Add().
    void Add(const YIIRFilterStates& base, const YIIRFilterStates& added, double share)
    {
        for (int i = 0; i < N; ++i)
            sections[i].Add(base.sections[i], added.sections[i], share);
    }

    /// Each section's YIIRFilterState::Scale().
    void Scale(double factor) noexcept
    {
        for (YIIRFilterState& section : sections)
            section.Scale(factor);
    }

    /// Starts the sections in use with the memory that `input` held for ever would have left in each
    /// (YIIRFilterState::StartFromConstant()), and from silence the rest.
    template <typename T>
    void StartFromConstant(const YIIRFilterSet<N, T>& filters, double input)
    {
        Reset();
        for (std::size_t i = 0; i < filters.InUse().size(); ++i)
            input = sections[i].StartFromConstant(filters.sections[i], input);
    }
};

using YIIRFilterStatePair = YIIRFilterStates<2>;

/// The analyzer's eighth-order filters, in single precision.
using YBiquadCascadeF32 = YIIRFilterSet<4, float>;

namespace YAudioFilters
{
/// Runs a block through the sections in use. The two blocks have one length and may be the same.
/// Without a section in use the output is left as it is: not even a copy is made.
template <int N, typename T>
void ProcessCascade(const YIIRFilterSet<N, T>& filters, YIIRFilterStates<N>& states, std::span<const float> input,
                    std::span<float> output)
{
    auto state = states.sections.begin();
    for (const Filter<T>& section : filters.InUse())
    {
        (state++)->Process(section, input, output);
        input = output.first(input.size());
    }
}

/// ProcessCascade() for two channels at once, in less time and with the same result: `states[i]` filters
/// `inputs[i]` into `outputs[i]`. All blocks have one length; an output may be its own input, but no block of one
/// channel may overlap a block of the other (see BlocksOverlap()).
template <int N>
void ProcessCascadePair(const YIIRFilterSet<N>& filters, const std::array<YIIRFilterStates<N>*, 2>& states,
                        std::array<std::span<const float>, 2> inputs, const std::array<std::span<float>, 2>& outputs)
{
    for (int i = 0; i < static_cast<int>(filters.InUse().size()); ++i)
    {
        YIIRFilterState::ProcessPair(filters.sections[i], {&states[0]->sections[i], &states[1]->sections[i]}, inputs,
                                     outputs);
        inputs = {outputs[0].first(inputs[0].size()), outputs[1].first(inputs[1].size())};
    }
}

/// Whether two blocks share a sample.
inline bool BlocksOverlap(std::span<const float> a, std::span<const float> b) noexcept
{
    return !a.empty() && !b.empty() && std::less{}(a.data(), b.data() + b.size()) &&
           std::less{}(b.data(), a.data() + a.size());
}

inline constexpr int kMaxCascadeOrder = 10;

/// The Q of one section of a Butterworth filter made of `sections` biquads; section 0 has the largest.
double GetButterworthQ(int sections, int index) noexcept;

/// Designs a Butterworth filter of 12 dB per octave for each step of `order`, or one first-order section of
/// 6 dB per octave for order 0. `type` is LowPass or HighPass; the order is limited to N.
template <int N, typename T>
void DesignButterworthCascade(YIIRFilterSet<N, T>& filters, FilterType type, double frequency, double sampleRate,
                              int order)
{
    filters.count = std::clamp(order, 1, N);
    if (order < 1)
        type = type == FilterType::LowPass ? FilterType::LowPass6 : FilterType::HighPass6;
    for (int i = 0; i < filters.count; ++i)
        filters.sections[i].Design(type, 0.0, frequency, sampleRate, GetButterworthQ(filters.count, i));
}

template <int N, typename T>
void DesignLowPassCascade(YIIRFilterSet<N, T>& filters, double frequency, double sampleRate, int order = N)
{
    DesignButterworthCascade(filters, FilterType::LowPass, frequency, sampleRate, order);
}

template <int N, typename T>
void DesignHighPassCascade(YIIRFilterSet<N, T>& filters, double frequency, double sampleRate, int order = N)
{
    DesignButterworthCascade(filters, FilterType::HighPass, frequency, sampleRate, order);
}

struct SectionDescription
{
    double q;
    FilterType type;
    double logFrequency; ///< base-10 logarithm of Hz
    double gainDb;
};

/// The followers' side-chain filter that approximates the sensitivity of the ear.
inline constexpr std::array<SectionDescription, 4> kPsychoAcousticPrefilter{{
    {0.273167, FilterType::HighPass, 1.973123, 0.0},
    {0.457839, FilterType::LowShelf, 1.347759, -17.494531},
    {2.248291, FilterType::Peak, 3.137128, -3.0},
    {0.41, FilterType::HighShelf, 3.805944, 13.152},
}};

/// Designs the sections from a table. One that lies above half the sample rate passes its input on.
void SetupCascadeFromTable(YIIRFilterSet<4>& filters, double sampleRate, std::span<const SectionDescription, 4> table);
} // namespace YAudioFilters
