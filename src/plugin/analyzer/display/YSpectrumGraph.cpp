/*
 * Turns linear magnitudes into a curve, a strip of colours and peak labels. Refresh() runs once
 * for each spectrum and leaves the decayed and shaped values in data_; Paint() then normalises
 * them if asked, maps them to display_ and builds sampler_, from which Evaluate() and the strip
 * read. PaintPeakLabels() comes after the graphs are painted, as it takes its peaks and pixel
 * positions from what that painting left in data_, display_ and mapping_.
 */
#include "plugin/analyzer/display/YSpectrumGraph.h"

#include "core/math/Rounding.h"
#include "dsp/primitives/Vector.h"
#include "gui/graphics/drawers/YDrawer.h"
#include "gui/graphics/drawers/YDrawerClipSaver.h"
#include "gui/graphics/fonts/TextLayout.h"
#include "gui/graphs/editor/YGraphEditor.h"
#include "gui/window/style/YStyle.h"
#include "plugin/analyzer/display/GraphLabel.h"
#include "values/numbers/YValueFrequency.h"
#include "values/numbers/YValueFrequencyLog.h"
#include "values/text/NoteText.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace
{
constexpr double kDecades = 3.0; ///< from 20 Hz to 20 kHz
constexpr double kDefaultLowestDecibels = -90.0;
constexpr int kStripHeight = 10; ///< unscaled pixels
constexpr int kLabelPadding = 4; ///< unscaled pixels on each side of the text
// Unscaled pixels from a peak up to the point where its label is aimed.
constexpr int kLabelDistance = 20;
constexpr int kMarkerRadius = 2;

/// Black on light colours, white on dark ones.
YColor GetTextColorOn(YColor color) noexcept
{
    constexpr int kLightLuminance = 128;
    // Fixed-point weights that add up to 65535, so white gives 254. Pure green gives 149 and gets
    // black text, pure red gives 76 and gets white.
    const int luminance = (19595 * color.red + 38469 * color.green + 7471 * color.blue) >> 16;
    return luminance >= kLightLuminance ? kOpaqueBlack : kOpaqueWhite;
}
} // namespace

// The other two buffers take their size from data_, which works because the class declares data_
// before them; members are initialised in the order of declaration.
YSpectrumGraph::YSpectrumGraph(int pointCount)
    : data_(static_cast<std::size_t>(pointCount)), released_(data_.size()), display_(data_.size())
{
    peakWork_.reserve(data_.size());
    peakFrequencies_.reserve(kMaxPeakLabels);
    labelBoxes_.reserve(kMaxPeakLabels);
    labelledFrequencies_.reserve(kMaxPeakLabels);
}

float YSpectrumGraph::Refresh(std::span<const float> spectrum)
{
    const std::size_t count = data_.size();
    // A spectrum of the wrong length becomes silence but still counts as a step, so held peaks go
    // on falling.
    if (spectrum.size() == count)
        std::ranges::copy(spectrum, data_.begin());
    else
        std::ranges::fill(data_, 0.0f);

    if (view != nullptr && view->decay > 0.0)
    {
        // The root makes the view's decay the factor over two calls: with 0.81 a held 1.0 falls to
        // 0.9 and then to 0.81.
        const auto fall = static_cast<float>(std::sqrt(view->decay));
        for (std::size_t i = 0; i < count; ++i)
            released_[i] = std::max(released_[i] * fall, data_[i]);
        // released_ stays unshaped while data_ is shaped below; otherwise slope and gain would be
        // applied again with every call.
        std::ranges::copy(released_, data_.begin());
    }
    else
    {
        // Keeps the held values in step, so that decay starts from the current spectrum when it is
        // switched on.
        std::ranges::copy(data_, released_.begin());
    }
    // The new values have not been divided by any maximum, so the next PrepareDisplay() may
    // normalise them.
    normalized_ = false;
    if (view != nullptr)
        ShapeSpectrum(data_, view->shaping);
    // The maximum is taken after shaping and before normalising, which is the scale that
    // PrepareDisplay() expects in commonMaximum.
    return data_.empty() ? 0.0f : *std::ranges::max_element(data_);
}

