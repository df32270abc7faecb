#pragma once

#include "plugin/core/effect/YBlockTime.h"
#include "plugin/modulators/lfo/YLFOProjection.h"

/// The source of a modulator's mode "Random": a curve through random points. It depends only on the position in the
/// song, so every playback sounds the same. The processing lock guards it.
class YLFORandomizer
{
public:
    YParameterDescription lfoModulation; ///< the share of the plain LFO in the control value
    YLFOProjection projection;
    YParameterDescription speed;      ///< the binary logarithm of the points in a quarter note
    YParameterDescription smoothness; ///< from straight lines to a cubic spline

    /// How the settings read the curve, as they stand at one time.
    struct Curve
    {
        double speed = 0.0;
        double smoothness = 0.0;

        /// The level at a position in quarter notes: at least 0, and at most a little above 1.
        double Read(double position) const noexcept;
    };

    YLFORandomizer();

    /// In the order in which hosts get them.
    std::array<YParameterDescription*, 5> GetSettings() noexcept;

    void ResetToDefaults() noexcept;
    void Prepare(double sampleRate) noexcept;

    Curve GetCurve() const noexcept { return {speed.real.value, smoothness.real.value}; }

    /// Moves on by one block and returns the position at its start, in quarter notes. Where the host tells none, the
    /// curve runs on by itself at 120 beats a minute.
    double Advance(const YBlockTime& time, int frames) noexcept;

    void Serialize(YXMLArchive archive);

private:
    double sampleRate_ = 0.0;
    double ownPosition_ = 0.0; ///< quarter notes
};
