#include "plugin/analyzer/display/YAnalyzerDisplay.h"

#include "core/math/Limit.h"
#include "core/math/Rounding.h"
#include "core/threads/YLockGuard.h"
#include "gui/graphics/drawers/YDrawer.h"
#include "gui/graphics/drawers/YDrawerClipSaver.h"
#include "plugin/analyzer/display/GraphLooks.h"
#include "plugin/analyzer/display/YChangedArea.h"
#include "values/numbers/YValueFrequency.h"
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
constexpr double kLowestLog10 = 1.3010299956639813; ///< of 20 Hz
constexpr double kHighestLog10 = 4.301029995663981; ///< of 20 kHz
constexpr int kLevelStep = 10;                      ///< dB between the level axis's marks
constexpr int kChangedColumnsGroup = 24;            ///< unscaled columns repainted as one rectangle

YString FormatFrequency(const YGraphEditor& /*editor*/, double log10Hz)
{
    return FormatFrequencyFromLog10(log10Hz);
}

YString FormatLevel(const YGraphEditor& /*editor*/, double decibels)
{
    return FormatDecibelValue(decibels);
}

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
    : YGraphEditor(parent, "Graph"), analyzer_(analyzer), frequencies_(kLowestLog10, kHighestLog10)
{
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
    for (YGraph* graph : GetGraphs())
    {
        graph->interactive = false;
        graph->visible = false;
    }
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
    ReadSettings();
}

YAnalyzerDisplay::~YAnalyzerDisplay() = default;

YString YAnalyzerDisplay::FormatPoint(const YGraphEditor& editor, YGraphPoint values)
{
    const double frequency = std::pow(10.0, values.x);
    return YValueFrequency::FormatHz(frequency) + "\n" + FrequencyToNoteText(frequency) + "\n" +
           editor.FormatYValue(values.y);
}

void YAnalyzerDisplay::ReadSettings()
{
    // The graphs may look different now.
    shownKept_ = false;
    const YAnalyzerGraphLooks looks = GetGraphLooks(analyzer_);
    {
        const YLockGuard guard(analyzer_.GetLock());
        const YAnalyzerSettings& settings = analyzer_.settings;
        settingsChanges_ = analyzer_.GetSettingsChanges();
        // As the analyzer's own kernel: a width of 2 points or less leaves the curve alone.
        const int points = analyzer_.GetCore().GetPointCount();
        const double width = RoundHalfUp(LimitTo(settings.smoothness, 0.0, 1.0) * points);
        smoothing_.SetWidth(width <= 2.0 ? 1.0 : width);
        view_.shaping = {.slope = settings.slope,
                         .gain = settings.gain,
                         .smoothing = &smoothing_,
                         .maximizedSmoothing = settings.maximizedSmoothing,
                         .bars = GetViewTypeBars(settings.viewType)};
        view_.decay = LimitTo(settings.decay, 0.0, 1.0);
        view_.normalize = settings.normalize;
        view_.lowestDecibels = settings.resolution;
        view_.colorStops = settings.colorStops;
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
            if (!wasVisible)
                graph.Clear();
        }
    }
    if (sonogram_->visible && !looks.sonogram.visible)
        sonogram_->Release();
    sonogram_->visible = looks.sonogram.visible;
    sonogram_->opacity = static_cast<float>(looks.sonogram.opacity);
    UpdateLevelAxis();
}

void YAnalyzerDisplay::UpdateLevelAxis()
{
    const int lowest = static_cast<int>(view_.lowestDecibels);
    if (lowest == shownResolution_ && !levels_.GetMarks().empty())
        return;
    shownResolution_ = lowest;
    levels_.SetDecibelMarks(lowest, 0.0, kLevelStep, true);
    OutdateAxes();
    rightAxisMinimum = lowest;
    rightAxisMaximum = 0.0;
    if (analyzer_.displayOptions.secondDecibelAxis)
    {
        Invalidate();
        return;
    }
    SetRange({.xMinimum = kLowestLog10, .xMaximum = kHighestLog10, .yMinimum = double(lowest), .yMaximum = 0.0});
}

void YAnalyzerDisplay::Update()
{
    bool changed = analyzer_.GetCurves().Fetch();
    if (analyzer_.GetSettingsChanges() != settingsChanges_)
    {
        ReadSettings();
        changed = true;
    }
    if (changed || sonogram_->visible)
        InvalidateGraphs();
}

