#pragma once

#include "dsp/primitives/AllPassChain.h"

namespace prim
{
/// The work of the all-pass chain entries at one processor level.
struct AllPassChainBodies
{
    void (*process)(const AllPassChainBlock& block, AllPassChainMemory& memory, std::int32_t len) noexcept;
};
} // namespace prim
