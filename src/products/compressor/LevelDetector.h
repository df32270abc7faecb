#pragma once

#include "dsp/primitives/DenormalGuard.h"

#include <cmath>
#include <span>

/// Turns the power of a signal into the level that the compressor reacts to: a running RMS, then attack and release.
class LevelDetector
{
public:
    /// Each as OnePoleRetention() gives it.
    struct Speeds
    {
        double mean = 0.0;
        double attack = 0.0;
        double release = 0.0;
    };

    double Process(double power, const Speeds& speeds) noexcept
    {
        meanSquare_ = (1.0 - speeds.mean) * power + speeds.mean * meanSquare_ + kDenormalGuard;
        const double rms = std::sqrt(meanSquare_);
        // The comparison picks both factors, so that the compiler branches on it: a sample then waits only for the
        // arithmetic of the way taken, not for the comparison and a subtraction before it.
        const bool rising = rms > level_;
        const double retention = rising ? speeds.attack : speeds.release;
        const double share = rising ? 1.0 - speeds.attack : 1.0 - speeds.release;
        level_ = share * rms + retention * level_ + kDenormalGuard;
        return level_;
    }

    /// Takes up what it has heard as if the signal had always been `factor` times as loud: the mean square by the
    /// square, the level by the factor. Attack and release then see the comparisons that they would have seen, so the
    /// detector goes on as one that had heard the louder signal throughout.
    void Rescale(double factor) noexcept
    {
        meanSquare_ *= factor * factor;
        level_ *= factor;
    }

    /// Has the running mean go on from `meanSquare`, a power, leaving the level as it is.
    void StartMeanAt(double meanSquare) noexcept { meanSquare_ = meanSquare; }

    /// What one detector would have heard of the channels that `detectors` heard apart, each power scaled by
    /// 1 / their count as linked channels share it: the mean of their mean squares, and the level that answers the
    /// mean of their squared levels, which the shared one settles on for steady signals.
    static LevelDetector Joined(std::span<const LevelDetector> detectors) noexcept
    {
        LevelDetector joined;
        if (detectors.empty())
            return joined;
        double levelSquares = 0.0;
        for (const LevelDetector& detector : detectors)
        {
            joined.meanSquare_ += detector.meanSquare_;
            levelSquares += detector.level_ * detector.level_;
        }
        const auto count = static_cast<double>(detectors.size());
        joined.meanSquare_ /= count;
        joined.level_ = std::sqrt(levelSquares / count);
        return joined;
    }

    friend bool operator==(const LevelDetector&, const LevelDetector&) = default;

    /// The level after attack and release: the amplitude that the transfer curve is read at.
    double GetLevel() const noexcept { return level_; }

    /// Returns whether the level was still falling, or had come to rest.
    bool ProcessSilence(int frames, const Speeds& speeds) noexcept
    {
        constexpr double kAtRest = 1e-20;
        if (level_ < kAtRest)
            return false;
        for (int i = 0; i < frames; ++i)
            Process(0.0, speeds);
        return true;
    }

private:
    double meanSquare_ = 0.0;
    double level_ = 0.0;
};
