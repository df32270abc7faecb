#include "plugin/analyzer/YSpectralAnalyzerAdvanced.h"

#include "core/math/Limit.h"
#include "core/threads/YLockGuard.h"
#include "dsp/primitives/FloatArrays.h"
#include "dsp/primitives/VecMath.h"
#include "dsp/primitives/Vector.h"
#include "plugin/analyzer/settings/SpectrumData.h"

#include <cmath>
#include <numbers>
#include <utility>

namespace
{
/// Curves with a spectrum of `pointCount` values in every place, so that publishing never allocates.
YSpectralAnalyzerAdvanced::Curves MakeCurves(int pointCount)
{
    YSpectralAnalyzerAdvanced::Curves curves;
    for (auto& kind : curves.spectra)
    {
        for (std::vector<float>& spectrum : kind)
            spectrum.assign(static_cast<std::size_t>(pointCount), 0.0f);
    }
    return curves;
}
} // namespace

YSpectralAnalyzerAdvanced::YSpectralAnalyzerAdvanced(int pointCount)
    : settings(pointCount), core_(pointCount), prefilterGains_(pointCount), curves_(MakeCurves(pointCount))
{
}

void YSpectralAnalyzerAdvanced::Prepare(double sampleRate)
{
    const YLockGuard guard(GetLock());
    sampleRate_ = sampleRate;
    ApplySettings(Rebuild::Always);
}

void YSpectralAnalyzerAdvanced::ApplySettings(Rebuild rebuild)
{
    constexpr int kSuperResolutionFftSize = 2048;

    const YLockGuard guard(GetLock());
    settings.Constrain();
    settingsChanges_.fetch_add(1, std::memory_order_relaxed);
    if (!(sampleRate_ > 0.0))
        return;

    const int fftSize = settings.superResolution ? kSuperResolutionFftSize : 1 << settings.fftSizePow;
    const bool rebuilds = rebuild == Rebuild::Always || fftSize != core_.GetFormat().fftSize ||
                          settings.enabled != applied_.enabled || settings.sonogramEnabled != applied_.sonogramEnabled;
    core_.Prepare({.sampleRate = sampleRate_,
                   .fftSize = fftSize,
                   .windowType = settings.windowType,
                   .timeResolution = settings.timeResolution,
                   .peakDetection = settings.peakDetection,
                   .peakDetectionThreshold = settings.peakDetectionThreshold});

    applied_.enabled = settings.enabled;
    applied_.sonogramEnabled = settings.sonogramEnabled;
    applied_.pre = settings.pre;
    applied_.freeze = settings.freeze;
    applied_.enableWhenHidden = settings.enableWhenHidden;
    deharmonize_ = LimitTo(settings.deharmonize, 0.0, 1.0);
    UpdatePrefilter();
    if (rebuilds)
    {
        ConfigureChannels();
        // The graphs show at once that the analysis starts again, even while nothing is measured.
        PublishCurves();
    }
}

void YSpectralAnalyzerAdvanced::UpdatePrefilter()
{
    constexpr double kNepersPerDecibel = std::numbers::ln10 / 20.0;

    const YEnvelope& curve = settings.prefilter;
    prefilterActive_ = applied_.IsActive() && !curve.AllPointsAtValue(0.0);
    if (!prefilterActive_)
        return;

    const int count = core_.GetPointCount();
    float* const gains = prefilterGains_.data();
    prefilterCurve_.Build(curve);
    prefilterCurve_.Render(std::span(prefilterGains_), curve.minX, (curve.maxX - curve.minX) / count);
    VecMulConstF32InPlace(static_cast<float>(-settings.prefilterDepth * kNepersPerDecibel), gains, count);
    VecExpF32(gains, gains, count);
}

void YSpectralAnalyzerAdvanced::ConfigureChannels()
{
    applied_.channelMode = settings.channelMode;
    for (int kind = 0; kind < BlockProcessor::kKindCount; ++kind)
        applied_.processors[kind] = settings.enabled && settings.processors[kind].enabled;

    YAnalysisChannel::Configuration configuration{.averagingTime = settings.averageLength,
                                                  .longestAveragingTime = YAnalyzerSettings::kMaxAverageLength,
                                                  .overlap = 1.0 - std::ldexp(1.0, -settings.overlapPow),
                                                  .superResolution = settings.superResolution,
                                                  .processors = applied_.processors};
    // The sonogram draws the average.
    configuration.processors[BlockProcessor::kAverage] |= applied_.sonogramEnabled;
    if (applied_.IsActive())
    {
        core_.ConfigureChannel(channels_[kChannelA], configuration);
        if (applied_.UsesBothChannels())
            core_.ConfigureChannel(channels_[kChannelB], configuration);
    }

    for (const ExtraChannel& extra : extraChannels_)
    {
        for (int kind = 0; kind < BlockProcessor::kKindCount; ++kind)
            configuration.processors[kind] = !extra.kind || *extra.kind == kind;
        core_.ConfigureChannel(*extra.channel, configuration);
    }
}

