// What the plug-in offers the multiparameters' windows of its editor.

#include "plugin/shell/YQuillfernAudioEffectPlugin.h"

#include "core/random/YRandomGenerator.h"
#include "data/xml/YXMLArchive.h"
#include "plugin/effect/midi/YMIDIControllers.h"
#include "plugin/shell/OutputGainSetting.h"

void YQuillfernAudioEffectPlugin::StorePluginSettings(YXMLItem& settings)
{
    StoreSettings(YXMLArchive::Storing(settings));
}

void YQuillfernAudioEffectPlugin::LoadPluginSettings(YXMLItem& settings)
{
    LoadSettings(settings);
}

void YQuillfernAudioEffectPlugin::GenerateRandomPluginSettings()
{
    // The fewer presets the blend has to draw from, the more often entirely new values follow.
    const int variety = randomizer_.GenerateRandomSettingsSmart();
    if (variety == 0 || YRandomGenerator::NextIndex(variety) == 0)
        randomizer_.GenerateRandomSettings(1.0);
}

void YQuillfernAudioEffectPlugin::WaitMeasuring(YProgressWindow& progress, std::uint32_t milliseconds)
{
    ::WaitMeasuring(progress, milliseconds);
}

void YQuillfernAudioEffectPlugin::AttachMIDIController(const YString& parameterName)
{
    YMIDIControllers* const controllers = GetMIDIControllers();
    if (controllers == nullptr)
        return;
    OpenMIDISettings(controllers->AssignMIDIController(parameterName), true);
}
