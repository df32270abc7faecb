#pragma once

#include <vector>

class YAudioPluginAutomation;
class YAutomationAdapter;
class YPlugin;
struct YSpecialParameterDescription;

/// Adds the adapters that one of an effect's special records asks for: five blocks for a signal generator and a sixth
/// with its harmonics, one for an ADSR or an envelope, or the effect's own adapter, which stays the effect's. Returns
/// them; the plug-in owns them.
std::vector<YAutomationAdapter*> AddSpecialParameterAdapters(YAudioPluginAutomation& plugin, YPlugin& effect,
                                                             const YSpecialParameterDescription& record,
                                                             bool temporary);
