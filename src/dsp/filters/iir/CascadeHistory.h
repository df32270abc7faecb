#pragma once

#include "dsp/filters/iir/Filter.h"
#include "dsp/filters/iir/YIIRFilterState.h"

#include <array>
#include <cstddef>
#include <span>
#include <vector>

/// What a cascade of filter sections heard lately on each of its channels, from which a cascade of another design
/// takes up the memory that it would hold had it heard the same with that design from the start. Memory carried over
/// from a design far away answers that design, and the new one rings out with the difference, louder than either
/// design plays the signal; replayed, the new design is settled on the signal from its first sample. Audio thread,
/// apart from Prepare().
class CascadeHistory
{
public:
    /// Allocates for up to `seconds` of `channelCount` channels at `sampleRate`, and forgets what was heard.
    void Prepare(int channelCount, double sampleRate, double seconds);

    /// Forgets what was heard: the cascade starts from rest.
    void Clear() noexcept;

    /// Takes up a block of the cascade's input, before the cascade runs it, since it may write its output in place of
    /// its input.
    void Record(const float* const* inputs, int frames) noexcept;

    /// Takes over what `other`, prepared alike, has heard.
    void CopyFrom(const CascadeHistory& other) noexcept;

    /// Replays what was heard into the memory of `channels`, the states of the sections in use of each channel, for the
    /// design `sections`, from rest, or for a low-pass (`fromLevel`) from the level of the first sample replayed where
    /// the signal went on before it. Each section hears the samples in which it decays by `decays` time constants,
    /// after those that the section before it needs to settle, so that the slow resonance of one section does not
    /// make all of them replay its length; as much as is kept where that is more. Where `tail` is above 0, the last
    /// section settles that many samples earlier, and what the cascade gave over them stays for GetReplayed(), which
    /// a cascade after it hears; returns how many of them it has.
    int Replay(std::span<const YAudioFilters::Filter<double>> sections,
               std::span<const std::span<YIIRFilterState>> channels, double decays, bool fromLevel,
               int tail = 0) noexcept;

    /// The same from `heard`, what each channel heard last, which went on before, in place of what is kept here.
    void ReplayFrom(std::span<const std::span<const float>> heard,
                    std::span<const YAudioFilters::Filter<double>> sections,
                    std::span<const std::span<YIIRFilterState>> channels, double decays, bool fromLevel) noexcept;

    /// What the last Replay() with a tail gave on `channel` over it, oldest first.
    std::span<const float> GetReplayed(int channel, int tail) const noexcept;

    /// How many samples of what was heard Replay() would need for `sections`, with no tail.
    int GetReplayFrames(std::span<const YAudioFilters::Filter<double>> sections, double decays) const noexcept;

    /// Takes `heard`, what each channel would have heard, as the last samples heard, as far back as it reaches.
    void Replace(std::span<const std::span<const float>> heard) noexcept;

    /// How many of the last samples heard it keeps of each channel.
    int GetKept() const noexcept { return kept_; }

    /// Copies what `channel` heard, `into.size()` samples from the sample `from` of the last `frames` kept on, oldest
    /// first, for a cascade of another kind to take up in pieces.
    void CopyKept(int channel, int frames, int from, std::span<float> into) const noexcept;

private:
    /// Copies what each channel heard last, `frames` of it, into its replay buffer.
    using Fill = void (*)(const CascadeHistory& history, const void* from, int channel, int frames,
                          std::span<float> into);

    /// The samples that each section replays, from the first, for at most `most` heard.
    static std::array<int, 16> GetWindows(std::span<const YAudioFilters::Filter<double>> sections, double decays,
                                          int tail, int most) noexcept;
    void Replay(std::span<const YAudioFilters::Filter<double>> sections,
                std::span<const std::span<YIIRFilterState>> channels, const std::array<int, 16>& windows,
                bool fromLevel, bool wentOn, int most, Fill fill, const void* from) noexcept;
    /// Copies the last `frames` kept of `channel` into `into`, oldest first.
    void CopyLast(int channel, int frames, std::span<float> into) const noexcept;

    std::vector<std::vector<float>> rings_;    ///< a channel's ring, whose oldest sample is at `next_` once full
    std::vector<std::vector<float>> replayed_; ///< what each channel's sections give in turn as they are replayed
    int length_ = 0;                           ///< of each ring
    int next_ = 0;
    int kept_ = 0;
    int replayedLength_ = 0; ///< of what the last Replay() filled in each replay buffer
    bool wentOn_ = false;    ///< the signal went on before the oldest sample kept
};
