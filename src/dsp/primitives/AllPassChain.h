#pragma once

#include "dsp/primitives/LoopDCBlocker.h"

#include <cstdint>

// A chain of first-order all-pass stages with feedback around it, for the two channels of a pair. Every stage waits
// for the one before it, so the wider levels run the two channels side by side in the lanes of one pack.
//
// All arithmetic is in double precision, in the order written here, so every processor level gives the same bits. Only
// where two NaNs meet may a level pass on the other one, as the compiler orders the operands of a sum or a product.
// Pointers must be valid for `len` frames.

inline constexpr std::int32_t kAllPassChainMaxStages = 100;

/// What the chain keeps between blocks, lane by lane.
struct AllPassChainMemory
{
    alignas(16) double stages[kAllPassChainMaxStages][2];
    alignas(16) double lastOutput[2]; ///< what the feedback takes back to the input
    /// The memory of the LoopDCBlocker that the feedback passes, while it passes one.
    alignas(16) double blockedInput[2];
    alignas(16) double blockedOutput[2];
};

/// One channel's block. A lone channel may be given as both lanes, which then compute the same.
struct AllPassChainLane
{
    const float* input;
    const float* corner; ///< the stages' frequency for each frame, as a share of half the sample rate
    float* output;       ///< the dry/wet mix; may be `input`
    /// Unless null, what each stage's memory is multiplied by at each frame before the stages run it. A stage keeps
    /// m = k q for its memory q at the energy-preserving scale, k = sqrt(1 - c^2): where the caller moves the corner
    /// otherwise than a sweep does, the scale k(new) / k(old) keeps q, and so what the stage holds, rather than let
    /// the move pump the stages louder (or quieter) than either corner plays.
    const float* memoryScale = nullptr;
};

/// The share of the chain's output in the mix at frame i is start + i x step.
struct AllPassChainMix
{
    double start;
    double step;
};

struct AllPassChainBlock
{
    AllPassChainLane lanes[2];
    double* wet;               ///< the chain's output, 2 x `len` values, frame by frame
    std::int32_t stageCount;   ///< 0..kAllPassChainMaxStages
    double feedback;           ///< the share of the last output added to the input, at the first frame
    double feedbackStep = 0.0; ///< what the share changes by from one frame to the next
    double loopScale = 1.0;    ///< the scale of LoopCeiling::Bound() for the loop that the feedback closes
    /// Unless null, the last output passes a LoopDCBlocker of this tuning on its way back: the stages pass DC as it
    /// is, so a loop that feeds it back at unity would keep for ever any offset that reaches it.
    const LoopDCBlocker::Tuning* offsetBlocker = nullptr;
    const AllPassChainMix* mix; ///< null leaves the outputs alone
};

/// For each frame i, with the corner w: c = (1 - w) / (1 + w), and the signal s = (x + kDenormalGuard) + g b, with the
/// share g = feedback + i feedbackStep and b the last output y, or what the `offsetBlocker` makes of y where there is
/// one. Each stage then gives t = m - c s, keeps m = clamp(c t + s, -L, L) as its memory, with L = 2
/// LoopCeiling::kCeiling loopScale, and passes s = t on; y = LoopCeiling::Bound(s, loopScale) is the wet signal, and
/// the mix (1 - share) (x + kDenormalGuard) + share y. A stage keeps at most twice what passes it, so its bound follows
/// the loop's ceiling. Where a lane has a `memoryScale`, each stage takes m x memoryScale[i] for m before it runs.
void AllPassChainProcess(const AllPassChainBlock& block, AllPassChainMemory& memory, std::int32_t len) noexcept;
