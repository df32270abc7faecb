/*
 * Runs each output slot in use through a delay line of its own, whose length Prepare() sets before
 * Process() runs.
 */
#include "plugin/core/processing/YBypassDelay.h"

void YBypassDelay::Prepare(int groups, int channels, int latency)
{
    ForEachSlot(groups, channels, [&](int slot) { delays_[slot].TrimOrPad(latency); });
}

void YBypassDelay::Process(const YAudioBlock& block) noexcept
{
    ForEachSlot(block.outputGroups, block.channels,
                [&](int slot) { delays_[slot].Process(block.Input(slot), block.Output(slot)); });
}
