#pragma once

#include "dsp/primitives/dispatch/Family.h"

/// The dispatch table: one row for each family of entries, one column for each processor level. All of it is
/// constant data, so an entry costs a load of the level, a load from its row and an indirect jump.
namespace prim
{
PRIM_FAMILY(Memory);
PRIM_FAMILY(Arithmetic);
PRIM_FAMILY(Reduction);
PRIM_FAMILY(Complex);
PRIM_FAMILY(Threshold);
PRIM_FAMILY(Image);
PRIM_FAMILY(Iir);
PRIM_FAMILY(Fft);
PRIM_FAMILY(Math);
PRIM_FAMILY(Sideband);
PRIM_FAMILY(Sections);
PRIM_FAMILY(AllPassChain);
PRIM_FAMILY(WaveOscillator);
PRIM_FAMILY(WaveWarp);
PRIM_FAMILY(PhaseVocoder);
PRIM_FAMILY(Scaling);
PRIM_FAMILY(Stretch);
} // namespace prim
