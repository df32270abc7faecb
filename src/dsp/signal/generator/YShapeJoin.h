#pragma once

#include "dsp/signal/generator/Wave.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <span>

class YSignalGenerator;

/// The wave of a signal generator as it sounds. A new wave is joined to the one heard before it by a crossfade,
/// (1 - t) old + t new, with t rising sample by sample from 0 to 1 over the length of the join. Each joined value lies
/// between the old and the new one, so waves within -1..1 stay within it, and a sound that a wave multiplies is never
/// louder than the louder of the two would make it. A wave that changes again while a join runs is joined to what was
/// heard at that moment.
///
///     join.Follow(generator.UpdateIfChanged() && smoothing); // once a block, before any read
///     join.Read(block, phase, increment);
///     join.Advance(frames);                                   // after the block
///
/// Reads take the join's own copies of the waves, so a wave replaced meanwhile is never half heard. Audio thread, apart
/// from Prepare(); Follow() takes the generator's lock to copy a new wave. The object takes about 66 KB: never put it
/// on a stack.
class YShapeJoin
{
public:
    /// `shape` must outlive the join; its lock guards its table while the join copies it.
    explicit YShapeJoin(const YSignalGenerator& shape) noexcept : shape_(shape) {}
    YShapeJoin(const YShapeJoin&) = delete;
    YShapeJoin& operator=(const YShapeJoin&) = delete;

    /// In samples, the length of every join of a shape that is heard as a sound (an oscillator's, a shifter's, a ring
    /// modulator's): 44,100 samples, or one second of the rate where that is shorter, since a join of 44,100 samples
    /// would outlast several seconds at the lowest rates.
    [[nodiscard]] static double GetStandardLength(double sampleRate) noexcept;

    /// In samples, the shortest join of a modulation effect's LFO: one second at every rate, so that a sweep passes
    /// from the old shape into the new one over as many of its own cycles, and as slowly, at every rate.
    [[nodiscard]] static double GetSweepLength(double sampleRate) noexcept;

    /// Joins over `samples` (at least 1) from now on, and forgets what was heard: the next wave sounds at once. Joins
    /// last that long until SweepsAt() says how fast the wave is read, or LastsAtLeast() asks for longer ones.
    void Prepare(double samples) noexcept;

    /// The phase step, in cycles a sample, at which the wave is read from the next Follow() on; 0 where it is not
    /// known. A join that starts while the wave is read slower than a cycle over the prepared length lasts one cycle:
    /// a join over a shorter time than that moves what the wave sweeps along the difference between its two waves
    /// faster than either wave sweeps it, where the wave stands all but still. At ordinary rates the prepared length
    /// is the longer.
    void SweepsAt(double increment) noexcept { increment_ = increment; }

    /// In samples, the least that the joins which start from the next Follow() on last, where that is longer than the
    /// prepared length; 0 for none. Where what the wave makes comes round a feedback loop, the echoes under way were
    /// made by the wave heard when they went in, and the joined wave meets them on their way round: over a join shorter
    /// than their fall, echoes of the old wave pass a wave far along the way, where no setting on it plays them so.
    /// Joined over as long as they take to fall (LoopGlide), what comes round was made by a wave close to the one that
    /// meets it.
    void LastsAtLeast(int samples) noexcept { least_ = std::max(samples, 0); }

    /// Takes over what another join heard and how far its join has come, and takes the wave of its own generator, as
    /// it stands, for the one that it heard, so that it takes up nothing until that changes: a twin's, whose generator
    /// nothing changes while it plays. A join that has heard nothing takes up its generator's wave at the next
    /// Follow().
    void CopyFrom(const YShapeJoin& other) noexcept;

    /// Plays the wave that `other`'s last join started from, the one heard before the wave that `other` took up last,
    /// alone and with no join under way, until a Follow() takes up another: what a loop that goes on at the settings
    /// before a change plays, while the new wave is heard at once elsewhere. Copies the table only where it holds
    /// another wave; it never allocates.
    void HoldJoinedFrom(const YShapeJoin& other) noexcept;

    /// Joins what it plays now, a join under way included, into the wave that `other` took up last, over as long as
    /// `other`'s last join lasts: what a loop that played on a wave held for it (HoldJoinedFrom()) plays once the new
    /// wave is to be heard there too. Copies the tables; it never allocates.
    void JoinInto(const YShapeJoin& other) noexcept;

    /// Once a block, before the first read: takes up a wave that the generator has changed, joined to what was heard
    /// if `joins`, at once otherwise. Returns whether there was one: to a join, a table made again with the values of
    /// the wave taken up last is none.
    bool Follow(bool joins);

    /// Whether the block begins within a join.
    [[nodiscard]] bool IsJoining() const noexcept { return joined_ < length_; }

    /// Before the block's first read: ends the running join, so that the wave taken up last sounds alone from here on.
    /// What reads the wave fades from the old one by itself.
    void Land() noexcept { joined_ = length_; }

    /// Whether a wave has been taken up since Prepare().
    [[nodiscard]] bool HasWave() const noexcept { return revision_.has_value(); }

