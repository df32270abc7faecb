#pragma once

#include "gui/graphics/geometry/YRect.h"
#include "gui/window/content/YContent.h"

#include <vector>

class YDrawer;

/// One labelled place on an axis. A layout leaves its results in the mark.
struct YAxisMark
{
    YContent label;
    double position = 0.0; ///< 0..1 along the whole axis

    // From the last layout
    double pixel = 0.0;    ///< along the axis; on a vertical one counted from the rectangle's top
    double relative = 0.0; ///< 0 at the start of the visible window, 1 at its end
    int extent = 0;        ///< the label's width on a horizontal axis, its height on a vertical one
    YRect rect;            ///< where the label goes

    std::vector<double> minorTicks; ///< positions 0..1 of further ticks that belong to this mark
};

enum class YAxisOrientation
{
    Horizontal = 1,
    Vertical = 2,
};

/// How an axis is laid out and drawn. Pixels are unscaled.
struct YAxisSettings
{
    int gap = 10; ///< the least room between two labels
    bool drawTicks = true;
    bool farSide = false; ///< ticks along the top or left edge instead of the bottom or right one
    int tickLength = 2;
};

/// Lays labelled marks out along an axis: which labels fit without overlapping, where each goes, and where ticks are
/// to be drawn for the marks in between. The graph editor, the static axis and the meters use one each.
class YAxisRenderer
{
public:
    /// A place for a tick, along the axis like a mark's pixel.
    struct Tick
    {
        double pixel = 0.0;
        double position = 0.0; ///< 0..1 along the whole axis
    };

    /// What one layout chose, for one painting. It points to the renderer's marks but owns none.
    struct MarkPlacement
    {
        std::vector<YAxisMark*> marks; ///< those whose labels show, in ascending position
        std::vector<Tick> points;      ///< the ticks
        bool ticks = false;            ///< the renderer gives ticks of marks whose labels it hid
    };

    virtual ~YAxisRenderer() = default;

    /// Lays the marks out in `rect` for the window `viewFrom`..`viewTo` (fractions of the axis). The drawer measures
    /// the labels.
    virtual void Layout(const YDrawer& drawer, const YRect& rect, YAxisOrientation orientation,
                        MarkPlacement& placement, const YAxisSettings& settings, double viewFrom = 0.0,
                        double viewTo = 1.0) = 0;

    /// Lays out the whole axis in `rect` and draws the labels with a tick at each, as a scale beside other controls.
    void DrawAxis(YDrawer& drawer, const YRect& rect, YAxisOrientation orientation, const YAxisSettings& settings);
};

/// A renderer with a list of marks, which its builders fill.
class YAxisRendererList : public YAxisRenderer
{
public:
    void Layout(const YDrawer& drawer, const YRect& rect, YAxisOrientation orientation, MarkPlacement& placement,
                const YAxisSettings& settings, double viewFrom = 0.0, double viewTo = 1.0) override;

    const std::vector<YAxisMark>& GetMarks() const noexcept { return marks_; }

    /// Appends a mark; marks go in ascending position.
    YAxisMark& AddMark(const YString& label, double position);
    void ClearMarks() noexcept;

    /// Marks every `step` from `minimum` to `maximum` (rounded to whole numbers), labelled "{0} dB" or the bare number.
    void SetDecibelMarks(double minimum, double maximum, int step, bool withUnit);
    /// Marks every `step` from `minimum` to `maximum`, labelled "{0}%".
    void SetPercentMarks(int minimum, int maximum, int step);
    void SetIntegerMarks(int minimum, int maximum, int step);

    /// Have the layout give ticks at the marks whose labels it hides, or at the marks' minor ticks if it hides none.
    bool tickHiddenMarks = false;

protected:
    std::vector<YAxisMark> marks_; ///< ascending by position
};

/// Levels on an axis of the square root of the amplitude ratio to `maximumDecibels`: "silence" at 0, then every 6 dB
/// from -120 dB.
class YAxisRendererVolumedB : public YAxisRendererList
{
public:
    explicit YAxisRendererVolumedB(int maximumDecibels = 0);
};

/// Levels on a linear amplitude axis whose end is `maximumDecibels`: "silence" at 0, then every 6 dB from -120 dB.
class YAxisRendererVolumedBLinear : public YAxisRendererList
{
public:
    explicit YAxisRendererVolumedBLinear(int maximumDecibels = 0);
};

/// Levels in decibels on a linear decibel axis, filled by SetDecibelMarks().
class YAxisRendererVolumedBValues : public YAxisRendererList
{
};

/// Frequencies 20, 50, 100, 200, 500 Hz and so on to 20 kHz, with minor ticks between them, on an axis whose ends are
/// the base-10 logarithms of Hz given.
class YAxisRendererFrequencyLog : public YAxisRendererList
{
public:
    YAxisRendererFrequencyLog(double minimumLog10, double maximumLog10);
};

/// Filled by SetPercentMarks().
class YAxisRendererPercents : public YAxisRendererList
{
};

/// Filled by SetIntegerMarks().
class YAxisRendererIntegers : public YAxisRendererList
{
};
