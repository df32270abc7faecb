/*
 * Turns left presses and drags in a graph editor into the equalizer's `listening` state, and that
 * state into a hint at the next painting. The flag `listening.toFrequency` is the only record that
 * a drag is on, so moves, releases and painting all ask it first. Each change is written under the
 * equalizer's lock, then UpdateFilters() runs after the lock is released and the editor repaints.
 */
#include "plugin/equalizer/graphs/YAutoListenGraph.h"

#include "core/threads/YLockGuard.h"
#include "gui/graphics/drawers/YDrawer.h"
#include "gui/graphs/editor/YGraphEditor.h"
#include "gui/window/input/YSystemEvent.h"
#include "plugin/equalizer/YEqualizerBase.h"
#include "values/numbers/YValueFrequency.h"
#include "values/text/NoteText.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr double kDecades = BandPoint::kMaxX - BandPoint::kMinX;

/// A pixel offset into a span of the drawing area, as a fraction of the whole range when the view shows
/// viewFrom..viewTo.
double ViewFraction(double viewFrom, double viewTo, int offset, int span)
{
    // With a view of 0.25..0.75, offset 100 of 400 gives 0.5 * 0.25 + 0.25 = 0.375. An empty span
    // yields the start of the view, and the clamp holds a mouse dragged outside the area to the
    // range.
    const double share = span != 0 ? static_cast<double>(offset) / span : 0.0;
    return std::clamp((viewTo - viewFrom) * share + viewFrom, 0.0, 1.0);
}
} // namespace

double YAutoListenGraph::FrequencyAt(const YRect& area, const YGraphView& view, int x) noexcept
{
    const double fraction = ViewFraction(view.xFrom, view.xTo, x - area.left, area.right - area.left);
    // Even steps in pixels are even steps in log10 Hz: the middle of the full view is about 632
    // Hz.
    return std::pow(10.0, BandPoint::kMinX + kDecades * fraction);
}

double YAutoListenGraph::WidthAt(const YRect& area, const YGraphView& view, int y) noexcept
{
    return ViewFraction(view.yFrom, view.yTo, area.bottom - y, area.bottom - area.top);
}

bool YAutoListenGraph::IsListening() const
{
    const YLockGuard guard(equalizer_.GetLock());
    return equalizer_.listening.toFrequency;
}

bool YAutoListenGraph::HandleMouse(YGraphEditor& editor, const YSystemEvent& event)
{
    const YPoint mouse = editor.ToLocal(event.position);
    switch (event.kind)
    {
    case YEventKind::LeftButtonDown:
    {
        if (!editor.GetLocalRect().Contains(mouse))
            return false;
        bool autoListen = false;
        {
            // The lock ends with this block, before Listen() takes it for itself.
            const YLockGuard guard(equalizer_.GetLock());
            autoListen = equalizer_.listening.autoListen;
        }
        if (!autoListen && !event.Has(YModifiers::Shift))
            return false;
        Listen(editor, mouse);
        return true;
    }
    case YEventKind::LeftButtonUp:
        // The position is not checked here, so a release outside the editor ends the listening
        // too.
        if (!IsListening())
            return false;
        {
            const YLockGuard guard(equalizer_.GetLock());
            equalizer_.listening.toFrequency = false;
        }
        equalizer_.UpdateFilters();
        editor.InvalidateAll();
        return true;
    case YEventKind::MouseMove:
        if (!IsListening())
            return false;
        Listen(editor, mouse);
        return true;
    default:
        return false;
    }
}

void YAutoListenGraph::Listen(YGraphEditor& editor, YPoint mouse)
{
    const YRect& area = editor.GetDrawingArea();
    {
        const YLockGuard guard(equalizer_.GetLock());
        YEqualizerListening& listening = equalizer_.listening;
        // One lock covers all three fields, so no reader under the lock pairs a new frequency with
        // an old width.
        listening.toFrequency = true;
        listening.frequency = FrequencyAt(area, editor.GetView(), mouse.x);
        listening.width = WidthAt(area, editor.GetView(), mouse.y);
    }
    equalizer_.UpdateFilters();
    editor.InvalidateAll();
}

void YAutoListenGraph::Paint(YGraphEditor& editor, YDrawer& drawer)
{
    double frequency = 0.0;
    {
        const YLockGuard guard(equalizer_.GetLock());
        if (!equalizer_.listening.toFrequency)
            return;
        frequency = equalizer_.listening.frequency;
    }
    // In the colour of the editor's hint of the value under the mouse, which reads on a graph's background.
    editor.SetHint(YValueFrequency::FormatHz(frequency) + "\n" + FrequencyToNoteText(frequency),
                   drawer.GetStdColor(YStdColor::Shape));
}
