#include "plugin/analyzer/display/YSpectrumGraph.h"

#include "core/math/Rounding.h"
#include "dsp/primitives/Vector.h"
#include "gui/graphics/drawers/YDrawer.h"
#include "gui/graphics/drawers/YDrawerClipSaver.h"
#include "gui/graphics/fonts/TextLayout.h"
#include "gui/graphs/editor/YGraphEditor.h"
#include "gui/window/style/YStyle.h"
#include "plugin/analyzer/display/GraphLabel.h"
#include "plugin/analyzer/display/YChangedArea.h"
#include "values/numbers/YValueFrequency.h"
#include "values/text/NoteText.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr double kLowestLog10 = 1.3010299956639813; ///< of 20 Hz
constexpr double kDecades = 3.0;                    ///< to 20 kHz
constexpr double kDefaultLowestDecibels = -90.0;
constexpr int kStripHeight = 10; ///< unscaled pixels
constexpr int kLabelPadding = 4; ///< unscaled pixels on each side of the text
constexpr int kLabelDistance = 20;
constexpr int kMarkerRadius = 2;
constexpr int kLineMargin = 3; ///< rows beyond a line's ends that its antialiasing and thickness may touch

/// Black on light colours, white on dark ones.
YColor GetTextColorOn(YColor color) noexcept
{
    constexpr int kLightLuminance = 128;
    const int luminance = (19595 * color.red + 38469 * color.green + 7471 * color.blue) >> 16;
    return luminance >= kLightLuminance ? kOpaqueBlack : kOpaqueWhite;
}
} // namespace

YSpectrumGraph::YSpectrumGraph(int pointCount)
    : data_(static_cast<std::size_t>(pointCount)), released_(data_.size()), display_(data_.size())
{
    peakWork_.reserve(data_.size());
    peakFrequencies_.reserve(kMaxPeakLabels);
}

float YSpectrumGraph::Refresh(std::span<const float> spectrum)
{
    const std::size_t count = data_.size();
    if (spectrum.size() == count)
        std::ranges::copy(spectrum, data_.begin());
    else
        std::ranges::fill(data_, 0.0f);

    if (view != nullptr && view->decay > 0.0)
    {
        const auto fall = static_cast<float>(std::sqrt(view->decay));
        for (std::size_t i = 0; i < count; ++i)
            released_[i] = std::max(released_[i] * fall, data_[i]);
        std::ranges::copy(released_, data_.begin());
    }
    else
    {
        std::ranges::copy(data_, released_.begin());
    }
    if (view != nullptr)
        ShapeSpectrum(data_, view->shaping);
    prepared_ = false;
    return data_.empty() ? 0.0f : *std::ranges::max_element(data_);
}

void YSpectrumGraph::Clear()
{
    std::ranges::fill(released_, 0.0f);
}

void YSpectrumGraph::PrepareDisplay(const YGraphEditor& editor)
{
    if (view != nullptr && view->normalize)
    {
        const float reference = view->commonMaximum > 0.0f ? view->commonMaximum : *std::ranges::max_element(data_);
        NormalizeSpectrum(data_, reference);
    }
    MapSpectrumToDisplay(data_, display_, view != nullptr ? view->lowestDecibels : kDefaultLowestDecibels);

    const YRect& area = editor.GetDrawingArea();
    const YGraphView& shown = editor.GetView();
    const double pointsPerPixel =
        (shown.xTo - shown.xFrom) * static_cast<double>(display_.size()) / std::max(1, area.right - area.left + 1);
    sampler_ = YSpectrumSampler(display_, pointsPerPixel);
}

double YSpectrumGraph::Evaluate(double x) const
{
    return std::clamp(static_cast<double>(sampler_(x)), 0.0, 1.0);
}

void YSpectrumGraph::Prepare(const YGraphEditor& editor, const YDrawer& drawer)
{
    prepared_ = true;
    frame_.shown = visible && data_.size() >= 2;
    frame_.labels.clear();
    peakFrequencies_.clear();
    if (!frame_.shown)
        return;
    PrepareDisplay(editor);
    const YRect& area = editor.GetDrawingArea();
    frame_.color = GetColor(drawer);
    frame_.area = area;
    frame_.rows.clear();
    frame_.strip.clear();
    for (int column = area.left; column <= area.right; ++column)
        frame_.rows.push_back(GetRow(column));
    if (!colorValues || view == nullptr)
        return;
    const int alpha = colorValuesAsFill ? frame_.color.alpha / 2 : frame_.color.alpha;
    for (int column = area.left; column <= area.right; ++column)
    {
        const YColor stop = BlendColorStops(view->colorStops, sampler_(mapping_.x.ToValue(column)));
        frame_.strip.push_back(stop.WithAlpha(((stop.alpha + 1) * alpha) >> 8));
    }
}

