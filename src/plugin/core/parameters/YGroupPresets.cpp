/*
 * Presents one group of the effect's parameters as the target of a preset manager, passing storing
 * and loading on to the effect.
 */
#include "plugin/core/parameters/YGroupPresets.h"

#include "plugin/core/effect/YPlugin.h"

YGroupPresets::YGroupPresets(YPlugin& plugin, int groupIndex, YString storeName)
    : plugin_(plugin), groupIndex_(groupIndex), manager_(std::move(storeName), *this)
{
}

void YGroupPresets::StorePreset(YXMLItem& preset)
{
    plugin_.StoreGroup(groupIndex_, preset);
}

bool YGroupPresets::LoadPreset(YXMLItem& preset)
{
    constexpr int kAllParameters = -1;
    plugin_.LoadGroup(groupIndex_, preset);
    // Sent after the group is loaded, with -1 in place of a single index.
    plugin_.SendHostRequest(YHostRequest::ParameterChanged, kAllParameters);
    return true;
}
