#pragma once

#include "plugin/core/effect/YAudioEffectPlugin.h"

#include <algorithm>
#include <array>

/// The fade from what an effect's old chain of stages makes of its input into what a new chain makes of it, where a
/// change alters the chain's shape: sample k of a fade over n samples plays old + (new - old) (k + 1) / n, so that
/// every sample lies between what the two chains make of it and the last is the new chain's own. The fade goes on
/// over the pieces in which a block comes, as if the block came whole, and ends where it was started to end. A fade
/// that is taken up (GoOn()) goes on from the share of the new chain that it has reached, s, over n samples more:
/// sample k plays the share s + (1 - s) (k + 1) / n. A fade may first hold that share for a number of samples, while
/// what the new chain started anew settles on the signal unheard. Audio thread only.
///
///     if (chainChanged && !join_.IsUnderWay())
///         join_.Start(GetFramesLeftInHostBlock(frames));
///     join_.Process(GetChannelCount(), inputs, outputs, frames, playOld, playNew);
class YChainJoin
{
public:
    static constexpr int kMaxChannels = YAudioEffectPlugin::kMaxChannels;

    /// Starts a fade over `length` samples, at least 1, after the old chain has played alone for `hold` samples more;
    /// one under way starts again from its old chain.
    void Start(int length, int hold = 0) noexcept
    {
        length_ = std::max(length, 1);
        hold_ = std::max(hold, 0);
        done_ = 0;
        from_ = 0.0;
    }

    /// Goes on with the fade under way from the share that it has reached, which it holds for `hold` samples, so that
    /// its end comes `length` samples after them, at least 1; the same as Start() where none is under way.
    void GoOn(int length, int hold = 0) noexcept
    {
        from_ = IsUnderWay() ? GetShare() : 0.0;
        length_ = std::max(length, 1);
        hold_ = std::max(hold, 0);
        done_ = 0;
    }

    /// Forgets a fade under way, as when the effect is prepared anew.
    void Reset() noexcept
    {
        length_ = hold_ = done_ = 0;
        from_ = 0.0;
    }

    /// Whether a fade has samples left to play, held or fading.
    bool IsUnderWay() const noexcept { return done_ < hold_ + length_; }

    /// Whether the fade still holds the share that it was started or taken up at.
    bool IsHolding() const noexcept { return done_ < hold_; }

    /// Whether the fade under way holds that share first, or has held it.
    bool WasHeld() const noexcept { return IsUnderWay() && hold_ > 0; }

    /// How far the fade has come, in samples, its hold included.
    int GetDone() const noexcept { return done_; }

    /// The new chain's share of the last sample that the fade played, from 0 to 1; 1 once it has ended.
    double GetShare() const noexcept
    {
        return IsUnderWay() ? from_ + (1.0 - from_) * std::max(done_ - hold_, 0) / length_ : 1.0;
    }

    /// Plays a piece of `frames` samples: the fade over as much of it as the fade has left, and the new chain alone
    /// over the rest. `playOld` and `playNew` are called as play(inputs, outputs, count) for runs of the piece in
    /// order, the old chain's writing into a buffer of the join's.
    template <typename PlayOld, typename PlayNew>
    void Process(int channelCount, const float* const* inputs, float* const* outputs, int frames, PlayOld&& playOld,
                 PlayNew&& playNew)
    {
        const int count = std::clamp(hold_ + length_ - done_, 0, std::max(frames, 0));
        for (int run = 0; run < frames;)
        {
            std::array<const float*, kMaxChannels> runInputs{};
            std::array<float*, kMaxChannels> runOutputs{};
            std::array<float*, kMaxChannels> oldOutputs{};
            for (int channel = 0; channel < channelCount; ++channel)
            {
                runInputs[channel] = inputs[channel] + run;
                runOutputs[channel] = outputs[channel] + run;
                oldOutputs[channel] = old_[channel].data();
            }
            if (run == count)
            {
                playNew(runInputs.data(), runOutputs.data(), frames - run);
                return;
            }
            const int runLength = std::min(count - run, kRunLength);
            playOld(runInputs.data(), oldOutputs.data(), runLength);
            playNew(runInputs.data(), runOutputs.data(), runLength);
            Mix(channelCount, runOutputs.data(), runLength);
            run += runLength;
        }
    }

    /// Fades what the old chain made of the next `frames` samples, in buffers of the caller's, into what the new one
    /// made of them in `outputs`, in place, and moves the fade on; past its end the new chain's samples stay.
    void Fade(int channelCount, const float* const* old, float* const* outputs, int frames) noexcept;

private:
    /// The most samples that the old chain plays at a time.
    static constexpr int kRunLength = 256;

    /// Fades the old chain's run into the new one's in place, and moves the fade on.
    void Mix(int channelCount, float* const* outputs, int frames) noexcept;

    std::array<std::array<float, kRunLength>, kMaxChannels> old_{}; ///< what the old chain made of the run
    int length_ = 0;                                                ///< of the fade, in samples
    int hold_ = 0;                                                  ///< in samples, before the fade
    int done_ = 0;
    double from_ = 0.0; ///< the new chain's share where the fade was last started or taken up
};
