#pragma once

#include "dsp/spectrum/pitch/YPitchFFTPeak.h"

struct PhaseVocoderShift;

/// Shifts the pitch of one channel in the frequency domain, a frame late.
///
/// Every spectral peak moves together with the bins around it, and those keep their phases relative to the peak
/// (Laroche and Dolson's peak locking), which avoids the smearing of a plain phase vocoder.
class PeakShifter : public YPitchFFTPeak
{
public:
    struct Shift
    {
        double ratio = 1.0; ///< of the frequencies
        double dryGain = 0.0;
        double wetGain = 1.0;
        double keepFormants = 0.0;  ///< 0: the spectral envelope moves with the pitch; 1: it stays
        double formantFactor = 1.0; ///< above 1 lowers the envelope
    };

    /// Picks the frame size that lasts about 23 ms, and starts from silence.
    void Prepare(double sampleRate);

    /// Forgets the phases of the last frame, analysed and synthesised.
    void RestartPhases() noexcept;

    /// Takes over the samples in flight and the phases of another, prepared alike, so that it plays on as that one
    /// would. Does not allocate.
    void CopyFrom(const PeakShifter& other);

protected:
    /// Asked once a frame, after the analysis.
    virtual Shift GetShift() = 0;

private:
    static constexpr int kMaxBins = kMaxFrameSize / 2;
    using Bins = std::array<double, kMaxBins>;

    void ProcessFrame(std::span<float> spectrum) override;
    void ShiftPeaks(const Shift& shift) noexcept;
    void MoveRegion(const Peak& peak, int distance, double ratio, const PhaseVocoderShift& frame) noexcept;
    void AddShiftedBins(std::span<float> spectrum) noexcept;

    Bins magnitudes_{}; ///< of the output
    Bins phases_{};     ///< of the output; they run on from frame to frame
    bool silent_ = false;

    // Work space
    Bins nextPhases_{};
    Bins sines_{};
    Bins cosines_{};
};
