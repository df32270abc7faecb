#pragma once

#include <algorithm>
#include <cmath>

/// The compressor's output level for a steady input level, both as linear amplitudes.
///
/// Above the threshold it is a straight line in amplitude, not in decibels: the ratio is exact for a 0 dB input.
class CompressorCurve
{
public:
    enum class Knee
    {
        Hard,
        Linear, ///< a chord across the corner
        Soft    ///< an arc that is tangent to both lines
    };

    struct Settings
    {
        double threshold;
        double ratio;
        Knee knee;
        double kneeSize; ///< 0..1
        bool maximize;   ///< scale so that 0 dB in gives 0 dB out
    };

    /// A new curve leaves every level as it is.
    void Setup(const Settings& settings) noexcept;

    double GetLevel(double level) const noexcept { return GetGain(level) * level; }

    /// The gain of the compression alone, without the makeup: 1 up to the knee.
    double GetReduction(double level) const noexcept { return GetGain(level) / makeup_; }

    double GetThreshold() const noexcept { return threshold_; }
    /// The level at which a 0 dB input leaves the compressed line, before the makeup.
    double GetFullScaleLevel() const noexcept { return fullScaleLevel_; }
    double GetMakeup() const noexcept { return makeup_; }

    friend bool operator==(const CompressorCurve&, const CompressorCurve&) = default;

    double GetGain(double level) const noexcept
    {
        if (level <= kneeStart_)
            return makeup_;
        return makeup_ * (level >= kneeEnd_ ? Compress(level) : Bend(level)) / level;
    }

private:
    double Compress(double level) const noexcept { return slope_ * level + intercept_; }

    double Bend(double level) const noexcept
    {
        if (knee_ == Knee::Linear)
            return kneeStart_ + chordSlope_ * (level - kneeStart_);

        // The arc's centre lies at right angles to the unity line from the start of the knee.
        const double distance = level - (kneeStart_ + arcOffset_);
        return kneeStart_ - arcOffset_ + std::sqrt(std::max(2.0 * arcOffset_ * arcOffset_ - distance * distance, 0.0));
    }

    double threshold_ = 1.0;
    double fullScaleLevel_ = 1.0;
    double slope_ = 1.0;
    double intercept_ = 0.0;
    double makeup_ = 1.0;

    Knee knee_ = Knee::Hard;
    double kneeStart_ = 1.0;
    double kneeEnd_ = 1.0;
    double chordSlope_ = 1.0;
    double arcOffset_ = 0.0;
};
