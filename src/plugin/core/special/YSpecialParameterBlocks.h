#pragma once

#include "plugin/core/automation/YSpecialEdit.h"

#include <vector>

class YAutomationAdapter;

/// The adapters through which hosts see one composite value, such as a signal generator's six blocks or the equalizer's
/// own adapter. The plug-in owns the adapters; this only names them, so that an edit made in the value's editor reaches
/// the host through them.
class YSpecialParameterBlocks
{
public:
    void Add(YAutomationAdapter& adapter) { adapters_.push_back(&adapter); }

    /// Tells the host of the settings that `edit` names, under the owner's processing lock. Any thread but the audio
    /// thread.
    void SendEdits(const YSpecialEdit& edit) const;

    /// In the order they were added.
    const std::vector<YAutomationAdapter*>& GetAdapters() const noexcept { return adapters_; }

private:
    std::vector<YAutomationAdapter*> adapters_;
};
