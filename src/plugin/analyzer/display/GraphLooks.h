#pragma once

#include "plugin/analyzer/YSpectralAnalyzerAdvanced.h"

/// How one of the analyzer's graphs is to be drawn.
struct YSpectrumGraphLook
{
    bool visible = false;
    bool fill = false;
    bool peaks = false;
    bool showColorValues = false;
    bool showColorValuesFill = false;
    int stripNumber = 0; ///< colour strips are stacked from the bottom, from 0 on
    YColor color;        ///< an alpha of 0 stands for the style's colour
    double opacity = 1.0;
};

struct YAnalyzerGraphLooks
{
    /// For each kind of processor, one graph for each of the analyzer's channels.
    std::array<std::array<YSpectrumGraphLook, YSpectralAnalyzerAdvanced::kChannelCount>, BlockProcessor::kKindCount>
        processors;
    YSpectrumGraphLook comparison;
    YSpectrumGraphLook sonogram;
};

/// Shows the graphs that the running analysis feeds, with the options that the settings have now. Takes the lock.
YAnalyzerGraphLooks GetGraphLooks(const YSpectralAnalyzerAdvanced& analyzer);
