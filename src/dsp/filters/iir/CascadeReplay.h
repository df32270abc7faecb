#pragma once

#include "dsp/delay/ReplayCursor.h"
#include "dsp/filters/iir/Cascade.h"
#include "dsp/filters/iir/Filter.h"
#include "dsp/filters/iir/YIIRFilterState.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <span>

/// Takes up, for a cascade of filter sections of another design, the memory that it would hold had it heard what a
/// history kept with that design from the start. Memory carried over from a design far away answers that design, and
/// the new one rings out with the difference, louder than either design plays the signal; replayed, the new design is
/// settled on the signal from its first sample. Audio thread.
class CascadeReplay
{
public:
    /// Replays what `heard` kept into the memory of `channels`, the states of the sections in use of each channel, for
    /// the design `sections`, from rest, or for a low-pass (`fromLevel`) from the level of the first sample replayed
    /// where the signal went on before it. Each section hears the samples in which it decays by `decays` time
    /// constants, after those that the section before it needs to settle, so that the slow resonance of one section
    /// does not make all of them replay its length; as much as is kept where that is more.
    void Replay(const InputHistory& heard, std::span<const YAudioFilters::Filter<double>> sections,
                std::span<const std::span<YIIRFilterState>> channels, double decays, bool fromLevel) noexcept;

    /// How many samples of those heard, at most `most`, Replay() would need for `sections`.
    static int GetReplayFrames(std::span<const YAudioFilters::Filter<double>> sections, double decays,
                               int most) noexcept;

    /// Replay() in steps, for a replay longer than a block can hold: Begin() takes the design, at most
    /// YAudioFilters::kMaxCascadeOrder sections, and where the history stands; each Continue() then goes on by about
    /// `work` samples through a section, counted over every channel, into the same `channels`, and the frames that the
    /// history was given meanwhile are replayed too. Once Continue() answers that it is done, the memory is what the
    /// design would hold had it heard all that the history holds now. Nothing is replayed until the first Continue().
    ///
    /// Where `after` is not empty, the memory of a cascade that hears this design's output is replayed too, after it,
    /// into `afterChannels`, as `after` would hold had it heard what the new design gives, from rest or from its level
    /// (`afterFromLevel`); and `afterHeard`, the history of what that cascade heard, takes what the new design gave in
    /// place of what it holds, as far back as the cascade after it replays.
    void Begin(const InputHistory& heard, std::span<const YAudioFilters::Filter<double>> sections, double decays,
               bool fromLevel, std::span<const YAudioFilters::Filter<double>> after = {},
               bool afterFromLevel = false) noexcept;
    bool Continue(const InputHistory& heard, std::span<const std::span<YIIRFilterState>> channels, long long work,
                  std::span<const std::span<YIIRFilterState>> afterChannels = {},
                  InputHistory* afterHeard = nullptr) noexcept;
    /// Whether a replay begun is not yet done.
    bool Continues() const noexcept { return steps_.cursor.Runs(); }
    /// Whether it replays a cascade after the design too.
    bool ReplaysAfter() const noexcept { return steps_.split < steps_.count; }
    /// Goes on without the cascade after the design.
    void DropAfter() noexcept
    {
        steps_.count = steps_.split;
        steps_.started = std::min(steps_.started, steps_.split);
    }
    /// Drops the replay under way.
    void Stop() noexcept { steps_.cursor.Stop(); }
    /// Goes on with the replay that `other` has under way, for channels that hold what its channels hold.
    void CopyStepsFrom(const CascadeReplay& other) noexcept { steps_ = other.steps_; }

private:
    static constexpr std::size_t kMostSections = 2 * YAudioFilters::kMaxCascadeOrder;
    /// Frames replayed at a time, through every section, so that they stay in the cache.
    static constexpr int kPiece = 1024;

    /// A replay under way: positions count frames of the stream that the history was given; the cursor's budget counts
    /// samples through a section over every channel.
    struct Steps
    {
        std::array<YAudioFilters::Filter<double>, kMostSections> sections;
        std::array<long long, kMostSections> starts{}; ///< where each section starts to hear
        std::array<bool, kMostSections> fromLevel{};   ///< it starts from the level of its first sample, not from rest
        int split = 0;   ///< the sections of the design; those of the cascade after it follow
        int count = 0;   ///< of both
        int started = 0; ///< sections that have started to hear
        ReplayCursor cursor;
    };

    /// The samples that each section replays, from the first, for at most `most` heard.
    static std::array<int, kMostSections> GetWindows(std::span<const YAudioFilters::Filter<double>> sections,
                                                     double decays, int most) noexcept;
    bool Run(Steps& steps, const InputHistory& heard, std::span<const std::span<YIIRFilterState>> channels,
             std::span<const std::span<YIIRFilterState>> afterChannels, InputHistory* afterHeard,
             long long work) noexcept;
    /// One piece of `frames` from the position of `steps`, through its first `sections`, of the channels from
    /// `channel` on, two at most, of which the sections from those started on start at its first frame.
    void RunPiece(const Steps& steps, const InputHistory& heard, std::span<const std::span<YIIRFilterState>> channels,
                  std::span<const std::span<YIIRFilterState>> afterChannels, InputHistory* afterHeard,
                  std::size_t channel, int sections, int frames) noexcept;

    std::array<std::array<float, kPiece>, 2> piece_{}; ///< a piece of two channels as the sections give it in turn
    Steps steps_;                                      ///< of Begin() and Continue()
};