void YSpectrumGraph::Paint(YGraphEditor& editor, YDrawer& drawer)
{
    if (data_.size() < 2)
        return;
    if (!prepared_)
        Prepare(editor, drawer);
    if (!frame_.strip.empty())
    {
        const YDrawerClipSaver clip(drawer, editor.GetDrawingArea());
        PaintColorStrip(editor, drawer);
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
    const double at = display_[index];
    const double after = display_[index + 1];
    const double curvature = before - 2.0 * at + after;
    const double offset = curvature < 0.0 ? std::clamp(0.5 * (before - after) / curvature, -0.5, 0.5) : 0.0;
    const double place = (index + offset) / static_cast<double>(display_.size() - 1);
    return std::pow(10.0, kLowestLog10 + kDecades * place);
}

void YSpectrumGraph::FindPeaks(std::vector<Peak>& found) const
{
    constexpr float kLeastMaximum = 1e-10f;
    constexpr float kShareOfMaximum = 0.1f;
    constexpr float kEqual = 1e-20f;

    found.clear();
    const float maximum = *std::ranges::max_element(data_);
    if (!(maximum > kLeastMaximum))
        return;
    const int count = static_cast<int>(data_.size());
    for (int i = 2; i < count - 2; ++i)
    {
        const float value = data_[i];
        if (value > kShareOfMaximum * maximum && value > data_[i - 2] && value > data_[i - 1] && value > data_[i + 1] &&
            value > data_[i + 2])
            found.push_back({i, value});
    }
    std::ranges::stable_sort(found, [](const Peak& a, const Peak& b) { return a.value - b.value > kEqual; });
    if (found.size() > kMaxPeakLabels)
        found.resize(kMaxPeakLabels);
}

void YSpectrumGraph::PlacePeakLabels(const YGraphEditor& editor,
                                     const std::function<YColumnSpan(int column)>& curveRows)
{
    frame_.labels.clear();
    peakFrequencies_.clear();
    if (!peaks || !frame_.shown)
        return;
    FindPeaks(peakWork_);
    const YRect& area = editor.GetDrawingArea();
    const YFont& font = editor.GetStyle().GetFont(YStdFont::Small);
    const YGraphRange& range = mapping_.range;
    for (const Peak& peak : peakWork_)
        peakFrequencies_.push_back(GetPeakFrequency(peak.index));

    // The strongest are placed first, and a weaker label that would cover one of them is left out.
    for (int rank = 0; rank < static_cast<int>(peakWork_.size()); ++rank)
    {
        const double frequency = peakFrequencies_[rank];
        const double x = (std::log10(frequency) - kLowestLog10) / kDecades;
        const double y = display_[peakWork_[rank].index];
        const YPoint point{RoundHalfUpToInt(mapping_.x.ToPixel(x)),
                           RoundHalfUpToInt(mapping_.y.ToPixel(std::clamp(y, range.yMinimum, range.yMaximum)))};
        if (!area.Contains(point))
            continue;
        YString text = YValueFrequency::FormatHz(frequency) + "\n" + FrequencyToNoteText(frequency);
        const YSize extent = MeasureTextExtent(font, text);
        const YSize size{extent.width + 2 * editor.ScaleWidth(kLabelPadding),
                         extent.height + 2 * editor.ScaleHeight(kLabelPadding)};
        const YRect box =
            KeepLabelOffCurve(PlaceGraphLabel(area, {point.x, point.y - editor.ScaleHeight(kLabelDistance)}, size),
                              area, editor.ScaleHeight(kLabelPadding), curveRows);
        const auto covers = [&box](const PeakLabel& other) { return box.Intersects(other.box); };
        if (std::ranges::any_of(frame_.labels, covers))
            continue;
        frame_.labels.push_back({point, box, std::move(text), rank});
    }
}

void YSpectrumGraph::PaintPeakLabels(const YGraphEditor& editor, YDrawer& drawer) const
{
    if (frame_.labels.empty())
        return;
    const YDrawerClipSaver clip(drawer, editor.GetDrawingArea());
    const YColor color = frame_.color;
    const YColor textColor = GetTextColorOn(color);
    const YFont& font = editor.GetStyle().GetFont(YStdFont::Small);
    const YRect shown = drawer.GetClipRect();
    // From the weakest on, so that the strongest lies on top.
    for (auto label = frame_.labels.rbegin(); label != frame_.labels.rend(); ++label)
    {
        if (!GetExtent(*label).Intersects(shown))
            continue;
        const YColor marker = color.WithAlpha(((color.alpha + 1) * (255 - 31 * label->rank)) >> 8);
        drawer.FillCircle(label->point, kMarkerRadius, marker);
        const int side = label->box.left > label->point.x ? label->box.left : label->box.right;
        const int middleY = (label->box.top + label->box.bottom) / 2;
        const int bendX = (side + label->point.x) / 2;
        drawer.MoveTo({side, middleY});
        drawer.LineTo({bendX, middleY}, marker);
        drawer.LineTo(label->point, marker);
        YGraphEditor::DrawHintBox(drawer, label->text, textColor, marker, font, label->box);
    }
}

YRect YSpectrumGraph::GetExtent(const PeakLabel& label) noexcept
{
    // The lines from the box to its marker lie between the two.
    const int marker = kMarkerRadius + 1;
    const YPoint point = label.point;
    return label.box.United({point.x - marker, point.y - marker, point.x + marker, point.y + marker});
}

int YSpectrumGraph::GetStripReach(const YGraphEditor& editor) const
{
    if (!visible || !colorValues || colorValuesAsFill || view == nullptr)
        return 0;
    return (colorValueNumber + 1) * editor.ScaleHeight(kStripHeight);
}

YColumnSpan YSpectrumGraph::GetStripRows(const YGraphEditor& editor) const
{
    const YRect& area = editor.GetDrawingArea();
    const int height = editor.ScaleHeight(kStripHeight);
    const int bottom = area.bottom - colorValueNumber * height;
    return {colorValuesAsFill ? area.top : bottom - height + 1, bottom};
}

void YSpectrumGraph::PaintColorStrip(const YGraphEditor& editor, YDrawer& drawer) const
{
    const YColumnSpan rows = GetStripRows(editor);
    if (rows.top > rows.bottom)
        return;
    const YRect& area = frame_.area;
    const YRect clip = drawer.GetClipRect();
    const int first = std::max(area.left, clip.left);
    const int last = std::min(area.right, clip.right);
    for (int column = first; column <= last; ++column)
        drawer.FillRectangle({column, rows.top, column, rows.bottom}, frame_.strip[column - area.left]);
}

bool YSpectrumGraph::FindChanges(const YGraphEditor& editor, YChangedArea& changes, YChangedArea& stripChanges) const
{
    if (frame_.shown != shown_.shown)
        return false;
    if (!frame_.shown)
        return true;
    if (frame_.color != shown_.color || frame_.area != shown_.area || frame_.rows.size() != shown_.rows.size() ||
        frame_.strip.size() != shown_.strip.size())
        return false;
    FindCurveChanges(changes);
    FindStripChanges(editor, stripChanges);
    if (frame_.labels != shown_.labels)
    {
        std::vector<YRect> extents;
        AddLabelExtents(extents);
        for (const YRect& extent : extents)
            changes.AddRect(extent);
    }
    return true;
}

void YSpectrumGraph::FindCurveChanges(YChangedArea& changes) const
{
    // A row that moves changes the lines to both its neighbours, and the fill between its old and new end.
    const int count = static_cast<int>(frame_.rows.size());
    const int reach = GetLineReach();
    const int left = frame_.area.left;
    for (int index = 0; index < count; ++index)
    {
        if (frame_.rows[index] == shown_.rows[index])
            continue;
        const int first = std::max(0, index - reach);
        const int last = std::min(count - 1, index + reach);
        double highest = frame_.rows[index];
        double lowest = highest;
        for (int near = first; near <= last; ++near)
        {
            highest = std::min({highest, frame_.rows[near], shown_.rows[near]});
            lowest = std::max({lowest, frame_.rows[near], shown_.rows[near]});
        }
        changes.AddColumns(left + first, left + last, static_cast<int>(std::floor(highest)) - kLineMargin,
                           static_cast<int>(std::ceil(lowest)) + kLineMargin);
    }
}

void YSpectrumGraph::FindStripChanges(const YGraphEditor& editor, YChangedArea& changes) const
{
    if (frame_.strip.empty())
        return;
    const YColumnSpan rows = GetStripRows(editor);
    const int left = frame_.area.left;
    for (int index = 0; index < static_cast<int>(frame_.strip.size()); ++index)
    {
        if (frame_.strip[index] != shown_.strip[index])
            changes.AddColumns(left + index, left + index, rows.top, rows.bottom);
    }
}

void YSpectrumGraph::AddLabelExtents(std::vector<YRect>& extents) const
{
    for (const std::vector<PeakLabel>* labels : {&frame_.labels, &shown_.labels})
    {
        for (const PeakLabel& label : *labels)
            extents.push_back(GetExtent(label));
    }
}

void YSpectrumGraph::Keep(bool painted)
{
    // Assigned, not swapped: what is prepared stays until the next Refresh(), for painting again.
    if (painted)
        shown_ = frame_;
    else
        shown_ = {};
}
