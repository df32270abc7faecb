#pragma once

#include <array>
#include <span>
#include <vector>

/// The last stretch of an effect's input, by channel: what a stage with a long memory, such as a DC blocker, would have
/// settled on had the effect's settings been others all along. Audio thread, apart from Prepare().
class InputHistory
{
public:
    /// A stretch, oldest sample first, in two parts where the ring wraps.
    using Stretch = std::array<std::span<const float>, 2>;

    /// Holds up to `length` samples of each of `channelCount` channels, none yet. Allocates.
    void Prepare(int channelCount, int length);

    /// Appends a block of one channel; the oldest samples drop out once the history is full.
    void Add(int channel, std::span<const float> samples) noexcept;

    /// What the channel has been given since the last Prepare(), at most the length.
    Stretch Get(int channel) const noexcept;
    /// Whether it holds the whole length, so that the channel's input before it is lost.
    bool IsFull(int channel) const noexcept;

    /// Goes on as `other`, prepared alike, would; allocates only for a longer one.
    void CopyFrom(const InputHistory& other);

private:
    struct Ring
    {
        std::vector<float> samples;
        std::size_t next = 0;   ///< where the next sample goes
        std::size_t filled = 0; ///< samples held, up to the length
    };

    std::vector<Ring> channels_;
};
