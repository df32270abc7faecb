/*
 * Builds a row of level meters with their scales from the sources given, and registers each meter
 * with the strip that feeds it. The order of the calls is the order in the row: gain reduction if
 * there is one, input, side chain if there is one, output. Absent sources leave their meter
 * pointers null.
 */
#include "gui/meters/ActivePresetsMetersControl.h"

#include "gui/meters/MeterAxes.h"
#include "gui/meters/MeterStrip.h"
#include "gui/window/control/YSpacer.h"
#include "gui/window/layouts/YLayoutClient.h"
#include "gui/window/layouts/YLayoutOccupyBorder.h"

namespace
{
constexpr const char* kHelp =
    "<name>Meters panel</name> contains a powerful metering system for up to 8 surround channels. The meter always "
    "shows actual channels being processed, thus in M/S mode, it shows mono and stereo channels. Each of the meters "
    "contains a box with maximum value. Click on the box to reset the value. <p><value>In</value> shows an input peak "
    "meter. <p><value>Out</value> shows an output peak meter. It is recommended to keep the output below 0dB.";

/// The gain reduction's scale, in dB; the step is left to the axis.
constexpr double kReductionFloor = -20.0;

/// Between the meters, in style units.
constexpr YSize kSpacerSize{2, 2};
constexpr int kBottomBorder = 4;
} // namespace

ActivePresetsMetersControl::ActivePresetsMetersControl(YControl* parent, MeterStrip& strip, const Sources& sources,
                                                       const YMeterOptions& options)
    : YControl(parent, "Meters")
{
    help = kHelp;
    controlType = YControlType::NoBackground;
    tabStop = false;
    layoutRatio.x = 0;
    shrinkToMinimal = true;
    AddLayout<YLayoutOccupyBorder>(0, 0, 0, kBottomBorder);
    row_ = &AddLayout<YLayoutHorizontal>();

    // Returns its argument, so that a new child can be placed in the row and kept in one
    // expression.
    const auto add = [&](auto& control) -> auto&
    {
        row_->Add(control);
        return control;
    };
    if (sources.reductions != nullptr)
    {
        // The step of 0 makes the axis use a quarter of its span: from -20 to 0 dB that is 5 dB.
        add(AddChild<YPeakMeter::AxisdBLogarithmic>(kReductionFloor, 0.0, 0, options));
        reduction_ = &add(AddChild<YPeakMeter::GainReductionMeterLogarithmic>("R", YStdColor::Shape, options));
        // The same floor as the axis, so that the bar agrees with its marks.
        reduction_->floorDecibels = kReductionFloor;
        strip.Add(*reduction_, *sources.reductions);
        AddSpacer();
    }
    add(AddChild<YPeakMeter::AxisdB>(0, options));
    input_ = &add(AddChild<YPeakMeter::PeakMeter>("In", options));
    strip.Add(*input_, sources.input);
    AddSpacer();
    if (sources.sideChain != nullptr)
    {
        sideChain_ = &add(AddChild<YPeakMeter::PeakMeter>("Side", options));
        strip.Add(*sideChain_, *sources.sideChain);
        AddSpacer();
    }
    output_ = &add(AddChild<YPeakMeter::PeakMeter>("Out", options));
    strip.Add(*output_, sources.output);
    // Without the reduction's axis in front, a second level scale closes the row, so the panel has
    // two axes in either case.
    if (sources.reductions == nullptr)
        add(AddChild<YPeakMeter::AxisdB>(0, options, true));
}

void ActivePresetsMetersControl::AddSpacer()
{
    row_->Add(AddChild<YSpacer>("Spacer", kSpacerSize));
}
