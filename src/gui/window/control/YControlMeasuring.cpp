// Finding the size that a control needs.
#include "core/math/Rounding.h"
#include "core/object/YException.h"
#include "gui/graphics/geometry/Sizes.h"
#include "gui/window/control/YControl.h"
#include "gui/window/style/YStyle.h"

namespace
{
/// A plastic client can be made wider or taller; this picks whichever enlarges the content less.
YSize FitPlasticClient(const YControl& client, YSize content)
{
    // With content of 100 by 50, a client that needs a width of 180 at height 50, or a height of
    // 90 at width 100, grows by 80 or by 40, so the taller shape wins. A tie goes to the taller
    // one too.
    const YSize least = Larger(content, client.minimalSize);
    const YSize wide{std::max(client.GetPlasticLength(YDirection::Down, least.height), content.width), least.height};
    const YSize tall{least.width, std::max(client.GetPlasticLength(YDirection::Across, least.width), content.height)};
    const auto growth = [content](YSize size) { return size.width - content.width + size.height - content.height; };
    return growth(wide) >= growth(tall) ? tall : wide;
}

/// The narrowest size with the height that the content has at this width.
YSize TightenedSize(const YControl& control, int width)
{
    // The height is found first and the width is then cut to what that height needs, which removes
    // room left over at the line ends.
    const int height = control.ComputePlasticSize(YDirection::Across, width);
    return {control.ComputePlasticSize(YDirection::Down, height), height};
}

/// 1 for a size with the wanted ratio of width to height, and more the further it is off either way.
double Misproportion(YSize size, double ratio)
{
    // For a ratio of 2, a size of 100 by 50 gives 1, and both 100 by 100 and 200 by 50 give 2. The
    // lower bound of 1 avoids a division by a zero width.
    const double error = size.height * ratio / std::max(size.width, 1);
    return error < 1.0 ? 1.0 / error : error;
}
} // namespace

void YControl::InitDefaultSize()
{
    size = GetStyle().GetDefaultSize(*this);
    minimalSize = {};
}

// Joins the directions of a visible client control with those of the layouts. CalculateMinimalSize
// holds a window to its needed size in a direction missing here.
YStretch YControl::GetStretchDirections() const
{
    YStretch directions = YStretch::None;
    if (clientControl_ != nullptr && clientControl_->visible)
        directions = clientControl_->GetStretchDirections();
    for (const YLayout& layout : layouts_)
        directions = directions | layout.GetStretchDirections();
    return directions;
}

int YControl::ComputePlasticSize(YDirection /*given*/, int /*length*/) const
{
    // FitPlasticClient and PlasticAdaptSize call this without asking, so a control that sets
    // `plastic` or `plasticAdaptSize` needs an override.
    ThrowNotImplemented("compute plastic control size");
}

int YControl::GetPlasticLength(YDirection given, int outerLength) const
{
    const YStyle& style = GetStyle();
    const YDirection other = given == YDirection::Across ? YDirection::Down : YDirection::Across;
    // The content is measured without borders: those of the given side come off first, and those
    // of the computed side are added to the result.
    return style.AddBorders(*this, other, ComputePlasticSize(given, style.RemoveBorders(*this, given, outerLength)));
}

YSize YControl::PlasticAdaptSize(YSize least)
{
    constexpr int kRounds = 4;

    const auto lock = LockForWriting();
    plastic = true;
    const YSize screen = GetScreenWorkArea().GetSize();
    // A work area of 1600 by 1000 and a factor of 1 give 1.6.
    const double ratio = static_cast<double>(screen.width) / std::max(screen.height, 1) * aspectFactor;

    // Two candidates, the content's own width and the screen's, close in on the ratio; each round replaces the worse.
    const int ownWidth = GetContentSize().width;
    YSize first{ownWidth, ComputePlasticSize(YDirection::Across, ownWidth)};
    YSize second = TightenedSize(*this, GetStyle().RemoveBorders(*this, YDirection::Across, screen.width));
    for (int round = 0; round < kRounds; ++round)
    {
        // Averages the widths that the two heights call for: at a ratio of 1.6, heights of 100 and
        // 300 want 160 and 480, so 320 is tried.
        YSize between = TightenedSize(*this, RoundHalfUpToInt(second.height * ratio + first.height * ratio) / 2);
        // A width that is already a candidate would bring nothing new, so the middle between the
        // two is tried instead.
        if (between.width == first.width || between.width == second.width)
            between = TightenedSize(*this, (second.width + first.width) / 2);
        (Misproportion(first, ratio) > Misproportion(second, ratio) ? first : second) = between;
    }

    plastic = false;
    return Larger(least, second);
}

