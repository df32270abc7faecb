/*
 * Hands each block unchanged to the kernel of the selected dispatch row; nothing is checked on the
 * way.
 */
#include "dsp/primitives/AllPassChain.h"

#include "dsp/primitives/allpass/AllPassChainBodies.h"
#include "dsp/primitives/dispatch/DispatchTable.h"

void AllPassChainProcess(const AllPassChainBlock& block, AllPassChainMemory& memory, std::int32_t len) noexcept
{
    prim::kAllPassChainRow->process(block, memory, len);
}
