#pragma once

#include "dsp/signal/generator/Wave.h"
#include "dsp/signal/generator/YTransformCurvePair.h"

#include <array>

class YEnvelopeComputer;

/// What a signal generator does to the wave that it has composed, in this order. Each does nothing at 0.
struct YShapeOperations : YTransformCurvePair
{
    static constexpr int kFirstHarmonic = 2;
    static constexpr int kHarmonicCount = 7;

    double phase = 0.0;    ///< delays the wave by this many cycles, -1..1
    double skew = 0.0;     ///< warps time alike from both ends, -1..1
    double fullSkew = 0.0; ///< warps time towards one end, -1..1
    double halve = 0.0;    ///< moves the middle of the period, -1..1

    /// The levels (-1..1) and phases (0..1) of added copies of the wave, at 2 to 8 times its frequency.
    std::array<double, kHarmonicCount> harmonic{};
    std::array<double, kHarmonicCount> harmonicPhase{};

    /// Switches everything off. The curves keep their points.
    void Reset() noexcept;

    /// Limits `halve` and replaces what is not finite.
    void Sanitize() noexcept;

    /// Runs everything but the amplitude transform, which belongs after the normalisation. The settings must be sane.
    /// `source` and `computer` are work space.
    void Apply(YWave& wave, YWave& source, YEnvelopeComputer& computer) const;
    void ApplyAmplitudeTransform(YWave& wave, YEnvelopeComputer& computer) const;

    /// Apply() as steps that may run apart, in order from 0, with the settings and the work space left as they were in
    /// between: the phase, the two skews, the halving, each added harmonic, and the transform.
    static constexpr int kStepCount = 5 + kHarmonicCount;
    void ApplyStep(int step, YWave& wave, YWave& source, YEnvelopeComputer& computer) const;

    /// About how long a step takes at these settings, in nanoseconds of a present-day core, and 0 for one that does
    /// nothing: what a table made in pieces spreads over several blocks.
    [[nodiscard]] double GetStepWork(int step) const noexcept;
    [[nodiscard]] double GetAmplitudeTransformWork() const noexcept;
    /// The most that all steps and the amplitude transform take together.
    [[nodiscard]] static double GetLongestWork() noexcept;

    void Serialize(YXMLArchive archive);
};
