#pragma once

#include "dsp/spectrum/YAudioFFTProcessor.h"
#include "dsp/spectrum/pitch/YPitchFFTBase.h"

#include <cstdint>
#include <span>
#include <vector>

/// The base of a pitch shifter: a short-time Fourier transform that can split each spectrum into the regions
/// around its peaks. A subclass calls AnalyseFrame() at the start of its ProcessFrame() and then moves the regions.
class YPitchFFTPeak : public YAudioFFTProcessor, public YPitchFFTBase
{
public:
    static constexpr int kMaxFrameSize = YPitchFFTBase::kMaxFrameSize;

    /// A peak and the bins that belong to it.
    struct Peak
    {
        int bin;
        int firstBin;
        int endBin; ///< the first bin of the next peak's region
    };

    bool detectsPitch = false; ///< whether AnalyseFrame() renews GetDetectedFrequency()

    YPitchFFTPeak();

    /// Allocates, and calls Reset(). The frame size is limited to kMaxFrameSize.
    void Prepare(double sampleRate, Settings settings);

    /// Forgets the samples in flight and the phases of the last frame.
    void Reset() noexcept override;

    /// Forgets only the phases of the last frame.
    void RestartAnalysis() noexcept;

    /// Takes over what another, prepared alike, holds in flight and found in its last frame, so that it plays on as
    /// that one would. Does not allocate.
    void CopyFrom(const YPitchFFTPeak& other);

    /// The last fundamental that was found, in Hz; -1 before the first.
    double GetDetectedFrequency() const noexcept { return detectedFrequency_; }

protected:
    void AnalyseFrame(std::span<const float> spectrum) noexcept;

    std::span<const Peak> GetPeaks() const noexcept { return peaks_; } ///< from low to high
    float GetLargestMagnitude() const noexcept { return largestMagnitude_; }

    /// The smoothed magnitudes. Only the ratios between its values mean something.
    std::span<const float> GetEnvelope() const noexcept { return envelope_; }

private:
    using YAudioFFTProcessor::Configure;

    void DetectPitch() noexcept;
    void FindPeaks() noexcept;
    void AddPeak(int bin) noexcept;
    void ComputeEnvelope() noexcept;

    double sampleRate_ = 44100.0;
    double detectedFrequency_ = -1.0;
    float largestMagnitude_ = 0.0f;
    std::vector<Peak> peaks_;
    std::vector<float> envelope_;
    std::vector<float> smoothingWork_;     ///< between the two passes of each smoothing
    std::vector<std::uint64_t> peakWords_; ///< a bit for each bin that is a peak
};
