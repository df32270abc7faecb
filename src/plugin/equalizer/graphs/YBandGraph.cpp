/*
 * Draws the equalizer's bands as points with width bars and dynamic handles, and edits them with
 * the mouse. A press asks HitHandle() what lies under it and records the kind in drag_ and the
 * band in dragged_; moves go to the matching Drag method, and the release reports and ends the
 * drag. The bands are the equalizer's own, so they are read and written under its lock, and
 * changes are posted once that lock is released. Painting also sets hitRadius_ and widthReach_,
 * which the hit tests use, so hits follow the scale last painted.
 */
#include "plugin/equalizer/graphs/YBandGraph.h"

#include "core/math/Rounding.h"
#include "core/text/Translation.h"
#include "core/threads/YLockGuard.h"
#include "data/xml/YXMLArchive.h"
#include "gui/graphics/bitmaps/YBitmap.h"
#include "gui/graphics/drawers/YDrawer.h"
#include "gui/graphics/drawers/YDrawerClipSaver.h"
#include "gui/graphs/editor/YGraphEditor.h"
#include "gui/window/content/YContent.h"
#include "gui/window/input/YSystemEvent.h"
#include "plugin/equalizer/BandColors.h"
#include "plugin/equalizer/YEqualizerBase.h"
#include "plugin/equalizer/YValueQ.h"
#include "plugin/equalizer/graphs/BandPointImages.h"
#include "values/text/ValueText.h"

#include <algorithm>
#include <optional>

namespace
{
constexpr int kRadiusWithoutImage = 5;    ///< pixels
constexpr int kWidthBarGap = 10;          ///< pixels between a point's edge and its narrowest bar
constexpr int kWidthBarPixels = 40;       ///< what the bar grows from the narrowest to the widest band
constexpr double kFineStep = 0.0005;      ///< with Ctrl: of the range per pixel, and of the width per pixel or notch
constexpr double kWidthDragStep = 0.005;  ///< of the width per pixel
constexpr double kWidthWheelStep = 0.025; ///< of the width per notch
constexpr int kPointAlpha = 221;          ///< of 256: points never hide the curve beneath them
constexpr int kDisabledShare = 51;        ///< of 256: a band that is off shows at a fifth of the opacity

constexpr const char* kHelpItems[] = {
    "<control>Left mouse button</control> can be used to drag a <i>point</i> or <i>point width</i>. Hold "
    "<control>Ctrl</control> for more accuracy. Hold <control>Shift</control> to keep X coordinate and move just with "
    "Y. Hold <control>Alt</control> to keep Y coordinate and move just with X.",
    "<control>Left mouse button double-click</control> enables or disables the point.",
    "<control>Mouse wheel</control> modifies a <i>point width</i>. Hold <control>Ctrl</control> for more accuracy.",
    "<control>Right mouse button</control> can be used to change filter type of a band.",
};

// Judges by the filter type alone; whether the band is on is for the caller to check.
bool HasWidth(const BandPoint& band)
{
    return YAudioFilters::GetFilterTypeProperties(band.type).usesQ;
}

bool HasGain(const BandPoint& band)
{
    return YAudioFilters::GetFilterTypeProperties(band.type).usesGain;
}

/// The dynamic gain as a share of its range, 0 at -24 dB and 1 at +24 dB.
double DynamicShare(const BandPoint& band)
{
    // For example, 0 dB gives 0.5 and -12 dB gives (24 - 12) / 48 = 0.25.
    return (band.dynamicGain + BandPoint::kMaxGain) / (2.0 * BandPoint::kMaxGain);
}

/// The settings that a band takes when a double-click brings it back: those of a new band, where the user clicked.
void MakeNewBand(BandPoint& band, YGraphPoint values)
{
    // The caller holds the equalizer's lock and calls ConstrainPoints() afterwards, since the
    // clicked position is taken as it is.
    band.x = values.x;
    band.y = values.y;
    band.enabled = true;
    band.width = kDefaultBandWidth;
    band.type = YAudioFilters::FilterType::Peak;
    band.order = 0;
    band.harmonics = {};
    band.left = true;
    band.right = true;
}
} // namespace

