#include "gui/window/painting/YRenderer_YBitmap.h"

#include "core/threads/YLockGuard.h"
#include "gui/graphics/bitmaps/YBitmap.h"
#include "gui/graphics/kernels/Blits.h"
#include "gui/window/control/YControl.h"
#include "gui/window/style/YDrawerUsingStyle.h"

namespace
{
bool IsPainted(const YControl& control)
{
    return control.controlType != YControlType::Empty;
}

/// The control whose picture lies behind this one, or null.
YControl* PaintedAncestorOf(const YControl& control)
{
    YControl* ancestor = control.GetParent();
    while (ancestor != nullptr && !IsPainted(*ancestor))
        ancestor = ancestor->GetParent();
    return ancestor;
}

YPoint OffsetIn(const YControl& ancestor, const YControl& control)
{
    return control.positionInWindow - ancestor.positionInWindow;
}

/// Whether a child that shows lies over part of the rectangle: it takes its background from the control's picture.
bool HasChildOver(const YControl& control, const YRect& rect)
{
    for (const YControl* child : control.GetChildren())
    {
        if (child->IsShowing() && child->GetRectInParent().Intersects(rect))
            return true;
    }
    return false;
}

void FillBlack(YBitmap& picture, const YRect& rect)
{
    if (!rect.IsEmpty())
        YDrawerToYBitmap(picture).FillRectangle(rect, kOpaqueBlack, YColorOp::Copy);
}

/// Fills what of the whole picture lies outside `kept`, a rectangle inside it that has its pixels already.
void FillBlackAround(YBitmap& picture, const YRect& kept)
{
    const YRect whole = picture.GetRect();
    if (kept.IsEmpty())
    {
        FillBlack(picture, whole);
        return;
    }
    FillBlack(picture, {whole.left, whole.top, whole.right, kept.top - 1});
    FillBlack(picture, {whole.left, kept.bottom + 1, whole.right, whole.bottom});
    FillBlack(picture, {whole.left, kept.top, kept.left - 1, kept.bottom});
    FillBlack(picture, {kept.right + 1, kept.top, whole.right, kept.bottom});
}
} // namespace

YRect YRenderer_YBitmap::InvalidateControl(YControl& control, const YRect& rect)
{
    const YLockGuard guard(dirtyLock_);
    const YRect area = MarkDirty(control, rect);
    YControl* const behind = IsPainted(control) ? nullptr : PaintedAncestorOf(control);
    if (area.IsEmpty() || behind == nullptr)
        return area;

    // The control has no picture with which to cover what its children showed before.
    return area.United(
        MarkDirty(*behind, rect.Translated(OffsetIn(*behind, control)).Intersected(behind->visibleClipRect)));
}

YRect YRenderer_YBitmap::MarkDirty(YControl& control, const YRect& rect)
{
    YRect& dirty = control.paintState_.dirty;
    if (rect.IsEmpty() || dirty.Contains(rect))
        return {};

    // All of it must be shown, since later requests anywhere inside it go no further than here.
    dirty = dirty.United(rect);
    return dirty.Translated(control.positionInWindow);
}

void YRenderer_YBitmap::DropCachedBitmap(YControl& control) noexcept
{
    control.paintState_.picture.reset();
}

void YRenderer_YBitmap::PaintWindow(YControl& window, YBitmap& target)
{
    const auto lock = window.LockForReading();
    {
        const YLockGuard guard(dirtyLock_);
        PreparePaint(window, {});
    }
    PaintTree(window, target);
}

void YRenderer_YBitmap::PreparePaint(YControl& control, const YRect& fromParent)
{
    YPaintState& state = control.paintState_;
    state.toPaint = std::exchange(state.dirty, {}).United(fromParent);
    if (!control.IsShowing())
    {
        state.toPaint = {};
        return;
    }

    if (IsPainted(control) && (state.picture == nullptr || state.picture->GetSize() != control.GetCurrentSize()))
        state.toPaint = control.visibleClipRect;
    // A child about to take its background from where the picture lags behind gets it painted first.
    if (!state.outdated.IsEmpty() && HasChildOver(control, state.outdated))
        state.toPaint = state.toPaint.United(state.outdated);
    for (YControl* child : control.children_)
    {
        const YRect place = child->GetRectInParent();
        PreparePaint(*child, place.Intersected(state.toPaint).Translated(-place.GetTopLeft()));
    }
}

