/*
 * Lets the passes of a block share one phase and increment per group: Advance() counts the passes
 * and hands out the shared values, and ResetRamps() moves them on to the next block.
 */
#include "plugin/core/effect/YRampSet.h"

#include <cmath>

bool YRampSet::Advance(int group, double& phase, double& increment, int frames) noexcept
{
    PhaseGroup& shared = groups_[group];
    if (shared.users == shared.marker)
    {
        shared.marker = 0;
        shared.started = false;
    }

    const bool changed = shared.increment != increment;
    const bool takesOver = changed && !shared.started;
    if (takesOver)
    {
        shared.marker = shared.users;
        shared.started = true;
        shared.increment = increment;
    }
    increment = shared.increment;

    if (takesOver || shared.users == 0)
    {
        shared.phase = phase;
        // Phase 0.9 with increment 0.01 over 64 frames gives 1.54, which wraps to 0.54.
        shared.nextPhase = std::fmod(frames * increment + phase, 1.0);
    }
    phase = shared.phase;
    ++shared.users;
    return changed && !takesOver;
}

void YRampSet::ResetRamps() noexcept
{
    for (PhaseGroup& shared : groups_)
    {
        // This block had fewer passes than came before the one marked, so the old mark must not
        // keep a new increment out of the next block.
        if (shared.users < shared.marker)
            shared.started = false;
        shared.phase = shared.nextPhase;
        shared.users = 0;
    }
}
