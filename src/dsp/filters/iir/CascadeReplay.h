#pragma once

#include "dsp/filters/iir/Filter.h"
#include "dsp/filters/iir/YIIRFilterState.h"

#include <array>
#include <cstddef>
#include <span>
#include <vector>

class InputHistory;

/// Takes up, for a cascade of filter sections of another design, the memory that it would hold had it heard what a
/// history kept with that design from the start. Memory carried over from a design far away answers that design, and
/// the new one rings out with the difference, louder than either design plays the signal; replayed, the new design is
/// settled on the signal from its first sample. Audio thread, apart from Prepare().
class CascadeReplay
{
public:
    /// Allocates room to replay up to `frames` of each of `channelCount` channels.
    void Prepare(int channelCount, int frames);

    /// Replays what `heard` kept into the memory of `channels`, the states of the sections in use of each channel, for
    /// the design `sections`, from rest, or for a low-pass (`fromLevel`) from the level of the first sample replayed
    /// where the signal went on before it. Each section hears the samples in which it decays by `decays` time
    /// constants, after those that the section before it needs to settle, so that the slow resonance of one section
    /// does not make all of them replay its length; as much as is kept where that is more. Where `tail` is above 0, the
    /// last section settles that many samples earlier, and what the cascade gave over them stays for GetReplayed(),
    /// which a cascade after it hears; returns how many of them it has.
    int Replay(const InputHistory& heard, std::span<const YAudioFilters::Filter<double>> sections,
               std::span<const std::span<YIIRFilterState>> channels, double decays, bool fromLevel,
               int tail = 0) noexcept;

    /// The same from `heard`, what each channel heard last, which went on before, in place of a history.
    void Replay(std::span<const std::span<const float>> heard, std::span<const YAudioFilters::Filter<double>> sections,
                std::span<const std::span<YIIRFilterState>> channels, double decays, bool fromLevel) noexcept;

    /// What the last Replay() with a tail gave on `channel` over it, oldest first.
    std::span<const float> GetReplayed(int channel, int tail) const noexcept;

    /// How many samples of those heard, at most `most`, Replay() would need for `sections`, with no tail.
    static int GetReplayFrames(std::span<const YAudioFilters::Filter<double>> sections, double decays,
                               int most) noexcept;

private:
    /// Copies what each channel heard last, `frames` of it, into its replay buffer.
    using Fill = void (*)(const void* from, int channel, int frames, std::span<float> into);

    /// The samples that each section replays, from the first, for at most `most` heard.
    static std::array<int, 16> GetWindows(std::span<const YAudioFilters::Filter<double>> sections, double decays,
                                          int tail, int most) noexcept;
    void Replay(std::span<const YAudioFilters::Filter<double>> sections,
                std::span<const std::span<YIIRFilterState>> channels, const std::array<int, 16>& windows,
                bool fromLevel, bool wentOn, int most, Fill fill, const void* from) noexcept;

    std::vector<std::vector<float>> replayed_; ///< what each channel's sections give in turn as they are replayed
    int replayedLength_ = 0;                   ///< of what the last Replay() filled in each replay buffer
};
