/*
 * Joins the analyzer's display with the equalizer's graphs, passing the colour strips' height to
 * the areas graph and the band graph's rectangles to the analyzer.
 */
#include "products/equalizer/TolvanetDisplay.h"

TolvanetDisplay::TolvanetDisplay(YControl* parent, YSpectralAnalyzerAdvanced& analyzer, YEqualizerProcessor& equalizer)
    : YAnalyzerDisplay(parent, analyzer), graphs_(equalizer)
{
    graphs_.AttachToGraphEditor(*this);
}

void TolvanetDisplay::PaintContent(YDrawer& drawer)
{
    // The areas' names stay readable above the analyzer's colour strips.
    graphs_.GetAreasGraph().nameClearance = GetColorStripsHeight();
    YAnalyzerDisplay::PaintContent(drawer);
}

std::span<const YRect> TolvanetDisplay::GetTakenRects() const
{
    // A hidden band graph takes no room, so its painted rectangles are left out.
    const YBandGraph& bands = graphs_.GetBandGraph();
    return bands.visible ? bands.GetPaintedRects() : std::span<const YRect>();
}
