#pragma once

#include "plugin/effect/YAudioEffectPluginToAudioPluginAdapter.h"
#include "plugin/effect/YEffectRandomizer.h"
#include "plugin/shell/YSettingsSlots.h"

/// One instance of a product: the effect adapter and what all products add to it. Make one with CreateProductPlugin().
class YQuillfernAudioEffectPlugin final : public YAudioEffectPluginToAudioPluginAdapter
{
public:
    static constexpr int kMaxUpsamplingFactor = 16;

    explicit YQuillfernAudioEffectPlugin(const YProductTraits& traits);
    ~YQuillfernAudioEffectPlugin() override;

    /// Also gives every slot the first settings.
    void Initialize() override;

    /// Adds the processing options below and the slots to the adapter's state.
    void Store(YXMLArchive archive) override;

    /// Picks a slot, but only while the editor is shown.
    void ProcessProgramChange(YMIDITime time, int channel, int program) override;

    /// Null in a product without them.
    YSettingsSlots* GetSlots() noexcept { return GetTraits().slots ? &slots_ : nullptr; }

    YEffectRandomizer& GetRandomizer() noexcept { return randomizer_; }

    // The user's processing options. The caller holds no lock, or all three.

    YProcessingSettings GetProcessingOptions() const;

    /// These set the processing up anew.
    void SetUpsamplingFactor(int factor);
    void SetChannelMode(YChannelMode mode);
    void SetAutomaticGain(bool on);
    void SetSincInterpolation(bool on);

    /// These do not.
    void SetHighQualityUpsampling(bool on);
    void SetAuditionDifference(bool on);

private:
    bool InitializeYWindows() override;
    void CreateEditorContents() override;
    void OnRandomClick();

    void SerializeProcessingOptions(YXMLArchive archive);

    YSettingsSlots slots_{*this};
    YEffectRandomizer randomizer_{*this};
};
