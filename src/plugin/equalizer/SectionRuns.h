#pragma once

#include "dsp/filters/iir/Cascade.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <span>

/// How the equalizer runs its sections over one channel or two at once, the pair through the paired kernels: for the
/// design that plays and for the join of one design into the next alike. Audio thread.
namespace SectionRuns
{
/// One block of each of N channels, one or two.
template <std::size_t N>
using Inputs = std::array<std::span<const float>, N>;
template <std::size_t N>
using Outputs = std::array<std::span<float>, N>;

/// The loudest sample that a section passes on, far beyond anything heard (+600 dBFS), yet far enough within the range
/// of a float (3.4e38) that the output gain, the fades and a host's mix after the bands stay finite. Sharp resonances
/// repeated at the highest orders raise a signal beyond that range, and what is not finite would stay in the memory of
/// every section after it. The filter kernel holds its outputs within it as it writes them, one beyond it at the nearer
/// end; no bit of a sample within it changes.
inline constexpr float kLoudestSample = 1e30f;

/// Runs one section over a block of each of N channels, one or two, and makes its output, held within kLoudestSample,
/// the next section's input.
template <std::size_t N>
void RunSection(const YAudioFilters::Filter<double>& section, const std::array<YIIRFilterState*, N>& states,
                Inputs<N>& inputs, const Outputs<N>& outputs)
{
    static_assert(N == 1 || N == 2);
    if constexpr (N == 1)
        states[0]->Process(section, inputs[0], outputs[0], kLoudestSample);
    else
        YIIRFilterState::ProcessPair(section, states, inputs, outputs, kLoudestSample);
    for (std::size_t channel = 0; channel < N; ++channel)
        inputs[channel] = outputs[channel].first(inputs[channel].size());
}

/// Calls `process` with pointers to the states, and the inputs and outputs, of one channel or of two, two where their
/// blocks of `frames` keep apart.
template <typename State, typename Process>
void InPairs(std::span<State> states, const float* const* inputs, float* const* outputs, int frames,
             const Process& process)
{
    const auto frameCount = static_cast<std::size_t>(frames);
    const auto input = [&](std::size_t channel) { return std::span(inputs[channel], frameCount); };
    const auto output = [&](std::size_t channel) { return std::span(outputs[channel], frameCount); };

    std::size_t channel = 0;
    for (; channel + 1 < states.size(); channel += 2)
    {
        const std::size_t other = channel + 1;
        const bool apart = !YAudioFilters::BlocksOverlap(output(channel), output(other)) &&
                           !YAudioFilters::BlocksOverlap(output(channel), input(other)) &&
                           !YAudioFilters::BlocksOverlap(input(channel), output(other));
        if (apart)
        {
            process(std::array{&states[channel], &states[other]}, Inputs<2>{input(channel), input(other)},
                    Outputs<2>{output(channel), output(other)});
            continue;
        }
        process(std::array{&states[channel]}, Inputs<1>{input(channel)}, Outputs<1>{output(channel)});
        process(std::array{&states[other]}, Inputs<1>{input(other)}, Outputs<1>{output(other)});
    }
    if (channel < states.size())
        process(std::array{&states[channel]}, Inputs<1>{input(channel)}, Outputs<1>{output(channel)});
}
} // namespace SectionRuns
