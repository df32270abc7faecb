#pragma once

/// Whether a stage of a chain ran in the block before, so that a stage switched on again starts from rest, as in a
/// fresh instance: what it kept from when it last ran answered another signal and other settings, and would ring out
/// into the new sound. A stage that runs on keeps its memory whatever else changes.
///
///     if (blocker_.TurnsOn(IsOn(kDcBlocker))) // once a block, before the stage runs
///         state.Reset();
///
/// A new instance, and one after Reset(), takes the stage as off, so that its first block starts it from rest.
class StageSwitch
{
public:
    /// Takes whether the stage runs in this block; true where it did not run in the one before, and so must clear
    /// its memory before it runs.
    [[nodiscard]] constexpr bool TurnsOn(bool runs) noexcept
    {
        const bool turnsOn = runs && !running_;
        running_ = runs;
        return turnsOn;
    }

    /// Whether the stage ran in the last block.
    [[nodiscard]] constexpr bool IsRunning() const noexcept { return running_; }

    constexpr void Reset() noexcept { running_ = false; }

private:
    bool running_ = false;
};
