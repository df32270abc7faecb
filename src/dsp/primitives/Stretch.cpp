/*
 * Forwards the linear resampling to the linearF32 entry of the dispatch row kStretchRow.
 */
#include "dsp/primitives/Stretch.h"

#include "dsp/primitives/dispatch/DispatchTable.h"
#include "dsp/primitives/stretch/StretchBodies.h"

void StretchLinearF32(const float* src, std::int32_t from, float* dst, std::int32_t to) noexcept
{
    prim::kStretchRow->linearF32(src, from, dst, to);
}