YBandGraph::YBandGraph(YEqualizerBase& equalizer) : equalizer_(equalizer)
{
    // DragPoint() also scales its fine steps by this range, so changing it changes how far a Ctrl
    // drag moves a point.
    range = {.xMinimum = BandPoint::kMinX,
             .xMaximum = BandPoint::kMaxX,
             .yMinimum = -BandPoint::kMaxGain,
             .yMaximum = BandPoint::kMaxGain};
}

std::span<BandPoint> YBandGraph::Bands() const noexcept
{
    // A writable view of the equalizer's bands and no copy, even though the method is const. It
    // takes no lock; whoever reads or writes band settings through it must hold the equalizer's
    // lock.
    return equalizer_.bands;
}

YGraphPoint YBandGraph::ToValues(YPoint mouse) const noexcept
{
    return {mapping_.x.ToValue(mouse.x), mapping_.y.ToValue(mouse.y)};
}

// Does not lock: Paint() already holds the lock when PaintBand() calls this.
YPoint YBandGraph::GetPointPosition(int band) const noexcept
{
    const BandPoint& point = Bands()[static_cast<std::size_t>(band)];
    return {RoundHalfUpToInt(mapping_.x.ToPixel(point.x)), RoundHalfUpToInt(mapping_.y.ToPixel(point.y))};
}

// Tests a square of hitRadius_ around each point. The first band that is on wins at once; one that
// is off is only remembered, so it cannot cover a band that is on.
int YBandGraph::HitPoint(YPoint mouse) const
{
    const YLockGuard guard(equalizer_.GetLock());
    int disabled = -1;
    for (int index = 0; index < static_cast<int>(Bands().size()); ++index)
    {
        const BandPoint& band = Bands()[static_cast<std::size_t>(index)];
        const auto px = static_cast<int>(mapping_.x.ToPixel(band.x));
        const auto py = static_cast<int>(mapping_.y.ToPixel(band.y));
        if (std::abs(px - mouse.x) > hitRadius_ || std::abs(py - mouse.y) > hitRadius_)
            continue;
        if (band.enabled)
            return index;
        disabled = index;
    }
    return disabled;
}

// Tests a box around the point that reaches out sideways by widthReach_, wherever the bar's end
// currently stands. The box includes the point itself, so callers that must tell the two apart ask
// HitPoint() first. `fromLeft` is written only on a hit and may be null.
int YBandGraph::HitWidth(YPoint mouse, bool* fromLeft) const
{
    const YLockGuard guard(equalizer_.GetLock());
    for (int index = 0; index < static_cast<int>(Bands().size()); ++index)
    {
        const BandPoint& band = Bands()[static_cast<std::size_t>(index)];
        if (!band.enabled || !HasWidth(band))
            continue;
        const auto px = static_cast<int>(mapping_.x.ToPixel(band.x));
        const auto py = static_cast<int>(mapping_.y.ToPixel(band.y));
        if (std::abs(py - mouse.y) <= hitRadius_ && std::abs(px - mouse.x) <= hitRadius_ + widthReach_)
        {
            if (fromLeft != nullptr)
                *fromLeft = mouse.x < px;
            return index;
        }
    }
    return -1;
}

// Needs a band that is on and whose type uses a gain. The reach is fixed and does not depend on
// the current dynamic gain, so the whole line along which a handle travels can be grabbed.
int YBandGraph::HitDynamic(YPoint mouse) const
{
    if (!showsDynamicHandles)
        return -1;
    const YLockGuard guard(equalizer_.GetLock());
    for (int index = 0; index < static_cast<int>(Bands().size()); ++index)
    {
        const BandPoint& band = Bands()[static_cast<std::size_t>(index)];
        if (!band.enabled || !HasGain(band))
            continue;
        const auto px = static_cast<int>(mapping_.x.ToPixel(band.x));
        const auto py = static_cast<int>(mapping_.y.ToPixel(band.y));
        if (std::abs(px - mouse.x) > hitRadius_)
            continue;
        // Positive above the point, since pixel rows count downwards: a point at 100 and a mouse
        // at 80 give 20. A mouse level with the point gives 0, which either side accepts.
        const int above = py - mouse.y;
        const int reach = hitRadius_ + widthReach_;
        if ((allowsUpperDynamicHandle && above >= 0 && above <= reach) ||
            (allowsLowerDynamicHandle && -above >= 0 && -above <= reach))
            return index;
    }
    return -1;
}

