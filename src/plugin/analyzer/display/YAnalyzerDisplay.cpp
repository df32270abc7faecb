/*
 * Shows an analyzer's curves, comparison and sonogram in a graph editor. Update() drives it: it
 * fetches the newest curves, reads the settings again if their count has moved, refreshes the
 * visible graphs and asks for a repaint. The graphs share one view_ through pointers, so what
 * ReadSettings() and Update() write there reaches all of them at once. Painting works from these
 * copies, and the peak labels come last, once the curves are drawn.
 */
#include "plugin/analyzer/display/YAnalyzerDisplay.h"

#include "core/math/Limit.h"
#include "core/threads/YLockGuard.h"
#include "plugin/analyzer/display/GraphLooks.h"
#include "values/numbers/YValueFrequency.h"
#include "values/numbers/YValueFrequencyLog.h"
#include "values/text/NoteText.h"
#include "values/text/ValueText.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <span>
#include <utility>

namespace
{
constexpr int kLevelStep = 10; ///< dB between the level axis's marks

YString FormatFrequency(const YGraphEditor& /*editor*/, double log10Hz)
{
    return FormatFrequencyFromLog10(log10Hz);
}

YString FormatLevel(const YGraphEditor& /*editor*/, double decibels)
{
    return FormatDecibelValue(decibels);
}

// Serves the processors' graphs and the comparison. The sonogram takes only its visibility and
// opacity, in ReadSettings().
void ApplyLook(YSpectrumGraph& graph, const YSpectrumGraphLook& look)
{
    graph.visible = look.visible;
    graph.fill = look.fill;
    graph.peaks = look.peaks;
    graph.colorValues = look.showColorValues;
    graph.colorValuesAsFill = look.showColorValuesFill;
    graph.colorValueNumber = look.stripNumber;
    graph.ownColor = look.color;
    graph.opacity = static_cast<float>(look.opacity);
}
} // namespace

YAnalyzerDisplay::YAnalyzerDisplay(YControl* parent, YSpectralAnalyzerAdvanced& analyzer)
    : YGraphEditor(parent, "Graph"),
      analyzer_(analyzer),
      frequencies_(YValueFrequencyLog::kLog20Hz, YValueFrequencyLog::kLog20kHz)
{
    // Read once: the graphs keep this number of points for the life of the display.
    const int points = analyzer.GetCore().GetPointCount();
    minimalClientSize.height = kMinimalHeight;

    // The editor paints the graph added first last: the sonogram lies under every curve, the comparison over them.
    comparison_ = std::make_unique<YSpectrumGraph>(points);
    AddGraph(*comparison_);
    for (auto& kind : graphs_)
    {
        for (auto& graph : kind)
        {
            graph = std::make_unique<YSpectrumGraph>(points);
            AddGraph(*graph);
        }
    }
    sonogram_ = std::make_unique<YSonogramGraph>(analyzer);
    AddGraph(*sonogram_);
    // Hidden until ReadSettings() at the end of the constructor decides, which therefore treats
    // each processor's graph as newly shown and clears it.
    for (YGraph* graph : GetGraphs())
    {
        graph->interactive = false;
        graph->visible = false;
    }
    // The graphs hold a pointer to this member, which is declared before them and so is destroyed
    // after them.
    comparison_->view = &view_;
    for (auto& kind : graphs_)
    {
        for (auto& graph : kind)
            graph->view = &view_;
    }
    sonogram_->view = &view_;

    zoomY = false;
    mouseValue = true;
    cacheAxes = true;
    xAxisRenderer = &frequencies_;
    // With a second axis the decibels go to the right side, and the editor's main vertical axis
    // stays free for other graphs. UpdateLevelAxis() then leaves the main range alone too.
    if (analyzer.displayOptions.secondDecibelAxis)
    {
        rightAxisRenderer = &levels_;
        rightLabels = true;
    }
    else
    {
        yAxisRenderer = &levels_;
    }
    SetXTextCallback(FormatFrequency);
    SetYTextCallback(FormatLevel);
    SetThirdTextCallback(FormatLevel);
    SetItemTextCallback(FormatPoint);
    Outdate();
    // Also sets settingsRead_, so the first Update() refreshes the graphs even if no curves have
    // arrived yet.
    ReadSettings();
}