void YSpectrumGraph::Clear()
{
    // The curve stays as it is until the next Refresh(), since data_ and display_ are not touched.
    std::ranges::fill(released_, 0.0f);
}

void YSpectrumGraph::PrepareDisplay(const YGraphEditor& editor)
{
    // Once for each spectrum: a repainting of the same one shows it as before.
    if (view != nullptr && view->normalize && !std::exchange(normalized_, true))
    {
        // Without a common maximum the graph falls back on its own. This needs at least one point,
        // which Paint() has checked.
        const float reference = view->commonMaximum > 0.0f ? view->commonMaximum : *std::ranges::max_element(data_);
        NormalizeSpectrum(data_, reference);
    }
    MapSpectrumToDisplay(data_, display_, view != nullptr ? view->lowestDecibels : kDefaultLowestDecibels);

    const YRect& area = editor.GetDrawingArea();
    const YGraphView& shown = editor.GetView();
    // Points that fall on one column: 4096 points shown in full over 512 columns give 8, and half
    // the range gives 4.
    const double pointsPerPixel =
        (shown.xTo - shown.xFrom) * static_cast<double>(display_.size()) / std::max(1, area.right - area.left + 1);
    sampler_ = YSpectrumSampler(display_, pointsPerPixel);
}

double YSpectrumGraph::Evaluate(double x) const
{
    return std::clamp(static_cast<double>(sampler_(x)), 0.0, 1.0);
}

void YSpectrumGraph::Paint(YGraphEditor& editor, YDrawer& drawer)
{
    // Also protects the steps below, which take the maximum of data_ and would fail on an empty
    // one.
    if (data_.size() < 2)
        return;
    // Has to come first, because both the strip and the curve read sampler_.
    PrepareDisplay(editor);
    const YColor color = GetColor(drawer);
    if (colorValues && view != nullptr)
    {
        const YDrawerClipSaver clip(drawer, editor.GetDrawingArea());
        PaintColorStrip(editor, drawer, color);
    }
    YFunctionGraph::Paint(editor, drawer);
}

int YSpectrumGraph::GetCurveRow(int column) const
{
    return RoundHalfUpToInt(mapping_.y.ToPixel(Evaluate(mapping_.x.ToValue(column))));
}

double YSpectrumGraph::GetPeakFrequency(int index) const noexcept
{
    // The vertex of the parabola through the peak and its neighbours, in display values, which are logarithmic.
    const double before = display_[index - 1];
    // The index needs a neighbour on each side; FindPeaks() gives only indices at least two points
    // from either end.
    const double at = display_[index];
    const double after = display_[index + 1];
    const double curvature = before - 2.0 * at + after;
    // Display values of 0.6, 0.8 and 0.7 have a curvature of -0.3 and an offset of about 0.17,
    // towards the higher neighbour. Three values in a line or a hollow have no highest vertex, so
    // the point itself is taken.
    const double offset = curvature < 0.0 ? std::clamp(0.5 * (before - after) / curvature, -0.5, 0.5) : 0.0;
    // The first point lies at 0 and the last at 1, hence size() - 1. A place of 0.5 becomes about
    // 632 Hz.
    const double place = (index + offset) / static_cast<double>(display_.size() - 1);
    return std::pow(10.0, YValueFrequencyLog::kLog20Hz + kDecades * place);
}

