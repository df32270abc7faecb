#include "plugin/core/special/YSpecialParameterBlocks.h"

#include "plugin/core/automation/YAudioPluginAutomation.h"

void YSpecialParameterBlocks::SendEdits(const YSpecialEdit& edit) const
{
    if (adapters_.empty())
        return;

    // Every adapter of one value belongs to the same plug-in.
    YAudioPluginAutomation* const owner = adapters_.front()->GetOwner();
    const YLockGuard guard(owner != nullptr ? &owner->GetProcessingLock() : nullptr);
    for (YAutomationAdapter* const adapter : adapters_)
        adapter->SendEdits(edit);
}
