#pragma once

#include "plugin/core/special/YSpecialParameterBlocks.h"

class YAudioPluginAutomation;
class YParameterView;
class YPlugin;
struct YSpecialParameterDescription;

/// Where the editor follows one of an effect's special parameters: the slot of the plug-in's parameter view, which is
/// null while no editor exists, and the record's place among the special parameters.
struct YSpecialParameterView
{
    YParameterView* const* view = nullptr;
    int index = 0;
};

/// Adds the adapters that one of an effect's special records asks for: five blocks for a signal generator and a sixth
/// with its harmonics, one for an ADSR or an envelope, or the effect's own adapter, which stays the effect's. Returns
/// them; the plug-in owns them.
YSpecialParameterBlocks AddSpecialParameterAdapters(YAudioPluginAutomation& plugin, YPlugin& effect,
                                                    const YSpecialParameterDescription& record, bool temporary,
                                                    YSpecialParameterView shown = {});
