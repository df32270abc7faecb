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

    YLFORandomizer();

    /// In the order in which hosts get them.
    std::array<YParameterDescription*, 5> GetSettings() noexcept;

    void ResetToDefaults() noexcept;
    void Prepare(double sampleRate) noexcept;

    /// The level at the block's start: at least 0, and at most a little above 1. Where the host tells no position,
    /// the curve runs on by itself at 120 beats a minute.
    double Process(const YBlockTime& time, int frames) noexcept;

    void Serialize(YXMLArchive archive);

private:
    double sampleRate_ = 0.0;
    double ownPosition_ = 0.0; ///< quarter notes
};