    /// A number for the wave taken up last that no other wave made in the library has, and 0 for the silence before
    /// the first: what is worked out from the wave holds as long as it stays.
    [[nodiscard]] std::uint64_t GetWaveStamp() const noexcept { return toStamp_; }

    /// Reads the wave that sounds during the present block.
    class Reader
    {
    public:
        /// The value at a phase in cycles, `frame` samples into the block, interpolated linearly as YWaveTable reads.
        [[nodiscard]] float operator()(double phase, int frame) const noexcept;

    private:
        friend class YShapeJoin;

        explicit Reader(const YShapeJoin& join) noexcept : join_(join) {}

        const YShapeJoin& join_;
    };

    [[nodiscard]] Reader GetReader() const noexcept { return Reader(*this); }

    /// Writes the wave at `phase` and at each `increment` after it, from the start of the block, and moves the phase on
    /// by as many increments, added one at a time. Outside a join these are the bits that the generator would give.
    void Read(std::span<float> values, double& phase, double increment) const noexcept;
    void Read(std::span<double> values, double& phase, double increment) const noexcept;

    /// The wave taken up last and a copy of its first sample after it, for a kernel to read outside a join.
    [[nodiscard]] const float* GetWave() const noexcept { return to_.data(); }

    /// The wave that the last join started from, as it was heard when it began, and a copy of its first sample after
    /// it: the wave that sounded before the one taken up last, until another join starts.
    [[nodiscard]] const float* GetJoinedFrom() const noexcept { return from_.data(); }

    /// A number for the wave that the last join started from, as GetWaveStamp() numbers the wave taken up last.
    [[nodiscard]] std::uint64_t GetJoinedFromStamp() const noexcept { return fromStamp_; }

    /// The largest size of any value that the block can read. A generator's wave has a peak of 1 unless its values
    /// are transformed, and a join adds nothing to the larger of its two waves.
    [[nodiscard]] float GetPeak() const noexcept { return IsJoining() ? std::max(fromPeak_, toPeak_) : toPeak_; }

    /// The least and the most value of a wave over its cycle.
    struct Swing
    {
        float least = 0.0f;
        float most = 0.0f;
    };

    /// The swing of the wave as it sounds `frame` samples into the block, and the swing between those of its two
    /// waves, weighed as the join weighs them. The two differ where the waves turn at other phases: their mix then
    /// turns short of both, as two sines half a cycle apart cancel halfway through. A join that starts while another
    /// runs takes that one's swing between for the swing that it comes from, not its mix's. The mix's swing is taken
    /// from every 16th sample of the wave, and may lie within the true one by as much as its values change over them.
    struct JoinedSwing
    {
        Swing heard;
        Swing between;
    };
    [[nodiscard]] JoinedSwing GetSwing(int frame) const noexcept;

    /// After the block, or a stretch of silence: moves the join on by its frames.
    void Advance(int frames) noexcept;

private:
    /// Samples; a second at 44.1 kHz.
    static constexpr double kStandardLength = 44100.0;
    /// Samples, the longest join that a count of samples holds: past 6 hours at 48 kHz.
    static constexpr double kLongestSweepJoin = 1 << 30;

    /// The first sample is repeated after the last, so that interpolation need not wrap.
    using Table = std::array<float, kWaveLength + 1>;

    /// Which wave a table holds: a number that no other wave made in the library has, which a copy of the table takes
    /// along. The tables start as silence, stamped 0.
    using Stamp = std::uint64_t;

    [[nodiscard]] static Stamp NewStamp() noexcept;

    template <typename T>
    void ReadBlock(std::span<T> values, double& phase, double increment) const noexcept;

    /// The share of the new wave, `joinedFrames` samples into the join.
    [[nodiscard]] double GetWeight(int joinedFrames) const noexcept;

    void TakeWave();

    /// Whether the generator's new table holds the very values of the wave taken up last, as where its settings went
    /// away and came back between two reads: the wave is no new one, and a join under way goes on as it was. Takes the
    /// new revision if so.
    bool HoldsTableAlready();

    /// Sets the length of the join that starts now.
    void SetJoinLength() noexcept;

    /// What was heard last becomes the wave that a join which starts now starts from.
    void StartFromHeard() noexcept;

    const YSignalGenerator& shape_;
    Table from_{}; ///< what was heard when the running join began
    Table to_{};   ///< the wave taken up last
    Stamp fromStamp_ = 0;
    Stamp toStamp_ = 0;
    float fromPeak_ = 0.0f;
    float toPeak_ = 0.0f;
    Swing fromSwing_;
    Swing toSwing_;
    std::optional<unsigned>
        revision_;           ///< of the generator's table in `to_`; none before the first wave since Prepare()
    int shortest_ = 1;       ///< length of a join, in samples, as prepared
    double increment_ = 0.0; ///< cycles a sample at which the wave is read; 0 where not known
    int least_ = 0;          ///< samples that a join lasts at least beyond `shortest_` (LastsAtLeast())
    int length_ = 1;         ///< of the running join, or the last one, in samples
    double factor_ = 1.0;    ///< 1 / `length_`
    int joined_ = 1;         ///< samples played of the running join; `length_` when none runs
};