// Does nothing without a shared index to write to. EnableNearestBand() calls this while it holds
// the equalizer's lock, so the lock must let the same thread take it again.
void YBandGraph::SetSelected(int band)
{
    if (selectedIndex == nullptr)
        return;
    const YLockGuard guard(equalizer_.GetLock());
    *selectedIndex = band;
}

// Called after the caller's scope of the equalizer's lock has ended, so listeners do not run under
// it on behalf of this class.
void YBandGraph::PostChangeNow(int band)
{
    onChange.Post({{this}, band});
}

void YBandGraph::NotifyChange(int band)
{
    // In the deferred mode a drag only leaves its band here, and OnLeftUp() posts it, so a drag of
    // many moves gives one event.
    if (notifiesImmediately)
        PostChangeNow(band);
    else
        pending_ = band;
}

bool YBandGraph::HandleMouse(YGraphEditor& editor, const YSystemEvent& event)
{
    const YPoint mouse = editor.ToLocal(event.position);
    switch (event.kind)
    {
    case YEventKind::LeftButtonDown:
        return OnLeftDown(editor, mouse);
    case YEventKind::LeftButtonUp:
        return OnLeftUp(editor);
    case YEventKind::LeftButtonDoubleClick:
        return OnDoubleClick(editor, mouse);
    case YEventKind::RightButtonDown:
        return OnRightDown(editor, mouse);
    case YEventKind::RightButtonUp:
        return OnRightUp(editor, mouse);
    case YEventKind::MouseMove:
        return OnMove(editor, event, mouse);
    case YEventKind::MouseWheel:
        return OnWheel(editor, event, mouse);
    default:
        return false;
    }
}

// The order matters: the areas of the width and dynamic handles both include the point, so testing
// either of them first would make the point impossible to grab. Where those two overlap, the width
// wins. OnRightDown() relies on the empty result having a negative band.
YBandGraph::Handle YBandGraph::HitHandle(YPoint mouse, bool* fromLeft) const
{
    if (const int point = HitPoint(mouse); point >= 0)
        return {Drag::Point, point};
    if (const int width = HitWidth(mouse, fromLeft); width >= 0)
        return {Drag::Width, width};
    if (const int dynamic = HitDynamic(mouse); dynamic >= 0)
        return {Drag::Dynamic, dynamic};
    return {};
}

// Common start of presses and double-clicks. The old drag is dropped before the position is
// checked, so a press outside the editor leaves none running.
bool YBandGraph::BeginPress(const YGraphEditor& editor, YPoint mouse)
{
    if (!notifiesImmediately)
        pending_ = -1;
    drag_ = Drag::None;
    return editor.GetLocalRect().Contains(mouse);
}

bool YBandGraph::OnLeftDown(YGraphEditor& editor, YPoint mouse)
{
    const auto lock = editor.LockForWriting();
    if (!BeginPress(editor, mouse))
        return false;

    // The width, dynamic and Ctrl drags measure their travel from here.
    lastMouse_ = mouse;
    const Handle hit = HitHandle(mouse, &widthFromLeft_);
    if (hit.kind == Drag::None)
        return false;
    drag_ = hit.kind;
    dragged_ = hit.band;
    SetSelected(dragged_);
    return true;
}

bool YBandGraph::OnLeftUp(YGraphEditor& editor)
{
    const auto lock = editor.LockForWriting();
    bool used = false;
    // Read before SetSelected(-1) below clears it. With a shared index, even a press that moved
    // nothing is reported on release.
    const int selected = selectedIndex != nullptr ? *selectedIndex : -1;
    if (pending_ >= 0 || selected >= 0)
    {
        // A pending band takes precedence over the selected one, and only one event is posted for
        // the two.
        PostChangeNow(pending_ >= 0 ? pending_ : selected);
        pending_ = -1;
        SetSelected(-1);
        used = true;
    }
    if (drag_ != Drag::None)
    {
        editor.InvalidateAll();
        used = true;
    }
    drag_ = Drag::None;
    return used;
}

