/*
 * Keeps each channel's last frames in a ring. All rings move on together: one write place and one
 * running frame count serve every channel, so a frame's place follows from how far it lies behind
 * that count. Writing leaves the place alone until the block is advanced over. Reads return spans
 * into the rings, oldest first, and for a history that shares frames they begin in the other's
 * ring and end in its own. A version number tells a sharer that the ring it reads was changed by
 * something other than appended blocks.
 */
#include "dsp/delay/InputHistory.h"

#include <algorithm>

void InputHistory::Prepare(int channelCount, int length)
{
    length_ = std::max(length, 0);
    rings_.resize(static_cast<std::size_t>(std::max(channelCount, 0)));
    for (std::vector<float>& ring : rings_)
        ring.assign(static_cast<std::size_t>(length_), 0.0f);
    recorded_ = 0;
    Clear();
}

// The samples stay in the rings, and a kept count of 0 bars reading them. The running count is not
// reset here, so positions in the stream go on rising across a clear.
void InputHistory::Clear() noexcept
{
    next_ = 0;
    kept_ = 0;
    dropped_ = false;
    shared_ = nullptr;
    ++version_;
}

void InputHistory::Record(const float* const* channels, int frames) noexcept
{
    if (frames <= 0)
        return;
    // Writing does not move the write place, so every channel's block starts at the same one, and
    // a single advance follows.
    for (std::size_t channel = 0; channel < rings_.size(); ++channel)
        Write(static_cast<int>(channel), 0, std::span(channels[channel], static_cast<std::size_t>(frames)));
    Advance(frames);
}

void InputHistory::Write(int channel, int offset, std::span<const float> piece) noexcept
{
    if (length_ <= 0 || piece.empty())
        return;
    // Of a piece longer than the ring only the end stays.
    const auto length = static_cast<std::size_t>(length_);
    if (piece.size() > length)
    {
        // With a length of 4, a piece of 6 at offset 0 becomes its last 4 samples at offset 2.
        // Advancing by 6 also moves the write place by 2, so the newest sample ends up just before
        // it.
        offset += static_cast<int>(piece.size() - length);
        piece = piece.last(length);
    }
    float* const ring = rings_[static_cast<std::size_t>(channel)].data();
    const auto start = static_cast<std::size_t>((next_ + offset % length_) % length_);
    const std::size_t first = std::min(piece.size(), length - start);
    std::copy_n(piece.begin(), first, ring + start);
    std::copy(piece.begin() + static_cast<std::ptrdiff_t>(first), piece.end(), ring);
}

void InputHistory::Advance(int frames) noexcept
{
    if (frames <= 0 || length_ <= 0)
        return;
    recorded_ += frames;
    next_ = (next_ + frames % length_) % length_;
    // Has to look at the old kept count: with a length of 4, 3 kept and 2 new frames make 5, so
    // one drops out, and then 4 are kept.
    dropped_ = dropped_ || kept_ + frames > length_;
    kept_ = std::min(kept_ + frames, length_);
    // Once the frames shared have all dropped out, this ring's own hold all that it keeps.
    if (shared_ != nullptr && recorded_ - kept_ >= sharedUntil_)
        shared_ = nullptr;
}

InputHistory::Stretch InputHistory::GetLast(int channel, int frames) const noexcept
{
    Stretch stretch{};
    const int count = std::clamp(frames, 0, GetKept());
    if (count == 0)
        return stretch;
    const long long first = recorded_ - count;
    std::size_t part = 0;
    long long own = first;
    // With 10 frames recorded, 6 asked for and sharing up to 7, frames 4 to 6 come from the
    // other's ring and 7 to 9 from this one.
    if (shared_ != nullptr && first < sharedUntil_)
    {
        part = shared_->AddRuns(channel, first, sharedUntil_, stretch, part);
        own = sharedUntil_;
    }
    AddRuns(channel, own, recorded_, stretch, part);
    return stretch;
}

std::size_t InputHistory::AddRuns(int channel, long long from, long long to, Stretch& stretch,
                                  std::size_t part) const noexcept
{
    // An empty range has to leave before the remainder below, which would divide by zero for a
    // ring of no length.
    if (from >= to)
        return part;
    const std::span<const float> ring(rings_[static_cast<std::size_t>(channel)]);
    // With a length of 8, the next place 3 and 20 frames recorded, frame 15 lies 5 back at place
    // 6. Frames 15 to 19 are then 2 samples at the ring's end and 3 at its front.
    const auto count = static_cast<std::size_t>(to - from);
    // `from` lies at most the length back.
    const auto start = static_cast<std::size_t>((next_ + length_ - static_cast<int>(recorded_ - from)) % length_);
    const std::size_t beforeTurn = std::min(count, ring.size() - start);
    stretch[part++] = ring.subspan(start, beforeTurn);
    if (count > beforeTurn)
        stretch[part++] = ring.first(count - beforeTurn);
    return part;
}

int InputHistory::GetKeptWithShared() const noexcept
{
    // The later of two limits counts: the oldest frame with a place here, and the oldest that the
    // other still holds.
    const long long oldest = std::max(recorded_ - kept_, GetOldestShared());
    return static_cast<int>(recorded_ - oldest);
}

