#include "products/compressor/PowerHistory.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>

namespace
{
static_assert(PowerHistory::kGroup == 4, "a group is summed as two pairs");

/// The sum of a group of kept powers, in pairs, so that each addition waits for only one other.
float SumOfGroup(const float* powers) noexcept
{
    return (powers[0] + powers[1]) + (powers[2] + powers[3]);
}

std::size_t RoundUp(std::size_t value, std::size_t multiple) noexcept
{
    return (value + multiple - 1) / multiple * multiple;
}

/// Copies the values at [first, end) of a ring of a power of two, indexed by `mask`, in at most two stretches.
void CopyStretch(const std::vector<float>& from, std::vector<float>& to, std::size_t first, std::size_t end,
                 std::size_t mask) noexcept
{
    const std::size_t count = std::min(end - first, mask + 1);
    const std::size_t start = (end - count) & mask;
    const std::size_t straight = std::min(count, mask + 1 - start);
    std::copy_n(from.begin() + static_cast<std::ptrdiff_t>(start), straight,
                to.begin() + static_cast<std::ptrdiff_t>(start));
    std::copy_n(from.begin(), count - straight, to.begin());
}
} // namespace

std::size_t PowerHistory::StepsWithin(double seconds, int detectors) noexcept
{
    // A change block may spend this share of its time replaying, so that a pair of channels heard apart replays all
    // of a second exactly, its mean's pass too, in the shortest blocks that hosts commonly ask at 48 kHz.
    constexpr double kReplayShare = 0.65;
    // What a step of one detector costs at the most: a mean, a square root and a level, each waiting for the one
    // before. Side by side, the steps of several detectors overlap, and then each costs its share of the work.
    constexpr double kStepSeconds = 4e-9;
    constexpr double kStepSecondsBesideOthers = 3e-9;
    const double stepSeconds = std::max(kStepSeconds, detectors * kStepSecondsBesideOthers);
    return static_cast<std::size_t>(std::max(1.0, seconds * kReplayShare / stepSeconds));
}

void PowerHistory::Prepare(int detectors, double sampleRate)
{
    const double pairs = std::max(detectors, kPair) / static_cast<double>(kPair);
    stride_ = sampleRate <= kMostKeptRate ? 1 : static_cast<std::size_t>(std::ceil(sampleRate * pairs / kMostKeptRate));
    reach_ = static_cast<std::size_t>(std::ceil(kSeconds * sampleRate / static_cast<double>(stride_)));
    // A length of a power of two, so that where a power lies takes no division.
    const std::size_t length = std::bit_ceil(std::max(reach_, kGroup));
    mask_ = length - 1;
    tracks_.assign(
        std::min(static_cast<std::size_t>(std::max(detectors, 0)), kMostDetectors),
        Track{.kept = std::vector<float>(length, 0.0f), .groups = std::vector<float>(length / kGroup, 0.0f)});
}

void PowerHistory::Keep(std::size_t detector, std::span<const double> powers, double gainPower) noexcept
{
    if (detector >= tracks_.size())
        return;
    KeepInto(tracks_[detector], powers, gainPower > 0.0 ? 1.0 / gainPower : 0.0);
}

void PowerHistory::KeepInto(Track& track, std::span<const double> powers, double unscaled) noexcept
{
    std::vector<float>& kept = track.kept;
    const std::size_t before = track.heard / stride_;
    if (stride_ == 1)
    {
        // In at most two stretches, the second from the start, with no division a sample.
        while (!powers.empty())
        {
            const std::size_t at = track.heard & mask_;
            const std::size_t stretch = std::min(powers.size(), kept.size() - at);
            for (std::size_t i = 0; i < stretch; ++i)
                kept[at + i] = static_cast<float>(powers[i] * unscaled);
            track.heard += stretch;
            powers = powers.subspan(stretch);
        }
    }
    else
    {
        const double share = 1.0 / static_cast<double>(stride_);
        std::size_t next = before;
        std::size_t heard = track.heard % stride_; // of the one under way
        for (const double power : powers)
        {
            track.pending += power * unscaled;
            if (++heard == stride_)
            {
                kept[next++ & mask_] = static_cast<float>(track.pending * share);
                track.pending = 0.0;
                heard = 0;
            }
        }
        track.heard += powers.size();
    }
    SumGroups(track, before, track.heard / stride_);
}

