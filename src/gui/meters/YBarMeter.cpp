/*
 * Draws a bar of separate cells and repaints only the cells that change. Each range keeps the ends
 * it last showed beside the ends it is to show next; Refresh lets every range compare the two,
 * invalidate the difference and adopt the new ends, and PaintContent later draws the adopted ones.
 * Painting and invalidation both go through GetCells, which snaps values to whole cells, so they
 * agree on the pixels. The coloured ranges differ just in how they cut a span into pieces and
 * which colour each piece takes.
 */
#include "gui/meters/YBarMeter.h"

#include "core/math/Rounding.h"
#include "gui/controls/buttons/YButton.h"
#include "gui/graphics/drawers/YDrawer.h"
#include "gui/window/layouts/YLayoutSide.h"

#include <algorithm>
#include <cmath>

namespace
{
/// Below this a span that ends at the start of the scale paints nothing, and above 1 by this one that starts past
/// its end paints nothing either.
constexpr double kEndTolerance = 1e-50;
// A span that starts exactly at the end of the scale still paints, which a gain-reduction bar at
// rest relies on.
constexpr double kStartTolerance = 1e-20;

/// Cells of these sizes are drawn as lines; larger ones as gradients.
constexpr int kLineCell = 2;
// Applies to vertical bars; a horizontal bar with cells of this size uses gradients.
constexpr int kThreeLineCell = 4;
} // namespace

YBarMeter::YBarMeter(YControl* parent, YString barName, bool withText, bool textAtRight, YStdFont textFont,
                     int textWidth, int textHeight)
    : YControl(parent, std::move(barName))
{
    controlType = YControlType::NoBackground;
    tabStop = false;
    // The button pointer then stays null, which SetTextContent has to allow for.
    if (!withText)
        return;

    textButton_ = &AddChild<YButton>("text", YContent("", YContent::kLabelFlags));
    textButton_->SetControlType(YControlType::NoBackground);
    textButton_->font = textFont;
    textButton_->layoutRatio = {0, 0};
    if (textAtRight)
    {
        textButton_->minimalClientSize.width = textWidth;
        AddLayout<YLayoutRight>().Add(*textButton_);
    }
    else
    {
        textButton_->minimalClientSize.height = textHeight;
        AddLayout<YLayoutBottom>().Add(*textButton_);
    }
    textButton_->onClick.Connect(&onTextClick, &YEvent<YOnClickParams>::Relay);
}

YBarMeter::~YBarMeter() = default;

void YBarMeter::AppendRange(std::unique_ptr<Range> range)
{
    // The meter owns the range from here on. Ranges are painted in the order they were added, so a
    // later one covers an earlier one.
    ranges_.push_back(std::move(range));
    Invalidate();
}

void YBarMeter::Refresh()
{
    for (const std::unique_ptr<Range>& range : ranges_)
        range->Update(*this);
}

void YBarMeter::UpdateZoneBounds(double scaleMinimum, double scaleMaximum)
{
    const double length = scaleMaximum - scaleMinimum;
    // The middle zone reaches from -1 to 1 in units of the given scale, expressed as shares of its
    // length. For -36 to 18 the length is 54, so the bounds are 35/54, about 0.648, and 37/54,
    // about 0.685. The maximum must differ from the minimum, or this divides by zero.
    const double lower = std::clamp((-1.0 - scaleMinimum) / length, 0.0, 1.0);
    const double upper = std::clamp((1.0 - scaleMinimum) / length, 0.0, 1.0);
    for (const std::unique_ptr<Range>& range : ranges_)
    {
        // Other kinds of range have no zones and are passed over. The new bounds show after the
        // next Refresh.
        if (auto* zoned = dynamic_cast<Range3Colors*>(range.get()))
            zoned->SetThresholds(lower, upper);
    }
}

void YBarMeter::SetTextContent(const YContent& content)
{
    if (textButton_ == nullptr)
        return;
    // The lock is held over both the comparison and the change, so the content compared is the
    // content replaced.
    const auto lock = textButton_->LockForWriting();
    // Only text and flags are compared; equal ones leave the button untouched, which spares a
    // repaint on frequent updates.
    if (textButton_->GetContent().GetText() == content.GetText() &&
        textButton_->GetContent()->textFlags == content->textFlags)
        return;
    textButton_->SetContent(content);
}

