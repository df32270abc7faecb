/*
 * Shows loudness and loudness range on a single bar each, from values that the measurer and the
 * computer hold. UpdateDisplay fetches them, stores the number that GetValueText is written to
 * format, and turns loudness into bar positions through ToLoudness and ToPosition. Resetting a
 * measurement takes lock_, whereas ResetLevels leaves the measurement alone. A menu can switch the
 * loudness meter's mode and prefilter, which are kept in the measurer and not here.
 */
#include "gui/meters/LoudnessMeter.h"

#include "core/text/Translation.h"
#include "core/threads/YLockGuard.h"
#include "dsp/levels/loudness/Loudness.h"
#include "dsp/levels/loudness/YAudioLoudnessRangeComputer.h"
#include "dsp/levels/loudness/YLoudnessMeasurer.h"
#include "gui/lists/menus/YMenu.h"

#include <algorithm>

namespace
{
/// Below this a loudness reads "silence".
constexpr double kSilentLoudness = -100.0;
constexpr int kDecimals = 1;

struct ModeChoice
{
    const char* title;
    const char* description;
    YLoudnessMeasurer::Mode mode;
};

// The order matters: an entry's index plus 100 is its menu value, so Integrated at index 2 is 102.
constexpr ModeChoice kModeChoices[] = {
    {"Momentary loudness", "Uses 0.4 seconds integration window", YLoudnessMeasurer::Mode::Momentary},
    {"Short-term loudness", "Uses 3 seconds integration window", YLoudnessMeasurer::Mode::ShortTerm},
    {"Integrated loudness", "Infinite integration with gating", YLoudnessMeasurer::Mode::Integrated},
};

YStdIcon CheckIcon(bool checked)
{
    return checked ? YStdIcon::CheckBoxOn : YStdIcon::CheckBoxOff;
}
} // namespace

// The base

YPeakMeter::LoudnessMeterITU1700Base::LoudnessMeterITU1700Base(YControl* parent, YString itemName,
                                                               const YMeterOptions& options, YSynchronizer& lock)
    : Item(parent, itemName, options), lock_(lock)
{
    // Has to come first, as it creates the bar that the next lines fetch and extend.
    CreateControls(itemName, 1);
    YBarMeter& bar = GetChannelBar(0);
    valueRange_ = &bar.AddRange<YBarMeter::Range3Colors>();
    holdRange_ = &bar.AddRange<YBarMeter::Range3Colors>();
    bar.UpdateZoneBounds(scaleMinimum_, scaleMaximum_);
}

// The maximum must differ from the minimum, since ToPosition divides by their difference. Spans
// already set keep their old positions until the next UpdateDisplay.
void YPeakMeter::LoudnessMeterITU1700Base::SetScale(double minimum, double maximum)
{
    scaleMinimum_ = minimum;
    scaleMaximum_ = maximum;
    GetChannelBar(0).UpdateZoneBounds(minimum, maximum);
}

void YPeakMeter::LoudnessMeterITU1700Base::ResetLevels()
{
    // Named with its class so that a derived ResetPeak, which restarts the measurement, isn't
    // called.
    Item::ResetPeak();
}

double YPeakMeter::LoudnessMeterITU1700Base::ToLoudness(double power) const noexcept
{
    return PowerToLU(power) + offset_;
}

double YPeakMeter::LoudnessMeterITU1700Base::ToPosition(double loudness) const noexcept
{
    // On the scale -36..18 a loudness of -9 gives 27 / 54 = 0.5, while 20 would give 1.04 and is
    // held at 1.
    return std::clamp((loudness - scaleMinimum_) / (scaleMaximum_ - scaleMinimum_), 0.0, 1.0);
}

// Loudness

YPeakMeter::LoudnessMeterITU1770::LoudnessMeterITU1770(YControl* parent, YString itemName, YLoudnessMeasurer& measurer,
                                                       YSynchronizer& lock, bool offersModes,
                                                       const YMeterOptions& options)
    : LoudnessMeterITU1700Base(parent, std::move(itemName), options, lock),
      measurer_(measurer),
      offersModes_(offersModes)
{
}

YString YPeakMeter::LoudnessMeterITU1770::GetValueText(double power) const
{
    const double loudness = ToLoudness(power);
    // The offset counts towards the limit: with -23, a measured -80 LU becomes -103 and reads
    // silence.
    return loudness < kSilentLoudness ? TranslateText("silence") : YString::FromDouble(loudness, kDecimals);
}