void YControl::CalculateMinimalSize()
{
    const auto lock = LockForWriting();
    // Children come first, because the measuring below reads the client control's `minimalSize`.
    for (int index = 0; index < children_.GetCount(); ++index)
        children_[index]->CalculateMinimalSize();

    const YSize needed = MeasureOuterSize(Measuring::Minimal);
    if (autoDetectMinimalSize)
        minimalSize = needed;
    if (ratioFromMinimalSize)
        layoutRatio = {minimalSize.width, minimalSize.height};
    if (!growsToMinimal || overlay)
        return;

    // Without `shrinkToMinimal` a control only grows here.
    YSize newSize = shrinkToMinimal ? needed : Larger(size, needed);
    if (IsWindow())
    {
        // A window keeps extra room only where something can stretch into it. At 300 by 200 with a
        // need of 250 by 150 and stretch across alone, it becomes 300 by 150.
        const YStretch stretch = GetStretchDirections();
        if (!HasFlags(stretch, YStretch::Across))
            newSize.width = needed.width;
        if (!HasFlags(stretch, YStretch::Down))
            newSize.height = needed.height;
    }
    Resize(newSize);
}

void YControl::AdaptSize()
{
    const auto lock = LockForWriting();
    // Measures the children at their present sizes, not their minimal ones. The control never
    // shrinks here, but `minimalSize` takes the new need even if it is lower than before.
    const YSize needed = MeasureOuterSize(Measuring::Current);
    Resize(Larger(size, needed));
    minimalSize = needed;
}

void YControl::AdaptSizeRecursive()
{
    // Children adapt before their parent, which would otherwise measure their old sizes.
    for (int index = 0; index < children_.GetCount(); ++index)
        children_[index]->AdaptSizeRecursive();
    if (adaptSize)
        AdaptSize();
}

void YControl::ResetLaidOutSizes()
{
    const auto lock = LockForWriting();
    // The size is written directly and not through Resize, so this neither lays out nor repaints
    // anything.
    if (laidOut && growsToMinimal)
        size = GetStyle().GetDefaultSize(*this);
    for (YControl* child : children_)
        child->ResetLaidOutSizes();
}

// Works from the inside out: the layouts' extent, then whatever fills the free area, then the
// style's borders, and last the width of the caption. The current measure includes the layouts
// even without `layoutsInMinimalSize`.
YSize YControl::MeasureOuterSize(Measuring measuring)
{
    YLayoutExtent extent;
    for (YLayout& layout : layouts_)
    {
        if (measuring == Measuring::Current)
            layout.MeasureCurrent(extent);
        else if (layoutsInMinimalSize)
            layout.MeasureMinimal(extent);
    }

    const YStyle& style = GetStyle();
    YSize content =
        Larger(extent.free, {style.ScaleX(minimalClientSize.width), style.ScaleY(minimalClientSize.height)});
    const bool hasClient = clientControl_ != nullptr && clientControl_->visible;
    if (hasClient)
        MeasureClientControl(content, measuring);
    const bool hasFreeChildren = freeChildrenInContentSize && MeasureFreeChildren(content);
    const YSize ownContent = GetContentSize();
    const bool hasOwnContent = ownContent.width > 0 && ownContent.height > 0;
    // A control that adapts plastically starts from its own content's width, so here the content
    // found so far serves as a lower bound.
    content = plasticAdaptSize ? PlasticAdaptSize(content) : Larger(content, ownContent);

    // A text, an icon or a picture of the control's own fills the free area, so the blocks docked around it keep
    // their spacing.
    YSize client{extent.used.width + content.width, extent.used.height + content.height};
    // With the free area empty, the spacing behind the last docked blocks separates nothing and is
    // taken off: a used width of 45 with 5 trailing leaves 40. `minimalClientSize` alone does not
    // count as filling the area.
    if (!hasClient && !hasFreeChildren && !hasOwnContent && !paintsFreeArea)
    {
        client.width -= extent.trailLeft + extent.trailRight;
        client.height -= extent.trailTop + extent.trailBottom;
    }
    YSize outer = style.GetSizeForClient(*this, Larger(client, style.GetMinimalClientSize(*this)), true);
    outer.width = std::max(outer.width, style.MeasureCaptionWidth(*this));
    return outer;
}

void YControl::MeasureClientControl(YSize& content, Measuring measuring) const
{
    const YControl& client = *clientControl_;
    if (client.plastic)
        content = FitPlasticClient(client, content);
    else
        content = Larger(content, measuring == Measuring::Minimal ? client.minimalSize : client.GetCurrentSize());
    // The border is kept on both sides, so a width of 4 adds 8.
    content.width += 2 * client.layoutBorder.width;
    content.height += 2 * client.layoutBorder.height;
}

bool YControl::MeasureFreeChildren(YSize& content) const
{
    bool hasAny = false;
    for (const YControl* child : children_)
    {
        if (!child->visible || child->laidOut || child->overlay)
            continue;
        const YSize own = child->GetCurrentSize();
        // The scroll offset is left out, so scrolling does not change the size needed.
        const YPoint corner = child->position + YPoint{own.width, own.height};
        content = Larger(content, {corner.x, corner.y});
        // Set even if the child adds nothing to the size, since its presence alone keeps the
        // trailing spacing.
        hasAny = true;
    }
    return hasAny;
}