void YBarMeter::SetScale(double minimum, double maximum)
{
    if (minimum == minimum_ && maximum == maximum_)
        return;
    minimum_ = minimum;
    maximum_ = maximum;
    // A new scale moves every range at once, so the cell-by-cell comparison in Update is no help
    // and the whole meter is repainted.
    Invalidate();
}

void YBarMeter::SetCellSize(int pixels)
{
    // Less than 2 would leave no gap between lines, and 0 would divide by zero in GetCells.
    const int size = std::max(pixels, kLineCell);
    if (size == cellSize_)
        return;
    cellSize_ = size;
    Invalidate();
}

bool YBarMeter::IsVertical() const noexcept
{
    // A square counts as vertical.
    return contentRect.GetHeight() >= contentRect.GetWidth();
}

YColor YBarMeter::GetShade(YColor color) noexcept
{
    // Scaling all three channels by the same ratio keeps the hue. A brightest channel of 200 aims
    // at 136, so (200, 100, 0) becomes (136, 68, 0); one of 100 aims at 164, so a dark colour gets
    // a lighter shade. The target stays between 64 and 191, so no channel overflows.
    const int brightest = std::max({color.blue, color.green, color.red});
    const int target = brightest < 128 ? brightest + 64 : brightest - 64;
    // Black has no ratio to scale by and becomes a grey of 64.
    const auto scale = [&](int byte) { return brightest == 0 ? target : byte * target / brightest; };
    return YColor::FromRGB(scale(color.red), scale(color.green), scale(color.blue), color.alpha);
}

std::optional<std::pair<double, double>> YBarMeter::GetFractions(double low, double high) const noexcept
{
    // Written as a negation so that NaN is refused along with a reversed span. The ranges rely on
    // this when they cut a span and one piece comes out reversed.
    if (!(low <= high))
        return {};
    const double length = maximum_ - minimum_;
    const double from = (low - minimum_) / length;
    const double to = (high - minimum_) / length;
    // Must come before the clamp, which would turn a span wholly outside the scale into a cell at
    // its edge. A scale without length can give 0/0, which the NaN tests catch.
    if (from - kStartTolerance > 1.0 || to <= kEndTolerance || std::isnan(from) || std::isnan(to))
        return {};
    // On a scale from -20 to 0, the span -30 to -5 gives -0.5 and 0.75, clamped to 0 and 0.75.
    return std::pair{std::clamp(from, 0.0, 1.0), std::clamp(to, 0.0, 1.0)};
}

std::optional<YBarMeter::CellRun> YBarMeter::GetCells(double low, double high) const
{
    const auto fractions = GetFractions(low, high);
    if (!fractions)
        return {};
    const YRect& r = contentRect;
    const bool vertical = IsVertical();
    // Whole cells only; a remainder stays unused at the far end. With 102 pixels and cells of 4
    // there are 25 cells, and a share of 0.5 gives 12.5, rounded to 13, an offset of 52 pixels
    // from the bottom or left edge.
    const int cells = (vertical ? r.bottom - r.top : r.right - r.left) / cellSize_;
    const int first = cellSize_ * RoundHalfUpToInt(cells * fractions->first);
    const int last = cellSize_ * RoundHalfUpToInt(cells * fractions->second);
    return CellRun{first, last, vertical};
}

YRect YBarMeter::GetSpanRect(double low, double high) const
{
    const std::optional<CellRun> run = GetCells(low, high);
    if (!run)
        return {};
    const YRect& r = contentRect;
    // A cell reaches past its offset by its size less 2, as PaintSpan draws it: cells of 4 cover 3
    // rows, cells of 2 just one. Without this the outermost cell would be only partly invalidated.
    const int depth = cellSize_ == kLineCell ? 0 : cellSize_ - 2;
    if (run->isVertical)
        return YRect{r.left, r.bottom - run->last - depth, r.right, r.bottom - run->first}.Intersected(r);
    return YRect{r.left + run->first, r.top, r.left + run->last + depth, r.bottom}.Intersected(r);
}

