#pragma once

#include <span>
#include <vector>

/// What the pitch detector and the pitch corrector both read from successive spectra: magnitude, phase and
/// true frequency of each bin, and the bin of the fundamental.
class YPitchFFTBase
{
public:
    /// The pitch corrector's frames last about 23 ms, which takes 8,192 samples from 352.8 kHz on.
    static constexpr int kMaxFrameSize = 8192;

    /// The fundamental is searched between these frequencies, in Hz.
    static constexpr double kLowestFundamental = 50.0;
    static constexpr double kHighestFundamental = 2000.0;

    /// Holds the bins of frames of up to `largestFrame` samples, at most kMaxFrameSize. Allocates.
    explicit YPitchFFTBase(int largestFrame);

    /// Starts a new analysis of frames that lie `hop` samples apart. Does not allocate.
    void SetAnalysis(int frameSize, int hop, double sampleRate) noexcept;

    /// Takes the next packed spectrum. Magnitudes are renewed for all bins, phases and true frequencies only for the
    /// bins from `firstBin` (at least 0) to before `endBin`; other phases may be renewed too.
    void AnalysePhases(std::span<const float> spectrum, int firstBin, int endBin) noexcept;

    /// The bin of the fundamental in the last spectrum, or -1 when that is too quiet.
    int FindFundamentalBin() noexcept;

    /// One value for each of the frameSize / 2 bins.
    std::span<const float> GetMagnitudes() const noexcept { return magnitudes_; }
    std::span<const float> GetPhases() const noexcept { return phases_; }
    std::span<const double> GetFrequencies() const noexcept { return frequencies_; } ///< Hz

    int GetBinCount() const noexcept { return static_cast<int>(magnitudes_.size()); }
    int GetLowestBin() const noexcept { return lowestBin_; }
    int GetHighestBin() const noexcept { return highestBin_; } ///< the first bin above the search
    double GetBinWidth() const noexcept { return binWidth_; }  ///< Hz

    /// The radians by which the centre frequency of bin 1 advances from one frame to the next.
    double GetPhaseAdvance() const noexcept { return phaseAdvance_; }

private:
    void IsolatePeaks(float floor, int end) noexcept;
    int MultiplyHarmonics(int peak, float threshold) noexcept;
    int FindStrongestBin(int first, int end) const noexcept;
    int PreferLowerOctave(int bin) const noexcept;

    int largestBinCount_ = 1; ///< which the buffers hold without allocating
    std::vector<float> magnitudes_;
    std::vector<float> phases_;
    std::vector<float> work_;
    std::vector<double> frequencies_;
    std::vector<double> previousPhases_;
    int lowestBin_ = 0;
    int highestBin_ = 0;
    double phaseAdvance_ = 0.0;
    double binWidth_ = 0.0;
};
