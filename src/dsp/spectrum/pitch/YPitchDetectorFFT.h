#pragma once

#include "dsp/spectrum/YAudioFFTReader.h"
#include "dsp/spectrum/pitch/YBoxDecimator.h"
#include "dsp/spectrum/pitch/YPitchFFTBase.h"

/// Follows the fundamental of a monophonic signal. Feed it with Process() and read GetPitch() afterwards.
/// It starts at 44100 Hz with frames of 4096 samples that overlap by half. Only the constructor allocates.
///
/// A frame of 4096 samples holds enough periods of the lowest fundamentals only at the usual rates. At twice
/// kLowestAnalysisRate and more the detector therefore analyses the stream lowered by a whole factor to a rate from
/// kLowestAnalysisRate up; frames, hops and the bins are then counted at that rate.
class YPitchDetectorFFT : private YAudioFFTReader
{
public:
    static constexpr int kFrameSize = 4096;
    static constexpr double kLowestAnalysisRate = 44100.0; ///< Hz
    /// Frames whose largest magnitude is below this share of half the frame size are ignored. Off when not above 0.
    double magnitudeGate = -1.0;

    /// Estimates outside this range (Hz) are dropped. The search itself always covers 50 to 2000 Hz.
    double lowestFrequency = YPitchFFTBase::kLowestFundamental;
    double highestFrequency = YPitchFFTBase::kHighestFundamental;

    YPitchDetectorFFT();

    /// Restarts the detection.
    void SetSampleRate(double sampleRate) noexcept;

    /// Sets the share of a frame that the next one repeats. A new value restarts the detection.
    void SetOverlap(double overlap);

    /// Sets how long an estimate must last before it is taken, in seconds.
    void SetStabilityTime(double seconds) noexcept;

    /// Limits how fast the pitch moves, from 0 (slowest) to 1 (not at all).
    void SetSmoothing(double smoothing) noexcept;

    /// In analysed samples.
    using YAudioFFTReader::GetHop;

    /// Takes any number of samples at the rate given.
    void Process(std::span<const float> samples);

    /// The last accepted fundamental in Hz; 0 while there is none.
    double GetPitch() const noexcept { return pitch_; }

private:
    void OnSpectrum(std::span<const float> spectrum) override;
    bool IsStable(double estimate) noexcept;
    void UpdatePitch(double estimate) noexcept;
    void UpdateStabilization() noexcept;
    double GetAnalysisRate() const noexcept { return sampleRate_ / decimator_.GetFactor(); }

    YPitchFFTBase analysis_{kFrameSize};
    YBoxDecimator decimator_;
    double sampleRate_ = 44100.0; ///< of the samples given
    double overlap_ = 0.0;
    double stabilityTime_ = 0.0;
    double smoothing_ = 1.0;
    int stableFrames_ = 0;

    double pitch_ = 0.0;
    double lastEstimate_ = 0.0;
    int framesLeft_ = 0;
};
