/*
 * Makes a handle the first time a setting's record is asked for, and returns the same one
 * afterwards. An edit passes through the handle's route to the record's adapter, and the adapter's
 * change event passes back to the handle's followers.
 */
#include "plugin/core/editor/YSettingHandles.h"

#include "plugin/core/automation/ParameterBaseCustom.h"
#include "plugin/core/automation/YAudioPluginAutomation.h"
#include "plugin/core/editor/YParameterHandle.h"
#include "plugin/core/parameters/YParameterDescription.h"

#include <algorithm>

YSettingHandles::YSettingHandles() = default;
YSettingHandles::~YSettingHandles() = default;

YParameterHandle* YSettingHandles::Find(YParameterDescription& record)
{
    // Records are matched by address, not by content.
    const auto known = std::ranges::find(handles_, &record, &Setting::record);
    if (known != handles_.end())
        return known->handle.get();

    auto* const adapter = dynamic_cast<ParameterBaseCustom*>(record.adapter);
    // Nothing is stored for a refused record, so a later call tests it again.
    if (adapter == nullptr || adapter->GetOwner() == nullptr)
        return nullptr;
    auto made = std::make_unique<YParameterHandle>(YParameterHandle::Route{
        .lock = adapter->GetOwner()->GetProcessingLock(),
        .record = [&record]() -> YParameterDescription& { return record; },
        .store = adapter->storeFromEditor,
        // What a host's change runs at once, such as a multiparameter driving its targets.
        .apply = [adapter] { adapter->changeCallback.Call({adapter}); },
        .changed =
            [this, adapter, &record] {
                adapter->SendAutomation(0);
                // The handle is already listed when this runs, so the lookup makes no second one.
                Find(record)->onChange.Call();
            },
    });
    YParameterHandle& handle = *made;
    // A host's change, and any other that goes through the adapter, comes on the user-interface thread.
    adapter->changeEvent.Connect(&notices_, [&handle] { handle.onChange.Call(); });
    // Growing the list moves only the owning pointers, so handles already given out stay valid.
    handles_.push_back({&record, std::move(made)});
    return &handle;
}

void YSettingHandles::RefreshAll()
{
    for (const Setting& setting : handles_)
        setting.handle->onChange.Call();
}