void YSpectralAnalyzerAdvanced::SerializeSettings(YXMLArchive archive)
{
    const YLockGuard guard(GetLock());
    settings.Serialize(archive);
    if (archive.IsLoading())
        ApplySettings(Rebuild::Always);
}

void YSpectralAnalyzerAdvanced::SetComparison(YXMLItem& document)
{
    const YLockGuard guard(GetLock());
    SerializeSpectrum(settings.comparisonSpectrum, YXMLArchive::Loading(document));
    settings.comparison.enabled = true;
    ApplySettings();
}

bool YSpectralAnalyzerAdvanced::IsMeasuring() const noexcept
{
    return applied_.IsActive() && !applied_.freeze;
}

void YSpectralAnalyzerAdvanced::ProcessInput(std::span<const float* const> inputs, int frames)
{
    using enum YSpectralAnalyzerChannelMode;

    const YLockGuard guard(GetLock());
    if (!IsMeasuring() || inputs.empty() || frames <= 0)
        return;

    const auto feed = [&](Channel channel, int input) {
        core_.FeedChannel(channels_[channel], std::span(inputs[input], frames));
    };
    switch (inputs.size() == 1 ? Left : applied_.channelMode)
    {
    case Left:
        feed(kChannelA, 0);
        break;
    case Right:
        feed(kChannelA, 1);
        break;
    case Mix:
        FeedMix(inputs, frames);
        break;
    case LeftAndRight:
        feed(kChannelA, 0);
        feed(kChannelB, 1);
        break;
    }
    PublishCurvesEvery(frames);
}

void YSpectralAnalyzerAdvanced::FeedMix(std::span<const float* const> inputs, int frames)
{
    constexpr int kChunkSize = 512;

    const float share = 1.0f / static_cast<float>(inputs.size());
    std::array<float, kChunkSize> mix;
    for (int start = 0; start < frames; start += kChunkSize)
    {
        const int length = std::min(kChunkSize, frames - start);
        ScaleCopy(mix.data(), inputs.front() + start, length, share);
        for (const float* input : inputs.subspan(1))
            AddScaled(mix.data(), input + start, length, share);
        core_.FeedChannel(channels_[kChannelA], std::span(mix).first(length));
    }
}

void YSpectralAnalyzerAdvanced::ProcessSilence(int frames)
{
    const YLockGuard guard(GetLock());
    if (!IsMeasuring())
        return;

    core_.FeedSilence(channels_[kChannelA], frames);
    if (applied_.UsesBothChannels())
        core_.FeedSilence(channels_[kChannelB], frames);
    for (const ExtraChannel& extra : extraChannels_)
        core_.FeedSilence(*extra.channel, frames);
    PublishCurvesEvery(frames);
}

void YSpectralAnalyzerAdvanced::PublishCurvesEvery(int frames) noexcept
{
    framesSinceCurves_ += frames;
    if (framesSinceCurves_ >= sampleRate_ / kCurvesPerSecond)
        PublishCurves();
}

void YSpectralAnalyzerAdvanced::PublishCurves() noexcept
{
    framesSinceCurves_ = 0;

    Curves& curves = curves_.Slot();
    const int channelCount = applied_.UsesBothChannels() ? kChannelCount : 1;
    for (int kind = 0; kind < BlockProcessor::kKindCount; ++kind)
    {
        // The sonogram draws the average, which is measured for it even when its graph is off.
        const bool shown = applied_.processors[kind] || (kind == BlockProcessor::kAverage && applied_.sonogramEnabled);
        for (int channel = 0; shown && channel < channelCount; ++channel)
        {
            const std::span points(curves.spectra[kind][channel]);
            core_.GetSpectrum(channels_[channel], points, static_cast<BlockProcessor::Kind>(kind), deharmonize_);
            if (prefilterActive_)
                MultiplyVectorsF32(points.data(), points.data(), prefilterGains_.data(), core_.GetPointCount());
        }
    }
    curves.applied = applied_;
    curves.settingsChanges = GetSettingsChanges();
    curves_.Publish();
}

void YSpectralAnalyzerAdvanced::Reset()
{
    const YLockGuard guard(GetLock());
    for (YAnalysisChannel& channel : channels_)
        channel.Reset();
    for (const ExtraChannel& extra : extraChannels_)
        extra.channel->Reset();
    if (sampleRate_ > 0.0)
        PublishCurves();
}

void YSpectralAnalyzerAdvanced::AddExtraChannel(YAnalysisChannel& channel, std::optional<BlockProcessor::Kind> kind)
{
    const YLockGuard guard(GetLock());
    extraChannels_.push_back({&channel, kind});
}

void YSpectralAnalyzerAdvanced::GetSpectrum(Channel channel, BlockProcessor::Kind kind, std::span<float> points)
{
    const YLockGuard guard(GetLock());
    core_.GetSpectrum(channels_[channel], points, kind, deharmonize_);
}

void YSpectralAnalyzerAdvanced::ApplyPrefilter(std::span<float> points) const
{
    const YLockGuard guard(GetLock());
    if (prefilterActive_)
        MultiplyVectorsF32(points.data(), points.data(), prefilterGains_.data(), core_.GetPointCount());
}