void YBarMeter::PaintSpan(YDrawer& drawer, double low, double high, YColor color) const
{
    const std::optional<CellRun> run = GetCells(low, high);
    if (!run)
        return;
    const YRect& r = contentRect;
    const YColor shade = GetShade(color);
    const auto fill = [&](const YRect& rect, YColor with) { drawer.FillRectangle(rect.Intersected(r), with); };
    const auto gradient = [&](const YRect& rect, YGradientDirection direction) {
        const YRect clipped = rect.Intersected(r);
        if (!clipped.IsEmpty())
            drawer.FillRectangleGradient(clipped, color, shade, direction);
    };

    if (run->isVertical)
    {
        // Both ends are multiples of the cell size, so the loop lands exactly on the last cell. It
        // includes both, so a span whose ends share a cell still paints that cell; hold lines
        // depend on this.
        for (int y = r.bottom - run->last; y <= r.bottom - run->first; y += cellSize_)
        {
            if (cellSize_ == kLineCell)
                fill({r.left, y, r.right, y}, color);
            else if (cellSize_ == kThreeLineCell)
            {
                // Three rows of each four are painted, and the fourth stays free as the gap.
                fill({r.left, y - 2, r.right, y - 2}, shade);
                fill({r.left, y - 1, r.right, y - 1}, color);
                fill({r.left, y, r.right, y}, shade);
            }
            else
                gradient({r.left, y - cellSize_ + 2, r.right, y}, YGradientDirection::Vertical);
        }
        return;
    }
    for (int x = r.left + run->first; x <= r.left + run->last; x += cellSize_)
    {
        if (cellSize_ == kLineCell)
            fill({x, r.top, x, r.bottom}, color);
        else
            gradient({x, r.top, x + cellSize_ - 2, r.bottom}, YGradientDirection::Horizontal);
    }
}

void YBarMeter::PaintContent(YDrawer& drawer)
{
    const YColor shape = drawer.GetStdColor(YStdColor::Shape);
    // The whole scale is drawn first as faint, unlit cells: a shape alpha of 255 becomes 32.
    PaintSpan(drawer, minimum_, maximum_, shape.WithAlpha((shape.alpha + 1) / 8));
    for (const std::unique_ptr<Range>& range : ranges_)
    {
        if (range->IsActive())
            range->Paint(*this, drawer);
    }
}

// The ranges

void YBarMeter::RangeBase::Paint(const YBarMeter& meter, YDrawer& drawer) const
{
    // Uses the adopted ends, not the pending ones, so a paint that comes before Refresh still
    // matches what was invalidated.
    const Spans spans = GetSpans(low_, high_);
    for (int index = 0; index < spans.count; ++index)
    {
        const Span& span = spans.items[static_cast<std::size_t>(index)];
        meter.PaintSpan(drawer, span.low, span.high, GetColor(drawer, span.color));
    }
}

bool YBarMeter::RangeBase::LooksAlike(const YBarMeter& meter, double low1, double high1, double low2,
                                      double high2) const
{
    const Spans first = GetSpans(low1, high1);
    const Spans second = GetSpans(low2, high2);
    // Colours count as well as cells, since a piece can change colour while covering the same
    // cells.
    if (first.count != second.count)
        return false;
    for (std::size_t index = 0; index < static_cast<std::size_t>(first.count); ++index)
    {
        const Span& a = first.items[index];
        const Span& b = second.items[index];
        if (a.color != b.color || meter.GetCells(a.low, a.high) != meter.GetCells(b.low, b.high))
            return false;
    }
    return true;
}

