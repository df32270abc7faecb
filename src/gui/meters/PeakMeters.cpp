/*
 * Turns levels into moving bars for signal and gain-reduction meters. SetLevel folds each new
 * level into a channel's decaying energy, its timed hold and the lasting peak values;
 * UpdateDisplay later maps energy and hold to bar positions and refreshes the bars. The
 * gain-reduction kinds reuse this path by overriding its ends: ToFollowed turns a gain into a
 * reduction, and GetLevelSpan and GetHoldPosition turn that into a bar hanging from 1.
 */
#include "gui/meters/PeakMeters.h"

#include <algorithm>
#include <cmath>

namespace
{
/// Keeps the smoothed energy off denormal numbers; the single-precision 1e-15 that the meters have always added.
constexpr double kEnergyFloor = static_cast<double>(1e-15f);

/// Until the strip gives a release time: a fall of 1/e in 256 frames and a hold of 256 frames.
constexpr double kDefaultDecayFrames = 256.0;
constexpr int kDefaultHoldFrames = 256;

/// Of the release time: the time constant of the fall and the hold.
constexpr double kFallShare = 0.3;
constexpr double kHoldShare = 2.0;

/// The share of the bar above which the peak meter's bar and hold line change colour.
constexpr double kPeakSplit = 0.9;

double ToDecay(double frames)
{
    // The factor for one frame, raised to a power for many: 256 frames give about 0.9961, whose
    // 256th power is 1/e. A time of 0 would divide by zero, so it gives 0, an immediate fall.
    return std::abs(frames) < 1e-50 ? 0.0 : std::exp(-1.0 / frames);
}
} // namespace

YPeakMeter::PeakMeter::PeakMeter(YControl* parent, YString itemName, const YMeterOptions& options)
    : Item(parent, itemName, options)
{
    CreateControls(itemName, options.channelCapacity);
    AddRanges(true, YStdColor::Shape);
}

YPeakMeter::PeakMeter::PeakMeter(YControl* parent, YString itemName, const YMeterOptions& options, YStdColor color)
    : Item(parent, itemName, options)
{
    CreateControls(itemName, options.channelCapacity);
    AddRanges(false, color);
}

void YPeakMeter::PeakMeter::AddRanges(bool twoColors, YStdColor color)
{
    for (Channel& channel : channels_)
    {
        // Channels without a bar get the defaults too, since SetLevel accepts every index below
        // kMaxChannels.
        channel.decay = ToDecay(kDefaultDecayFrames);
        channel.holdLength = kDefaultHoldFrames;
    }
    for (int index = 0; index < GetBarCount(); ++index)
    {
        YBarMeter& bar = GetChannelBar(index);
        const auto add = [&]() -> YBarMeter::RangeBase& {
            if (!twoColors)
                return bar.AddRange<YBarMeter::RangeColor>(color);
            auto& range = bar.AddRange<YBarMeter::Range2Colors>();
            range.split = kPeakSplit;
            return range;
        };
        // The hold line is added second so that it is painted over the level.
        levelRanges_[static_cast<size_t>(index)] = &add();
        holdRanges_[static_cast<size_t>(index)] = &add();
        // During construction this reaches PeakMeter's own mapping, even for derived kinds, so
        // GainReductionMeter sets its spans again in its constructor.
        const auto [low, high] = GetLevelSpan(0.0);
        levelRanges_[static_cast<size_t>(index)]->SetSpan(low, high);
    }
}

void YPeakMeter::PeakMeter::SetReleaseTime(double frames)
{
    for (Channel& channel : channels_)
    {
        // A release of 48000 frames gives a time constant of 14400 and a hold of 96000; the clamp
        // keeps the hold within int.
        channel.decay = ToDecay(frames * kFallShare);
        channel.holdLength = static_cast<int>(std::clamp(frames * kHoldShare, 0.0, 1e9));
    }
}

void YPeakMeter::PeakMeter::SetLevel(int channel, double level, int frames)
{
    if (channel < 0 || channel >= kMaxChannels || !std::isfinite(level))
        return;
    Channel& state = channels_[static_cast<size_t>(channel)];
    const double value = ToFollowed(level);
    // The decay works on the squared level. After one time constant an energy of 0.25 has fallen
    // to about 0.092; a new level of 0.3 gives only 0.09, so the fall still wins. Zero frames
    // leave the energy unfallen.
    const double fallen = state.energy * std::pow(state.decay, std::max(frames, 0));
    // A follower whose value exceeds 1 would give the gain-reduction bars the root of a negative number.
    state.energy = std::min(std::max(value * value, fallen) + kEnergyFloor, 1.0);

    // Only a higher value restarts the hold; an equal one lets the count run on.
    if (value > state.held)
    {
        state.held = value;
        state.counter = 0;
    }
    else
    {
        state.counter += std::max(frames, 0);
        if (state.counter >= state.holdLength)
        {
            // The hold drops at once to the newest value, not to the slower energy. With a hold of
            // 256 and updates of 100 frames, this happens at the third update.
            state.held = value;
            state.counter = 0;
        }
    }
    overallPeak_ = std::max(overallPeak_, value);
    double& channelPeak = channelPeaks_[static_cast<size_t>(channel)];
    channelPeak = std::max(channelPeak, value);
}

