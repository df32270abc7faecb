// A control's style, its requests to be repainted and its timer.
#include "gui/graphics/bitmaps/YAlphaMask.h"
#include "gui/graphics/drawers/YDrawer.h"
#include "gui/window/control/YControl.h"
#include "gui/window/style/YStyle.h"
#include "gui/window/system/YWindows.h"

#include <algorithm>

YStyle& YControl::GetStyle() const
{
    // The style belongs to the window, so all its controls share one. Null stands for the default
    // style.
    return window_->style_ != nullptr ? *window_->style_ : YWindows::Get().GetDefaultStyle();
}

void YControl::SetStyle(YStyle* style)
{
    const auto lock = LockForWriting();
    // Compares the styles in effect. Setting the default explicitly on a window that has null
    // changes nothing, and its `style_` stays null.
    if ((style != nullptr ? style : &YWindows::Get().GetDefaultStyle()) == &GetStyle())
        return;

    // Has to come before the change, because DetachFromRenderer releases each control through
    // GetStyle, which must still be the old style.
    window_->DetachFromRendererRecursive();
    window_->style_ = style;
    window_->OnStyleChanged();
}

void YControl::InheritStyle(const YControl* other)
{
    // Copies the other window's setting, so a null there brings this window back to the default
    // style.
    if (other != nullptr)
        SetStyle(other->window_->style_);
}

void YControl::OnStyleChanged()
{
    const auto lock = LockForWriting();
    minimalSizeDetected = false;
    // A window that measuring sizes is measured from nothing at the new scale, since a size taken at another one would
    // hold it there. It keeps what it had beyond what it needed, as a user who widened it gave it.
    const bool remeasured =
        IsWindow() && autoDetectMinimalSize && growsToMinimal && !overlay && !collapsed && paintingEnabled;
    if (!remeasured)
    {
        UpdateLayout();
        return;
    }
    // Taken before the size is cleared, and kept in pixels without scaling. A window of 500 by 300
    // that needed 400 by 300 and resizes across has 100 to spare; if it now measures 600 by 450,
    // it ends at 700 by 450.
    const YSize widened{resizableAcross ? std::max(size.width - minimalSize.width, 0) : 0,
                        resizableDown ? std::max(size.height - minimalSize.height, 0) : 0};
    size = {};
    UpdateLayout();
    if (widened != YSize{})
        Resize({size.width + widened.width, size.height + widened.height});
}

void YControl::DetachFromRenderer()
{
    YRenderer_YBitmap::DropCachedBitmap(*this);
    // UpdatePlacement sets the flag whenever it prepares the control. Clearing it here makes a
    // second call release nothing.
    if (std::exchange(knownToRenderer_, false))
        GetStyle().ReleaseControl(*this);
}

void YControl::DetachFromRendererRecursive()
{
    const auto lock = LockForWriting();
    DetachFromRenderer();
    for (int index = 0; index < children_.GetCount(); ++index)
        children_[index]->DetachFromRendererRecursive();
}

YDrawState YControl::GetState() const
{
    YDrawState state = YDrawState::Disabled;
    state = WithFlags(state, YDrawState::Enabled, IsEnabledInTree());
    state = WithFlags(state, YDrawState::Focused, IsFocusedControl());
    // A control that does not repaint on state changes is not drawn highlighted either, since
    // nothing would redraw it when the pointer leaves.
    state = WithFlags(state, YDrawState::Highlighted, hovered && repaintOnState);
    return WithFlags(state, YDrawState::Clicked, showPressed && leftPressed);
}

YColor YControl::GetColor(YStdColor color) const
{
    return GetStyle().GetColor(color, this, GetState());
}

int YControl::ScaleWidth(int width) const
{
    return GetStyle().ScaleX(width);
}

int YControl::ScaleHeight(int height) const
{
    return GetStyle().ScaleY(height);
}

void YControl::PaintBackground(YDrawer& drawer)
{
    if (IsWindow() && alphaMask != nullptr)
        drawer.AlphaMask(alphaMask->GetRect(), *alphaMask, {}, kOpaqueWhite, YColorOp::Copy);
    else
        GetStyle().PaintControl(*this, drawer);
}

void YControl::Invalidate()
{
    const auto lock = LockForReading();
    // The clip rectangle dates from the last placement, so after a move this still means the old
    // area until the control is placed again.
    InvalidateRect(visibleClipRect);
}

void YControl::InvalidateRect(const YRect& localRect)
{
    if (!window_->paintingEnabled || !IsShowing())
        return;

    // The renderer may widen or drop the clipped rectangle; an empty answer asks nothing of the
    // window system.
    const YRect area = GetStyle().GetRenderer().InvalidateControl(*this, localRect.Intersected(visibleClipRect));
    if (!area.IsEmpty())
        YWindowSystem::Get().Invalidate(*this, area);
}

void YControl::UpdateWindow()
{
    const auto lock = LockForReading();
    if (window_->paintingEnabled)
        YWindowSystem::Get().UpdateWindow(*window_);
}

void YControl::ActualiseAndRelayout()
{
    Actualise();
    UpdateLayout();
}

void YControl::Redraw()
{
    // Comes first, so that the update finds the area already marked for painting.
    Invalidate();
    UpdateWindow();
}

void YControl::StartTimer(int milliseconds)
{
    const auto lock = LockForWriting();
    // Zero or less stops the timer. Without a native window this flag is all that changes.
    timerRunning = milliseconds > 0;
    if (window_->HasNativeWindow())
        window_->descriptor_->GetSystem().SetTimer(*this, milliseconds);
}

void YControl::StopTimer()
{
    if (timerRunning)
        StartTimer(0);
}
