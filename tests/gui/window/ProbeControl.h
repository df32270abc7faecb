/*
 * Supplies test doubles that record what the window code does to them: a control that logs events,
 * paints and timer ticks, and a counter for event firings. Tests steer the probe through its two
 * callbacks and its public fields, then read the logs.
 */
#pragma once

#include "gui/graphics/drawers/YDrawer.h"
#include "gui/window/control/YCaptionButton.h"
#include "support/gui/window/WindowTest.h"

/// A control that records what reaches it and does what the test tells it to.
class ProbeControl : public YControl
{
public:
    using YControl::YControl;

    int Count(YEventKind kind) const { return static_cast<int>(std::ranges::count(events, kind, &YSystemEvent::kind)); }

    // The event is logged before the handler runs, and no member is touched after it, so the
    // handler may delete the probe.
    bool HandleEvent(const YSystemEvent& event) override
    {
        events.push_back(event);
        const auto handler = onEvent; // it may destroy this control
        return handler ? handler(event) : YControl::HandleEvent(event);
    }

    void PaintContent(YDrawer& drawer) override
    {
        // Logged first, so that a paint whose callback throws is recorded too.
        painted.push_back(drawer.GetClipRect());
        drawer.FillRectangle(GetLocalRect(), color);
        if (onPaint)
            onPaint();
    }

    void Redraw() override { ++ticks; }
    YSize GetContentSize() const override { return contentSize; }
    YStretch GetStretchDirections() const override { return stretch; }

    std::function<bool(const YSystemEvent&)> onEvent;
    std::function<void()> onPaint;
    YColor color;
    YSize contentSize;
    YStretch stretch = YStretch::None;

    std::vector<YSystemEvent> events;
    std::vector<YRect> painted;
    int ticks = 0;
};

/// Counts the firings of the events that it is connected to.
struct EventCounter : YEventTarget
{
    template <typename Event>
    explicit EventCounter(Event& event)
    {
        // The connection holds this counter's address, so the counter must stay where it was
        // constructed.
        event.Connect(this, [this] { ++count; });
    }

    int count = 0;
};

inline std::unique_ptr<YCaptionButton> MakeCaptionButton(const YString& name, bool switchable = false, bool on = false)
{
    return std::make_unique<YCaptionButton>(name, name, switchable, on);
}