YAnalyzerDisplay::~YAnalyzerDisplay() = default;

// The horizontal value is the base-10 logarithm of the frequency, as on the axis: 3 stands for
// 1000 Hz.
YString YAnalyzerDisplay::FormatPoint(const YGraphEditor& editor, YGraphPoint values)
{
    const double frequency = std::pow(10.0, values.x);
    return YValueFrequency::FormatHz(frequency) + "\n" + FrequencyToNoteText(frequency) + "\n" +
           editor.FormatYValue(values.y);
}

void YAnalyzerDisplay::ReadSettings()
{
    // Called before the guard below, because it takes the same lock itself.
    const YAnalyzerGraphLooks looks = GetGraphLooks(analyzer_);
    {
        const YLockGuard guard(analyzer_.GetLock());
        const YAnalyzerSettings& settings = analyzer_.settings;
        // Read under the same lock as the values copied below, so that the count belongs to them.
        settingsChanges_ = analyzer_.GetSettingsChanges();
        settingsRead_ = true;
        // The width depends on the number of points, so the kernel is set here, before view_
        // points the graphs to it.
        smoothing_.SetWidth(settings.GetSmoothingWidth(analyzer_.GetCore().GetPointCount()));
        view_.shaping = {.slope = settings.slope,
                         .gain = settings.gain,
                         .smoothing = &smoothing_,
                         .maximizedSmoothing = settings.maximizedSmoothing,
                         .bars = GetViewTypeBars(settings.viewType)};
        view_.decay = LimitTo(settings.decay, 0.0, 1.0);
        view_.normalize = settings.normalize;
        view_.lowestDecibels = settings.resolution;
        view_.colorStops = settings.colorStops;
        // A copy, so that later refreshes can read the comparison without the lock.
        comparisonSpectrum_ = settings.comparisonSpectrum;
    }

    ApplyLook(*comparison_, looks.comparison);
    for (int kind = 0; kind < BlockProcessor::kKindCount; ++kind)
    {
        for (int channel = 0; channel < YSpectralAnalyzerAdvanced::kChannelCount; ++channel)
        {
            YSpectrumGraph& graph = *graphs_[kind][channel];
            const bool wasVisible = graph.visible;
            ApplyLook(graph, looks.processors[kind][channel]);
            // A graph that comes into view starts empty instead of showing what it held when it
            // was last seen. One that stays visible keeps its data, so that changing a setting
            // doesn't interrupt its decay.
            if (!wasVisible)
                graph.Clear();
        }
    }
    // Must come before the visibility is overwritten below, since it looks for the change from
    // shown to hidden.
    if (sonogram_->visible && !looks.sonogram.visible)
        sonogram_->Release();
    sonogram_->visible = looks.sonogram.visible;
    sonogram_->opacity = static_cast<float>(looks.sonogram.opacity);
    UpdateLevelAxis();
}

void YAnalyzerDisplay::UpdateLevelAxis()
{
    const int lowest = static_cast<int>(view_.lowestDecibels);
    // The count of marks matters on the first call: shownResolution_ starts at 0, and a lowest
    // level of 0 would otherwise pass for one already shown and leave the axis without marks.
    if (lowest == shownResolution_ && !levels_.GetMarks().empty())
        return;
    shownResolution_ = lowest;
    levels_.SetDecibelMarks(lowest, 0.0, kLevelStep, true);
    OutdateAxes();
    rightAxisMinimum = lowest;
    rightAxisMaximum = 0.0;
    // Here the main range belongs to the other graphs, so only the right axis has changed, and a
    // repaint is enough.
    if (analyzer_.displayOptions.secondDecibelAxis)
    {
        Invalidate();
        return;
    }
    SetRange({.xMinimum = YValueFrequencyLog::kLog20Hz,
              .xMaximum = YValueFrequencyLog::kLog20kHz,
              .yMinimum = double(lowest),
              .yMaximum = 0.0});
}

