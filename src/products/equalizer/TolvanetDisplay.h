#pragma once

#include "plugin/analyzer/display/YAnalyzerDisplay.h"
#include "plugin/equalizer/graphs/YEqualizerGraphs.h"

/// The equalizer's one display: the analyzer's spectra behind, and over them the equalizer's areas, response curve and
/// band points, with the frequency across, the bands' gain on the left axis and the analyzer's levels on the right.
/// It owns the equalizer's graphs, so that they live exactly as long as the display that points to them.
class TolvanetDisplay final : public YAnalyzerDisplay
{
public:
    TolvanetDisplay(YControl* parent, YSpectralAnalyzerAdvanced& analyzer, YEqualizerProcessor& equalizer);

    YEqualizerGraphs& GetEqualizerGraphs() noexcept { return graphs_; }

    void PaintContent(YDrawer& drawer) override;

protected:
    /// The band points with their bars, which the analyzer's peak labels leave to be seen and grabbed.
    std::span<const YRect> GetTakenRects() const override;

private:
    YEqualizerGraphs graphs_;
};
