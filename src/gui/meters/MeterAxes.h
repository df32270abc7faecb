#pragma once

#include "gui/graphs/axes/YAxisRenderer.h"
#include "gui/meters/YPeakMeter.h"

class YStaticAxis;
class YStatic;

/// The panel of a scale beside meter items: empty labels where an item has its caption and its read-out, so that
/// the scale between them stands level with the items' bars.
class YPeakMeter::AxisBase : public YContainer
{
public:
    /// `narrow` gives the caption's place a smaller least width.
    explicit AxisBase(YControl* parent, const YMeterOptions& options = kEditorMeters, bool narrow = false);

    /// The scale, once a kind has made it.
    YStaticAxis* GetAxis() const noexcept { return axis_; }

protected:
    /// Makes the scale, named "dB", the panel's client; its options take the two flags.
    void CreateAxis(YAxisRenderer& renderer, bool farSide, bool drawTicks);

private:
    YStaticAxis* axis_ = nullptr;
};

/// A scale in dB for peak meters: the square root of the amplitude, as their bars grow.
class YPeakMeter::AxisdB : public YPeakMeter::AxisBase
{
public:
    /// `maximumDecibels` stands at the top.
    explicit AxisdB(YControl* parent, int maximumDecibels = 0, const YMeterOptions& options = kEditorMeters,
                    bool farSide = false, bool drawTicks = false);

    const YAxisRendererVolumedB& GetRenderer() const noexcept { return renderer_; }

private:
    YAxisRendererVolumedB renderer_;
};

/// A scale on which decibels, or LU, grow evenly: for logarithmic gain-reduction and loudness meters.
class YPeakMeter::AxisdBLogarithmic : public YPeakMeter::AxisBase
{
public:
    /// Marks every `step` from `minimum` to `maximum`, labelled "{0} dB"; a step below 1 becomes a quarter of the
    /// range, to the nearest whole number.
    AxisdBLogarithmic(YControl* parent, double minimum, double maximum, int step,
                      const YMeterOptions& options = kEditorMeters, bool farSide = false, bool drawTicks = false);

    /// The loudness meters' scale, -36 to +18 in steps of 6.
    static AxisdBLogarithmic& Create(YControl& parent, bool farSide = false, bool drawTicks = false,
                                     const YMeterOptions& options = kEditorMeters);

    const YAxisRendererVolumedBValues& GetRenderer() const noexcept { return renderer_; }

private:
    YAxisRendererVolumedBValues renderer_;
};