void PowerHistory::SumGroups(Track& track, std::size_t from, std::size_t to) const noexcept
{
    // What lies more than the whole ring back has been written over.
    from = std::max(from, to > track.kept.size() ? to - track.kept.size() : 0);
    const float* const kept = track.kept.data();
    float* const groups = track.groups.data();
    const std::size_t groupMask = mask_ / kGroup;
    for (std::size_t group = from / kGroup; group < to / kGroup; ++group)
        groups[group & groupMask] = SumOfGroup(kept + ((group * kGroup) & mask_));
}

void PowerHistory::KeepSilence(std::size_t detector, int frames) noexcept
{
    if (detector >= tracks_.size() || frames <= 0)
        return;
    Track& track = tracks_[detector];
    auto left = static_cast<std::size_t>(frames);
    // Beyond the whole ring and the power under way, silence only moves on the count, by whole powers kept.
    const std::size_t whole = (track.kept.size() + 1) * stride_;
    if (left > whole)
    {
        const std::size_t skipped = (left - whole) / stride_ * stride_;
        track.heard += skipped;
        left -= skipped;
    }
    static constexpr std::array<double, 256> kSilence{};
    while (left > 0)
    {
        const std::size_t piece = std::min(left, kSilence.size());
        KeepInto(track, std::span(kSilence).first(piece), 1.0);
        left -= piece;
    }
}

double PowerHistory::SumKept(const Track& track, std::size_t first, std::size_t end) const noexcept
{
    double sum = 0.0;
    for (std::size_t i = first; i < end; ++i)
        sum += track.kept[i & mask_];
    return sum;
}

template <class Visit>
void PowerHistory::ForEachStep(const Stretch& stretch, std::size_t step, const LevelDetector::Speeds& speeds,
                               Visit&& visit) const noexcept
{
    // A retention a sample, raised to a step's samples, is the retention over the step.
    const auto over = [&speeds](std::size_t samples) {
        if (samples == 1)
            return speeds;
        const auto count = static_cast<double>(samples);
        return LevelDetector::Speeds{.mean = std::pow(speeds.mean, count),
                                     .attack = std::pow(speeds.attack, count),
                                     .release = std::pow(speeds.release, count)};
    };
    std::size_t at = stretch.first;
    if (step == 1)
    {
        const LevelDetector::Speeds each = over(stride_);
        for (; at < stretch.end; ++at)
            visit(Stretch{.first = at, .end = at + 1}, each);
    }
    else if (step < kGroup)
    {
        // The oldest step takes what the others leave.
        const std::size_t count = stretch.end - at;
        const std::size_t head = count - (count - 1) / step * step;
        if (count > 0)
            visit(Stretch{.first = at, .end = at + head}, over(head * stride_));
        at += std::min(head, count);
        const LevelDetector::Speeds each = over(step * stride_);
        for (; at < stretch.end; at += step)
            visit(Stretch{.first = at, .end = at + step}, each);
    }
    else
    {
        // Steps of whole groups end at whole multiples of the step, so that each reads only groups' sums; the oldest
        // takes what lies before the first such end, the most recent less than a step, group by group, then one by
        // one.
        const std::size_t aligned = std::min(stretch.end, RoundUp(at, step));
        if (aligned > at)
            visit(Stretch{.first = at, .end = aligned}, over((aligned - at) * stride_));
        at = aligned;
        const LevelDetector::Speeds each = over(step * stride_);
        for (; at + step <= stretch.end; at += step)
            visit(Stretch{.first = at, .end = at + step}, each);
        const LevelDetector::Speeds group = over(kGroup * stride_);
        for (; at + kGroup <= stretch.end; at += kGroup)
            visit(Stretch{.first = at, .end = at + kGroup}, group);
        const LevelDetector::Speeds one = over(stride_);
        for (; at < stretch.end; ++at)
            visit(Stretch{.first = at, .end = at + 1}, one);
    }
    if (stretch.pending > 0)
        visit(Stretch{.first = stretch.end, .end = stretch.end, .pending = stretch.pending}, over(stretch.pending));
}

