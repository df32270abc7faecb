#include "dsp/primitives/DenormalGuard.h"
#include "dsp/primitives/LoopDCBlocker.h"
#include "dsp/primitives/allpass/AllPassChainBodies.h"
#include "dsp/primitives/dispatch/DispatchTable.h"
#include "dsp/primitives/simd/LoopCeilingLanes.h"
#include "dsp/primitives/simd/Walk.h"

// The reference runs each lane in scalars; the other levels run both lanes in one pack. A lane computes exactly what
// the reference computes, so the levels differ only in speed.
namespace prim::PRIM_LEVEL_NAMESPACE
{
namespace
{
using Lanes = Pack<double, kIsReference ? 1 : 2>;

inline constexpr int kWidth = kLanes<Lanes>;
inline constexpr int kPacks = 2 / kWidth;

/// What bounds a stage's memory, so that a stage whose corner leaves the range of a stable one cannot run away: a
/// stage keeps at most twice what passes it, and what passes the chain is held to the loop's ceiling, so the bound
/// follows that ceiling and never bends what the loop's own gain lets it resonate with.
inline constexpr double kMemoryCeilings = 2.0;

/// The lanes' values at one frame, lane by lane, so that each pack loads its share.
struct alignas(16) FrameValues
{
    double lane[2];

    PRIM_INLINE Lanes Of(int pack) const noexcept { return Load<Lanes>(lane + pack * kWidth); }
};

/// What the feedback takes back, lane by lane: the last output, or what a LoopDCBlocker makes of it.
struct FeedbackPath
{
    const LoopDCBlocker::Tuning* offsetBlocker;
    Lanes blockedInput[kPacks];
    Lanes blockedOutput[kPacks];

    PRIM_INLINE FeedbackPath(const LoopDCBlocker::Tuning* blocker, const AllPassChainMemory& memory) noexcept
        : offsetBlocker(blocker)
    {
        for (int pack = 0; pack < kPacks; ++pack)
        {
            blockedInput[pack] = Load<Lanes>(memory.blockedInput + pack * kWidth);
            blockedOutput[pack] = Load<Lanes>(memory.blockedOutput + pack * kWidth);
        }
    }

    template <bool Blocks>
    PRIM_INLINE Lanes TakeBack(int pack, Lanes lastOutput) noexcept
    {
        if constexpr (Blocks)
            return LoopDCBlocker::Step(*offsetBlocker, lastOutput, blockedInput[pack], blockedOutput[pack]);
        else
            return lastOutput;
    }