bool YBandGraph::OnDoubleClick(YGraphEditor& editor, YPoint mouse)
{
    const auto lock = editor.LockForWriting();
    if (!BeginPress(editor, mouse))
        return false;

    // Without `fromLeft`, because a double-click on a width bar resets the width and starts no
    // drag.
    const Handle hit = HitHandle(mouse);
    int changed = hit.band;
    if (hit.kind == Drag::Point)
    {
        const YLockGuard guard(equalizer_.GetLock());
        BandPoint& band = Bands()[static_cast<std::size_t>(changed)];
        // Only the switch changes here; the band keeps its position, width and type, unlike one
        // that EnableNearestBand() brings back.
        band.enabled = !band.enabled;
    }
    else if (hit.kind != Drag::None)
    {
        ResetHandle(changed, hit.kind);
    }
    else if (!EnableNearestBand(mouse))
    {
        // Every band is already on, so there is nothing to add and the click is left unused.
        return false;
    }
    else
    {
        // No handle was hit, so hit.band names no band; EnableNearestBand() has left its choice in
        // dragged_.
        changed = dragged_;
    }
    PostChangeNow(changed);
    editor.InvalidateAll();
    return true;
}

// Any handle but Width resets the dynamic gain, so callers pass only Width or Dynamic. Posting the
// change and repainting are left to them.
void YBandGraph::ResetHandle(int band, Drag handle)
{
    const YLockGuard guard(equalizer_.GetLock());
    BandPoint& point = Bands()[static_cast<std::size_t>(band)];
    if (handle == Drag::Width)
        point.width = kDefaultBandWidth;
    else
        point.dynamicGain = 0.0;
}

// Looks only at bands that are off and returns false when there are none. On success the band is
// on, selected and being dragged, and the caller still has to post the change.
bool YBandGraph::EnableNearestBand(YPoint mouse)
{
    const YGraphPoint values = ToValues(mouse);
    const YLockGuard guard(equalizer_.GetLock());
    int nearest = -1;
    double nearestDistance = 0.0;
    for (int index = 0; index < static_cast<int>(Bands().size()); ++index)
    {
        const BandPoint& band = Bands()[static_cast<std::size_t>(index)];
        // The squared distance is enough for a comparison. It adds decades and dB as plain
        // numbers: a band 1 decade away at the same gain scores 1 and beats one 0.1 decade and 2
        // dB away, which scores 4.01.
        const double distance = (band.x - values.x) * (band.x - values.x) + (band.y - values.y) * (band.y - values.y);
        if (!band.enabled && (nearest < 0 || distance < nearestDistance))
        {
            nearest = index;
            nearestDistance = distance;
        }
    }
    if (nearest < 0)
        return false;

    MakeNewBand(Bands()[static_cast<std::size_t>(nearest)], values);
    equalizer_.ConstrainPoints();
    // The user goes on dragging the band that came back until the button is released.
    drag_ = Drag::Point;
    dragged_ = nearest;
    lastMouse_ = mouse;
    SetSelected(nearest);
    return true;
}

bool YBandGraph::OnRightDown(YGraphEditor& editor, YPoint mouse)
{
    const auto lock = editor.LockForWriting();
    if (!editor.GetLocalRect().Contains(mouse))
    {
        rightPressed_ = -1;
        return false;
    }
    // The press only notes the band; what happens is decided on release, when the mouse must still
    // be over the same band.
    rightPressed_ = HitHandle(mouse, &widthFromLeft_).band;
    return rightPressed_ >= 0;
}

bool YBandGraph::OnRightUp(YGraphEditor& editor, YPoint mouse)
{
    const auto lock = editor.LockForWriting();
    // Taken and cleared in one step, so the press is used up even when the release falls outside
    // the editor.
    const int pressed = std::exchange(rightPressed_, -1);
    if (!editor.GetLocalRect().Contains(mouse) || pressed < 0)
        return false;

    // The point is tested before the handles, whose areas include it; otherwise a right-click on a
    // point would reset its width.
    if (HitPoint(mouse) == pressed)
    {
        onPointRightClicked.Post({{this}, pressed});
        return true;
    }
    const bool width = HitWidth(mouse) == pressed;
    if (width || HitDynamic(mouse) == pressed)
    {
        ResetHandle(pressed, width ? Drag::Width : Drag::Dynamic);
        PostChangeNow(pressed);
        editor.InvalidateAll();
    }
    // The press was used by a band, so its release counts as used too, even when the mouse has
    // left that band.
    return true;
}

