#pragma once

#include "plugin/core/automation/YParameterView.h"
#include "plugin/core/special/YSpecialParameterBlocks.h"

class YAudioPluginAutomation;
class YPlugin;
struct YSpecialParameterDescription;

/// Adds the adapters that one of an effect's special records asks for: five blocks for a signal generator and a sixth
/// with its harmonics, one for an ADSR or an envelope, or the effect's own adapter, which stays the effect's. Returns
/// them; the plug-in owns them.
YSpecialParameterBlocks AddSpecialParameterAdapters(YAudioPluginAutomation& plugin, YPlugin& effect,
                                                    const YSpecialParameterDescription& record, bool temporary,
                                                    YSpecialParameterView shown = {});