double PowerHistory::MeanOf(const Track& track, const Stretch& step) const noexcept
{
    if (step.pending > 0)
        return track.pending / static_cast<double>(step.pending);
    const std::size_t count = step.end - step.first;
    if (count == 1)
        return track.kept[step.first & mask_];
    if (step.first % kGroup != 0 || count % kGroup != 0)
        return SumKept(track, step.first, step.end) / static_cast<double>(count);
    double sum = 0.0;
    for (std::size_t group = step.first / kGroup; group < step.end / kGroup; ++group)
        sum += track.groups[group & (mask_ / kGroup)];
    return sum / static_cast<double>(count);
}

void PowerHistory::Replay(std::span<LevelDetector> detectors, const LevelDetector::Speeds& speeds, double gainPower,
                          bool meanFromReplayed, std::size_t mostSteps) const noexcept
{
    const double slowest = std::max({speeds.mean, speeds.attack, speeds.release});
    if (detectors.size() > tracks_.size() || detectors.empty() || slowest <= 0.0)
        return;
    // Apart, every detector hears every block, and linked the first alone: all that listen have heard as many.
    const Track& first = tracks_[0];
    // The retention a sample is e^(-1 / (time constant in samples)).
    const double timeConstant = -1.0 / std::log(slowest);
    const auto needed = static_cast<std::size_t>(std::ceil(
        std::min(kReplayedTimeConstants * timeConstant / static_cast<double>(stride_), static_cast<double>(reach_))));
    const std::size_t kept = first.heard / stride_;
    const std::size_t replayed = std::min({needed, reach_, kept});
    const Stretch stretch{.first = kept - replayed, .end = kept, .pending = first.heard % stride_};
    const bool fromRest = replayed == kept;
    const bool meanFirst = meanFromReplayed && !fromRest;

    constexpr double kMeanPassShare = 0.5;
    const double allowed = std::max(1.0, static_cast<double>(mostSteps) / (meanFirst ? 1.0 + kMeanPassShare : 1.0));
    std::size_t step = 1;
    if (static_cast<double>(replayed) > allowed)
        step = static_cast<std::size_t>(std::ceil(static_cast<double>(replayed) / allowed));
    if (step >= kGroup)
        step = RoundUp(step, kGroup);

    const std::span<const Track> tracks = std::span(tracks_).first(detectors.size());
    if (fromRest)
        std::ranges::fill(detectors, LevelDetector{});
    else if (meanFirst)
    {
        // What the powers add to the mean at their end; its start adds the rest, its retention over them.
        const auto samples = static_cast<double>(replayed * stride_ + stretch.pending);
        const double startShare = std::pow(speeds.mean, samples);
        if (startShare < 1.0)
        {
            std::array<double, kMostDetectors> added{};
            ForEachStep(stretch, step, speeds, [&](const Stretch& at, const LevelDetector::Speeds& over) {
                for (std::size_t detector = 0; detector < tracks.size(); ++detector)
                    added[detector] = over.mean * added[detector] + (1.0 - over.mean) * MeanOf(tracks[detector], at);
            });
            for (std::size_t detector = 0; detector < tracks.size(); ++detector)
                detectors[detector].StartMeanAt(added[detector] * gainPower / (1.0 - startShare));
        }
    }
    // The detectors' steps wait each for the one before it, not for the other detectors': side by side, they overlap.
    ForEachStep(stretch, step, speeds, [&](const Stretch& at, const LevelDetector::Speeds& over) {
        for (std::size_t detector = 0; detector < tracks.size(); ++detector)
            detectors[detector].Process(MeanOf(tracks[detector], at) * gainPower, over);
    });
}

