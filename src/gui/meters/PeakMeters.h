#pragma once

#include "gui/meters/YBarMeter.h"
#include "gui/meters/YPeakMeter.h"

/// What the signal-level and the gain-reduction items share: per channel a level that falls smoothly and a peak
/// that holds for a while and then drops to the level.
class YPeakMeter::PeakMeter : public YPeakMeter::Item
{
public:
    /// Eight bars whose level and hold line turn red above 0.9 of the bar.
    PeakMeter(YControl* parent, YString itemName, const YMeterOptions& options = kEditorMeters);

    /// The level falls by 1/e in 0.3 of `frames` and a peak holds for twice as many.
    void SetReleaseTime(double frames) override;
    void SetLevel(int channel, double level, int frames) override;
    void ResetLevels() override;
    void UpdateDisplay() override;

    /// The smoothed square of a channel's level, 0..1, and its held level.
    double GetEnergy(int channel) const { return channels_.at(static_cast<size_t>(channel)).energy; }
    double GetHeld(int channel) const { return channels_.at(static_cast<size_t>(channel)).held; }

protected:
    /// For the gain-reduction kinds, whose bars hang from the top in one colour.
    PeakMeter(YControl* parent, YString itemName, const YMeterOptions& options, YStdColor color);

    /// What a channel follows of a level.
    virtual double ToFollowed(double level) const { return level; }

    /// Forgets the levels and the held peaks, but not the highest values.
    void ResetChannels() noexcept;

    /// The bar's level range and hold line for a channel's energy and held value.
    virtual std::pair<double, double> GetLevelSpan(double energy) const;
    virtual double GetHoldPosition(double held) const;

    struct Channel
    {
        double energy = 0.0; ///< the squared level, decaying
        double decay = 0.0;  ///< per frame
        double held = 0.0;
        int counter = 0;    ///< frames since the held value was taken
        int holdLength = 0; ///< frames that a peak holds
    };

private:
    void AddRanges(bool twoColors, YStdColor color);

    std::array<Channel, kMaxChannels> channels_{};
    std::array<YBarMeter::RangeBase*, kMaxChannels> levelRanges_{};
    std::array<YBarMeter::RangeBase*, kMaxChannels> holdRanges_{};
};

/// Shows how far a gain, 1 meaning none, pulls the signal down: the bar hangs from the top.
class YPeakMeter::GainReductionMeter : public YPeakMeter::PeakMeter
{
public:
    GainReductionMeter(YControl* parent, YString itemName, YStdColor color,
                       const YMeterOptions& options = kEditorMeters);

    /// Keeps the deepest reduction until the read-out is clicked.
    void ResetLevels() override;

    /// The gain that the reduction leaves, in dB.
    YString GetValueText(double value) const override;

    /// What is published is the reduction, 1 - gain, so that the deepest one of a period is kept.
    double FromPublished(double published) const override { return 1.0 - published; }

protected:
    double ToFollowed(double level) const override;
    std::pair<double, double> GetLevelSpan(double energy) const override;
    double GetHoldPosition(double held) const override;
};

/// A gain-reduction meter on a dB scale: empty at 0 dB and full at the floor.
class YPeakMeter::GainReductionMeterLogarithmic : public YPeakMeter::GainReductionMeter
{
public:
    GainReductionMeterLogarithmic(YControl* parent, YString itemName, YStdColor color,
                                  const YMeterOptions& options = kEditorMeters);

    /// In dB, below 0; the editors use -20.
    double floorDecibels = -20.0;

protected:
    std::pair<double, double> GetLevelSpan(double energy) const override;
    double GetHoldPosition(double held) const override;

private:
    double ToPosition(double gain) const;
};
