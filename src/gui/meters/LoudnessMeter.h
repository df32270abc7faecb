#pragma once

#include "gui/meters/YBarMeter.h"
#include "gui/meters/YPeakMeter.h"

class YAudioLoudnessRangeComputer;
class YLoudnessMeasurer;
class YSynchronizer;

/// What the loudness items share: one bar for all channels on a scale in LU, 0 LU being -23 LUFS, with the zone from
/// -1 to +1 LU drawn in the middle colour. They read what the audio thread measures; `lock` is the one under which it
/// measures, which a reset takes.
class YPeakMeter::LoudnessMeterITU1700Base : public YPeakMeter::Item
{
public:
    /// Shown at the bottom and the top of the bar, in LU; -36..18 at first.
    void SetScale(double minimum, double maximum);
    double GetScaleMinimum() const noexcept { return scaleMinimum_; }
    double GetScaleMaximum() const noexcept { return scaleMaximum_; }

    /// Added to every loudness shown, in LU; with -23 the item reads LUFS.
    void SetOffset(double offset) noexcept { offset_ = offset; }
    double GetOffset() const noexcept { return offset_; }

    /// The loudness of a power, with the offset.
    double ToLoudness(double power) const noexcept;

    /// The place of a loudness on the bar, 0..1.
    double ToPosition(double loudness) const noexcept;

    /// Clears only what is shown: the measurement runs on.
    void ResetLevels() override;

    YBarMeter::Range3Colors& GetValueRange() const noexcept { return *valueRange_; }
    YBarMeter::Range3Colors& GetHoldRange() const noexcept { return *holdRange_; }

protected:
    LoudnessMeterITU1700Base(YControl* parent, YString itemName, const YMeterOptions& options, YSynchronizer& lock);

    YSynchronizer& lock_;

private:
    YBarMeter::Range3Colors* valueRange_;
    YBarMeter::Range3Colors* holdRange_;
    double scaleMinimum_ = -36.0;
    double scaleMaximum_ = 18.0;
    double offset_ = 0.0;
};

/// The momentary, short-term or integrated loudness after ITU-R BS.1770, with the highest value held.
class YPeakMeter::LoudnessMeterITU1770 : public YPeakMeter::LoudnessMeterITU1700Base
{
public:
    /// With `offersModes` its context menu chooses the measurement and the prefilter; `measurer` should then keep
    /// all its measurements running. Both `measurer` and `lock` must outlive the item.
    LoudnessMeterITU1770(YControl* parent, YString itemName, YLoudnessMeasurer& measurer, YSynchronizer& lock,
                         bool offersModes = false, const YMeterOptions& options = kEditorMeters);

    /// In LU with one decimal, or "silence" below -100 LU.
    YString GetValueText(double power) const override;

    /// Forgets the held maximum and starts the integrated loudness again.
    void ResetPeak() override;
    void UpdateDisplay() override;

    /// The measurement menu, if the item offers it; else nothing.
    void ShowContextMenu(YControl& owner) override;

    /// A choice of that menu: 100 to 102 pick momentary, short-term or integrated loudness, 1000 switches the
    /// prefilter. Any other value changes nothing.
    void OnMenuChoice(std::int64_t value);

    static constexpr std::int64_t kMomentaryChoice = 100;
    static constexpr std::int64_t kPrefilterChoice = 1000;

private:
    YLoudnessMeasurer& measurer_;
    const bool offersModes_;
};

/// The loudness range: one bar from the 10th to the 95th percentile of the short-term loudness.
class YPeakMeter::LoudnessRangeMeterITU1770 : public YPeakMeter::LoudnessMeterITU1700Base
{
public:
    /// Both must outlive the item.
    LoudnessRangeMeterITU1770(YControl* parent, YString itemName, YAudioLoudnessRangeComputer& computer,
                              YSynchronizer& lock, const YMeterOptions& options = kEditorMeters);

    /// The range in LU with one decimal, or "silence" while no block has passed the gates.
    YString GetValueText(double range) const override;

    /// Forgets everything the computer has collected.
    void ResetPeak() override;
    void UpdateDisplay() override;

private:
    YAudioLoudnessRangeComputer& computer_;
};
