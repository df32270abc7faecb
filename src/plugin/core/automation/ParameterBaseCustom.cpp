/*
 * Routes changes of records outside the effect to their listeners: changeCallback is called within
 * Notify(), while changeEvent is posted by UpdateEditor().
 */
#include "plugin/core/automation/ParameterBaseCustom.h"

#include "plugin/core/automation/ParameterTypes.h"
#include "plugin/core/automation/YAudioPluginAutomation.h"

ParameterBaseCustom& ParameterBaseCustom::Create(YAudioPluginAutomation& plugin, YParameterDescription& description,
                                                 const YString& namePrefix, int orderKey)
{
    auto adapter = CreateParameterOfKind<ParameterBaseCustom>(description);
    adapter->namePrefix = namePrefix;
    adapter->orderKey = orderKey;
    return plugin.AddAutomationAdapter(std::move(adapter));
}

void ParameterBaseCustom::UpdateEditor()
{
    changeEvent.Post({this});
}

void ParameterBaseCustom::Notify(bool silent)
{
    // Without handlers on changeEvent an editor update would reach nobody, so none is requested.
    if (!silent && changeEvent.HasHandlers())
        NeedUpdateEditor();
    changeCallback.Call({this});
}
