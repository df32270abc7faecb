#pragma once

#include "dsp/filters/iir/Cascade.h"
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

    /// Replay() from a history in steps, for a replay longer than a block can hold: Begin() takes the design, at most
    /// YAudioFilters::kMaxCascadeOrder sections, and where the history stands; each Continue() then goes on by about
    /// `work` samples through a section, counted over every channel, into the same `channels`, and the frames that the
    /// history was given meanwhile are replayed too. Once Continue() answers that it is done, the memory is what the
    /// design would hold had it heard all that the history holds now. Nothing is replayed until the first Continue().
    void Begin(const InputHistory& heard, std::span<const YAudioFilters::Filter<double>> sections, double decays,
               bool fromLevel) noexcept;
    bool Continue(const InputHistory& heard, std::span<const std::span<YIIRFilterState>> channels,
                  long long work) noexcept;
    /// Whether a replay begun is not yet done.
    bool Continues() const noexcept { return steps_.runs; }
    /// Drops the replay under way.
    void Stop() noexcept { steps_.runs = false; }
    /// Goes on with the replay that `other` has under way, for channels that hold what its channels hold.
    void CopyStepsFrom(const CascadeReplay& other) noexcept { steps_ = other.steps_; }

private:
    static constexpr std::size_t kMostSections = YAudioFilters::kMaxCascadeOrder;
    /// Frames replayed at a time, through every section, so that they stay in the cache.
    static constexpr int kPiece = 1024;

    /// Copies `into.size()` samples of a channel from the `back`-th last one that a source holds on.
    using Read = void (*)(const void* from, int channel, long long back, std::span<float> into);

    /// A replay under way: positions count frames of the stream that the source was given.
    struct Steps
    {
        std::array<YAudioFilters::Filter<double>, kMostSections> sections;
        std::array<long long, kMostSections> starts{}; ///< where each section starts to hear
        std::array<bool, kMostSections> fromLevel{};   ///< it starts from the level of its first sample, not from rest
        int count = 0;
        int started = 0;         ///< sections that have started to hear
        long long position = 0;  ///< the next frame to replay
        long long tailStart = 0; ///< from here on the last section's output stays for GetReplayed()
        bool runs = false;
    };

    /// The samples that each section replays, from the first, for at most `most` heard.
    static std::array<int, kMostSections> GetWindows(std::span<const YAudioFilters::Filter<double>> sections,
                                                     double decays, int tail, int most) noexcept;
    /// Sets up `steps` for a source that holds `kept` frames up to `present`, of which `tail` are to stay.
    void Begin(Steps& steps, std::span<const YAudioFilters::Filter<double>> sections, double decays, bool fromLevel,
               bool wentOn, long long present, int kept, int tail) noexcept;
    /// Replays by about `work` from a source that holds `kept` frames up to `present`; returns whether it is done.
    bool Run(Steps& steps, Read read, const void* from, long long present, int kept,
             std::span<const std::span<YIIRFilterState>> channels, long long work) noexcept;
    /// One piece of `frames` from the position of `steps`, through its first `sections`, of the channels from
    /// `channel` on, two at most, of which the sections from those started on start at its first frame.
    void RunPiece(const Steps& steps, Read read, const void* from, long long present,
                  std::span<const std::span<YIIRFilterState>> channels, std::size_t channel, int sections,
                  int frames) noexcept;

    std::vector<std::vector<float>> replayed_;         ///< each channel's tail, which the last section gave
    int replayedLength_ = 0;                           ///< of what the last Replay() filled in each replay buffer
    std::array<std::array<float, kPiece>, 2> piece_{}; ///< a piece of two channels as the sections give it in turn
    Steps steps_;                                      ///< of Begin() and Continue()
};