void YSpectrumGraph::FindPeaks(std::vector<Peak>& found) const
{
    constexpr float kLeastMaximum = 1e-10f;
    constexpr float kShareOfMaximum = 0.1f;
    constexpr float kEqual = 1e-20f;

    found.clear();
    const float maximum = *std::ranges::max_element(data_);
    // Near silence has no peaks. Written as a negation, the test also returns when the maximum is
    // NaN.
    if (!(maximum > kLeastMaximum))
        return;
    const int count = static_cast<int>(data_.size());
    // Two points are left out at each end so that i - 2 and i + 2 exist; with fewer than five
    // points the loop does not run.
    for (int i = 2; i < count - 2; ++i)
    {
        const float value = data_[i];
        // A peak must exceed a tenth of the maximum and all four neighbours strictly, so a plateau
        // of equal values yields none.
        if (value > kShareOfMaximum * maximum && value > data_[i - 2] && value > data_[i - 1] && value > data_[i + 1] &&
            value > data_[i + 2])
            found.push_back({i, value});
    }
    // Being stable, the sort leaves equal peaks in order of rising frequency.
    std::ranges::stable_sort(found, [](const Peak& a, const Peak& b) { return a.value - b.value > kEqual; });
    if (found.size() > kMaxPeakLabels)
        found.resize(kMaxPeakLabels);
}

void YSpectrumGraph::CollectPeakLabels(const YGraphEditor& editor, const YFont& font, std::vector<PeakLabel>& labels)
{
    // Cleared before the early return, so that the getters report nothing once peaks are switched
    // off.
    peakFrequencies_.clear();
    labelBoxes_.clear();
    labelledFrequencies_.clear();
    if (!peaks || data_.size() < 2)
        return;
    FindPeaks(peakWork_);
    const YRect& area = editor.GetDrawingArea();
    const YGraphRange& range = mapping_.range;
    for (int rank = 0; rank < static_cast<int>(peakWork_.size()); ++rank)
    {
        const double frequency = GetPeakFrequency(peakWork_[rank].index);
        // Recorded before the test of the area: a peak outside the shown range is listed although
        // it gets no label.
        peakFrequencies_.push_back(frequency);
        // Undoes the last step of GetPeakFrequency(), so the marker stands at the interpolated
        // place and not at the nearest point.
        const double x = (std::log10(frequency) - YValueFrequencyLog::kLog20Hz) / kDecades;
        const double y = display_[peakWork_[rank].index];
        // Only the height is clamped to the shown range. A peak above it is marked at the edge,
        // while one beyond the left or right is dropped by the test below.
        const YPoint point{RoundHalfUpToInt(mapping_.x.ToPixel(x)),
                           RoundHalfUpToInt(mapping_.y.ToPixel(std::clamp(y, range.yMinimum, range.yMaximum)))};
        if (!area.Contains(point))
            continue;
        YString text = YValueFrequency::FormatHz(frequency) + "\n" + FrequencyToNoteText(frequency);
        const YSize extent = MeasureTextExtent(font, text);
        const YSize size{extent.width + 2 * editor.ScaleWidth(kLabelPadding),
                         extent.height + 2 * editor.ScaleHeight(kLabelPadding)};
        labels.push_back({this, point, size, std::move(text), frequency, y, rank, {}});
    }
}

