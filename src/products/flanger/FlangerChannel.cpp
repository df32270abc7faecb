#include "products/flanger/FlangerChannel.h"

#include "dsp/primitives/Sections.h"
#include "plugin/modulation/LineSilence.h"

#include <algorithm>
#include <numbers>

namespace
{
/// Added to the tape delay. Sinc reads lag 17 samples more than cubic ones, and the dry signal keeps up with that.
constexpr int kCubicDryDelay = 1;
constexpr int kSincDryDelay = 18;
/// How much of the wet path's input the saturation's offset blocker learns from when the saturation comes in, in
/// seconds: six of the blocker's time constants, after which it holds what it would have within 0.3 %.
constexpr double kRecentSeconds = 6.0 / (2.0 * std::numbers::pi * LoopDCBlocker::kCorner);
} // namespace

namespace
{
SectionTaps GetTaps(const YAudioFilters::Filter<double>& section) noexcept
{
    const auto& c = section.GetCoefficients();
    return {.b0 = c.b0, .b1 = c.b1, .b2 = c.b2, .a1 = c.a1, .a2 = c.a2};
}

SectionMemory GetMemory(JoinedSection& section) noexcept
{
    const JoinedSection::Memory& memory = section.GetMemory();
    return {.s1 = memory.nextSample, .s2 = memory.sampleAfterNext};
}

void SetMemory(JoinedSection& section, const SectionMemory& memory) noexcept
{
    section.GetMemory() = {.nextSample = memory.s1, .sampleAfterNext = memory.s2};
}
} // namespace

void FlangerChannel::Prepare(double sampleRate, double maximumRange, double maximumPreDelay)
{
    baseDelay_ = static_cast<int>(maximumRange) + 1;
    preDelay_.Prepare(static_cast<int>(maximumPreDelay) + 1);
    // The wet path's filters follow the pre-delay: a band far above a low tone would pass a fade's corners alone.
    preDelay_.EaseFades(true);
    swept_.ReserveStretching(2 * baseDelay_ + SweptLine::kSincKernelLength);
    dryDelay_.Prepare(baseDelay_ + kSincDryDelay);

    preDelay_.Silence();
    swept_.Silence();
    dryDelay_.Silence();
    lowPass_.Reset();
    highPass_.Reset();
    saturationBlocker_.Prepare(sampleRate);
    saturating_.Reset();
    recent_.Prepare(1, static_cast<int>(sampleRate * kRecentSeconds) + 1);
    feedbackBlocker_.Prepare(sampleRate);
    blocksFeedback_.Reset();
}

void FlangerChannel::CopyFrom(const FlangerChannel& other)
{
    preDelay_.CopyFrom(other.preDelay_);
    lowPass_ = other.lowPass_;
    highPass_ = other.highPass_;
    saturationBlocker_ = other.saturationBlocker_;
    saturating_ = other.saturating_;
    recent_.CopyFrom(other.recent_);
    swept_.CopyFrom(other.swept_);
    feedbackBlocker_ = other.feedbackBlocker_;
    blocksFeedback_ = other.blocksFeedback_;
    baseDelay_ = other.baseDelay_;
    dryDelay_.CopyFrom(other.dryDelay_);
    delaysDry_ = other.delaysDry_;
}

void FlangerChannel::Configure(const FlangerSettings& settings)
{
    preDelay_.SetDelay(settings.preDelay);
    swept_.Configure(baseDelay_, settings.sinc ? SweptLine::kSincKernelLength : SweptLine::kCubicKernelLength);
    dryDelay_.SetDelay(settings.tapeDelay + (settings.sinc ? kSincDryDelay : kCubicDryDelay));
    delaysDry_ = settings.DelaysDry();
}

void FlangerChannel::SettleSaturationBlocker(const YWetSaturator& saturator) noexcept
{
    saturationBlocker_.Reset();
    for (const std::span<const float> run : recent_.Get(0))
    {
        for (const double sample : run)
            (void)saturationBlocker_.Process(saturator.SaturateFully(sample) - sample);
    }
}

void FlangerChannel::Remember(std::span<const float> unsaturated) noexcept
{
    recent_.Write(0, 0, unsaturated);
    recent_.Advance(static_cast<int>(unsaturated.size()));
}

bool FlangerChannel::IsSilent() const noexcept
{
    return IsLineSilent(swept_) && preDelay_.IsSilent(kSilentPeak) && (!delaysDry_ || dryDelay_.IsSilent(kSilentPeak));
}

void FlangerChannel::FilterWetInputs(const FlangerSettings& settings, FlangerChannel& a, FlangerChannel& b,
                                     std::span<const float> inputA, std::span<const float> inputB,
                                     std::span<float> feedA, std::span<float> feedB) noexcept
{
    const auto glideFrames = static_cast<std::size_t>(settings.glideFrames);
    const auto delay = [glideFrames](YAudioFilters::FadingDelayLine& line, std::span<const float> input,
                                     std::span<float> feed) {
        line.ExchangeEach(input.size(), glideFrames, [&](std::size_t i, float delayed) {
            feed[i] = delayed;
            return input[i];
        });
    };
    delay(a.preDelay_, inputA, feedA);
    delay(b.preDelay_, inputB, feedB);
    a.saturating_.Reset();
    b.saturating_.Reset();

    if (feedA.empty())
        return;
    // The last samples run as FilterWetInput() runs each, which notes what each section heard last.
    const std::size_t heard = std::min<std::size_t>(feedA.size(), YAudioFilters::HeardInput::kLength);
    const auto before = static_cast<std::int32_t>(feedA.size() - heard);
    SectionsChannel first{feedA.data(), feedA.data(), GetMemory(a.lowPass_), GetMemory(a.highPass_)};
    SectionsChannel second{feedB.data(), feedB.data(), GetMemory(b.lowPass_), GetMemory(b.highPass_)};
    SectionsFilterTwo(GetTaps(settings.lowPass), GetTaps(settings.highPass), kDenormalGuard, first, second, before);
    SetMemory(a.lowPass_, first.first);
    SetMemory(a.highPass_, first.second);
    SetMemory(b.lowPass_, second.first);
    SetMemory(b.highPass_, second.second);
    for (auto [channel, feed] : {std::pair{&a, feedA}, std::pair{&b, feedB}})
    {
        for (float& sample : feed.last(heard))
        {
            const double filtered = channel->lowPass_.ProcessHeld(sample + kDenormalGuard);
            sample = static_cast<float>(channel->highPass_.ProcessHeld(filtered + kDenormalGuard));
        }
        channel->Remember(feed);
    }
}
