#include "plugin/effect/YEffectRandomizer.h"

#include "core/diagnostics/EntryGuard.h"
#include "core/random/YRandomGenerator.h"
#include "plugin/core/parameters/RandomizeParameter.h"
#include "plugin/effect/YAudioEffectPluginToAudioPluginAdapter.h"
#include "plugin/modulators/YModulatorSet.h"
#include "plugin/modulators/YMultiParameterSet.h"
#include "presets/YPresetManager.h"

void YEffectRandomizer::Randomize(Method method)
{
    constexpr double kSlightAmount = 0.1;
    const double amount = method == Method::Slightly ? kSlightAmount : 1.0;

    const YProcessingPause pause(plugin_);
    YXMLItem settings;
    plugin_.StoreSettings(YXMLArchive::Storing(settings));
    backup_ = std::move(settings);

    if (plugin_.GetActivePresets().IsViewShown())
        return GenerateRandomSettingsForMultiParameters(amount);

    const int variety = method == Method::FromPresets ? GenerateRandomSettingsSmart() : 0;
    if (variety == 0 || YRandomGenerator::NextIndex(variety) == 0)
        GenerateRandomSettings(amount);
}

bool YEffectRandomizer::Undo()
{
    std::optional<YXMLItem> settings = std::exchange(backup_, std::nullopt);
    if (settings)
        plugin_.StoreSettings(YXMLArchive::Loading(*settings));
    return settings.has_value();
}

void YEffectRandomizer::GenerateRandomSettings(double amount) noexcept
{
    GuardEntry("YAudioEffectPluginToAudioPluginAdapter::GenerateRandomSettings", [&] {
        const YProcessingPause pause(plugin_);
        for (YAutomationAdapter* const adapter : plugin_.GetAutomationAdapters())
            adapter->Randomize(amount);
        if (amount == 1.0)
            RandomizeModulation();
        plugin_.RestartProcessing();
    });
}

int YEffectRandomizer::GenerateRandomSettingsSmart() noexcept
{
    return GuardEntry("YAudioEffectPluginToAudioPluginAdapter::GenerateRandomSettingsSmart", 0, [this] {
        const YProcessingPause pause(plugin_);
        YPresetManager* const presets = plugin_.GetPresets();
        const int variety = presets != nullptr ? presets->RandomizeFromPresets() : 0;
        if (variety > 0)
        {
            plugin_.GetEffect().RandomizeSpecialParameters();
            plugin_.GetEffect().RandomizeParameterPresets();
            RandomizeModulation();
            plugin_.RestartProcessing();
        }
        return variety;
    });
}

void YEffectRandomizer::GenerateRandomSettingsForMultiParameters(double amount) noexcept
{
    GuardEntry("YAudioEffectPluginToAudioPluginAdapter::GenerateRandomSettingsForMultiParameters", [&] {
        const YProcessingPause pause(plugin_);
        for (YMultiParameter& multiParameter : plugin_.GetMultiParameters())
        {
            if (multiParameter.name.IsEmpty())
                continue;
            RandomizeParameter(multiParameter.value, amount, true);
            multiParameter.Apply(true);
        }
        plugin_.RestartProcessing();
    });
}

void YEffectRandomizer::RandomizeModulation()
{
    YModulatorSet& modulators = plugin_.GetModulators();
    if (modulators.GetCount() == 0)
        return;

    if (YRandomGenerator::NextCoin())
        modulators.Randomize();
    else
        modulators.DisableAll();
}
