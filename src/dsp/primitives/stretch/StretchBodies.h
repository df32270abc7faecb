#pragma once

#include "dsp/primitives/Stretch.h"

namespace prim
{
/// The work of the stretch entry at one processor level.
struct StretchBodies
{
    void (*linearF32)(const float* src, std::int32_t from, float* dst, std::int32_t to) noexcept;
};
} // namespace prim
