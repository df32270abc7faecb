#pragma once

#include <array>
#include <span>

/// The phaser's first-order all-pass stages and their feedback, for two channels. Every stage has to wait for the one
/// before it, so the second channel comes for free in the other half of a vector register.
class AllPassChainPair
{
public:
    static constexpr int kMaxStages = 100;

    /// One channel's block.
    struct Lane
    {
        const float* input;
        const float* corner; ///< the stages' frequency for each frame, as a share of half the sample rate
    };

    /// The two channels at one instant.
    struct alignas(16) Frame : std::array<double, 2>
    {
    };

    /// Stages that join start from silence.
    void SetStageCount(int count) noexcept;
    void Reset() noexcept;

    void Process(Lane first, Lane second, double feedback, std::span<Frame> output) noexcept;

private:
    std::array<Frame, kMaxStages> states_{};
    Frame lastOutput_{};
    int stageCount_ = 0;
};