PowerHistory::Stretch PowerHistory::GetReachable(const Track& track) const noexcept
{
    // A replay reads no further back than reach_ and only the groups within, and the next group summed starts within
    // too: what lies before is never read again.
    const std::size_t end = track.heard / stride_;
    return {.first = end > reach_ ? end - reach_ : 0, .end = end};
}

void PowerHistory::CopyTrack(const Track& from, Track& to) const noexcept
{
    const Stretch reachable = GetReachable(from);
    CopyStretch(from.kept, to.kept, reachable.first, reachable.end, mask_);
    CopyStretch(from.groups, to.groups, reachable.first / kGroup, reachable.end / kGroup, mask_ / kGroup);
    to.heard = from.heard;
    to.pending = from.pending;
}

void PowerHistory::CopyFirst(int detectors) noexcept
{
    const std::size_t count = std::min(static_cast<std::size_t>(std::max(detectors, 0)), tracks_.size());
    for (std::size_t detector = 1; detector < count; ++detector)
        CopyTrack(tracks_[0], tracks_[detector]);
}

void PowerHistory::JoinIntoFirst(int detectors) noexcept
{
    const std::size_t joined = std::min(static_cast<std::size_t>(std::max(detectors, 0)), tracks_.size());
    if (joined < 2)
        return;
    Track& first = tracks_[0];
    const float share = 1.0f / static_cast<float>(joined);
    // Apart, every detector hears every block, so that all have heard as many and their rings line up.
    const Stretch reachable = GetReachable(first);
    for (std::size_t at = reachable.first; at < reachable.end; ++at)
    {
        const std::size_t i = at & mask_;
        float sum = 0.0f;
        for (std::size_t detector = 0; detector < joined; ++detector)
            sum += tracks_[detector].kept[i];
        first.kept[i] = sum * share;
    }
    double pending = 0.0;
    for (std::size_t detector = 0; detector < joined; ++detector)
        pending += tracks_[detector].pending;
    first.pending = pending * share;
    // Only whole groups are read, and the one under way is summed anew once it is whole.
    for (std::size_t group = RoundUp(reachable.first, kGroup) / kGroup; group < reachable.end / kGroup; ++group)
        first.groups[group & (mask_ / kGroup)] = SumOfGroup(&first.kept[(group * kGroup) & mask_]);
}

bool PowerHistory::KeptAlike(const PowerHistory& other, int detectors) const noexcept
{
    const std::size_t count = static_cast<std::size_t>(std::max(detectors, 0));
    if (stride_ != other.stride_ || mask_ != other.mask_ || count > tracks_.size() || count > other.tracks_.size())
        return false;
    for (std::size_t detector = 0; detector < count; ++detector)
    {
        const Track& mine = tracks_[detector];
        const Track& theirs = other.tracks_[detector];
        if (mine.heard != theirs.heard || mine.pending != theirs.pending)
            return false;
        // The last two groups of powers kept.
        const std::size_t end = mine.heard / stride_;
        for (std::size_t at = end > 2 * kGroup ? end - 2 * kGroup : 0; at < end; ++at)
        {
            if (mine.kept[at & mask_] != theirs.kept[at & mask_])
                return false;
        }
    }
    return true;
}

void PowerHistory::CopyFrom(const PowerHistory& other) noexcept
{
    if (other.stride_ != stride_ || other.mask_ != mask_)
        return;
    for (std::size_t detector = 0; detector < std::min(tracks_.size(), other.tracks_.size()); ++detector)
        CopyTrack(other.tracks_[detector], tracks_[detector]);
}
