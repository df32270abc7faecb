#pragma once

#include "gui/graphs/base/YGraph.h"

/// Where one axis of a graph puts its values in the editor: pixel = (value + offset) × scale + origin. A vertical
/// axis has a negative scale, so that larger values lie higher.
struct YGraphAxisMapping
{
    double offset = 0.0; ///< minus the first visible value
    double scale = 1.0;  ///< pixels per value unit
    double inverse = 1.0;
    double origin = 0.0; ///< the drawing area's left or bottom edge

    [[nodiscard]] double ToPixel(double value) const noexcept { return (value + offset) * scale + origin; }
    [[nodiscard]] double ToValue(double pixel) const noexcept { return (pixel - origin) * inverse - offset; }
};

/// What a graph with ranges caches for its editor: the mapping of both axes for the editor's drawing area and
/// visible window, and the ranges it was computed for.
struct YGraphMapping
{
    YGraphAxisMapping x;
    YGraphAxisMapping y;
    double xSpanReciprocal = 1.0; ///< 1 / (x maximum - x minimum)
    double ySpanReciprocal = 1.0;
    YGraphRange range;

    /// The mapping of `range` onto the editor's drawing area as its view shows it.
    static YGraphMapping Compute(const YGraphEditor& editor, const YGraphRange& range) noexcept;
};

/// The base of graphs that map values to pixels: an x and a y range, and the mapping onto the editor that shows the
/// graph, computed again whenever the editor's view or size changes. Without other ranges both are 0..1.
class YGraphWithRanges : public YGraph
{
public:
    YGraphRange GetRange() const override { return range; }
    void UpdateMapping(const YGraphEditor& editor) override { mapping_ = YGraphMapping::Compute(editor, GetRange()); }

    const YGraphMapping& GetMapping() const noexcept { return mapping_; }

    YGraphRange range;

protected:
    YGraphMapping mapping_;
};
