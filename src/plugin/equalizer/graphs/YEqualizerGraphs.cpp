/*
 * Prepares an equalizer's graphs and fills a graph editor with them, working in log10 Hz across
 * and dB up. The constructor sets the ranges and gain marks and ties the band graph to the
 * equalizer's listening state; AttachToGraphEditor() then hands graphs, value texts and axes to
 * the editor. It reads showResponse and twoCurves only during that call.
 */
#include "plugin/equalizer/graphs/YEqualizerGraphs.h"

#include "core/text/Translation.h"
#include "gui/graphs/editor/YGraphEditor.h"
#include "plugin/equalizer/graphs/BandPointImages.h"
#include "values/text/ValueText.h"

namespace
{
constexpr YGraphRange kRange{.xMinimum = BandPoint::kMinX,
                             .xMaximum = BandPoint::kMaxX,
                             .yMinimum = -BandPoint::kMaxGain,
                             .yMaximum = BandPoint::kMaxGain};
constexpr int kGainStep = 6; ///< dB between the gain axis's marks

constexpr YColor kFirstCurveColor = YColor::FromRGB(0, 60, 120);
constexpr YColor kSecondCurveColor = YColor::FromRGB(0, 160, 0);

constexpr const char* kHelp =
    "<name>Equalizer shape graph</name> defines the frequency response. You can use it to edit each eq band or you "
    "can use the separate editors underneath. Double-click on a band point to enable or disable it. Click using the "
    "right mouse button on a band point to edit additional settings.";

YString FormatFrequency(const YGraphEditor& /*editor*/, double log10Hz)
{
    // The axis value is a logarithm: 3.0 stands for 1000 Hz.
    return FormatFrequencyFromLog10(log10Hz);
}

YString FormatGain(const YGraphEditor& /*editor*/, double decibels)
{
    return FormatDecibelValue(decibels);
}
} // namespace

YEqualizerGraphs::YEqualizerGraphs(YEqualizerProcessor& equalizer)
    : bands_(equalizer),
      listening_(equalizer),
      response_(equalizer),
      secondResponse_(equalizer),
      frequencies_(BandPoint::kMinX, BandPoint::kMaxX)
{
    response_.range = kRange;
    secondResponse_.range = kRange;
    gains_.SetDecibelMarks(-BandPoint::kMaxGain, BandPoint::kMaxGain, kGainStep, true);

    // A drag in the band graph thus writes its band straight into the equalizer's listening state,
    // and -1 on release.
    bands_.selectedIndex = &equalizer.listening.band;
}

void YEqualizerGraphs::AttachToGraphEditor(YGraphEditor& editor)
{
    LoadBandPointImages();

    for (YGraph* graph : std::initializer_list<YGraph*>{&bands_, &listening_, &response_, &secondResponse_, &areas_})
        editor.AddGraph(*graph, true);
    for (YGraph* graph : std::initializer_list<YGraph*>{&bands_, &response_, &secondResponse_, &areas_})
        graph->foreground = true;

    response_.visible = showResponse;
    // With showResponse off both curves stay hidden, even when twoCurves is on.
    secondResponse_.visible = showResponse && twoCurves;
    if (twoCurves)
    {
        response_.ownColor = kFirstCurveColor;
        secondResponse_.ownColor = kSecondCurveColor;
    }
    else
    {
        response_.colorIndex = YStdColor::Shape;
        response_.ownColor = response_.ownColor.WithAlpha(0);
    }

    editor.SetRange(kRange);
    editor.SetXTextCallback(FormatFrequency);
    editor.SetYTextCallback(FormatGain);
    // The editor receives addresses of members, so this object must neither move nor go while the
    // editor uses its axes.
    editor.xAxisRenderer = &frequencies_;
    editor.yAxisRenderer = &gains_;
    editor.SetHelp(TranslateText(kHelp));
}
