#pragma once

#include "dsp/delay/DelayFade.h"
#include "dsp/primitives/FloatArrays.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace YAudioFilters
{
/// Delays by a whole number of samples, at least 1, from a line as long as the longest. A new delay fades in from the
/// old one across the host's block as DelayFade mixes them, so that each sample lies between what the two delays give.
/// A delay that moved by whole samples at each piece of a host's block changed the pitch of what it played at each of
/// them, one that glides changes the pitch for as long as it glides, and a line whose stored samples are stretched onto
/// the new length plays them faster or slower until they have passed. A delay set while a fade runs fades in once that
/// one has ended. Audio thread only, apart from Prepare().
class FadingDelayLine
{
public:
    FadingDelayLine() = default;
    /// A copy holds what the other holds, shared or not, and shares nothing itself.
    FadingDelayLine(const FadingDelayLine& other);
    FadingDelayLine& operator=(const FadingDelayLine& other);
    /// The other's samples move over whole: what it shares is taken first, and a line that shares its samples is
    /// handed them.
    FadingDelayLine(FadingDelayLine&& other) noexcept;
    FadingDelayLine& operator=(FadingDelayLine&& other) noexcept;
    ~FadingDelayLine();
    /// Exchanges what the two lines hold, and what each shares, without taking anything that they share: a line that
    /// shared with either shares with the one that now holds its samples. Moved, a shared line takes all that it was
    /// owed at once.
    void SwapWith(FadingDelayLine& other) noexcept;

    /// Allocates for delays up to `longest` samples, and starts from silence.
    void Prepare(int longest)
    {
        ForgetShared();
        HandOver();
        samples_.assign(static_cast<std::size_t>(std::max(longest, 1)) + 1, 0.0f);
        write_ = 0;
        reads_ = {};
        target_ = 1;
        fresh_ = true;
        written_ = 0;
    }

    /// Starts again from silence, where a delay has nothing to fade from: the next block starts at the delay last set,
    /// and so at one set before it. Clears only what was written since the line was last silent.
    void Silence() noexcept
    {
        SilenceOldest(written_);
        reads_ = {.delay = target_};
        fresh_ = true;
    }

    /// Clears up to `count` of the oldest samples written since the line was last silent, so that a line that is not
    /// heard for a while can be silenced over several blocks and Silence() then costs little.
    void SilenceOldest(std::size_t count) noexcept
    {
        TakeShared();
        HandOver();
        const std::size_t length = samples_.size();
        const std::size_t cleared = std::min(count, written_);
        const std::size_t start = (write_ + length - written_) % length;
        const std::size_t beforeWrap = std::min(cleared, length - start);
        std::fill_n(samples_.begin() + static_cast<std::ptrdiff_t>(start), beforeWrap, 0.0f);
        std::fill_n(samples_.begin(), cleared - beforeWrap, 0.0f);
        written_ -= cleared;
    }

    /// Has each fade ease in and out (DelayFade::Eased()) rather than move at even steps: a line that a filter follows,
    /// which may take away what both delays give and pass the click of a fade's corners alone, eases its fades.
    void EaseFades(bool eases) noexcept { eases_ = eases; }

    /// Takes over another line's samples, where it stands in them, its delay and its fade; allocates nothing for one
    /// prepared alike.
    void CopyFrom(const FadingDelayLine& other);

    /// Goes on as `other` would, as CopyFrom() does, but copies none of its samples at once: each sample that this
    /// line has not written over since, it takes from `other` once it reads it, or once `other` writes over it, or all
    /// once `other` changes otherwise, whichever comes first. A twin that takes over a running line at every switch
    /// then copies none of a second of samples in the switch's block, but only what the block reads, as where the
    /// loop feeds back, and the few that `other` writes over in each block after it. Either line may go first; `other`
    /// hands over what is left before it goes. One line shares another's samples at a time: `other` hands over what it
    /// owed another first. Allocates only where `other` holds more than this one was prepared for, and then copies at
    /// once.
    void ShareFrom(const FadingDelayLine& other);

    /// The delay that the next block fades to, clamped to 1 and the longest; before the first block since Prepare() or
    /// Silence(), the delay that it starts at.
    void SetDelay(int samples) noexcept
    {
        target_ = std::clamp(samples, 1, GetLongest());
        if (fresh_)
            reads_.delay = target_;
    }

    /// Reads at the delay last set from the next block on, without a fade, where a change is taken at once.
    void TakeDelayAtOnce() noexcept { reads_ = {.delay = target_}; }

    /// The delay last set.
    int GetDelay() const noexcept { return target_; }

    /// Whether a fade to a new delay is under way.
    bool IsFading() const noexcept { return reads_.fade.IsUnderWay(); }
    /// The delay that the line reads at where no fade is under way (IsFading()): the one that the last block ended on.
    int GetPlayedDelay() const noexcept { return reads_.delay; }

    /// The shortest delay that the next block reads at: the one that it plays, or one that a fade goes to.
    int GetShortestDelay() const noexcept
    {
        return std::min(reads_.delay, reads_.fade.IsUnderWay() ? reads_.fade.to : target_);
    }

    /// The longest delay that the line holds.
    int GetLongest() const noexcept { return std::max(static_cast<int>(samples_.size()) - 1, 1); }

    /// Makes room for delays up to `longest` samples where the line holds fewer, and keeps what it holds, which
    /// allocates. Before that lies silence, into which the oldest samples kept fade over kEdgeFrames, so that a delay
    /// that reaches back beyond them does not step where they begin.
    void Lengthen(int longest)
    {
        const std::size_t length = samples_.size();
        const auto grown = static_cast<std::size_t>(longest) + 1;
        if (grown <= length)
            return;
        TakeShared();
        HandOver();
        // In order of age, the newest last, from the slot where the next input goes, which holds the oldest.
        std::vector<float> samples(grown, 0.0f);
        const std::size_t silence = grown - length;
        std::copy(samples_.begin() + static_cast<std::ptrdiff_t>(write_), samples_.end(),
                  samples.begin() + static_cast<std::ptrdiff_t>(silence));
        std::copy(samples_.begin(), samples_.begin() + static_cast<std::ptrdiff_t>(write_),
                  samples.begin() + static_cast<std::ptrdiff_t>(silence + length - write_));
        const std::size_t edge = std::min(length, kEdgeFrames);
        for (std::size_t i = 0; i < edge; ++i)
            samples[silence + i] *= static_cast<float>(i + 1) / static_cast<float>(edge + 1);
        samples_ = std::move(samples);
        write_ = 0;
    }

    /// How many of the oldest samples that a line kept fade in from the silence before them where it grows.
    static constexpr std::size_t kEdgeFrames = 64;

    /// Starts a block of `count` frames, played with Exchange(): a new delay fades in over the `glideFrames` (`count`
    /// at least) left in the host's block from its first frame, so that the block's last frame reads at the new delay
    /// alone.
    void StartBlock(std::size_t count, std::size_t glideFrames) noexcept
    {
        fresh_ = false;
        const std::size_t fadeFrames = std::max(glideFrames, count);
        if (!reads_.fade.IsUnderWay() && target_ != reads_.delay && fadeFrames > 0)
            reads_.fade = DelayFade::To(target_, static_cast<int>(fadeFrames));
        reads_.read = Behind(reads_.delay);
        reads_.fadeRead = Behind(reads_.fade.IsUnderWay() ? reads_.fade.to : reads_.delay);
    }

    /// One frame of a block that StartBlock() started: what the delay gives, with `input` written in its place.
    float Exchange(float input) noexcept
    {
        TakeSharedReads(1);
        Rescue(1);
        const float delayed = Read(reads_);
        samples_[write_] = input;
        Step(write_);
        Wrote(1);
        WroteOwn(1);
        return delayed;
    }

    /// For each of `count` frames: `next(i, delayed)` is given the input of the delay at that frame ago, and what it
    /// returns is written. It starts the block as StartBlock() does.
    template <typename Next>
    void ExchangeEach(std::size_t count, std::size_t glideFrames, Next&& next) noexcept
    {
        Rescue(count);
        StartBlock(count, glideFrames);
        TakeSharedReads(count);
        std::size_t i = 0;
        for (; i < count && reads_.fade.IsUnderWay(); ++i)
        {
            const float delayed = Read(reads_);
            samples_[write_] = next(i, delayed);
            Step(write_);
        }
        float* const samples = samples_.data();
        const std::size_t length = samples_.size();
        std::size_t write = write_;
        std::size_t read = reads_.read;
        for (; i < count; ++i)
        {
            samples[write] = next(i, samples[read]);
            write = write + 1 == length ? 0 : write + 1;
            read = read + 1 == length ? 0 : read + 1;
        }
        write_ = write;
        reads_.read = read;
        Wrote(count);
        WroteOwn(count);
    }

    /// What the delay gives at each of the next `delayed.size()` frames of a block that StartBlock() started, which
    /// reads at delays of that many samples at least (GetShortestDelay()), so that none is written by the block
    /// itself; changes nothing. Write() then writes the block.
    void Peek(std::span<float> delayed) const noexcept
    {
        TakeSharedReads(delayed.size());
        Reads reads = reads_;
        std::size_t i = 0;
        for (; i < delayed.size() && reads.fade.IsUnderWay(); ++i)
            delayed[i] = Read(reads);
        // The rest at one delay, in two copies at most.
        const std::span<float> rest = delayed.subspan(i);
        const std::size_t beforeWrap = std::min(rest.size(), samples_.size() - reads.read);
        std::copy_n(samples_.begin() + static_cast<std::ptrdiff_t>(reads.read), beforeWrap, rest.begin());
        std::copy_n(samples_.begin(), rest.size() - beforeWrap, rest.begin() + static_cast<std::ptrdiff_t>(beforeWrap));
    }

    /// Writes the next frames of a block that StartBlock() started, no more than the line holds, and moves the delay
    /// on over them as Exchange() would.
    void Write(std::span<const float> input) noexcept
    {
        Rescue(input.size());
        const std::size_t length = samples_.size();
        const std::size_t beforeWrap = std::min(input.size(), length - write_);
        std::copy_n(input.begin(), beforeWrap, samples_.begin() + static_cast<std::ptrdiff_t>(write_));
        std::copy(input.begin() + static_cast<std::ptrdiff_t>(beforeWrap), input.end(), samples_.begin());
        write_ = (write_ + input.size()) % length;
        Skip(reads_, input.size());
        Wrote(input.size());
        WroteOwn(input.size());
    }

    /// The largest magnitude among what the next block reads over its first `count` frames, at the delay that it plays
    /// and at the one that it fades to, up to as many frames as each delay holds samples written before the block;
    /// changes nothing.
    float GetLoudestAhead(std::size_t count) const noexcept
    {
        const std::size_t length = samples_.size();
        const std::array delays{reads_.delay, reads_.fade.IsUnderWay() ? reads_.fade.to : target_};
        float loudest = 0.0f;
        for (const int delay : delays)
        {
            const std::size_t start = Behind(delay);
            const std::size_t frames = std::min(count, static_cast<std::size_t>(delay));
            if (creditor_ != nullptr)
                TakeSharedAt(start, frames);
            const std::size_t beforeWrap = std::min(frames, length - start);
            loudest = std::max({loudest, MaxAbs(samples_.data() + start, static_cast<std::int32_t>(beforeWrap)),
                                MaxAbs(samples_.data(), static_cast<std::int32_t>(frames - beforeWrap))});
        }
        return loudest;
    }

    /// Whether every sample that the delay reads from now on is smaller in magnitude than `threshold`.
    bool IsSilent(float threshold) const noexcept
    {
        TakeShared();
        return MaxAbs(samples_.data(), static_cast<std::int32_t>(samples_.size())) < threshold;
    }

private:
    /// Where the input of `back` samples ago lies, 1 up to the longest.
    std::size_t Behind(int back) const noexcept
    {
        const std::size_t length = samples_.size();
        return (write_ + length - static_cast<std::size_t>(back)) % length;
    }

    void Step(std::size_t& index) const noexcept { index = index + 1 == samples_.size() ? 0 : index + 1; }

    void Wrote(std::size_t count) noexcept { written_ = std::min(written_ + count, samples_.size()); }

    /// Where a block reads, from StartBlock() on.
    struct Reads
    {
        std::size_t read = 0;     ///< where the next frame reads at `delay`
        std::size_t fadeRead = 0; ///< and at the delay that the fade goes to, while one runs
        int delay = 1;            ///< samples, read alone where no fade runs, and faded from where one does
        DelayFade fade;           ///< from `delay`, frame by frame
    };

    /// What the delay gives at the next frame, which `reads` then moves on to; a fade ends with the frame that reads
    /// at the new delay alone.
    float Read(Reads& reads) const noexcept
    {
        float delayed = samples_[reads.read];
        Step(reads.read);
        if (!reads.fade.IsUnderWay())
            return delayed;
        const double share = reads.fade.ShareAt(0);
        delayed = DelayFade::Mix(delayed, samples_[reads.fadeRead], eases_ ? DelayFade::Eased(share) : share);
        Step(reads.fadeRead);
        if (reads.fade.Advance(1))
        {
            reads.delay = reads.fade.to;
            reads.fade = {};
            reads.read = reads.fadeRead;
        }
        return delayed;
    }

    /// Moves `reads` on over `count` frames, as Read() does frame by frame.
    void Skip(Reads& reads, std::size_t count) const noexcept
    {
        const std::size_t length = samples_.size();
        if (reads.fade.IsUnderWay())
        {
            const std::size_t fading = std::min(count, static_cast<std::size_t>(reads.fade.frames - reads.fade.done));
            reads.read = (reads.read + fading) % length;
            reads.fadeRead = (reads.fadeRead + fading) % length;
            count -= fading;
            if (reads.fade.Advance(static_cast<int>(fading)))
            {
                reads.delay = reads.fade.to;
                reads.fade = {};
                reads.read = reads.fadeRead;
            }
        }
        reads.read = (reads.read + count) % length;
    }

    /// Takes the samples still owed by the line shared (ShareFrom()), which holds them where this one's ring does.
    /// Changes nothing that the line gives.
    void TakeShared() const noexcept
    {
        if (creditor_ != nullptr)
            TakeOwed();
    }
    void TakeOwed() const noexcept;
    /// Takes, of the samples still owed, those that the next `count` frames read from where `reads_` stands, as Read()
    /// moves it on: at the delay that it plays and at the one that a fade goes to.
    void TakeSharedReads(std::size_t count) const noexcept
    {
        if (creditor_ == nullptr)
            return;
        TakeSharedAt(reads_.read, count);
        if (reads_.fade.IsUnderWay())
            TakeSharedAt(reads_.fadeRead, count);
    }
    /// Takes, of the samples still owed, those of the `count` places of the ring from `place` on.
    void TakeSharedAt(std::size_t place, std::size_t count) const noexcept;
    /// Copies the owed places among those from `first` to before `last`, counted from `shareStart_`, but for those
    /// taken already for reads.
    void CopyOwed(std::size_t first, std::size_t last) const noexcept;
    /// Forgets what the line shared still owes, whose places are about to be written over whole.
    void ForgetShared() const noexcept;
    /// Hands the line that shares this one's samples all that it has not taken yet, before they change.
    void HandOver() const noexcept
    {
        if (debtor_ != nullptr)
            debtor_->TakeOwed();
    }
    /// Before this line writes the next `count` samples: hands the line that shares them those of them that it has not
    /// written itself since.
    void Rescue(std::size_t count) noexcept
    {
        if (debtor_ != nullptr)
            RescueFor(count);
    }
    void RescueFor(std::size_t count) noexcept;
    /// After this line wrote `count` samples of its own over those that it shares.
    void WroteOwn(std::size_t count) noexcept
    {
        if (creditor_ != nullptr)
            WroteOwnOver(count);
    }
    void WroteOwnOver(std::size_t count) noexcept;
    /// Copies `count` samples of `from`'s ring into the same places of `into`'s, from the place `first` on.
    static void CopyPlaces(const std::vector<float>& from, std::vector<float>& into, std::size_t first,
                           std::size_t count) noexcept;
    void CopyPositionFrom(const FadingDelayLine& other) noexcept;

    /// Mutable so that a line read as const may take what it shares, which changes nothing that it gives.
    mutable std::vector<float> samples_; ///< a ring, one longer than the longest delay
    std::size_t write_ = 0;              ///< where the next input goes
    Reads reads_;
    int target_ = 1;     ///< samples, as last set
    bool fresh_ = true;  ///< no block since Prepare() or Silence()
    bool eases_ = false; ///< see EaseFades()
    /// The newest samples that may not be silent, the rest of the ring being so: at most its length.
    std::size_t written_ = 0;

    // Sharing (ShareFrom()): the two lines point at each other while samples are owed, and at nothing otherwise.
    mutable const FadingDelayLine* creditor_ = nullptr; ///< whose ring holds the samples owed to this one
    mutable FadingDelayLine* debtor_ = nullptr;         ///< the line that this one owes samples to
    std::size_t shareStart_ = 0;                        ///< where both lines wrote next when they were shared
    std::size_t ownWritten_ = 0;                        ///< samples that this line wrote from there since
    std::size_t creditorWritten_ = 0; ///< samples that the creditor wrote from there since, handing them over
    /// The places, counted from `shareStart_`, that reads have taken from the creditor: one stretch, which each read
    /// widens to take in its own, empty where both are equal.
    mutable std::size_t readFirst_ = 0;
    mutable std::size_t readLast_ = 0;
};
} // namespace YAudioFilters
