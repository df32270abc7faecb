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
    /// make all of them replay its length; as much as is kept where that is more.
    void Replay(std::span<const YAudioFilters::Filter<double>> sections,
                std::span<const std::span<YIIRFilterState>> channels, double decays, bool fromLevel) noexcept;

private:
    /// Copies the last `frames` kept of `channel` into `into`, oldest first.
    void CopyLast(int channel, int frames, std::span<float> into) const noexcept;

    std::vector<std::vector<float>> rings_;      ///< a channel's ring, whose oldest sample is at `next_` once full
    std::array<std::vector<float>, 2> replayed_; ///< what two channels' sections give in turn as they are replayed
    int length_ = 0;                             ///< of each ring
    int next_ = 0;
    int kept_ = 0;
    bool wentOn_ = false; ///< the signal went on before the oldest sample kept
};