void YPeakMeter::LoudnessMeterITU1770::ResetPeak()
{
    {
        // The inner block releases the lock before the display is reset, so the audio thread waits
        // for the measurer's reset alone.
        const YLockGuard guard(lock_);
        measurer_.ResetValues();
    }
    Item::ResetPeak();
}

void YPeakMeter::LoudnessMeterITU1770::UpdateDisplay()
{
    const double power = measurer_.GetPower();
    // Kept as a power, since GetValueText does the conversion to loudness.
    overallPeak_ = power;
    channelPeaks_[0] = power;
    GetValueRange().SetSpan(0.0, ToPosition(ToLoudness(power)));
    YBarMeter::Range3Colors& hold = GetHoldRange();
    const bool integrated = measurer_.GetMode() == YLoudnessMeasurer::Mode::Integrated;
    hold.SetActive(!integrated);
    if (!integrated)
    {
        const double held = ToPosition(ToLoudness(measurer_.GetHeldMaximum()));
        // Equal ends make the held maximum a mark rather than a stretch of the bar.
        hold.SetSpan(held, held);
    }
    GetChannelBar(0).Refresh();
    UpdateCaption(YContent::kCenteredLabelFlags);
}

void YPeakMeter::LoudnessMeterITU1770::ShowContextMenu(YControl& owner)
{
    if (!offersModes_)
        return;
    YMenu& menu = ReplaceMenu();
    for (std::size_t index = 0; index < std::size(kModeChoices); ++index)
    {
        const ModeChoice& choice = kModeChoices[index];
        menu.AddItem(TranslateText(choice.title), TranslateText(choice.description),
                     CheckIcon(measurer_.GetMode() == choice.mode),
                     kMomentaryChoice + static_cast<std::int64_t>(index));
    }
    menu.AddSeparator();
    menu.AddItem(TranslateText("Prefiltering"), TranslateText("Enables the EBU standard prefiltering"),
                 CheckIcon(measurer_.IsWeighted()), kPrefilterChoice);
    ShowMenu(owner, [this](std::int64_t value) { OnMenuChoice(value); });
}

void YPeakMeter::LoudnessMeterITU1770::OnMenuChoice(std::int64_t value)
{
    // For the modes the upper bound is exclusive: with three choices 102 is the last one and 103
    // is ignored.
    if (value == kPrefilterChoice)
        measurer_.SetWeighted(!measurer_.IsWeighted());
    else if (value >= kMomentaryChoice && value < kMomentaryChoice + std::ssize(kModeChoices))
        measurer_.SetMode(kModeChoices[value - kMomentaryChoice].mode);
    else
        return;
    // Shows the new mode's value and hold mark at once.
    UpdateDisplay();
}

// Loudness range

YPeakMeter::LoudnessRangeMeterITU1770::LoudnessRangeMeterITU1770(YControl* parent, YString itemName,
                                                                 YAudioLoudnessRangeComputer& computer,
                                                                 YSynchronizer& lock, const YMeterOptions& options)
    : LoudnessMeterITU1700Base(parent, std::move(itemName), options, lock), computer_(computer)
{
    // A range has no held maximum, and UpdateDisplay here doesn't touch the hold range, so
    // switching it off once is enough.
    GetHoldRange().SetActive(false);
}

YString YPeakMeter::LoudnessRangeMeterITU1770::GetValueText(double range) const
{
    // A steady sound has a range of 0 LU, which is a measurement; silence is when no block has passed the gates.
    return computer_.GetHighPower() > 0.0 ? YString::FromDouble(range, kDecimals) : TranslateText("silence");
}

void YPeakMeter::LoudnessRangeMeterITU1770::ResetPeak()
{
    {
        const YLockGuard guard(lock_);
        computer_.Reset();
    }
    Item::ResetPeak();
}

void YPeakMeter::LoudnessRangeMeterITU1770::UpdateDisplay()
{
    const double low = ToLoudness(computer_.GetLowPower());
    const double high = ToLoudness(computer_.GetHighPower());
    // The offset cancels out here, though it moves the bar: -30 and -18 LU give 12 LU with or
    // without it.
    overallPeak_ = high - low;
    channelPeaks_[0] = overallPeak_;
    GetValueRange().SetSpan(ToPosition(low), ToPosition(high));
    GetChannelBar(0).Refresh();
    UpdateCaption(YContent::kCenteredLabelFlags);
}
