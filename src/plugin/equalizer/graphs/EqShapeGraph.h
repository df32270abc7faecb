#pragma once

#include "gui/graphs/function/YFunctionGraph.h"
#include "plugin/equalizer/YEqualizerProcessor.h"

/// The response of an equalizer in dB over log10 Hz: the shape of its response curve. Before each painting it copies
/// the filter sections that the audio thread runs, under the equalizer's lock, so the curve is the sound itself and
/// the drawing never reads sections that are being rebuilt.
///
///     YFunctionGraphT<EqShapeGraph> response{equalizer};
///     editor.AddGraph(response, true);
///
/// GUI thread; the equalizer outlives it.
struct EqShapeGraph
{
    explicit EqShapeGraph(const YEqualizerProcessor& owner) noexcept : equalizer(&owner) {}

    /// Takes the copy. When the lock cannot be had the previous copy stays.
    void TakeSnapshot();
    void Prepare(const YGraphEditor& /*editor*/) { TakeSnapshot(); }

    /// The gain in dB at the frequency 10^x Hz; 0 without any section.
    double operator()(double x) const;

    /// Whether the last copy holds any section.
    bool HasContent() const noexcept { return sectionCount > 0 || lowCutCount > 0 || highCutCount > 0; }

    const YEqualizerProcessor* equalizer;
    double sampleRate = 0.0;
    std::array<YAudioFilters::Filter<double>, YEqualizerProcessor::kMaxSections> sections;
    int sectionCount = 0;
    std::array<YAudioFilters::Filter<double>, YAudioFilters::kMaxCascadeOrder> lowCut;
    int lowCutCount = 0;
    std::array<YAudioFilters::Filter<double>, YAudioFilters::kMaxCascadeOrder> highCut;
    int highCutCount = 0;
};

/// The response curve of an equalizer. YEqualizerGraphs gives it the equalizer's ranges.
using YEqualizerResponseGraph = YFunctionGraphT<EqShapeGraph>;
