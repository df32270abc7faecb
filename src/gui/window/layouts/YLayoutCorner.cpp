/*
 * Divides the area into four corner cells and four edge strips, and returns what is left inside.
 * AddAt() sends a control either to a strip, which is a layout of its own with the same owner, or
 * to a corner slot of this layout. Place() and Measure() both start from MeasureFrame(), so the
 * sides are as thick in placing as in measuring. Loading goes through LoadChildAttributes(), which
 * picks the place and then lets a strip read its own attributes.
 */
#include "gui/window/layouts/YLayoutCorner.h"

#include "core/object/YException.h"
#include "data/xml/YXMLItem.h"
#include "gui/window/control/YControl.h"
#include "gui/window/layouts/Axes.h"
#include "gui/window/style/YStyle.h"
#include "gui/window/system/YWindows.h"

using namespace axes;
using enum YCornerTarget;

YLayoutCorner::YLayoutCorner(YControl& owner) noexcept
    : YLayout(owner), left_(owner), top_(owner), right_(owner), bottom_(owner)
{
}

// AddAt() and LoadChildAttributes() use the null to tell a corner from a strip.
YLayoutClient* YLayoutCorner::FindStrip(YCornerTarget target) noexcept
{
    switch (target)
    {
    case Left:
        return &left_;
    case Top:
        return &top_;
    case Right:
        return &right_;
    case Bottom:
        return &bottom_;
    default:
        return nullptr;
    }
}

void YLayoutCorner::AddAt(YControl& control, YCornerTarget target)
{
    if (YLayoutClient* strip = FindStrip(target))
    {
        strip->AddLoaded(control);
        return;
    }

    // Remove() also clears the slot, so the old control has to go before the new one is written
    // there.
    if (YControl* previous = GetCorner(target))
        Remove(*previous);
    Add(control);
    control.placement = YAlignment::Center;
    GetCorner(target) = &control;
}

void YLayoutCorner::LoadChildAttributes(YControl& control, const YXMLItem& element)
{
    const auto target = TryParseEnumName<YCornerTarget>(element.GetRequiredAttribute("target"));
    if (!target)
        ThrowError("Invalid target for corner layout.");

    AddAt(control, *target);
    if (YLayoutClient* strip = FindStrip(*target))
        strip->LoadChildAttributes(control, element);
}

void YLayoutCorner::Remove(YControl& control)
{
    YLayout::Remove(control);
    // The slots hold plain pointers; one left here would still be measured and placed.
    std::ranges::replace(corners_, &control, nullptr);
}

// A side is as thick as the greatest of its strip and the two corners it touches: a left strip of
// 40 with corners 60 and 50 wide gives 60.
YLayoutCorner::Frame YLayoutCorner::MeasureFrame()
{
    Frame frame;
    const auto measureStrip = [&frame](YLayoutClient& strip, YDirection along) {
        YLayoutExtent extent;
        strip.MeasureMinimal(extent);
        // Opposite strips share one inside length, so the longer need wins: 120 on the left and 90
        // on the right give a height of 120.
        Along(along, frame.inside) = std::max(Along(along, frame.inside), Along(along, extent.free));
        return Along(Other(along), extent.used);
    };
    const auto corner = [this](YCornerTarget target) {
        return Count(target) ? GetCorner(target)->minimalSize : YSize{};
    };

    frame.left = std::max({measureStrip(left_, YDirection::Down), corner(TopLeft).width, corner(BottomLeft).width});
    frame.right = std::max({measureStrip(right_, YDirection::Down), corner(TopRight).width, corner(BottomRight).width});
    frame.top = std::max({measureStrip(top_, YDirection::Across), corner(TopLeft).height, corner(TopRight).height});
    frame.bottom =
        std::max({measureStrip(bottom_, YDirection::Across), corner(BottomLeft).height, corner(BottomRight).height});
    return frame;
}

YRect YLayoutCorner::Place(const YRect& area)
{
    // Unlike every other layout, this one places by the default style's spacing, whatever the window's style is.
    const int spacing = YWindows::Get().GetDefaultStyle().GetMetric(YStdMetric::DefLayoutSpace) + space;
    const Frame frame = MeasureFrame();
    // Edges are inclusive: with area.left 0 and frame.left 60, inner starts at 60 and the left
    // corner cells end at 59.
    const YRect inner{area.left + frame.left, area.top + frame.top, area.right - frame.right,
                      area.bottom - frame.bottom};

    const auto placeCorner = [this](YCornerTarget target, const YRect& cell) {
        if (YControl* control = GetCorner(target))
            PlaceControlInCell(*control, cell);
    };
    placeCorner(TopLeft, {area.left, area.top, inner.left - 1, inner.top - 1});
    placeCorner(TopRight, {inner.right + 1, area.top, area.right, inner.top - 1});
    placeCorner(BottomLeft, {area.left, inner.bottom + 1, inner.left - 1, area.bottom});
    placeCorner(BottomRight, {inner.right + 1, inner.bottom + 1, area.right, area.bottom});

    // A strip keeps its distance only from a filled corner. Beside an empty one it starts at the
    // inner edge, without entering the corner cell.
    const auto gap = [&](YCornerTarget target) { return Count(target) * spacing; };
    left_.Place({area.left, inner.top + gap(TopLeft), inner.left - 1, inner.bottom - gap(BottomLeft)});
    top_.Place({inner.left + gap(TopLeft), area.top, inner.right - gap(TopRight), inner.top - 1});
    right_.Place({inner.right + 1, inner.top + gap(TopRight), area.right, inner.bottom - gap(BottomRight)});
    bottom_.Place({inner.left + gap(BottomLeft), inner.bottom + 1, inner.right - gap(BottomRight), area.bottom});

    // A side without thickness adds no spacing, so the inside then reaches the edge of the area.
    const auto after = [spacing](int thickness) { return thickness > 0 ? spacing : 0; };
    return {inner.left + after(frame.left), inner.top + after(frame.top), inner.right - after(frame.right),
            inner.bottom - after(frame.bottom)};
}

void YLayoutCorner::Measure(YLayoutExtent& extent, SizeComputer)
{
    const Frame frame = MeasureFrame();
    const int gapsAcross = std::max(Count(TopLeft) + Count(BottomLeft), Count(TopRight) + Count(BottomRight));
    const int gapsDown = std::max(Count(TopLeft) + Count(TopRight), Count(BottomLeft) + Count(BottomRight));

    Dock(extent, YDirection::Across, frame.left + frame.right + gapsAcross * GetSpacing());
    Dock(extent, YDirection::Down, frame.top + frame.bottom + gapsDown * GetSpacing());
    RequireFree(extent, YDirection::Across, frame.inside.width);
    RequireFree(extent, YDirection::Down, frame.inside.height);
    ClearTrails(extent);
}

YStretch YLayoutCorner::GetStretchDirections() const
{
    // Controls in corners do not count here, even those that could stretch.
    return left_.GetStretchDirections() | top_.GetStretchDirections() | right_.GetStretchDirections() |
           bottom_.GetStretchDirections();
}
