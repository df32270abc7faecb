#pragma once

#include <array>
#include <span>
#include <vector>

/// The last frames of each of a few channels' input, oldest first: what a stage of long memory, or one of another
/// design, replays to take up what it would hold had it heard that input with its present settings all along. Every
/// channel takes the same blocks, so that one count of frames kept holds for all. Audio thread, apart from Prepare().
class InputHistory
{
public:
    /// A stretch, oldest sample first, in two parts where the ring wraps.
    using Stretch = std::array<std::span<const float>, 2>;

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
    int GetKept() const noexcept { return kept_; }
    /// Whether it holds every frame since Prepare() or Clear(): what a stage met at rest before the oldest one held.
    bool KeepsAll() const noexcept { return !dropped_; }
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
    /// far as it holds them: what the channel would have heard there in place of what it did.
    void Rewrite(int channel, long long position, std::span<const float> samples) noexcept;

    /// Goes on as `other` would; allocates only beyond the room that this one was prepared with.
    void CopyFrom(const InputHistory& other);

private:
    std::vector<std::vector<float>> rings_; ///< each channel's, whose oldest frame is at `next_` once it is full
    int length_ = 0;                        ///< of each ring
    int next_ = 0;                          ///< where the next frame goes
    int kept_ = 0;
    bool dropped_ = false; ///< a frame has dropped out since Prepare() or Clear()
    long long recorded_ = 0;
};
