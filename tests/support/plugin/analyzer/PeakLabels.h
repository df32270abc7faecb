/*
 * Gathers the label boxes of the visible graphs into one list, the comparison graph first and then
 * each kind and channel, and tests the pairs for intersection. A graph keeps boxes and frequencies
 * in parallel, so a box finds its frequency by index. An empty result means that no two of the
 * collected boxes intersect.
 */
#pragma once

#include "plugin/analyzer/display/YAnalyzerDisplay.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

/// Each pair of peak labels that the display's last painting drew over each other, of one graph or of two, as "A Hz and
/// B Hz".
inline std::vector<std::string> OverlappingPeakLabels(YAnalyzerDisplay& display)
{
    std::vector<std::pair<YRect, double>> labels;
    // A graph that is not visible adds nothing, so boxes it still holds cannot count as overlaps.
    const auto add = [&](const YSpectrumGraph& graph) {
        if (!graph.visible)
            return;
        EXPECT_EQ(graph.GetLabelBoxes().size(), graph.GetLabelledFrequencies().size());
        for (std::size_t index = 0; index < graph.GetLabelBoxes().size(); ++index)
            labels.emplace_back(graph.GetLabelBoxes()[index], graph.GetLabelledFrequencies()[index]);
    };
    add(display.GetComparisonGraph());
    for (int kind = 0; kind < BlockProcessor::kKindCount; ++kind)
    {
        for (int channel = 0; channel < YSpectralAnalyzerAdvanced::kChannelCount; ++channel)
            add(display.GetGraph(static_cast<BlockProcessor::Kind>(kind),
                                 static_cast<YSpectralAnalyzerAdvanced::Channel>(channel)));
    }
    std::vector<std::string> overlapping;
    for (std::size_t first = 0; first < labels.size(); ++first)
    {
        // Starting at first + 1 keeps a label from meeting itself and reports a pair once: three
        // labels give 0-1, 0-2 and 1-2.
        for (std::size_t second = first + 1; second < labels.size(); ++second)
        {
            if (labels[first].first.Intersects(labels[second].first))
                overlapping.push_back(std::to_string(labels[first].second) + " Hz and " +
                                      std::to_string(labels[second].second) + " Hz");
        }
    }
    return overlapping;
}