float YAnalyzerDisplay::RefreshGraphs()
{
    const YSpectralAnalyzerAdvanced::Curves& curves = analyzer_.GetCurves().Latest();
    const YSpectralAnalyzerAdvanced::Applied& measured = curves.applied;
    float maximum = 0.0f;
    for (int kind = 0; kind < BlockProcessor::kKindCount; ++kind)
    {
        for (int channel = 0; channel < YSpectralAnalyzerAdvanced::kChannelCount; ++channel)
        {
            YSpectrumGraph& graph = *graphs_[kind][channel];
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
    if (comparison_->visible)
        maximum = std::max(maximum, comparison_->Refresh(comparisonSpectrum_));
    return maximum;
}

int YAnalyzerDisplay::GetColorStripsHeight() const
{
    int height = comparison_->GetStripReach(*this);
    for (const auto& kind : graphs_)
    {
        for (const auto& graph : kind)
            height = std::max(height, graph->GetStripReach(*this));
    }
    return height;
}

void YAnalyzerDisplay::PaintBackground(YDrawer& drawer)
{
    const YRect clip = drawer.GetClipRect();
    const bool overLast = shownKept_ && YGraphEditor::CoversBackground(clip) && PaintsOverLastPainting(clip);
    PrepareFrame(drawer);
    drawsAtMouse_ = DrawsAtMouse();
    partial_ = overLast && clip.Contains(GetDrawingArea()) && FindChanges();
    if (!partial_)
        YGraphEditor::PaintBackground(drawer);
}

void YAnalyzerDisplay::PaintContent(YDrawer& drawer)
{
    // Painted without its background, it shows all that it is asked to.
    if (!std::exchange(framePrepared_, false))
    {
        PrepareFrame(drawer);
        drawsAtMouse_ = DrawsAtMouse();
        partial_ = false;
    }
    const YRect clip = drawer.GetClipRect();
    if (!partial_)
    {
        YGraphEditor::PaintContent(drawer);
        PaintPeakLabels(drawer);
    }
    else
    {
        // Each rectangle from the axes up, as the whole area paints, where nothing follows the mouse; elsewhere the
        // last painting still shows.
        for (const YRect& rect : changes_)
        {
            const YDrawerClipSaver part(drawer, rect);
            RestoreAxes(drawer);
            PaintGraphs(drawer);
            PaintPeakLabels(drawer);
        }
    }
    const bool allShown = clip.Contains(GetDrawingArea());
    shownKept_ = allShown;
    drewAtMouse_ = drawsAtMouse_ || !GetHintText().IsEmpty();
    for (YGraph* graph : GetGraphs())
    {
        if (auto* const spectrum = dynamic_cast<YSpectrumGraph*>(graph))
            spectrum->Keep(allShown);
    }
}

void YAnalyzerDisplay::PaintPeakLabels(YDrawer& drawer) const
{
    // Last, over every curve and whatever the editor draws over them.
    for (const YSpectrumGraph* graph : shownSpectra_)
        graph->PaintPeakLabels(*this, drawer);
}

void YAnalyzerDisplay::PrepareFrame(const YDrawer& drawer)
{
    framePrepared_ = true;
    view_.commonMaximum = RefreshGraphs();
    shownSpectra_.clear();
    const auto prepare = [&](YSpectrumGraph& graph) {
        graph.Prepare(*this, drawer);
        if (graph.visible && graph.GetData().size() >= 2)
            shownSpectra_.push_back(&graph);
    };
    prepare(*comparison_);
    for (const auto& kind : graphs_)
    {
        for (const auto& graph : kind)
            prepare(*graph);
    }
    PlacePeakLabels();
}

void YAnalyzerDisplay::PlacePeakLabels()
{
    // Clear of all the spectra shown.
    const auto curveRows = [this](int column) {
        YColumnSpan rows{std::numeric_limits<int>::max(), std::numeric_limits<int>::min()};
        for (const YSpectrumGraph* graph : shownSpectra_)
        {
            const int row = graph->GetCurveRow(column);
            rows = {std::min(rows.top, row), std::max(rows.bottom, row)};
        }
        return rows;
    };
    for (YSpectrumGraph* graph : shownSpectra_)
        graph->PlacePeakLabels(*this, curveRows);
}

bool YAnalyzerDisplay::FindChanges()
{
    // Only the spectra change from one painting to the next: the sonogram scrolls, and whatever follows the mouse or
    // another owner's graph may change anywhere.
    if (sonogram_->visible || drawsAtMouse_ || drewAtMouse_)
        return false;
    YChangedArea changes(GetDrawingArea());
    YChangedArea stripChanges(GetDrawingArea());
    for (YGraph* graph : GetGraphs())
    {
        auto* const spectrum = dynamic_cast<YSpectrumGraph*>(graph);
        if (spectrum == nullptr ? graph->visible : !spectrum->FindChanges(*this, changes, stripChanges))
            return false;
    }
    const int groupWidth = ScaleWidth(kChangedColumnsGroup);
    changes_ = changes.GetRects(groupWidth);
    const std::vector<YRect> strips = stripChanges.GetRects(groupWidth);
    changes_.insert(changes_.end(), strips.begin(), strips.end());
    JoinAtLabels();
    return true;
}

void YAnalyzerDisplay::JoinAtLabels()
{
    // A label is drawn again in every rectangle that reaches it, and its box in the window's own drawing, which costs
    // more than the pixels it saves: the rectangles that reach one join it, so that it is drawn once.
    labelExtents_.clear();
    for (const YSpectrumGraph* graph : shownSpectra_)
        graph->AddLabelExtents(labelExtents_);
    for (const YRect& label : labelExtents_)
    {
        YRect joined;
        std::erase_if(changes_, [&](const YRect& rect) {
            if (!rect.Intersects(label))
                return false;
            joined = joined.United(rect);
            return true;
        });
        if (!joined.IsEmpty())
            changes_.push_back(joined.United(label).Intersected(GetDrawingArea()));
    }
}