    PRIM_INLINE void SaveTo(AllPassChainMemory& memory) const noexcept
    {
        for (int pack = 0; pack < kPacks; ++pack)
        {
            Store(memory.blockedInput + pack * kWidth, blockedInput[pack]);
            Store(memory.blockedOutput + pack * kWidth, blockedOutput[pack]);
        }
    }
};

/// One frame through the chain of the lanes that a pack holds. `signal` comes in as what the feedback takes back and
/// leaves as the new last output, bounded for the loop that the feedback closes.
template <bool Scales>
PRIM_INLINE void RunFrame(AllPassChainMemory& memory, Index stageCount, int pack, Lanes corner, Lanes memoryScale,
                          Lanes input, double feedback, double loopScale, double memoryLimit, Lanes& signal) noexcept
{
    const Lanes coefficient = (1.0 - corner) / (1.0 + corner);
    signal = input + feedback * signal;
    for (Index k = 0; k < stageCount; ++k)
    {
        double* const stage = memory.stages[k] + pack * kWidth;
        Lanes kept = Load<Lanes>(stage);
        if constexpr (Scales)
            kept = kept * memoryScale;
        const Lanes shifted = kept - coefficient * signal;
        Store(stage,
              Min(Max(coefficient * shifted + signal, Broadcast<Lanes>(-memoryLimit)), Broadcast<Lanes>(memoryLimit)));
        signal = shifted;
    }
    signal = BoundLoop(signal, loopScale);
}

template <bool Mixes, bool Blocks, bool Scales>
void Run(const AllPassChainBlock& block, AllPassChainMemory& memory, Index len) noexcept
{
    // Copies of what the loop reads, which its stores cannot change.
    const AllPassChainLane lanes[2] = {block.lanes[0], block.lanes[1]};
    const Index stageCount = block.stageCount;
    const double feedback = block.feedback;
    const double feedbackStep = block.feedbackStep;
    const double loopScale = block.loopScale;
    const double memoryLimit = kMemoryCeilings * LoopCeiling::kCeiling * loopScale;
    const AllPassChainMix mix = Mixes ? *block.mix : AllPassChainMix{};
    double* const wet = block.wet;

    // The feedback path stays in registers from frame to frame.
    Lanes lastOutputs[kPacks];
    for (int pack = 0; pack < kPacks; ++pack)
        lastOutputs[pack] = Load<Lanes>(memory.lastOutput + pack * kWidth);
    FeedbackPath feedbackPath(block.offsetBlocker, memory);

    for (Index i = 0; i < len; ++i)
    {
        // Every input is read before any output is written, since `output` may be `input`.
        FrameValues corners;
        FrameValues inputs;
        FrameValues scales{};
        for (int lane = 0; lane < 2; ++lane)
        {
            corners.lane[lane] = Load<float>(lanes[lane].corner + i);
            inputs.lane[lane] = Load<float>(lanes[lane].input + i) + double{kDenormalGuard};
            if constexpr (Scales)
                scales.lane[lane] = lanes[lane].memoryScale != nullptr ? Load<float>(lanes[lane].memoryScale + i) : 1.0;
        }
        const double share = mix.start + static_cast<double>(i) * mix.step;
        const double gain = feedback + static_cast<double>(i) * feedbackStep;
        for (int pack = 0; pack < kPacks; ++pack)
        {
            const Lanes dry = inputs.Of(pack);
            Lanes signal = feedbackPath.TakeBack<Blocks>(pack, lastOutputs[pack]);
            RunFrame<Scales>(memory, stageCount, pack, corners.Of(pack), scales.Of(pack), dry, gain, loopScale,
                             memoryLimit, signal);
            lastOutputs[pack] = signal;
            Store(wet + 2 * i + pack * kWidth, signal);
            if constexpr (Mixes)
            {
                FrameValues mixed;
                Store(mixed.lane + pack * kWidth, share * signal + (1.0 - share) * dry);
                for (int lane = pack * kWidth; lane < (pack + 1) * kWidth; ++lane)
                    Store(lanes[lane].output + i, static_cast<float>(mixed.lane[lane]));
            }
        }
    }
    for (int pack = 0; pack < kPacks; ++pack)
        Store(memory.lastOutput + pack * kWidth, lastOutputs[pack]);
    if constexpr (Blocks)
        feedbackPath.SaveTo(memory);
}

template <bool Mixes, bool Blocks>
void RunBlocking(const AllPassChainBlock& block, AllPassChainMemory& memory, Index len) noexcept
{
    if (block.lanes[0].memoryScale != nullptr || block.lanes[1].memoryScale != nullptr)
        Run<Mixes, Blocks, true>(block, memory, len);
    else
        Run<Mixes, Blocks, false>(block, memory, len);
}

template <bool Mixes>
void RunMixing(const AllPassChainBlock& block, AllPassChainMemory& memory, Index len) noexcept
{
    if (block.offsetBlocker != nullptr)
        RunBlocking<Mixes, true>(block, memory, len);
    else
        RunBlocking<Mixes, false>(block, memory, len);
}

void Process(const AllPassChainBlock& block, AllPassChainMemory& memory, std::int32_t len) noexcept
{
    if (block.mix != nullptr)
        RunMixing<true>(block, memory, len);
    else
        RunMixing<false>(block, memory, len);
}
} // namespace

constinit const AllPassChainBodies kAllPassChainBodies{
    .process = Process,
};
} // namespace prim::PRIM_LEVEL_NAMESPACE