bool YBandGraph::OnMove(YGraphEditor& editor, const YSystemEvent& event, YPoint mouse)
{
    const auto lock = editor.LockForWriting();
    // Guards the index that the Drag methods use unchecked.
    const bool dragsBand = dragged_ >= 0 && dragged_ < static_cast<int>(Bands().size());
    if (drag_ == Drag::Point && dragsBand)
    {
        DragPoint(event, mouse);
        editor.InvalidateAll();
        // Only a point drag lets lastMouse_ follow the mouse here; the width and dynamic drags
        // leave that to KeepPointer().
        lastMouse_ = mouse;
        return true;
    }
    if (drag_ == Drag::Width && dragsBand)
    {
        DragWidth(editor, event, mouse);
        return true;
    }
    if (drag_ == Drag::Dynamic && dragsBand)
    {
        DragDynamic(editor, event, mouse);
        return true;
    }
    lastMouse_ = mouse;
    return false;
}

void YBandGraph::DragPoint(const YSystemEvent& event, YPoint mouse)
{
    {
        const YLockGuard guard(equalizer_.GetLock());
        BandPoint& band = Bands()[static_cast<std::size_t>(dragged_)];
        double x = band.x;
        double y = band.y;
        if (event.Has(YModifiers::Ctrl))
        {
            // Ctrl moves relative to the last position: 10 pixels are 0.005 of the range, or 0.24
            // dB of the 48 dB vertically. Vertical travel is subtracted the other way round
            // because pixel rows count downwards.
            x += (mouse.x - lastMouse_.x) * kFineStep * (range.xMaximum - range.xMinimum);
            y += (lastMouse_.y - mouse.y) * kFineStep * (range.yMaximum - range.yMinimum);
        }
        else
        {
            // Without Ctrl the point goes straight to the mouse, whatever its distance from the
            // point at the press.
            const YGraphPoint values = ToValues(mouse);
            x = values.x;
            y = values.y;
        }
        // Each key holds one axis, and with both held the point stays where it is.
        if (!event.Has(YModifiers::Shift))
            band.x = x;
        if (!event.Has(YModifiers::Alt))
            band.y = y;
        // Within the same lock as the change, so that nobody else who takes the lock sees the band
        // between the two steps.
        equalizer_.ConstrainPoints();
    }
    NotifyChange(dragged_);
}

void YBandGraph::DragWidth(YGraphEditor& editor, const YSystemEvent& event, YPoint mouse)
{
    {
        const YLockGuard guard(equalizer_.GetLock());
        BandPoint& band = Bands()[static_cast<std::size_t>(dragged_)];
        // Away from the point widens the band, on either side.
        const int travel = widthFromLeft_ ? lastMouse_.x - mouse.x : mouse.x - lastMouse_.x;
        const double step = event.Has(YModifiers::Ctrl) ? kFineStep : kWidthDragStep;
        // From 0.5, 20 pixels outwards give 0.5 + 20 * 0.005 = 0.6, or 0.51 with Ctrl.
        band.width = std::clamp(band.width + travel * step, 0.0, 1.0);
        equalizer_.ConstrainPoints();
    }
    NotifyChange(dragged_);
    editor.InvalidateAll();
    // Comes last, because the travel above is measured from the lastMouse_ that this may replace.
    KeepPointer(editor, mouse);
}