void YBarMeter::RangeBase::Update(YBarMeter& meter)
{
    if (wantsActive_ != active_)
    {
        active_ = wantsActive_;
        // Covers the old and the new extent together, because a range that appears or vanishes
        // changes all of its cells, not just those at a moved end.
        meter.InvalidateRect(meter.GetSpanRect(std::min(low_, lowSource_), std::max(high_, highSource_)));
    }
    // An inactive range does not adopt pending ends; they wait until it is active again.
    if (!active_)
        return;
    // A level that moves within a cell changes no pixel. Otherwise only the cells between the old end and the new
    // one change.
    if ((lowSource_ != low_ || highSource_ != high_) && LooksAlike(meter, low_, high_, lowSource_, highSource_))
    {
        // Adopting the ends without a repaint is enough here, as both pairs paint the same cells.
        low_ = lowSource_;
        high_ = highSource_;
        return;
    }
    if (lowSource_ != low_)
    {
        // The two ends are put in order because GetSpanRect gives an empty rectangle for a
        // reversed span. A high end that goes from 0.5 to 0.6 repaints just that stretch.
        meter.InvalidateRect(meter.GetSpanRect(std::min(low_, lowSource_), std::max(low_, lowSource_)));
        low_ = lowSource_;
    }
    if (highSource_ != high_)
    {
        meter.InvalidateRect(meter.GetSpanRect(std::min(high_, highSource_), std::max(high_, highSource_)));
        high_ = highSource_;
    }
}

YColor YBarMeter::RangeBase::Resolve(const YDrawer& drawer, YStdColor styleColor, YColor literal)
{
    // An alpha of 0 marks a literal colour as not set, so the style's colour applies.
    return literal.alpha != 0 ? literal : drawer.GetStdColor(styleColor);
}

YBarMeter::RangeBase::Spans YBarMeter::RangeColor::GetSpans(double low, double high) const
{
    Spans spans;
    spans.Add(low, high, 0);
    return spans;
}

YColor YBarMeter::RangeColor::GetColor(const YDrawer& drawer, int /*index*/) const
{
    return Resolve(drawer, styleColor, literalColor);
}

YBarMeter::RangeBase::Spans YBarMeter::Range2Colors::GetSpans(double low, double high) const
{
    Spans spans;
    // With a split of 0.9, the span 0 to 1 gives 0 to 0.9 in the first colour and 0.9 to 1 in the
    // second. A hold line at 0.95 makes this first piece reversed, 0.95 to 0.9, and GetFractions
    // drops it.
    spans.Add(low, std::min(high, split), 0);
    if (high > split)
        spans.Add(std::max(low, split), high, 1);
    return spans;
}

YColor YBarMeter::Range2Colors::GetColor(const YDrawer& drawer, int index) const
{
    return index == 0 ? Resolve(drawer, styleColor1, literalColor1) : Resolve(drawer, styleColor2, literalColor2);
}

void YBarMeter::Range3Colors::SetThresholds(double lower, double upper) noexcept
{
    if (lower == threshold1_ && upper == threshold2_)
        return;
    threshold1_ = lower;
    threshold2_ = upper;
    // Only noted here; the repaint waits for the next Update, which has the meter at hand.
    thresholdsChanged_ = true;
}

void YBarMeter::Range3Colors::Update(YBarMeter& meter)
{
    // The base class cuts old and new ends with the current thresholds, so it cannot see that a
    // threshold moved; the whole meter is repainted instead. The exchange clears the mark, so this
    // happens once per change.
    if (std::exchange(thresholdsChanged_, false))
        meter.Invalidate();
    RangeBase::Update(meter);
}

YBarMeter::RangeBase::Spans YBarMeter::Range3Colors::GetSpans(double low, double high) const
{
    Spans spans;
    // With thresholds of 0.648 and 0.685, a span from 0 to 0.8 gives three pieces, and one from 0
    // to 0.66 gives two. A value exactly on a threshold keeps the lower zone's colour.
    spans.Add(low, std::min(high, threshold1_), 0);
    if (high > threshold1_)
        spans.Add(std::max(low, threshold1_), std::min(high, threshold2_), 1);
    if (high > threshold2_)
        spans.Add(std::max(low, threshold2_), high, 2);
    return spans;
}

YColor YBarMeter::Range3Colors::GetColor(const YDrawer& drawer, int index) const
{
    switch (index)
    {
    case 0:
        return Resolve(drawer, styleColor1, literalColor1);
    case 1:
        return Resolve(drawer, styleColor2, literalColor2);
    default:
        return Resolve(drawer, styleColor3, literalColor3);
    }
}
