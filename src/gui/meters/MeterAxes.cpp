/*
 * Builds the scales that stand beside the meters. AxisBase reserves the places of a caption and a
 * read-out, so that the axis between them can line up with a meter's bar. The derived constructors
 * prepare their renderer and then call CreateAxis to fill that space.
 */
#include "gui/meters/MeterAxes.h"

#include "core/math/Rounding.h"
#include "gui/controls/labels/YStatic.h"
#include "gui/graphs/axes/YStaticAxis.h"
#include "gui/window/layouts/YLayoutSide.h"

namespace
{
/// Of the caption's place, in style units.
constexpr int kCaptionWidth = 32;
constexpr int kNarrowCaptionWidth = 21;
constexpr int kReadOutHeight = 16;

/// Where the loudness meters' scale runs, in LU, and its marks.
constexpr double kLoudnessMinimum = -36.0;
constexpr double kLoudnessMaximum = 18.0;
constexpr int kLoudnessStep = 6;
} // namespace

YPeakMeter::AxisBase::AxisBase(YControl* parent, const YMeterOptions& options, bool narrow) : YContainer(parent)
{
    useParentHelp = true;
    const bool isRow = options.orientation == YMeterOrientation::Horizontal;
    if (isRow)
        layoutRatio.y = 0;
    else
        layoutRatio.x = 0;

    // The caption's place. It has the caption's font, so that both are equally high.
    YContent caption("", YContent::kLabelFlags);
    caption.Edit().fontId = options.nameFont;
    auto& name = AddChild<YStatic>("name", caption);
    name.useParentHelp = true;
    name.layoutRatio.x = 0;

    auto& readOut = AddChild<YStatic>("Content", YContent(" ", YContent::kLabelFlags));
    readOut.SetFont(isRow ? options.barTextFont : YStdFont::Small);
    readOut.layoutRatio = {0, 0};
    readOut.useParentHelp = true;
    if (isRow)
    {
        // In a row the caption's place is at the left and the read-out's at the right, with widths
        // from the options; in a column they are at the top and bottom, with fixed sizes.
        name.minimalClientSize.width = options.nameWidth;
        readOut.minimalClientSize.width = options.barTextWidth;
        AddLayout<YLayoutLeft>().Add(name);
        AddLayout<YLayoutRight>().Add(readOut);
        return;
    }
    name.minimalClientSize.width = narrow ? kNarrowCaptionWidth : kCaptionWidth;
    readOut.minimalClientSize.height = kReadOutHeight;
    AddLayout<YLayoutTop>().Add(name);
    AddLayout<YLayoutBottom>().Add(readOut);
}

// Called from the derived constructors rather than from AxisBase, because the renderer is a member
// of the derived class and doesn't exist until the base is finished. The axis gets the renderer's
// address, so it must not be given a temporary one.
void YPeakMeter::AxisBase::CreateAxis(YAxisRenderer& renderer, bool farSide, bool drawTicks)
{
    axis_ = &AddChild<YStaticAxis>("dB", &renderer);
    axis_->settings.farSide = farSide;
    axis_->settings.drawTicks = drawTicks;
    axis_->useParentHelp = true;
    SetClientControl(axis_);
}

YPeakMeter::AxisdB::AxisdB(YControl* parent, int maximumDecibels, const YMeterOptions& options, bool farSide,
                           bool drawTicks)
    : AxisBase(parent, options), renderer_(maximumDecibels)
{
    CreateAxis(renderer_, farSide, drawTicks);
}

YPeakMeter::AxisdBLogarithmic::AxisdBLogarithmic(YControl* parent, double minimum, double maximum, int step,
                                                 const YMeterOptions& options, bool farSide, bool drawTicks)
    : AxisBase(parent, options)
{
    // A step below 1 asks for a quarter of the span: -20..0 gives 5, and -36..18 gives 13.5, which
    // is rounded up to 14.
    if (step < 1)
        step = RoundHalfUpToInt((maximum - minimum) / 4.0);
    renderer_.SetDecibelMarks(minimum, maximum, step, true);
    CreateAxis(renderer_, farSide, drawTicks);
}

YPeakMeter::AxisdBLogarithmic& YPeakMeter::AxisdBLogarithmic::Create(YControl& parent, bool farSide, bool drawTicks,
                                                                     const YMeterOptions& options)
{
    // The same range that a loudness meter starts with; its 54 LU in steps of 6 make nine
    // intervals.
    return parent.AddChild<AxisdBLogarithmic>(kLoudnessMinimum, kLoudnessMaximum, kLoudnessStep, options, farSide,
                                              drawTicks);
}