void YBandGraph::DragDynamic(YGraphEditor& editor, const YSystemEvent& event, YPoint mouse)
{
    {
        const YLockGuard guard(equalizer_.GetLock());
        BandPoint& band = Bands()[static_cast<std::size_t>(dragged_)];
        // Up raises the dynamic gain, from either handle.
        const int travel = lastMouse_.y - mouse.y;
        const double step = event.Has(YModifiers::Ctrl) ? kFineStep : kWidthDragStep;
        // The step is applied to the share and converted back to dB: from 0 dB, 10 pixels up give
        // 0.55 and so (1.1 - 1) * 24 = 2.4 dB. The clamp keeps the result within -24..+24 dB.
        const double share = std::clamp(DynamicShare(band) + travel * step, 0.0, 1.0);
        band.dynamicGain = (2.0 * share - 1.0) * BandPoint::kMaxGain;
        equalizer_.ConstrainPoints();
    }
    NotifyChange(dragged_);
    editor.InvalidateAll();
    KeepPointer(editor, mouse);
}

void YBandGraph::KeepPointer(YGraphEditor& editor, YPoint mouse)
{
    // Puts the pointer back where the drag began, so the edge of the screen does not limit the
    // travel and lastMouse_ remains the right base. If the pointer cannot be moved, lastMouse_
    // follows the mouse; otherwise the next move would count the same travel again. A mouse that
    // is already there needs nothing.
    if (mouse != lastMouse_ && !editor.SetMousePosition(lastMouse_))
        lastMouse_ = mouse;
}

bool YBandGraph::OnWheel(YGraphEditor& editor, const YSystemEvent& event, YPoint mouse)
{
    if (!editor.GetLocalRect().Contains(mouse))
        return false;
    // Also finds bands that are off, so their width can be set with the wheel as well.
    const int index = HitPoint(mouse);
    if (index < 0)
        return false;
    {
        const YLockGuard guard(equalizer_.GetLock());
        BandPoint& band = Bands()[static_cast<std::size_t>(index)];
        // A type without Q has no width to change, so the wheel event is left unused.
        if (!HasWidth(band))
            return false;
        const double step = event.Has(YModifiers::Ctrl) ? kFineStep : kWidthWheelStep;
        // Two notches up add 0.05, or 0.001 with Ctrl.
        band.width = std::clamp(band.width + event.GetWheelSteps() * step, 0.0, 1.0);
        equalizer_.ConstrainPoints();
    }
    NotifyChange(index);
    editor.InvalidateAll();
    return true;
}

std::optional<YStdCursor> YBandGraph::GetCursor(const YGraphEditor& editor, YPoint point) const
{
    const auto lock = editor.LockForReading();
    // While a drag is on, its kind decides the cursor and not what lies under the mouse, which may
    // have left the handle.
    if (drag_ == Drag::Point)
        return YStdCursor::Move;
    if (drag_ == Drag::Width || drag_ == Drag::Dynamic)
        return YStdCursor::Hollow;
    switch (HitHandle(point).kind)
    {
    case Drag::Point:
        return YStdCursor::Move;
    case Drag::Width:
        return YStdCursor::ArrowLR;
    case Drag::Dynamic:
        return YStdCursor::ArrowUD;
    case Drag::None:
        break;
    }
    return {};
}

int YBandGraph::GetRadius(const YDrawer& drawer, int band) const
{
    const YBitmap& image = GetBandPointImage(band);
    // Scales the full diameter before halving it: without a picture, double scale gives 20 / 2 =
    // 10 pixels.
    return drawer.ScaleX(image.IsEmpty() ? 2 * kRadiusWithoutImage : image.GetWidth()) / 2;
}

void YBandGraph::Paint(YGraphEditor& editor, YDrawer& drawer)
{
    // Filled again below with one rectangle per band, in painting order, so the last band comes
    // first.
    painted_.clear();
    if (Bands().empty())
        return;
    const YDrawerClipSaver clip(drawer, editor.GetHandleArea());
    const YColor color = GetColor(drawer);
    const YColor fallback = color.Inverted();
    const int opacity = drawer.GetStateMetric();
    // Kept for HitWidth() and HitDynamic(), which have no drawer to scale with.
    widthReach_ = drawer.ScaleX(kWidthReach);
    // In an editor that is switched off no band acts, and every band looks as one that is off.
    const bool editorEnabled = editor.IsEnabledInTree();
    {
        // Held for the whole loop, since PaintBand() and GetPointPosition() read the bands without
        // locking.
        const YLockGuard guard(equalizer_.GetLock());
        // Band 1 ends on top.
        for (int band = static_cast<int>(Bands().size()); band-- > 0;)
        {
            const bool active = editorEnabled && Bands()[static_cast<std::size_t>(band)].enabled;
            // At full opacity, a band that is off gets (255 * 51) >> 8 = 50.
            painted_.push_back(
                PaintBand(drawer, band, active, active ? opacity : (opacity * kDisabledShare) >> 8, fallback));
        }
    }
    SetDragHint(editor, drawer.GetStdColor(YStdColor::Shape));
}

