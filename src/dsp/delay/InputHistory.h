#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

/// The last frames of each of a few channels' input, oldest first: what a stage of long memory, or one of another
/// design, replays to take up what it would hold had it heard that input with its present settings all along. Every
/// channel takes the same blocks, so that one count of frames kept holds for all. Audio thread, apart from Prepare().
class InputHistory
{
public:
    /// A stretch, oldest sample first: in two parts where the ring wraps, and where it reaches back into frames that
    /// another history shares (ShareFrom()), in two more before them, for the other's ring.
    using Stretch = std::array<std::span<const float>, 4>;

    /// Holds up to `length` frames of each of `channelCount` channels, none yet. Allocates.
    void Prepare(int channelCount, int length);

    /// Forgets every frame, as after Prepare().
    void Clear() noexcept;

    /// Appends a block of `frames` of every channel, `channels[i]` the i-th one's; once it is full, the oldest frames
    /// drop out.
    void Record(const float* const* channels, int frames) noexcept;

    /// Record() in steps, for channels whose block comes in pieces and at different times: each piece of a channel's
    /// block, `offset` frames from the block's start, in order of their offsets, and then Advance() by the block's
    /// length once.
    void Write(int channel, int offset, std::span<const float> piece) noexcept;
    void Advance(int frames) noexcept;

    int GetChannelCount() const noexcept { return static_cast<int>(rings_.size()); }
    int GetLength() const noexcept { return length_; }
    /// How many of the last frames it holds, at most the length.
    int GetKept() const noexcept { return shared_ == nullptr ? kept_ : GetKeptWithShared(); }
    /// Whether it holds every frame since Prepare() or Clear(): what a stage met at rest before the oldest one held.
    bool KeepsAll() const noexcept { return !dropped_ && GetKept() == kept_; }
    /// How many frames it has been given since Prepare(), kept or not: the place of its last frame in the stream, which
    /// a reader that takes it up over several blocks counts from.
    long long GetRecorded() const noexcept { return recorded_; }

    /// The last `frames` of a channel, at most GetKept().
    Stretch GetLast(int channel, int frames) const noexcept;
    /// All that it holds of a channel.
    Stretch Get(int channel) const noexcept { return GetLast(channel, kept_); }
    /// Copies `into.size()` samples of the last `frames` of a channel, at most GetKept(), from the `from`-th of them
    /// on, as far as they reach: a stage of another kind takes them up in pieces.
    void CopyLast(int channel, int frames, int from, std::span<float> into) const noexcept;

    /// Writes `samples` over what a channel holds from the frame at `position` in the count of GetRecorded() on, as
    /// far as it holds them: what the channel would have heard there in place of what it did. Frames that it shares
    /// (ShareFrom()) it takes as its own first.
    void Rewrite(int channel, long long position, std::span<const float> samples) noexcept;

    /// Goes on as `other` would; allocates only beyond the room that this one was prepared with.
    void CopyFrom(const InputHistory& other);

    /// Goes on as `other` would, as CopyFrom() does, but reads the frames that `other` holds now from `other` itself
    /// rather than copying them, and keeps in its own ring only those that it is given from here on: a twin that takes
    /// over a running state at every switch then copies none of a long history. `other` goes on taking its own blocks
    /// alike, each of which drops its oldest frames as this one's drops the same; `other` must outlive this one's
    /// reads. A frame shared that `other` no longer holds as it held it, where it dropped out there or `other` was
    /// cleared, prepared anew or rewritten since, this one no longer holds either (GetKept()). Where `other` shares
    /// another's frames itself, this one shares those and copies the rest. Allocates only beyond the room that this one
    /// was prepared with.
    void ShareFrom(const InputHistory& other);
    /// Copies into its own ring the frames that it still reads from another (ShareFrom()), and reads none from there
    /// on: before that one changes otherwise than by the blocks that both take. Does not allocate.
    void TakeShared() noexcept
    {
        if (shared_ != nullptr)
            TakeSharedFrames();
    }

private:
    std::vector<std::vector<float>> rings_; ///< each channel's, whose oldest frame is at `next_` once it is full
    int length_ = 0;                        ///< of each ring
    int next_ = 0;                          ///< where the next frame goes
    int kept_ = 0;                          ///< the frames in this ring's places, its own and those shared
    bool dropped_ = false;                  ///< a frame has dropped out since Prepare() or Clear()
    long long recorded_ = 0;
    /// Counts every change of what it holds other than a block taken: a history that shares its frames reads them
    /// only while this stands where it stood when it shared them.
    std::uint64_t version_ = 0;

    /// Whose frames before `sharedUntil_` this one reads in place of its own; null where it holds all itself.
    const InputHistory* shared_ = nullptr;
    long long sharedUntil_ = 0;       ///< in the count of GetRecorded()
    std::uint64_t sharedVersion_ = 0; ///< that of `shared_` when they were shared

    int GetKeptWithShared() const noexcept;
    /// The oldest frame, in the count of GetRecorded(), that `shared_` still holds as shared: `sharedUntil_` where
    /// none.
    long long GetOldestShared() const noexcept;
    /// Adds to `stretch`, from its part `part` on, the places in this ring of the frames from `from` up to `to`, in
    /// the count of GetRecorded(), all held here; returns the next part.
    std::size_t AddRuns(int channel, long long from, long long to, Stretch& stretch, std::size_t part) const noexcept;
    /// Writes `samples` over a channel's frames from `position` on, each of which this ring holds in its place.
    void Overwrite(int channel, long long position, std::span<const float> samples) noexcept;
    /// Copies the frames that it still shares into its own ring, and shares none from then on.
    void TakeSharedFrames() noexcept;
    /// Takes the other's rings' sizes and the places of its frames in them, but none of the frames.
    void TakePlacesOf(const InputHistory& other);
};
