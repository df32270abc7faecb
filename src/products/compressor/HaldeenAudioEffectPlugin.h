#pragma once

#include "dsp/signal/envelope/YEnvelope.h"
#include "dsp/signal/envelope/YEnvelopeComputer.h"
#include "plugin/core/effect/YAudioEffectPlugin.h"
#include "products/compressor/CompressorCurve.h"
#include "products/compressor/LevelDetector.h"
#include "products/compressor/SideChainFilter.h"

/// The compressor: a level detector behind an optional side-chain filter, and a transfer curve that comes from
/// threshold, ratio and knee or is drawn by hand.
class HaldeenAudioEffectPlugin : public YAudioEffectPlugin
{
public:
    HaldeenAudioEffectPlugin();

    void OnParametersChanged() override;
    void SerializeCustom(YXMLArchive archive) override;
    void Process(const YBlockTime& time, const float* const* inputs, float* const* outputs, int frames) override;
    void ProcessSilence(int frames) override;

protected:
    void Prepare(int channelCount, double sampleRate) override;

private:
    enum Parameter
    {
        kGain,
        kOutputGain,
        kAttack,
        kRelease,
        kRmsLength,
        kThreshold,
        kRatio,
        kKneeMode,
        kKneeSize,
        kLinkChannels,
        kMaximize,
        kCustomShape,
        kParameterCount
    };

    /// Blocks are cut to this length, so that the work space never grows.
    static constexpr int kChunkSize = 256;

    void DescribeGains();
    void DescribeDetector();
    void DescribeCurve();
    void DescribeSwitches();
    void ResetCustomShape();
    void ConvertAmplitudeRatio();

    /// Compresses some channels by one detector.
    void Compress(LevelDetector& detector, std::span<const float* const> inputs, std::span<float* const> outputs,
                  int firstChannel, int start, int frames);
    void ComputeGains(LevelDetector& detector, std::span<double> powers);
    double GetCustomGain(double level) noexcept;

    std::array<YParameterDescription, kParameterCount> parameters_;
    SideChainFilter sideChain_;
    YEnvelope customShape_; ///< from the square root of the input level to that of the output level

    // What follows from the settings
    double inputGain_ = 1.0;
    double totalGain_ = 1.0; ///< input and output
    bool onlyGain_ = false;
    LevelDetector::Speeds speeds_;
    CompressorCurve curve_;
    YEnvelopeComputer customCurve_;

    std::array<LevelDetector, kMaxChannels> detectors_; ///< linked channels share the first
};