void YSpectrumGraph::PaintPeakLabels(YGraphEditor& editor, YDrawer& drawer, std::span<YSpectrumGraph* const> graphs,
                                     const std::function<YColumnSpan(int column)>& curveRows,
                                     std::span<const YRect> taken)
{
    const YFont& font = editor.GetStyle().GetFont(YStdFont::Small);
    std::vector<PeakLabel> labels;
    for (YSpectrumGraph* graph : graphs)
        graph->CollectPeakLabels(editor, font, labels);
    // Compares display heights, which are on one scale for all graphs; each label's rank still
    // counts within its own graph.
    std::ranges::stable_sort(labels, std::ranges::greater{}, &PeakLabel::height);

    // The highest peaks are placed first, each to the right of its peak or else to its left; a lower one's label
    // that would cover one of theirs, or what other graphs drew over the curves, or that would read as one of theirs,
    // is left out.
    const YRect& area = editor.GetDrawingArea();
    std::vector<PeakLabel> placed;
    placed.reserve(labels.size());
    for (PeakLabel& label : labels)
    {
        // Two curves of one signal, as both channels of a mono source, peak alike: the higher label reads for both.
        const auto readsTheSame = [&label](const PeakLabel& other) { return other.text == label.text; };
        if (std::ranges::any_of(placed, readsTheSame))
            continue;
        // The first side that is free wins. If neither is, the label is never added to placed, so
        // it blocks no lower one.
        for (const YLabelSide side : {YLabelSide::Right, YLabelSide::Left})
        {
            const YPoint above{label.point.x, label.point.y - editor.ScaleHeight(kLabelDistance)};
            // The tests below use the box as KeepLabelOffCurve() returns it, which is also where
            // it is drawn.
            const YRect box = KeepLabelOffCurve(PlaceGraphLabel(area, above, label.size, side), area,
                                                editor.ScaleHeight(kLabelPadding), curveRows);
            const auto covers = [&box](const YRect& other) { return box.Intersects(other); };
            if (std::ranges::none_of(placed, covers, &PeakLabel::box) && std::ranges::none_of(taken, covers))
            {
                label.box = box;
                label.graph->labelBoxes_.push_back(box);
                label.graph->labelledFrequencies_.push_back(label.frequency);
                // Moved last, because the lines above still read the label; the break then leaves
                // the emptied one alone.
                placed.push_back(std::move(label));
                break;
            }
        }
    }

    // From the lowest on, so that the highest lies on top.
    const YDrawerClipSaver clip(drawer, area);
    for (auto label = placed.rbegin(); label != placed.rend(); ++label)
        label->graph->DrawPeakLabel(drawer, font, *label);
}

void YSpectrumGraph::DrawPeakLabel(YDrawer& drawer, const YFont& font, const PeakLabel& label) const
{
    const YColor color = GetColor(drawer);
    // Lower ranks are fainter: an opaque colour keeps 255 at rank 0 and gets 162 at rank 3. The
    // factor turns negative from rank 9 on, so kMaxPeakLabels must not exceed 9.
    const YColor marker = color.WithAlpha(((color.alpha + 1) * (255 - 31 * label.rank)) >> 8);
    drawer.FillCircle(label.point, kMarkerRadius, marker);
    // The line leaves from the box edge that faces the peak, runs level to halfway and then slants
    // to the point.
    const int side = label.box.left > label.point.x ? label.box.left : label.box.right;
    const int middleY = (label.box.top + label.box.bottom) / 2;
    const int bendX = (side + label.point.x) / 2;
    drawer.MoveTo({side, middleY});
    drawer.LineTo({bendX, middleY}, marker);
    drawer.LineTo(label.point, marker);
    YGraphEditor::DrawHintBox(drawer, label.text, GetTextColorOn(color), marker, font, label.box);
}

int YSpectrumGraph::GetStripReach(const YGraphEditor& editor) const
{
    if (!visible || !colorValues || colorValuesAsFill || view == nullptr)
        return 0;
    // Counts the strips below as well: number 1 with a scaled height of 10 reaches 20 pixels up.
    return (colorValueNumber + 1) * editor.ScaleHeight(kStripHeight);
}

void YSpectrumGraph::PaintColorStrip(YGraphEditor& editor, YDrawer& drawer, YColor color) const
{
    const YRect& area = editor.GetDrawingArea();
    const int height = editor.ScaleHeight(kStripHeight);
    // With the area's bottom at 199 and a height of 10, strip 1 covers rows 180 to 189.
    const int bottom = area.bottom - colorValueNumber * height;
    const int top = colorValuesAsFill ? area.top : bottom - height + 1;
    const int alpha = colorValuesAsFill ? color.alpha / 2 : color.alpha;
    // A fill whose number lifts its bottom above the area's top has no rows left.
    if (top > bottom)
        return;
    for (int column = area.left; column <= area.right; ++column)
    {
        const YColor stop = BlendColorStops(view->colorStops, sampler_(mapping_.x.ToValue(column)));
        // Multiplies the two opacities; adding 1 lets an opaque stop keep the strip's alpha
        // unchanged, as 256 * 127 >> 8 is 127.
        drawer.FillRectangle({column, top, column, bottom}, stop.WithAlpha(((stop.alpha + 1) * alpha) >> 8));
    }
}