// Draws the bars first and the point last, and returns the rectangle that encloses all of it. The
// caller holds the equalizer's lock.
YRect YBandGraph::PaintBand(YDrawer& drawer, int index, bool active, int opacity, YColor fallback)
{
    const BandPoint& band = Bands()[static_cast<std::size_t>(index)];
    const int r = hitRadius_ = GetRadius(drawer, index);
    const YPoint point = GetPointPosition(index);
    const auto [px, py] = point;
    // At a larger scale the bars grow with the points.
    const int one = drawer.ScaleY(1);
    const int three = drawer.ScaleY(3);

    const YColor bandColor = GetBandColor(index);
    // A band colour with zero alpha counts as no colour, and the inverse of the graph's own colour
    // takes its place.
    const YColor base = bandColor.alpha != 0 ? bandColor : fallback;
    // Multiplies three opacities in 8-bit steps. The + 1 makes a full alpha of 255 a factor of
    // exactly 256: opacity 255 gives (255 * 221) >> 8 = 220, which then stays 220.
    const YColor pointColor = base.WithAlpha((((opacity * kPointAlpha) >> 8) * (base.alpha + 1)) >> 8);

    // An odd side length, so the point's own pixel is the exact centre.
    const YRect place = YRect::FromSize({px - r, py - r}, {2 * r + 1, 2 * r + 1});
    YRect painted = place;
    if (active && HasWidth(band))
    {
        // Unscaled with a radius of 5, a width of 0 gives 15 pixels, 0.5 gives 35 and 1 gives 55.
        const int spread =
            RoundHalfUpToInt(band.width * drawer.ScaleX(kWidthBarPixels) + r + drawer.ScaleX(kWidthBarGap));
        const int left = px - spread;
        const int right = px + spread;
        // Each bar runs from the edge of the point's square to the inner edge of its end piece.
        // The colour is translucent, so overlapping parts would show darker or brighter.
        drawer.FillRectangle({left + one, py - one, px - r, py + one}, pointColor);
        drawer.FillRectangle({px + r, py - one, right - one, py + one}, pointColor);
        drawer.FillRectangle({left - one, py - three, left + one, py + three}, pointColor);
        drawer.FillRectangle({right - one, py - three, right + one, py + three}, pointColor);
        painted = painted.United({left - one, py - three, right + one, py + three});
    }
    if (active && HasGain(band) && showsDynamicHandles)
        painted = painted.United(PaintDynamicHandles(drawer, band, point, r, pointColor));

    const YBitmap& image = GetBandPointImage(index);
    if (!image.IsEmpty())
    {
        // The picture already has its band's colour, so only the opacity is applied. It is clamped
        // before the cast, where 256 would wrap to 0.
        drawer.StretchBlt(place, image, image.GetRect(), static_cast<std::uint8_t>(std::clamp(opacity, 0, 255)));
        return painted;
    }
    drawer.FillCircle(point, r, pointColor);
    drawer.AlignedTextOut(drawer.GetStdFont(YStdFont::Small), {px - r, py - r, px + r, py + r},
                          YString::FromInt(index + 1), YContent::kCenteredLabelFlags,
                          kOpaqueWhite.WithAlpha(std::clamp(opacity, 0, 255)));
    return painted;
}

