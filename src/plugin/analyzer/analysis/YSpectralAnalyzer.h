#pragma once

#include "dsp/spectrum/YRealFFT.h"
#include "dsp/spectrum/YSignalWindow.h"
#include "plugin/analyzer/analysis/YAnalysisChannel.h"
#include "plugin/analyzer/analysis/YFrequencyGrid.h"

/// Measures the spectra of any number of channels, and gives them as points from 20 Hz to 20 kHz.
///
///     analyzer.Prepare({.sampleRate = 48000.0});
///     analyzer.ConfigureChannel(channel, {.averagingTime = 0.1, .overlap = 0.75, .processors = {true}});
///     analyzer.FeedChannel(channel, samples);
///     analyzer.GetSpectrum(channel, points, BlockProcessor::kAverage);
///
/// A sine of amplitude 1 reads 0.5. All channels share the work space, so the owner holds one lock around every call.
/// Only preparing and configuring allocate.
class YSpectralAnalyzer
{
public:
    static constexpr double kLowestFrequency = 20.0;
    static constexpr double kHighestFrequency = 20000.0;

    struct Format
    {
        double sampleRate = 44100.0; ///< of the input; above 100 kHz it is decimated first
        int fftSize = 4096;          ///< a power of two
        YSignalWindowType windowType = YSignalWindowType::Hann;
        double timeResolution = 0.0; ///< 0..1: shortens the window from the FFT size down to 20 ms

        // See IsolatePeaks().
        double peakDetection = 0.0;
        double peakDetectionThreshold = -40.0;
    };

    explicit YSpectralAnalyzer(int pointCount);

    /// Redoes only what has changed. Configure the channels again after a new sample rate or FFT size; until then
    /// those of another size ignore their input and read 0.
    void Prepare(const Format& format);

    /// Starts a first block. The infinite average and the maxima go on as long as the FFT size is the same.
    void ConfigureChannel(YAnalysisChannel& channel, const YAnalysisChannel::Configuration& configuration);

    /// Both take any number of samples, and analyse every block that they complete.
    void FeedChannel(YAnalysisChannel& channel, std::span<const float> samples);
    void FeedSilence(YAnalysisChannel& channel, int frames);

    /// Writes GetPointCount() linear magnitudes, or zeros if the channel has no such processor.
    void GetSpectrum(const YAnalysisChannel& channel, std::span<float> points, BlockProcessor::Kind kind,
                     double deharmonize = 0.0) noexcept;

    int GetPointCount() const noexcept { return static_cast<int>(levelPoints_.size()); }
    bool IsPrepared() const noexcept { return transform_.GetSize() > 0; }
    const Format& GetFormat() const noexcept { return format_; }
    double GetEffectiveSampleRate() const noexcept { return format_.sampleRate / decimation_; }
    int GetWindowLength() const noexcept { return window_.GetLength(); }

    /// The frequency of each point, once prepared.
    std::span<const float> GetFrequencies() const noexcept { return grid_.GetFrequencies(); }

private:
    static constexpr int kLevelCount = YAnalysisChannel::kLevelCount;

    /// Input is cut to this length, so that its work space fits on the stack.
    static constexpr int kChunkSize = 512;

    void PrepareWindow();
    void PrepareGrids();

    /// The first point of one fifth of the display, counted from the bottom. A fifth shares its last point with the
    /// next.
    int GetBoundary(int fifth) const noexcept;

    bool Fits(const YAnalysisChannel& channel) const noexcept;
    void Append(YAnalysisChannel& channel, int levelIndex, std::span<const float> samples);
    void ProcessBlock(YAnalysisChannel& channel, int levelIndex);
    void MeasureLogMagnitudes(std::span<const float> block) noexcept;

    void FetchMagnitudes(const BlockProcessor& processor, double deharmonize) noexcept;
    void BlendLevels(const YAnalysisChannel& channel, std::span<float> points, BlockProcessor::Kind kind,
                     double deharmonize) noexcept;

    Format format_;
    int decimation_ = 1;
    YBiquadCascadeF32 antiAlias_;
    YBiquadCascadeF32 halfBand_;
    YRealFFT transform_;
    YSignalWindow window_;
    YFrequencyGrid grid_;
    std::array<YFrequencyGrid, kLevelCount> levelGrids_;

    // Work space
    std::vector<float> frame_;
    std::vector<float> magnitudes_;
    std::vector<float> levelPoints_;
};
