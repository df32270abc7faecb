#pragma once

#include "gui/graphs/base/YGraph.h"

class YEqualizerBase;
struct YGraphView;
struct YRect;

/// Lets the user listen to one region of the spectrum while the left button is held in the equalizer's graph editor:
/// the mouse's horizontal position picks the frequency of a band-pass that then sounds in place of the bands, 20 Hz
/// at the left edge to 20 kHz at the right, and its vertical position the width, widest at the top. A press starts
/// it where no band takes the press, while auto-listen is on or Shift is held; the release ends it. The frequency and
/// its note show beside the mouse meanwhile. It draws nothing else.
///
/// GUI thread; the equalizer outlives it.
class YAutoListenGraph : public YGraph
{
public:
    explicit YAutoListenGraph(YEqualizerBase& equalizer) noexcept : equalizer_(equalizer) {}

    bool HandleMouse(YGraphEditor& editor, const YSystemEvent& event) override;
    void Paint(YGraphEditor& editor, YDrawer& drawer) override;

    /// The frequency in Hz and the width (0..1) that a point of the drawing area asks for, in the visible window.
    static double FrequencyAt(const YRect& area, const YGraphView& view, int x) noexcept;
    static double WidthAt(const YRect& area, const YGraphView& view, int y) noexcept;

private:
    void Listen(YGraphEditor& editor, YPoint mouse);
    bool IsListening() const;

    YEqualizerBase& equalizer_;
};
