#pragma once

#include "gui/meters/LoudnessMeter.h"
#include "gui/window/control/YControlPointer.h"

#include <array>
#include <vector>

class YLayout;

/// A scale of the loudness meters, after EBU Tech 3341, in LU.
struct YLoudnessScale
{
    const char* name;
    double minimum;
    double maximum;
    int step; ///< between the axis's marks
};

inline constexpr std::array<YLoudnessScale, 3> kLoudnessScales{{
    {"EBU +9", -18.0, 9.0, 3},
    {"EBU +18", -36.0, 18.0, 6},
    {"EBU +27", -54.0, 27.0, 9},
}};

/// The loudness and loudness-range items of an editor and their scales: beside each item an axis of every scale, of
/// which only that of the chosen scale shows. User-interface thread.
class YLoudnessScaleSet
{
public:
    /// Puts an axis of each scale into the layout, in the order of the table, to stand beside the next meter.
    void AddAxes(YControl& parent, YLayout& layout, const YMeterOptions& options = kEditorMeters);

    /// A meter to take the scale and the offset.
    void AddMeter(YPeakMeter::LoudnessMeterITU1700Base& meter);

    /// Gives every meter the scale of that number in kLoudnessScales and shows only its axes; then gives them the
    /// offset, in LU. A number outside the table, as a damaged state may carry, changes the offset alone.
    void ApplyScale(int scale, double offset);

private:
    std::vector<std::array<YControlPointer, kLoudnessScales.size()>> axes_;
    std::vector<YControlPointer> meters_;
};
