#include "products/flanger/FlangerChannel.h"

#include "dsp/primitives/Sections.h"
#include "plugin/modulation/LineSilence.h"

#include <algorithm>
#include <numbers>
#include <tuple>
#include <utility>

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
    // It delays what the filters gave, so that a new pre-delay reads what they made of the input all along, as where
    // it was set from the start. Its fades ease in and out, so that where a fade's share starts and stops moving it
    // does not step.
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
    CopyLoopFrom(other);
    CopyDryFrom(other);
}

void FlangerChannel::CopyDryFrom(const FlangerChannel& other)
{
    dryDelay_.CopyFrom(other.dryDelay_);
    delaysDry_ = other.delaysDry_;
}

void FlangerChannel::CopyLoopFrom(const FlangerChannel& other)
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
}

void FlangerChannel::Configure(const FlangerSettings& settings)
{
    preDelay_.SetDelay(settings.preDelay);
    swept_.Configure(baseDelay_, settings.sinc ? SweptLine::kSincKernelLength : SweptLine::kCubicKernelLength);
    SetTapeDelay(settings, settings.tapeDelay);
    delaysDry_ = settings.DelaysDry();
}

void FlangerChannel::SetTapeDelay(const FlangerSettings& settings, int tapeDelay) noexcept
{
    dryDelay_.SetDelay(tapeDelay + (settings.sinc ? kSincDryDelay : kCubicDryDelay));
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
    a.saturating_.Reset();
    b.saturating_.Reset();
    if (!feedA.empty())
    {
        // The last samples run as FilterWetInput() runs each, which notes what each section heard last.
        const std::size_t heard = std::min<std::size_t>(feedA.size(), YAudioFilters::HeardInput::kLength);
        const auto before = static_cast<std::int32_t>(feedA.size() - heard);
        SectionsChannel first{inputA.data(), feedA.data(), GetMemory(a.lowPass_), GetMemory(a.highPass_)};
        SectionsChannel second{inputB.data(), feedB.data(), GetMemory(b.lowPass_), GetMemory(b.highPass_)};
        SectionsFilterTwo(GetTaps(settings.lowPass), GetTaps(settings.highPass), kDenormalGuard, first, second, before);
        SetMemory(a.lowPass_, first.first);
        SetMemory(a.highPass_, first.second);
        SetMemory(b.lowPass_, second.first);
        SetMemory(b.highPass_, second.second);
        for (auto [channel, input, feed] : {std::tuple{&a, inputA, feedA}, std::tuple{&b, inputB, feedB}})
        {
            for (std::size_t i = feed.size() - heard; i < feed.size(); ++i)
            {
                const double filtered = channel->lowPass_.ProcessHeld(input[i] + kDenormalGuard);
                feed[i] = static_cast<float>(channel->highPass_.ProcessHeld(filtered + kDenormalGuard));
            }
        }
    }
    // What the filters gave goes through the pre-delay in place.
    const auto glideFrames = static_cast<std::size_t>(settings.glideFrames);
    for (auto [channel, feed] : {std::pair{&a, feedA}, std::pair{&b, feedB}})
    {
        channel->preDelay_.ExchangeEach(feed.size(), glideFrames,
                                        [&](std::size_t i, float delayed) { return std::exchange(feed[i], delayed); });
        channel->Remember(feed);
    }
}
