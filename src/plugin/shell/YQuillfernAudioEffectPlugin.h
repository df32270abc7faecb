#pragma once

#include "plugin/effect/YAudioEffectPluginToAudioPluginAdapter.h"
#include "plugin/effect/YEffectRandomizer.h"
#include "plugin/modulators/editor/YMultiParameterEditorHost.h"
#include "plugin/shell/YSettingsSlots.h"

#include <memory>

class YEditorContext;
class YEditorFrame;

/// One instance of a product: the effect adapter and what all products add to it. Make one with CreateProductPlugin().
class YQuillfernAudioEffectPlugin final : public YAudioEffectPluginToAudioPluginAdapter,
                                          private YMultiParameterEditorHost
{
public:
    class ABCDEditor;
    class SettingsWindow;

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

    /// The frame's idle tick, while the editor is shown.
    void ProcessUpdate() override;

    /// What the product's editor sees of the frame; null while there is no editor. User-interface thread.
    YEditorContext* GetEditorContext() const noexcept;

    /// Replaces the editor's "MIDI settings" window by a new one on controller `index` (none when negative), learning
    /// with `learn`, and shows it; nothing without an editor or MIDI controllers. User-interface thread only.
    void OpenMIDISettings(int index, bool learn);
    void CloseMIDISettings();

    /// The open "MIDI settings" window, or null.
    ControllerEditor* GetMIDISettings() const noexcept;

    /// For work that waits in a nested loop, in which the host may close the plug-in with its preset manager.
    const YLifetime& GetLifetime() const noexcept override { return lifetime_; }

private:
    friend class YEditorFrame;

    bool InitializeYWindows() override;

    /// Makes the frame, which builds the editor's contents and owns what it opens.
    void CreateEditorContents() override;
    YControl& GetEditorBody() override;
    void FitEditorToWorkArea() override;
    void FitEditorInto(std::optional<YSize> room) override;
    void CloseCaptionMenus();

    /// For the frame: a command of its main menu, run once that menu has closed.
    void PostMenuCommand(std::int64_t command);

    void SerializeProcessingOptions(YXMLArchive archive);

    // YMultiParameterEditorHost, which the frame hands to the multiparameters' windows
    YAudioPlugin& GetAudioPlugin() override { return *this; }
    void StorePluginSettings(YXMLItem& settings) override;
    void LoadPluginSettings(YXMLItem& settings) override;
    void GenerateRandomPluginSettings() override;
    bool IsAutomaticGainOn() override { return GetProcessingOptions().automaticGainCompensation; }
    void SwitchAutomaticGain(bool on) override { SetAutomaticGain(on); }
    void WaitMeasuring(YProgressWindow& progress, std::uint32_t milliseconds) override;
    bool HasMIDIControllers() override { return GetMIDIControllers() != nullptr; }
    void AttachMIDIController(const YString& parameterName) override;

    YSettingsSlots slots_{*this};
    YEffectRandomizer randomizer_{*this};

    /// The editor's frame, on the user-interface thread; null while there is no editor.
    std::unique_ptr<YEditorFrame> frame_;

    /// A command runs after its menu has closed, since it may rebuild the editor, and the frame with it.
    YEvent<YOnItemParams<std::int64_t>> onMenuCommand_;

    YLifetime lifetime_;
};
