#pragma once

#include "dsp/filters/fir/YFIRLowPass.h"
#include "dsp/filters/iir/Cascade.h"

#include <optional>
#include <span>
#include <vector>

/// Follows each input sample by factor - 1 zeros and multiplies it by the factor, which keeps the level once
/// the images are filtered away. Every output sample carries kDenormalGuard.
void UpsampleZeroStuff(std::span<const float> input, std::span<float> output, int factor) noexcept;

/// Writes the part of that result that starts at sample `first` and fills `output`.
void UpsampleZeroStuff(std::span<const float> input, int factor, size_t first, std::span<float> output) noexcept;

/// Raises one channel to a multiple of the host's sample rate, and lowers the effect's result again.
/// For each block: Upsample(), let the effect read GetUpsampled() and write GetOversampledOutput(), Downsample().
class YOversampler
{
public:
    struct Settings
    {
        double hostSampleRate = 44100.0;
        int factor = 1;

        /// A linear-phase FIR filter with a latency, in place of a 20th-order Butterworth filter without one.
        bool highQuality = true;

        /// What the way up and down together delay the signal by, in host samples.
        int GetLatency() const noexcept;

        bool operator==(const Settings&) const = default;
    };

    /// Designs the filters and starts from silence. Allocates.
    void Configure(const Settings& settings);
    const Settings& GetSettings() const noexcept { return settings_; }

    /// Makes room for blocks of that many host samples at the current factor. Upsample() allocates for longer ones.
    void Reserve(int frames);

    void Upsample(std::span<const float> input);

    /// Both hold factor times as many samples as the last Upsample() took. The output starts as zeros.
    std::span<float> GetUpsampled() noexcept { return upsampled_; }
    std::span<float> GetOversampledOutput() noexcept { return oversampledOutput_; }

    /// Writes, or adds, as many samples as the last Upsample() took.
    void Downsample(std::span<float> output, bool add);

private:
    /// The filter memory of one direction.
    struct Path
    {
        YFFTBlockBuffer fir;
        YIIRFilterStates<YAudioFilters::kMaxCascadeOrder> iir;
    };

    void RemoveImages(Path& path, std::span<float> samples);

    Settings settings_;
    std::optional<YFIRLowPass> fir_;
    YIIRFilterSet<YAudioFilters::kMaxCascadeOrder> iir_;
    Path up_;
    Path down_;
    std::vector<float> upsampled_;
    std::vector<float> oversampledOutput_;
};

/// The cutoff of the filters that keep the audible band, as a share of the sample rate: 20 kHz at 44.1 kHz.
inline constexpr double kAudibleBandShare = 20000.0 / 44100.0;
