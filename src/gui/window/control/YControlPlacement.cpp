// Giving a control and its children their rectangles.
#include "gui/window/control/YControl.h"
#include "gui/window/style/YStyle.h"
#include "gui/window/system/YWindowSystem.h"

void YControl::MoveLastLayout(int index)
{
    const auto lock = LockForWriting();
    const int last = layouts_.GetCount() - 1;
    // With no layouts `last` is -1 and std::clamp would get its bounds reversed. With four, an
    // index of 9 becomes 3 and -1 becomes 0. The order matters because each layout is given what
    // the earlier ones left.
    if (last >= 0)
        layouts_.Move(last, std::clamp(index, 0, last));
}

void YControl::DeleteLayouts()
{
    const auto lock = LockForWriting();
    layouts_.Clear();
}

void YControl::SetClientControl(YControl* child)
{
    const auto lock = LockForWriting();
    clientControl_ = child;
    // Marks the child as placed by its parent, which changes both its origin and the area that
    // clips it.
    if (child != nullptr)
        child->laidOut = true;
}

YSize YControl::GetCurrentSize() const noexcept
{
    if (!collapsed)
        return size;
    // A collapsed size of 0 by 24 on a control of 200 by 150 gives 200 by 24.
    return {collapsedSize.width != 0 ? collapsedSize.width : size.width,
            collapsedSize.height != 0 ? collapsedSize.height : size.height};
}

YPoint YControl::GetOriginInParent() const noexcept
{
    if (overlay || (laidOut && ignoresScrollOffset))
        return position;
    if (laidOut || parent_ == nullptr)
        return position + scrollOffset;
    // A free child counts from the client area: at 10, 10 in one that starts at 4, 30 it lies at
    // 14, 40, plus its scroll offset.
    return position + scrollOffset + parent_->clientRect.GetTopLeft();
}

YRect YControl::GetRectInParent() const noexcept
{
    return YRect::FromSize(GetOriginInParent(), GetCurrentSize());
}

YRect YControl::GetContentRect() const
{
    YRect rect = contentRect;
    GetStyle().OffsetPressedContent(*this, rect);
    return rect;
}

void YControl::SetSize(YSize newSize)
{
    const auto lock = LockForWriting();
    if (newSize == size)
        return;
    // The lower bound applies here but not in Resize. While collapsed, the stored size is kept and
    // only the layout is renewed.
    if (!collapsed)
        size = {std::max(newSize.width, minimalSize.width), std::max(newSize.height, minimalSize.height)};
    UpdateLayout();
}

void YControl::Resize(YSize newSize)
{
    const auto lock = LockForWriting();
    if (newSize == size)
        return;

    const YSize oldSize = std::exchange(size, newSize);
    if (IsWindow())
    {
        UpdateLayout();
        ResizeNativeWindow(oldSize);
    }
    else if (laidOut)
    {
        // A new size may shift the siblings, so the parent places all its visible children again.
        parent_->UpdatePlacementRecursive();
        parent_->Invalidate();
    }
    else
    {
        Invalidate();
    }
}

void YControl::ResizeNativeWindow(YSize oldSize)
{
    if (!HasNativeWindow())
        return;
    const YControlPointer self(this);
    YWindowSystem::Get().SetSize(*this, GetCurrentSize());
    // Setting the native size may run handlers that destroy the control.
    if (self)
        OnSizeChanged(oldSize, GetCurrentSize());
}

void YControl::UpdateLayout()
{
    const auto lock = LockForWriting();
    if (!window_->paintingEnabled)
        return;

    if (IsWindow())
    {
        PrepareTopLevel();
    }
    else if (visible)
    {
        // Asks for the old area to be repainted while `visibleClipRect` still describes it.
        Invalidate();
        UpdatePlacementRecursive();
    }
}

void YControl::UpdatePlacementRecursive()
{
    const auto lock = LockForWriting();
    if (!window_->paintingEnabled)
        return;

    // The control comes before its children, whose position and clipping are computed from its
    // rectangles.
    UpdatePlacement();

    // By index, because the style adds caption bars as it goes.
    for (int index = 0; index < children_.GetCount(); ++index)
    {
        if (children_[index]->visible)
            children_[index]->UpdatePlacementRecursive();
    }
    placed = true;
}

void YControl::UpdatePlacement()
{
    if (captionType != YCaptionType::None && HasFlags(standardCaptionButtons, YStandardButtons::Help) && !useParentHelp)
        DropHelpButtonIfNoHelp();

    knownToRenderer_ = true;
    GetStyle().PrepareControl(*this);
    LayOutChildren();
    visibleClipRect = ComputeVisibleClipRect();
}

YRect YControl::ComputeVisibleClipRect() const noexcept
{
    if (parent_ == nullptr)
        return GetLocalRect();

    // Works in the parent's coordinates and turns local at the end. A child of 100 by 50 at 10, 10
    // in a parent visible for 80 by 40 keeps 70 by 30.
    YRect clip = GetRectInParent().Intersected(parent_->visibleClipRect);
    if (!overlay)
        clip = clip.Intersected(laidOut ? parent_->overlayRect : parent_->clientRect);
    return clip.Translated(-GetOriginInParent());
}

void YControl::LayOutChildren()
{
    const auto lock = LockForWriting();
    UpdateClientRect();
    UpdatePositionInWindow();
    for (YControl* child : children_)
    {
        // The caption's extent is renewed before the layouts run, because they place a collapsed
        // child by it.
        if (child->collapsed)
            child->collapsedSize = GetStyle().GetCaptionExtent(*child);
    }

    YRect remaining = clientRect;
    // Each layout takes its share and returns the rest. The client control comes last and gets
    // what is left.
    for (YLayout& layout : layouts_)
        remaining = layout.Place(remaining);
    clientRect = remaining;
    contentRect = contentRect.Intersected(remaining);

    if (clientControl_ != nullptr)
        YLayout::PlaceControlInCell(*clientControl_, remaining);
}

void YControl::UpdateClientRect()
{
    const auto lock = LockForWriting();
    const YContentRects rects = GetStyle().GetContentRects(*this);
    contentRect = rects.outer;
    clientRect = rects.inner;
    OnClientRectChanged(contentRect, clientRect);
    // Copied before LayOutChildren lets the layouts shrink `clientRect`, since laid-out children
    // are clipped to this larger area.
    overlayRect = clientRect;
}

void YControl::UpdatePositionInWindow()
{
    const auto lock = LockForWriting();
    // Needs the parent's position to be up to date, which the order from parent to child in
    // UpdatePlacementRecursive provides.
    positionInWindow = parent_ != nullptr ? parent_->positionInWindow + GetOriginInParent() : YPoint{};
}