void YRenderer_YBitmap::PaintTree(YControl& control, YBitmap& target)
{
    if (!control.IsShowing())
        return;

    const YControlPointer watched(&control);
    const YRect rect = control.paintState_.toPaint.Intersected(control.visibleClipRect);
    if (!rect.IsEmpty() && IsPainted(control))
        PaintControl(control, rect, target);
    for (int index = 0; watched && index < control.children_.GetCount(); ++index)
        PaintTree(*control.children_[index], target);
    if (watched)
        control.onAfterPaint.Call({&control});
}

void YRenderer_YBitmap::PaintControl(YControl& control, const YRect& rect, YBitmap& target)
{
    // Shared while the control paints, so that nothing it does can free the picture.
    const YControlPointer watched(&control);
    const std::shared_ptr<YBitmap>& kept = control.paintState_.picture;
    const bool fresh = kept == nullptr || kept->GetSize() != control.GetCurrentSize();
    if (!fresh && CanPaintStraight(control, rect))
    {
        PaintStraight(control, rect, target);
        return;
    }
    const std::shared_ptr<YBitmap> picture = PrepareControlBitmap(control);
    picture->SetClipRect(rect);
    if (fresh || !control.CoversBackground(rect))
    {
        const YRect covered = CopyBackground(control, rect, *picture);
        // A new picture starts black wherever what lies behind does not reach, which is mostly nowhere: it is filled
        // after the copy so that its pixels are not written twice.
        if (fresh)
        {
            picture->ResetClipRect();
            FillBlackAround(*picture, covered);
            picture->SetClipRect(rect);
        }
    }

    YDrawerUsingStyle drawer(control);
    drawer.SetBitmap(picture.get());
    control.PaintBackground(drawer);
    if (watched && !control.collapsed)
        control.PaintContent(drawer);
    if (!watched)
        return;

    picture->ResetClipRect();
    CopyBitmapRect(target, rect.Translated(control.positionInWindow), *picture, rect.GetTopLeft());
    if (YRect& outdated = control.paintState_.outdated; rect.Contains(outdated))
        outdated = {};
}

bool YRenderer_YBitmap::CanPaintStraight(const YControl& control, const YRect& rect)
{
    // With no child over it, nothing reads the picture there, and a control that sets every pixel of the rectangle
    // itself needs no copy of what lies behind: it can paint straight into the window, which saves two copies of the
    // rectangle for one.
    return control.CoversBackground(rect) && !HasChildOver(control, rect);
}

void YRenderer_YBitmap::PaintStraight(YControl& control, const YRect& rect, YBitmap& target)
{
    const YControlPointer watched(&control);
    const YRect clip = target.GetClipRect();
    target.SetClipRect(rect.Translated(control.positionInWindow));
    YDrawerUsingStyle window(control);
    window.SetBitmap(&target);
    YDrawer drawer(window, control.positionInWindow, control.GetCurrentSize());
    control.PaintBackground(drawer);
    if (watched && !control.collapsed)
        control.PaintContent(drawer);
    target.SetClipRect(clip);
    if (watched)
        control.paintState_.outdated = control.paintState_.outdated.United(rect);
}

std::shared_ptr<YBitmap> YRenderer_YBitmap::PrepareControlBitmap(YControl& control)
{
    std::shared_ptr<YBitmap>& picture = control.paintState_.picture;
    if (picture == nullptr || picture->GetSize() != control.GetCurrentSize())
        picture = std::make_shared<YBitmap>(control.GetCurrentSize(), true);
    return picture;
}

YRect YRenderer_YBitmap::CopyBackground(const YControl& control, const YRect& rect, YBitmap& picture)
{
    const YControl* const behind = PaintedAncestorOf(control);
    if (behind != nullptr && behind->paintState_.picture != nullptr)
        return CopyBitmapRect(picture, rect, *behind->paintState_.picture,
                              rect.GetTopLeft() + OffsetIn(*behind, control));
    if (control.IsWindow() && control.controlType == YControlType::Window)
        return {};
    FillBlack(picture, rect);
    return rect.Intersected(picture.GetClipRect());
}