long long InputHistory::GetOldestShared() const noexcept
{
    // After a version change none of the shared frames counts, which leaves only those recorded
    // here since.
    if (shared_ == nullptr || shared_->version_ != sharedVersion_)
        return sharedUntil_;
    return std::min(shared_->recorded_ - shared_->kept_, sharedUntil_);
}

void InputHistory::CopyLast(int channel, int frames, int from, std::span<float> into) const noexcept
{
    auto skip = static_cast<std::size_t>(std::max(from, 0));
    std::size_t done = 0;
    for (std::span<const float> run : GetLast(channel, frames))
    {
        // The skip is used up across the runs: with runs of 2 and 3 samples and a start at 3, the
        // first is passed over whole and the second gives its last 2.
        const std::size_t skipped = std::min(skip, run.size());
        run = run.subspan(skipped);
        skip -= skipped;
        const std::size_t length = std::min(into.size() - done, run.size());
        std::copy_n(run.begin(), length, into.begin() + static_cast<std::ptrdiff_t>(done));
        done += length;
    }
}

void InputHistory::Rewrite(int channel, long long position, std::span<const float> samples) noexcept
{
    // Clips to what is held: 10 samples for position 5, where frames 8 to 11 are held, write only
    // the 4 from index 3 on.
    const long long first = std::max(position, recorded_ - GetKept());
    const long long end = std::min(position + static_cast<long long>(samples.size()), recorded_);
    if (first >= end)
        return;
    if (shared_ != nullptr && first < sharedUntil_)
        TakeSharedFrames();
    // Makes a history that shares this one's frames stop counting them as held.
    ++version_;
    Overwrite(channel, first,
              samples.subspan(static_cast<std::size_t>(first - position), static_cast<std::size_t>(end - first)));
}

void InputHistory::Overwrite(int channel, long long position, std::span<const float> samples) noexcept
{
    float* const ring = rings_[static_cast<std::size_t>(channel)].data();
    const auto start = static_cast<std::size_t>((next_ + length_ - static_cast<int>(recorded_ - position)) % length_);
    const std::size_t beforeTurn = std::min(samples.size(), static_cast<std::size_t>(length_) - start);
    std::copy_n(samples.begin(), beforeTurn, ring + start);
    std::copy(samples.begin() + static_cast<std::ptrdiff_t>(beforeTurn), samples.end(), ring);
}

void InputHistory::TakeSharedFrames() noexcept
{
    const long long oldest = std::max(recorded_ - kept_, GetOldestShared());
    for (int channel = 0; channel < GetChannelCount(); ++channel)
    {
        Stretch shared{};
        const std::size_t parts = shared_->AddRuns(channel, oldest, sharedUntil_, shared, 0);
        long long position = oldest;
        for (const std::span<const float> run : std::span(shared).first(parts))
        {
            Overwrite(channel, position, run);
            position += static_cast<long long>(run.size());
        }
    }
    // What the other no longer held is no longer held here.
    dropped_ = dropped_ || recorded_ - oldest < kept_;
    kept_ = static_cast<int>(recorded_ - oldest);
    shared_ = nullptr;
}

void InputHistory::CopyFrom(const InputHistory& other)
{
    TakePlacesOf(other);
    shared_ = other.shared_;
    sharedUntil_ = other.sharedUntil_;
    // The version noted at the time of sharing, not the present one, so that a change since then
    // still shows.
    sharedVersion_ = other.sharedVersion_;
    // Only the frames that the other holds in its own ring, each in its place there; nothing reads the rest.
    const long long oldest = other.recorded_ - other.kept_;
    const long long own = other.shared_ != nullptr ? std::max(oldest, other.sharedUntil_) : oldest;
    for (int channel = 0; channel < GetChannelCount(); ++channel)
    {
        Stretch runs{};
        const std::size_t parts = other.AddRuns(channel, own, other.recorded_, runs, 0);
        // Both rings have the same size and write place by now, so a run's distance from its
        // ring's start is its place in either.
        const float* const from = other.rings_[static_cast<std::size_t>(channel)].data();
        float* const into = rings_[static_cast<std::size_t>(channel)].data();
        for (const std::span<const float> run : std::span(runs).first(parts))
            std::copy(run.begin(), run.end(), into + (run.data() - from));
    }
}

void InputHistory::ShareFrom(const InputHistory& other)
{
    if (&other == this)
        return;
    // Reading shared frames looks only into the other's own ring, so sharing must not form a
    // chain.
    if (other.shared_ != nullptr)
        return CopyFrom(other);
    TakePlacesOf(other);
    shared_ = kept_ > 0 ? &other : nullptr;
    sharedUntil_ = recorded_;
    sharedVersion_ = other.version_;
}

// Leaves the sharing fields as they were, so a caller has to set them before anything is read.
void InputHistory::TakePlacesOf(const InputHistory& other)
{
    rings_.resize(other.rings_.size());
    for (std::size_t channel = 0; channel < rings_.size(); ++channel)
        rings_[channel].resize(other.rings_[channel].size());
    length_ = other.length_;
    next_ = other.next_;
    kept_ = other.kept_;
    dropped_ = other.dropped_;
    recorded_ = other.recorded_;
    ++version_;
}
