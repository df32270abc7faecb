#pragma once

#include "products/compressor/LevelDetector.h"

#include <cstddef>
#include <span>
#include <vector>

/// The last powers that each of the compressor's detectors heard, so that new speeds (an RMS length, an attack, a
/// release) can start their detector where those speeds would stand on what was heard, rather than where the old ones
/// left it: a short mean follows the signal's swings, and one started at the smooth mean of a longer one swings past
/// its own lows and highs while it settles, lowering the level below any that the shorter length reaches and raising
/// the gain beyond it; attack and release would bring the old level to the new one only at their own pace; and a level
/// that a slow attack has not yet brought up to the signal would play through the new settings' gains, perhaps far
/// higher ones, until the new attack caught up.
/// Each power is kept as heard through no input gain, so that a new gain, which moves what the detectors heard along
/// with it, needs no pass over what is kept. The audio thread only, apart from Prepare().
class PowerHistory
{
public:
    /// How far back the powers are kept, and so how far back a detector is replayed at most: 8 time constants of an
    /// attack or a release of 125 ms, and all of a second at a longer one, which then has forgotten 63 % of where it
    /// started at the least. A replay of all that the longest would take to settle, 8 s, would cost far more than a
    /// host's shortest block leaves.
    static constexpr double kSeconds = 1.0;
    /// How many time constants a replay runs over at most: e^-8 of where it started is left.
    static constexpr double kReplayedTimeConstants = 8.0;
    /// The most powers kept a second for each detector of a pair, where every power heard is kept. At higher rates
    /// each one kept is the mean of as many heard as the whole factor that brings the rate within this, so that what
    /// is kept, and a replay of it, cost no more at any rate than here; and more detectors than a pair share what a
    /// pair keeps, since a twin copies all of it in the block of a switch, and linking channels or parting them
    /// passes over it too.
    static constexpr double kMostKeptRate = 48000.0;
    static constexpr int kPair = 2;
    /// Powers kept are summed in groups of this many too, so that a replay in long steps reads each step's mean in a
    /// few additions.
    static constexpr std::size_t kGroup = 4;

    static constexpr std::size_t kMostDetectors = 8;

    /// How many steps of a replay of `detectors` side by side fit in `seconds` of a block: the share of the block's
    /// time that a change may take, at what a step costs at the most.
    static std::size_t StepsWithin(double seconds, int detectors) noexcept;

    /// Makes room for a second of the powers of `detectors` (at most kMostDetectors), at most kMostKeptRate a second
    /// (above it, shared by more than a pair): a bounded amount at any rate that a host may ask.
    void Prepare(int detectors, double sampleRate);

    /// Keeps the powers that detector `detector` heard through the input gain `gainPower` (its square).
    void Keep(std::size_t detector, std::span<const double> powers, double gainPower) noexcept;

    /// Keeps `frames` of silence.
    void KeepSilence(std::size_t detector, int frames) noexcept;

    /// Runs the whole of each of the first `detectors`, side by side, at `speeds` over what it heard last, through the
    /// input gain `gainPower`: the mean, and attack and release after it, so that the level too stands where these
    /// speeds would have brought it. Where that reaches back to all that the detector heard since Prepare(), the replay
    /// starts from rest, as the detector did. Otherwise the level goes on from where the detector stands: attack and
    /// release forget that start by at most the larger of their two retentions a sample, since two levels on either
    /// side of the same RMS each move towards it by their own share. The mean goes on from where it stands too, or,
    /// with `meanFromReplayed`, starts where it would stand had what is replayed been heard over and over before it: a
    /// long mean forgets its start by its retention a sample, far more slowly than a replay of what is kept lets it,
    /// and the mean square of a shorter one, or the square of its level, lies well below the signal's mean power where
    /// that length follows the signal's swings. For a steady signal of which what is replayed holds whole periods, the
    /// mean then stands as it would on the signal heard throughout, ripple and all. The replay runs over 8 time
    /// constants of the slowest of the three, as far back as the powers are kept. The replay takes `mostSteps` steps at
    /// the most, the mean's pass counted as half of one. Where it would take more, each step hears the mean of as many
    /// powers kept as bring it within them, at the speeds raised to as many samples: the one-pole mean then comes out
    /// exact for a signal whose power holds over each step, and attack and release for one whose RMS does.
    void Replay(std::span<LevelDetector> detectors, const LevelDetector::Speeds& speeds, double gainPower,
                bool meanFromReplayed, std::size_t mostSteps) const noexcept;

    /// Has every detector from the second on start from what the first heard, as linked channels part.
    void CopyFirst(int detectors) noexcept;

    /// Has the first detector start from the mean of what the first `detectors` heard, as channels are linked, each
    /// power scaled by 1 / their count as they share it.
    void JoinIntoFirst(int detectors) noexcept;

    /// Whether the first `detectors` have heard as many powers as `other`'s, kept the same last two groups of them and
    /// sum the same since: a cheap sign, beside detectors that stand alike, that both heard the same.
    bool KeptAlike(const PowerHistory& other, int detectors) const noexcept;

    /// Takes over what `other` kept, where both were prepared alike.
    void CopyFrom(const PowerHistory& other) noexcept;

private:
    struct Track
    {
        std::vector<float> kept;   ///< as heard through no input gain; the one kept n-th lies at n & mask_
        std::vector<float> groups; ///< the sum of each group of kGroup in `kept`, once all of it is kept
        std::size_t heard = 0;     ///< powers heard since Prepare(); the next one kept goes at heard / stride_
        double pending = 0.0;      ///< the sum of those heard since the last one kept, which it will be the mean of
    };

    /// What a replay, or one of its steps, covers: the powers kept in [first, end), then the `pending` heard since
    /// the last one kept.
    struct Stretch
    {
        std::size_t first = 0;
        std::size_t end = 0;
        std::size_t pending = 0;
    };

    void KeepInto(Track& track, std::span<const double> powers, double unscaled) noexcept;
    void SumGroups(Track& track, std::size_t from, std::size_t to) const noexcept;
    /// Calls `visit(step, speeds)` for each step of a replay of `stretch` in steps of `step` powers kept, the oldest
    /// first, with `speeds` raised to the step's samples.
    template <class Visit>
    void ForEachStep(const Stretch& stretch, std::size_t step, const LevelDetector::Speeds& speeds,
                     Visit&& visit) const noexcept;
    /// The mean power that `track` heard over `step`, through no input gain.
    double MeanOf(const Track& track, const Stretch& step) const noexcept;
    double SumKept(const Track& track, std::size_t first, std::size_t end) const noexcept;
    /// What a replay may still read of `track`: the powers kept in [first, end).
    Stretch GetReachable(const Track& track) const noexcept;
    /// Copies what a replay may still read, and where the track stands.
    void CopyTrack(const Track& from, Track& to) const noexcept;

    std::vector<Track> tracks_; ///< by detector
    std::size_t stride_ = 1;    ///< powers heard to each one kept
    std::size_t reach_ = 0;     ///< how many kept a replay reaches back over at the most: kSeconds of them
    std::size_t mask_ = 0;      ///< the length of each track, a power of two of at least reach_, less 1
};
