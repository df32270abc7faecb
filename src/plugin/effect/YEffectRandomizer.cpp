/*
 * Draws random settings for a plug-in, either by blending stored presets, by moving each
 * automation adapter's values, or by moving the multiparameters alone. Randomize() first stores
 * the current settings as the backup for Undo(), then picks one of these ways. Each step notes the
 * played values under a processing pause before it changes anything, and hands them to
 * JoinLoadedSettings() last, once all its new values are in place. The backup is the only state
 * kept between calls.
 */
#include "plugin/effect/YEffectRandomizer.h"

#include "core/diagnostics/EntryGuard.h"
#include "core/random/YRandomGenerator.h"
#include "plugin/core/parameters/RandomizeParameter.h"
#include "plugin/effect/YAudioEffectPluginToAudioPluginAdapter.h"
#include "plugin/modulators/YModulatorSet.h"
#include "plugin/modulators/YMultiParameterSet.h"
#include "presets/YPresetManager.h"

#include <vector>

void YEffectRandomizer::Randomize(Method method)
{
    constexpr double kSlightAmount = 0.1;
    const double amount = method == Method::Slightly ? kSlightAmount : 1.0;

    {
        const YProcessingPause pause(plugin_);
        YXMLItem settings;
        plugin_.StoreSettings(YXMLArchive::Storing(settings));
        // Replaces any earlier backup, so Undo() reaches back one call only. It is taken before
        // the view is checked, so a multiparameter draw can be undone too.
        backup_ = std::move(settings);
    }

    if (plugin_.GetActivePresets().IsViewShown())
        return GenerateRandomSettingsForMultiParameters(amount);

    const int variety = method == Method::FromPresets ? GenerateRandomSettingsSmart() : 0;
    // Slightly leaves the variety at 0 and so comes here every time, with 0.1. After a blend,
    // index 0 replaces it with a full draw: a variety of 1 has no other index, while 4 leaves
    // three that keep the blend.
    if (variety == 0 || YRandomGenerator::NextIndex(variety) == 0)
        GenerateRandomSettings(amount);
}

bool YEffectRandomizer::Undo()
{
    // Emptied before loading, so a second call finds nothing and returns false.
    std::optional<YXMLItem> settings = std::exchange(backup_, std::nullopt);
    if (settings)
        plugin_.StoreSettings(YXMLArchive::Loading(*settings));
    return settings.has_value();
}

void YEffectRandomizer::GenerateRandomSettings(double amount) noexcept
{
    GuardEntry("YAudioEffectPluginToAudioPluginAdapter::GenerateRandomSettings", [&] {
        std::vector<double> played;
        {
            const YProcessingPause pause(plugin_);
            played = plugin_.GetPlayedValues();
            for (YAutomationAdapter* const adapter : plugin_.GetAutomationAdapters())
                adapter->Randomize(amount);
        }
        // The exact comparison holds because Randomize() passes the literal 1.0; a slight draw
        // leaves the modulators alone.
        if (amount == 1.0)
            RandomizeModulation();
        plugin_.JoinLoadedSettings(played);
    });
}

int YEffectRandomizer::GenerateRandomSettingsSmart() noexcept
{
    return GuardEntry("YAudioEffectPluginToAudioPluginAdapter::GenerateRandomSettingsSmart", 0, [this] {
        // Every store is read and blended while no lock is held: the host's threads wait for the processing lock.
        // Each part takes it only to apply what it drew.
        YPresetManager* const presets = plugin_.GetPresets();
        std::optional<YPresetBlend> blend = presets != nullptr ? presets->DrawRandomBlend() : std::nullopt;
        int variety = 0;
        std::vector<double> played;
        {
            const YProcessingPause pause(plugin_);
            played = plugin_.GetPlayedValues();
            // Loaded as any preset is, and joined from what was played; so is what the steps below draw beside it.
            variety = presets != nullptr ? presets->ApplyBlend(blend) : 0;
        }
        // At 0 nothing else is drawn, and Randomize() falls back to a full draw.
        if (variety > 0)
        {
            plugin_.GetEffect().RandomizeSpecialParameters();
            plugin_.GetEffect().RandomizeParameterPresets();
            RandomizeModulation();
            plugin_.JoinLoadedSettings(played);
        }
        return variety;
    });
}

void YEffectRandomizer::GenerateRandomSettingsForMultiParameters(double amount) noexcept
{
    GuardEntry("YAudioEffectPluginToAudioPluginAdapter::GenerateRandomSettingsForMultiParameters", [&] {
        const YProcessingPause pause(plugin_);
        const std::vector<double> played = plugin_.GetPlayedValues();
        for (YMultiParameter& multiParameter : plugin_.GetMultiParameters())
        {
            if (multiParameter.name.IsEmpty())
                continue;
            RandomizeParameter(multiParameter.value, amount, true);
            multiParameter.Apply(true);
        }
        plugin_.JoinLoadedSettings(played);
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
