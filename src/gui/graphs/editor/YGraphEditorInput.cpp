#include "core/math/Negligible.h"
#include "gui/controls/scrolling/YZoomer.h"
#include "gui/graphs/editor/YGraphEditor.h"
#include "gui/window/input/YSystemEvent.h"

#include <cmath>

namespace
{
/// Each digit key shows this much less of the range than the one before ("1" shows all of it).
constexpr double kDigitZoomRatio = 0.75;

bool IsKeyOrCharacter(const YSystemEvent& event)
{
    return event.kind == YEventKind::KeyDown || event.kind == YEventKind::KeyUp || event.kind == YEventKind::Character;
}

bool IsArrowKey(YKey key)
{
    return key == YKey::Left || key == YKey::Up || key == YKey::Right || key == YKey::Down;
}
} // namespace

bool YGraphEditor::HandleEvent(const YSystemEvent& event)
{
    const YPoint point = ToLocal(event.position);
    // The hint of the value under the mouse follows it, whether or not the view can zoom.
    if (event.kind == YEventKind::MouseMove && mouseValue)
        Invalidate();
    if (event.IsMouse() && zoomX && zoomY && HandleMouseZoom(event, point))
        return true;
    if (OfferToGraphs(event))
        return true;
    return HandleOwnInput(event, point);
}

bool YGraphEditor::HandleMouseZoom(const YSystemEvent& event, YPoint point)
{
    const bool isAltInArea = event.Has(YModifiers::Alt) && drawingArea_.Contains(point);
    switch (event.kind)
    {
    case YEventKind::LeftButtonDown:
        if (!isAltInArea)
            return false;
        dragStart_ = dragPoint_ = ToFractions(point);
        (event.Has(YModifiers::Ctrl) ? scrollDrag_ : zoomRectangleDrag_) = true;
        Invalidate();
        return true;
    case YEventKind::LeftButtonUp:
        // The end of a scroll goes on to the graphs; that of a zoom rectangle does not.
        scrollDrag_ = false;
        if (!zoomRectangleDrag_)
            return false;
        EndZoomRectangle();
        return true;
    case YEventKind::LeftButtonDoubleClick:
        if (isAltInArea)
            ZoomOutAt(point);
        return false;
    case YEventKind::RightButtonDoubleClick:
        if (isAltInArea)
            ZoomInAt(point);
        return false;
    case YEventKind::MouseMove:
        if (scrollDrag_)
        {
            const YGraphPoint fractions = ToFractions(point);
            zoomerX_->SetViewStart(zoomerX_->GetViewStart() + dragStart_.x - fractions.x);
            zoomerY_->SetViewStart(fractions.y + zoomerY_->GetViewStart() - dragStart_.y);
            OnZoomerChanged();
            dragStart_ = ToFractions(point);
            return true;
        }
        if (zoomRectangleDrag_)
        {
            dragPoint_ = ToFractions(point);
            Invalidate();
            return true;
        }
        return false;
    default:
        return false;
    }
}

void YGraphEditor::EndZoomRectangle()
{
    zoomRectangleDrag_ = false;
    const double x1 = std::min(dragStart_.x, dragPoint_.x);
    const double x2 = std::max(dragStart_.x, dragPoint_.x);
    const double y1 = std::min(dragStart_.y, dragPoint_.y);
    const double y2 = std::max(dragStart_.y, dragPoint_.y);
    Invalidate();
    if (x2 - x1 < kNegligible || y2 - y1 < kNegligible)
        return;
    zoomerX_->SetViewSize(x2 - x1);
    zoomerX_->SetViewStart(x1);
    zoomerY_->SetViewSize(y2 - y1);
    zoomerY_->SetViewStart(1.0 - y2);
    OnZoomerChanged();
}

bool YGraphEditor::OfferToGraphs(const YSystemEvent& event)
{
    // Entering, leaving and notifications such as Hidden concern the control alone; they come even while its owner
    // takes it down.
    const bool isInput = event.kind <= YEventKind::MouseWheel || event.IsKeyboard();
    if (!isInput)
        return false;
    // A graph's handler may add graphs, so the list is walked by index; and it may run a menu in which the editor
    // goes away. The editor's lock is held only to read the list: a handler takes it itself for what it changes, and
    // a menu's loop must not keep the other threads out of the window while it waits.
    const YControlPointer self(this);
    bool used = false;
    for (int index = 0; !used; ++index)
    {
        YGraph* graph = nullptr;
        {
            const auto lock = LockForReading();
            if (drawingArea_.IsEmpty() || index >= graphs_.GetCount())
                break;
            graph = graphs_[index];
            if (!graph->IsReceivingInput())
                continue;
        }
        used = graph->HandleMouse(*this, event);
        if (!self)
            return true;
    }
    if (used && !IsKeyOrCharacter(event))
        YControl::HandleEvent(event);
    return used;
}

bool YGraphEditor::HandleOwnInput(const YSystemEvent& event, YPoint point)
{
    switch (event.kind)
    {
    case YEventKind::MouseWheel:
        // One step whatever the number of notches.
        if (event.GetWheelSteps() < 0)
            ZoomOutAt(point);
        else
            ZoomInAt(point);
        return true;
    case YEventKind::KeyDown:
        return HandleKeyDown(event) || YControl::HandleEvent(event);
    case YEventKind::KeyUp:
        return IsArrowKey(event.key) || YControl::HandleEvent(event);
    case YEventKind::Character:
        return HandleDigit(event);
    default:
        return YControl::HandleEvent(event);
    }
}

bool YGraphEditor::HandleKeyDown(const YSystemEvent& event)
{
    switch (event.key)
    {
    case YKey::Left:
        zoomerX_->StepBack(true);
        return true;
    case YKey::Up:
        zoomerY_->StepBack(true);
        return true;
    case YKey::Right:
        zoomerX_->StepForward(true);
        return true;
    case YKey::Down:
        zoomerY_->StepForward(true);
        return true;
    default:
        return false;
    }
}

bool YGraphEditor::HandleDigit(const YSystemEvent& event)
{
    if (event.character < u'0' || event.character > u'9' || !(zoomX || zoomY))
        return false;
    // "1" shows everything and "9" about a tenth; "0" comes after "9".
    const int steps = event.character == u'0' ? 9 : event.character - u'1';
    const double fraction = std::pow(kDigitZoomRatio, steps);
    if (zoomX)
        zoomerX_->SetZoom(fraction, true);
    if (zoomY)
        zoomerY_->SetZoom(fraction, true);
    return true;
}
