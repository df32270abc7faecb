#pragma once

#include "dsp/signal/envelope/YEnvelope.h"
#include "dsp/signal/envelope/YEnvelopeComputer.h"

#include <optional>

class YSynchronizer;

/// A delay-attack-hold-decay-sustain-release envelope: its settings, the curve that follows from them, and the
/// playback of that curve. Call UpdateEnvelope() after changing any setting.
///
///     adsr.NoteOn(state, 0.0);
///     const double level = adsr.Step(state, frames); // once a block
class YADSR
{
public:
    /// Where the stages end, in samples.
    struct SegmentTimes
    {
        double delay = 0.0;
        double attack = 0.0;
        double hold = 0.0;
        double decay = 0.0;
        double sustain = 0.0; ///< the curve shows 50 ms of it, however long a note is held
        double release = 0.0;

        bool operator==(const SegmentTimes&) const = default;
    };

    /// How far a playback has come. A new one is at rest, after the release.
    struct State
    {
        static constexpr double kForever = 1e50;

        double position = kForever; ///< samples
        double sustainCount = 0.0;  ///< samples for which the sustain still lasts
        /// The stage times that `position` counts in; until the first step, those that the curve has then.
        std::optional<SegmentTimes> times;
    };

    // Times in seconds; negative ones count as 0.
    double delay = 0.0;
    double attack = 0.01;
    double hold = 0.0;
    double decay = 0.01;
    double release = 0.05;

    double sustain = 0.5;   ///< level, 0..1
    double smoothing = 0.0; ///< of the corners, 0..1

    // Curvatures, -1..1.
    double attackShape = 0.0;
    double decayShape = 0.0;
    double releaseShape = 0.0;

    /// A number in 0..1 that hosts see beside the settings and that nothing reads.
    double reserved = 0.5;

    double timeScale = 44100.0; ///< samples per second; not stored

    /// Replaces the stages by the two drawn curves, stretched over the attack time and the release time.
    bool customShape = false;
    YEnvelope envelopeAttack;
    YEnvelope envelopeRelease;

    /// Held by UpdateEnvelope(); other threads hold it around everything below. Not owned, and may be null.
    YSynchronizer* lock = nullptr;

    YADSR();

    void UpdateEnvelope();

    [[nodiscard]] const SegmentTimes& GetSegmentTimes() const noexcept { return times_; }

    /// The whole curve, with x in samples.
    [[nodiscard]] const YEnvelope& GetEnvelope() const noexcept { return envelope_; }
    [[nodiscard]] YEnvelopeComputer& GetComputer() noexcept { return computer_; }

    /// Starts the envelope `time` samples into the next step. One that is still running goes on at once from the
    /// place in the attack that has its present level.
    void NoteOn(State& state, double time) noexcept;

    /// Lets the release follow the sustain `time` samples into the next step; the stages before it still run to
    /// their ends.
    void NoteOff(State& state, double time) const noexcept;

    /// Returns the present level and moves on by `step` samples. Where the stage times have changed since the last
    /// step, the playback goes on from the same share of the stage that it stood in, which has the same level, at the
    /// pace of the new times.
    double Step(State& state, double step) noexcept;

    /// Holds either the stages or the drawn curves, whichever are in use. Loading ends with UpdateEnvelope().
    void Serialize(YXMLArchive archive);

private:
    void UpdateSegmentTimes() noexcept;
    void Follow(State& state) const noexcept;
    void DeriveFromStages();
    void DeriveFromCustomShapes();
    double FindInAttack(double level) noexcept;

    SegmentTimes times_;
    YEnvelope envelope_;
    YEnvelope scaledRelease_; ///< kept so that an update need not allocate
    YEnvelopeComputer computer_;
};