// Draws a stem and a cross piece for each handle shown and returns the rectangle around them,
// which stays empty when neither side is allowed. The caller holds the equalizer's lock.
YRect YBandGraph::PaintDynamicHandles(YDrawer& drawer, const BandPoint& band, YPoint point, int radius,
                                      YColor color) const
{
    const auto [px, py] = point;
    const int one = drawer.ScaleY(1);
    const int three = drawer.ScaleY(3);
    const int travel = drawer.ScaleY(kWidthBarPixels);
    const int nearest = radius + drawer.ScaleY(kWidthBarGap);
    const int farthest = radius + drawer.ScaleY(kWidthReach);
    const double share = DynamicShare(band);

    // Distances of the handles from the point; none for a handle that is not shown.
    std::optional<int> upper;
    std::optional<int> lower;
    // Unscaled with a radius of 5, +12 dB has the share 0.75 and puts the upper handle at 0.5 * 40
    // + 15 = 35 pixels. Below 0 dB the lower handle starts from `farthest` at -24 dB and comes
    // nearer as the gain rises, by 20 pixels at -12 dB.
    if (allowsUpperDynamicHandle && allowsLowerDynamicHandle)
    {
        // Both allowed: one handle on the side the gain leans to, or both at their nearest when it is 0 dB.
        if (std::abs(share - 0.5) < 0.001)
            upper = lower = nearest;
        else if (share >= 0.5)
            upper = RoundHalfUpToInt((share - 0.5) * 2 * travel + nearest);
        else
            lower = RoundHalfUpToInt(farthest - share * 2 * travel);
    }
    else if (allowsUpperDynamicHandle)
    {
        // With one side only, the whole range lies on it: -24 dB at 15 pixels, 0 dB at 35 and +24
        // dB at 55 for the same radius.
        upper = RoundHalfUpToInt(share * travel + nearest);
    }
    else if (allowsLowerDynamicHandle)
    {
        lower = RoundHalfUpToInt(share * travel + nearest);
    }

    YRect painted;
    if (upper)
    {
        const int hy = py - *upper;
        // The stem ends where the cross piece begins, so the translucent fills do not overlap.
        drawer.FillRectangle({px - one, hy + one, px + one, py - radius}, color);
        drawer.FillRectangle({px - three, hy - one, px + three, hy + one}, color);
        painted = painted.United({px - three, hy - one, px + three, py - radius});
    }
    if (lower)
    {
        const int hy = py + *lower;
        drawer.FillRectangle({px - one, py + radius, px + one, hy - one}, color);
        drawer.FillRectangle({px - three, hy - one, px + three, hy + one}, color);
        painted = painted.United({px - three, py + radius, px + three, hy + one});
    }
    return painted;
}

void YBandGraph::SetDragHint(YGraphEditor& editor, YColor color) const
{
    // Only a running drag with a valid band has a hint; hovering over a handle shows none from
    // here.
    if (drag_ == Drag::None || dragged_ < 0 || dragged_ >= static_cast<int>(Bands().size()))
        return;
    YGraphPoint values;
    double width = 0.0;
    double dynamicGain = 0.0;
    {
        // The values are copied out so that the text is formatted and set after the lock is
        // released.
        const YLockGuard guard(equalizer_.GetLock());
        const BandPoint& band = Bands()[static_cast<std::size_t>(dragged_)];
        values = {band.x, band.y};
        width = band.width;
        dynamicGain = band.dynamicGain;
    }
    if (drag_ == Drag::Point)
        editor.SetHint(editor.FormatItemText(values), color);
    else if (drag_ == Drag::Width)
        editor.SetHint("Q\n" + YValueQ::FormatQ(width), color);
    else
        editor.SetHint(TranslateText("Dynamic gain") + "\n" + FormatDecibelValue(dynamicGain), color);
}

void YBandGraph::AppendHelp(YXMLItem& help) const
{
    // The table holds the untranslated texts; each is translated when the help is built, and the
    // items keep the table's order.
    for (const char* text : kHelpItems)
        help.AddSubItem("controlitem").SetText(TranslateText(text));
}

bool YBandGraph::StoreState(YXMLItem& item) const
{
    equalizer_.SerializeBands(YXMLArchive::Storing(item));
    return true;
}

void YBandGraph::LoadState(const YXMLItem& item)
{
    // The archive reads from a copy, so the caller's const item stays as it is.
    YXMLItem copy = item;
    equalizer_.SerializeBands(YXMLArchive::Loading(copy));
    // Stored values are read as they stand, so they are brought under the same constraints as an
    // edit by mouse.
    equalizer_.ConstrainPoints();
}
