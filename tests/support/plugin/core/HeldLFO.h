#pragma once

#include "support/plugin/core/EffectRig.h"

/// Holds the LFO of a modulation effect still: synchronised to a song that stands at a tempo of 0, at the phase that
/// puts the first channel's LFO at -1.
inline void HoldLFOAtItsLowest(EffectDriver& rig)
{
    rig.Set("sync", 1);
    rig.Set("syncphase", 0.75);
    rig.time = {.tempo = 0.0, .position = 0.0};
}
