#pragma once

#include "products/compressor/LevelDetector.h"

#include <algorithm>
#include <cmath>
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

    void Prepare(int detectors, double sampleRate)
    {
        const auto length = static_cast<std::size_t>(std::ceil(kSeconds * sampleRate));
        rings_.assign(static_cast<std::size_t>(std::max(detectors, 0)), std::vector<float>(length, 0.0f));
        counts_.assign(rings_.size(), 0);
    }

    /// Keeps the powers that detector `detector` heard through the input gain `gainPower` (its square).
    void Keep(std::size_t detector, std::span<const double> powers, double gainPower) noexcept
    {
        if (detector >= rings_.size() || rings_[detector].empty())
            return;
        std::vector<float>& ring = rings_[detector];
        const double unscaled = gainPower > 0.0 ? 1.0 / gainPower : 0.0;
        std::size_t& count = counts_[detector];
        // In at most two stretches, the second from the ring's start, with no division a sample.
        while (!powers.empty())
        {
            const std::size_t at = count % ring.size();
            const std::size_t stretch = std::min(powers.size(), ring.size() - at);
            for (std::size_t i = 0; i < stretch; ++i)
                ring[at + i] = static_cast<float>(powers[i] * unscaled);
            count += stretch;
            powers = powers.subspan(stretch);
        }
    }

    /// Keeps `frames` of silence.
    void KeepSilence(std::size_t detector, int frames) noexcept
    {
        if (detector >= rings_.size() || rings_[detector].empty())
            return;
        std::vector<float>& ring = rings_[detector];
        const auto silent = std::min(static_cast<std::size_t>(std::max(frames, 0)), ring.size());
        std::size_t& count = counts_[detector];
        for (std::size_t i = 0; i < silent; ++i)
            ring[count++ % ring.size()] = 0.0f;
        count += static_cast<std::size_t>(std::max(frames, 0)) - silent;
    }

    /// Runs the whole of `detector` at `speeds` over what it heard last, through the input gain `gainPower`: the mean,
    /// and attack and release after it, so that the level too stands where these speeds would have brought it. Where
    /// that reaches back to all that the detector heard since Prepare(), the replay starts from rest, as the detector
    /// did. Otherwise the level goes on from where the detector stands: attack and release forget that start by at
    /// most the larger of their two retentions a sample, since two levels on either side of the same RMS each move
    /// towards it by their own share. The mean goes on from where it stands too, or, with `meanFromReplayed`, starts
    /// where it would stand had what is replayed been heard over and over before it: a long mean forgets its start by
    /// its retention a sample, far more slowly than a replay of what is kept lets it, and the mean square of a shorter
    /// one, or the square of its level, lies well below the signal's mean power where that length follows the signal's
    /// swings. For a steady signal of which what is replayed holds whole periods, the mean then stands as it would on
    /// the signal heard throughout, ripple and all. The replay runs over 8 time constants of the slowest of the three,
    /// as far back as the powers are kept.
    void Replay(std::size_t index, LevelDetector& detector, const LevelDetector::Speeds& speeds, double gainPower,
                bool meanFromReplayed) const noexcept
    {
        const double slowest = std::max({speeds.mean, speeds.attack, speeds.release});
        if (index >= rings_.size() || rings_[index].empty() || slowest <= 0.0)
            return;
        const std::vector<float>& ring = rings_[index];
        // The retention a sample is e^(-1 / (time constant in samples)).
        const double timeConstant = -1.0 / std::log(slowest);
        const auto needed = static_cast<std::size_t>(
            std::ceil(std::min(kReplayedTimeConstants * timeConstant, static_cast<double>(ring.size()))));
        const std::size_t count = counts_[index];
        const std::size_t replayed = std::min({needed, ring.size(), count});
        if (replayed == count)
            detector = {};
        else if (meanFromReplayed)
            StartMeanOnRepeats(detector, ring, count, replayed, speeds.mean, gainPower);
        for (std::size_t i = count - replayed; i < count; ++i)
            detector.Process(ring[i % ring.size()] * gainPower, speeds);
    }

    /// Has every detector from the second on start from what the first heard, as linked channels part.
    void CopyFirst(int detectors) noexcept
    {
        for (std::size_t detector = 1; detector < std::min(static_cast<std::size_t>(detectors), rings_.size());
             ++detector)
        {
            rings_[detector] = rings_[0];
            counts_[detector] = counts_[0];
        }
    }

    /// Has the first detector start from the mean of what the first `detectors` heard, as channels are linked, each
    /// power scaled by 1 / their count as they share it.
    void JoinIntoFirst(int detectors) noexcept
    {
        const std::size_t joined = std::min(static_cast<std::size_t>(std::max(detectors, 0)), rings_.size());
        if (joined < 2)
            return;
        std::vector<float>& first = rings_[0];
        const float share = 1.0f / static_cast<float>(joined);
        // Apart, every detector hears every block, so that all have kept as many and their rings line up.
        for (std::size_t i = 0; i < first.size(); ++i)
        {
            float sum = 0.0f;
            for (std::size_t detector = 0; detector < joined; ++detector)
                sum += rings_[detector][i];
            first[i] = sum * share;
        }
    }

    /// Takes over what `other` kept, where both were prepared alike.
    void CopyFrom(const PowerHistory& other) noexcept
    {
        for (std::size_t detector = 0; detector < std::min(rings_.size(), other.rings_.size()); ++detector)
        {
            if (rings_[detector].size() == other.rings_[detector].size())
            {
                std::ranges::copy(other.rings_[detector], rings_[detector].begin());
                counts_[detector] = other.counts_[detector];
            }
        }
    }

private:
    /// Starts the mean of `detector` where the `replayed` powers before `count`, heard over and over, leave it.
    static void StartMeanOnRepeats(LevelDetector& detector, const std::vector<float>& ring, std::size_t count,
                                   std::size_t replayed, double retention, double gainPower) noexcept
    {
        // What the powers add to the mean at their end; its start adds the rest, its retention over them.
        const double startShare = std::pow(retention, static_cast<double>(replayed));
        if (startShare >= 1.0)
            return;
        double added = 0.0;
        for (std::size_t i = count - replayed; i < count; ++i)
            added = retention * added + (1.0 - retention) * ring[i % ring.size()];
        detector.StartMeanAt(added * gainPower / (1.0 - startShare));
    }

    std::vector<std::vector<float>> rings_; ///< powers by detector, as heard through no input gain
    std::vector<std::size_t> counts_;       ///< how many each has kept in all; the next goes at count % size
};
