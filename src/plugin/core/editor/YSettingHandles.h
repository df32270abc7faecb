#pragma once

#include "core/events/YEventTarget.h"

#include <memory>
#include <vector>

class YParameterHandle;
struct YParameterDescription;

/// The handles of the settings that hosts see beside an effect's records, such as a modulator's rate or a
/// multiparameter's value: records with an adapter of their own (ParameterBaseCustom). A change through a handle runs
/// under the processing lock what a host's change of the setting runs, or what the adapter's `storeFromEditor` does in
/// its place, and then tells the host once; a host's change reaches the handle's followers on the user-interface
/// thread through the adapter. User-interface thread only.
class YSettingHandles
{
public:
    YSettingHandles();
    ~YSettingHandles();

    YSettingHandles(const YSettingHandles&) = delete;
    YSettingHandles& operator=(const YSettingHandles&) = delete;

    /// Null for a record that hosts do not see. Made when it is first asked for, the handle lives as long as the set;
    /// the record and its adapter must outlive it.
    YParameterHandle* Find(YParameterDescription& record);

    /// Tells the followers of every handle, after a loaded state or preset.
    void RefreshAll();

private:
    struct Setting
    {
        const YParameterDescription* record;
        std::unique_ptr<YParameterHandle> handle;
    };

    std::vector<Setting> handles_; ///< in the order in which they were first asked for
    YEventTarget notices_;         ///< hears the settings' adapters on the user-interface thread
};