void YPeakMeter::PeakMeter::ResetLevels()
{
    ResetChannels();
    ResetPeak();
}

void YPeakMeter::PeakMeter::ResetChannels() noexcept
{
    for (Channel& channel : channels_)
    {
        // Decay and hold length stay, as they belong to the release time.
        channel.energy = 0.0;
        channel.held = 0.0;
        channel.counter = 0;
    }
}

std::pair<double, double> YPeakMeter::PeakMeter::GetLevelSpan(double energy) const
{
    // The inner root turns energy back into amplitude and the outer one gives the bar's scale: a
    // level of 0.25 is stored as 0.0625 and shown at 0.5, where a held 0.25 stands too.
    return {0.0, std::sqrt(std::sqrt(energy))};
}

double YPeakMeter::PeakMeter::GetHoldPosition(double held) const
{
    return std::sqrt(held);
}

void YPeakMeter::PeakMeter::UpdateDisplay()
{
    const int shown = std::min(GetChannelCount(), GetBarCount());
    for (int index = 0; index < shown; ++index)
    {
        const Channel& channel = channels_[static_cast<size_t>(index)];
        const auto [low, high] = GetLevelSpan(channel.energy);
        const double hold = GetHoldPosition(channel.held);
        levelRanges_[static_cast<size_t>(index)]->SetSpan(low, high);
        // A span without length still paints one cell, which is the hold line; at 0 it paints
        // none.
        holdRanges_[static_cast<size_t>(index)]->SetSpan(hold, hold);
        GetChannelBar(index).Refresh();
    }
    UpdateCaption();
}

// Gain reduction

YPeakMeter::GainReductionMeter::GainReductionMeter(YControl* parent, YString itemName, YStdColor color,
                                                   const YMeterOptions& options)
    : PeakMeter(parent, std::move(itemName), options, color)
{
    // Without reduction both ranges rest at the top. The cast holds because AddRanges adds only
    // kinds derived from RangeBase.
    for (int index = 0; index < GetBarCount(); ++index)
    {
        for (int range = 0; range < GetChannelBar(index).GetRangeCount(); ++range)
            static_cast<YBarMeter::RangeBase&>(GetChannelBar(index).GetRange(range)).SetSpan(1.0, 1.0);
        GetChannelBar(index).Refresh();
    }
}

void YPeakMeter::GainReductionMeter::ResetLevels()
{
    ResetChannels();
}

YString YPeakMeter::GainReductionMeter::GetValueText(double value) const
{
    // The value is a reduction: 0.75 is shown as the gain 0.25, about -12 dB.
    return Item::GetValueText(1.0 - value);
}

double YPeakMeter::GainReductionMeter::ToFollowed(double level) const
{
    // A gain above 1 counts as no reduction.
    return std::clamp(1.0 - level, 0.0, 1.0);
}

std::pair<double, double> YPeakMeter::GainReductionMeter::GetLevelSpan(double energy) const
{
    // A gain of 0.25 is a reduction of 0.75 with energy 0.5625, so the bar runs from 0.5 to 1.
    return {std::sqrt(1.0 - std::sqrt(energy)), 1.0};
}

double YPeakMeter::GainReductionMeter::GetHoldPosition(double held) const
{
    return std::sqrt(1.0 - held);
}

YPeakMeter::GainReductionMeterLogarithmic::GainReductionMeterLogarithmic(YControl* parent, YString itemName,
                                                                         YStdColor color, const YMeterOptions& options)
    : GainReductionMeter(parent, std::move(itemName), color, options)
{
}

double YPeakMeter::GainReductionMeterLogarithmic::ToPosition(double gain) const
{
    // With a floor of -20, a gain of 0.5 is about -6 dB and stands near 0.7. A gain of 0 gives
    // minus infinity, which the clamp turns into 0. The floor is also the divisor, so it must not
    // be 0.
    return std::clamp((20.0 * std::log10(gain) - floorDecibels) * (1.0 / (0.0 - floorDecibels)), 0.0, 1.0);
}

std::pair<double, double> YPeakMeter::GainReductionMeterLogarithmic::GetLevelSpan(double energy) const
{
    return {ToPosition(1.0 - std::sqrt(energy)), 1.0};
}

double YPeakMeter::GainReductionMeterLogarithmic::GetHoldPosition(double held) const
{
    return ToPosition(1.0 - held);
}