void YAnalyzerDisplay::Update()
{
    // Each new set of curves is one step of the decay, however often the display repaints in between: a mouse over
    // it makes held peaks fall no faster. New settings shape the newest curves anew.
    bool changed = analyzer_.GetCurves().Fetch();
    if (analyzer_.GetSettingsChanges() != settingsChanges_)
        ReadSettings();
    // The exchange stands first so that it runs in any case. After `changed ||` it would be
    // skipped whenever new curves came, and the flag left set would cause one more refresh, and so
    // one decay step too many, at the next call.
    changed = std::exchange(settingsRead_, false) || changed;
    // The graphs normalize by a value they share, which is known only after every one of them has
    // been refreshed.
    if (changed)
        view_.commonMaximum = RefreshGraphs();
    // The sonogram gets nothing from RefreshGraphs(), so `changed` says nothing about it, and
    // while visible it is redrawn at every call.
    if (changed || sonogram_->visible)
        RedrawGraphs();
}

float YAnalyzerDisplay::RefreshGraphs()
{
    const YSpectralAnalyzerAdvanced::Curves& curves = analyzer_.GetCurves().Latest();
    // The settings that were in force when these curves were measured, which may differ from those
    // just read.
    const YSpectralAnalyzerAdvanced::Applied& measured = curves.applied;
    float maximum = 0.0f;
    for (int kind = 0; kind < BlockProcessor::kKindCount; ++kind)
    {
        for (int channel = 0; channel < YSpectralAnalyzerAdvanced::kChannelCount; ++channel)
        {
            YSpectrumGraph& graph = *graphs_[kind][channel];
            // Hidden graphs neither advance nor count towards the maximum, so a curve nobody sees
            // can't change how the others are normalized.
            if (!graph.visible)
                continue;
            // The curve of a processor that was off when these were measured is one from before, which a rebuild
            // has since cleared: until a new one comes, the graph shows silence.
            const bool current = measured.processors[kind] &&
                                 (channel == YSpectralAnalyzerAdvanced::kChannelA || measured.UsesBothChannels());
            const std::span<const float> spectrum = current ? curves.spectra[kind][channel] : std::span<const float>();
            maximum = std::max(maximum, graph.Refresh(spectrum));
        }
    }
    // Has no part in the published curves and takes the copy made by ReadSettings(). It counts
    // towards the same maximum as the rest.
    if (comparison_->visible)
        maximum = std::max(maximum, comparison_->Refresh(comparisonSpectrum_));
    return maximum;
}

int YAnalyzerDisplay::GetColorStripsHeight() const
{
    // Strips are stacked from the bottom, so the height of the stack is the furthest reach of any
    // graph. A sum would count the lower strips again.
    int height = comparison_->GetStripReach(*this);
    for (const auto& kind : graphs_)
    {
        for (const auto& graph : kind)
            height = std::max(height, graph->GetStripReach(*this));
    }
    return height;
}

void YAnalyzerDisplay::PaintContent(YDrawer& drawer)
{
    YGraphEditor::PaintContent(drawer);
    PaintPeakLabels(drawer);
}

void YAnalyzerDisplay::PaintPeakLabels(YDrawer& drawer)
{
    // Last, over every curve and whatever the editor draws over them, and clear of all the spectra shown and of what
    // other graphs drew.
    constexpr int kSpectra = 1 + int{BlockProcessor::kKindCount} * int{YSpectralAnalyzerAdvanced::kChannelCount};
    // Sized for the comparison and every processor's channels, so `add` can't run past the end as
    // long as it is called once for each graph.
    std::array<YSpectrumGraph*, kSpectra> shown{};
    int count = 0;
    const auto add = [&](YSpectrumGraph& graph) {
        if (graph.visible && graph.GetData().size() >= 2)
            shown[static_cast<std::size_t>(count++)] = &graph;
    };
    add(*comparison_);
    for (const auto& kind : graphs_)
    {
        for (const auto& graph : kind)
            add(*graph);
    }
    const std::span<YSpectrumGraph* const> painted(shown.data(), static_cast<std::size_t>(count));
    const auto curveRows = [painted](int column) {
        // Starts inverted, so that the first graph sets both ends: curves at rows 40 and 55 give
        // 40 to 55. With no graph the span stays inverted, which means empty.
        YColumnSpan rows{std::numeric_limits<int>::max(), std::numeric_limits<int>::min()};
        for (const YSpectrumGraph* graph : painted)
        {
            const int row = graph->GetCurveRow(column);
            rows = {std::min(rows.top, row), std::max(rows.bottom, row)};
        }
        return rows;
    };
    YSpectrumGraph::PaintPeakLabels(*this, drawer, painted, curveRows, GetTakenRects());
}
