#pragma once

#include "plugin/effect/YAudioEffectPluginToAudioPluginAdapter.h"
#include "plugin/effect/YEffectRandomizer.h"
#include "plugin/shell/YSettingsSlots.h"

class YCaptionButton;
class YMenu;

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

    /// Both also close the caption's menus, which would otherwise stay on the screen without their editor.
    void SetEditorOpen(bool shown) override;
    void OnEditorDestroyed() override;

    /// Makes the caption's channel-mode button show the present mode. Does nothing without an editor.
    void UpdateChannelModeButton();

private:
    /// The commands of the main menu, by the number that its item carries.
    enum class MenuCommand : std::int64_t
    {
        SetDefaultEditorSize = 21,
        SetDefaultSettings = 22,
        ResetDefaultEditorSize = 23,
        FirstEditorMode = 30,
    };

    bool InitializeYWindows() override;
    void CreateEditorContents() override;
    void AddCaptionButtons(YControl& editor);
    void CloseCaptionMenus();
    void OnRandomClick();
    void ShowChannelModeMenu();
    void ShowMainMenu();
    void RunMenuCommand(std::int64_t command);
    void ResetDefaultEditorSizeAndStyle();

    void SerializeProcessingOptions(YXMLArchive archive);

    YSettingsSlots slots_{*this};
    YEffectRandomizer randomizer_{*this};

    // The editor's, on the user-interface thread. A menu stays after it closes, until the next one or the editor goes.
    YCaptionButton* channelModeButton_ = nullptr;
    std::unique_ptr<YMenu> channelModeMenu_;
    std::unique_ptr<YMenu> mainMenu_;

    /// A command runs after its menu has closed, since it may rebuild the editor, and the menus with it.
    YEvent<YOnItemParams<std::int64_t>> onMenuCommand_;
};
