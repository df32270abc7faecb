// The part of the effect adapter that fills the editor and keeps it up to date.

#include "core/diagnostics/EntryGuard.h"
#include "core/text/Translation.h"
#include "gui/window/control/YCaptionButton.h"
#include "gui/window/layouts/YLayoutSide.h"
#include "gui/window/system/YWindows.h"
#include "plugin/core/editor/YEditor.h"
#include "plugin/core/editor/YPluginParameters.h"
#include "plugin/effect/YAudioEffectPluginToAudioPluginAdapter.h"
#include "plugin/modulators/YModulatorSet.h"
#include "plugin/modulators/YMultiParameterSet.h"

namespace
{
constexpr const char* kPanicHelp =
    "<name>! button</name> resets the plugin state. You can use it to force to plugin to rereport latency to the host "
    "and to avoid any audio problems.<p>For example, some plugins having a look-ahead feature report the size of the "
    "look-ahead delay as latency, but this is unconvenient to be done everytime the look-ahead changes as it usually "
    "causes the playback to stop. So after you tweak the latency to a correct value, just click this button to make "
    "the track in time with other minimizing phasing artifacts caused by the look-ahead delay mixing with undelayed "
    "audio signal in your host.<p>Another example, if some malfunctioning plugin generates extremely high values for "
    "the input of this plugin, a potential filter in it may start generating very high values as well and as a result "
    "the playback will stop. You can just click this button to reset the plugin and the playback will start again.";
}

/// The parameter panel whose changes reach the host as automation.
class YAudioEffectPluginToAudioPluginAdapter::PluginParametersExt final : public YPluginParameters
{
public:
    PluginParametersExt(YControl* parent, YString panelName, YEffectParameters& parameters)
        : YPluginParameters(parent, std::move(panelName)), parameters_(parameters)
    {
    }

private:
    void OnParameterChanged(int index) override { parameters_.SendToHost(index); }

    YEffectParameters& parameters_;
};

// Builds from the outside in: the caption row, then a strip for user controls along the top, then
// a container that is made the editor's client control, with the parameter panel as the client of
// that container in turn.
void YAudioEffectPluginToAudioPluginAdapter::CreateEditorContents()
{
    YControl& editor = *GetEditor();
    editorMode_ = static_cast<int>(GetEditorMode());
    CreateCaptionRow(editor);

    editor.AddLayout<YLayoutTop>().Add(editor.AddChild<YContainer>("UserControls"));
    auto& container = editor.AddChild<YContainer>("PluginParametersContainer");
    editor.SetClientControl(&container);

    auto& panel = container.AddChild<PluginParametersExt>("MainPluginParameters", effectParameters_);
    container.SetClientControl(&panel);
    panel.SetPlugin(&effectHost_);
    // effectParameters_ keeps this pointer while the editor owns the panel, so OnEditorDestroyed()
    // has to set it back to null.
    effectParameters_.SetPanel(&panel);
    // The capture refers to the panel itself, not to the local name, so it holds after this method
    // returns. The panel is given as the receiver of the connection.
    onEditorOutdated.Connect(&panel, [&panel] { panel.RefreshLayout(); });

    effectParameters_.ConnectEditors();
}

void YAudioEffectPluginToAudioPluginAdapter::CreateCaptionRow(YControl& editor)
{
    editor.SetCaption(productName, YCaptionType::Normal);

    bypassButton_ = &editor.AddCaptionButton(
        std::make_unique<YCaptionButton>("Bypass", TranslateText("Bypass"), true, IsBypassed()));
    // Passes on the state that the button holds when the click is reported, not the opposite of
    // IsBypassed().
    bypassButton_->onClick.Connect(this, [this] { SetBypassAndTellHost(bypassButton_->switched.Get()); });

    YCaptionButton& panic = editor.AddCaptionButton(std::make_unique<YCaptionButton>("Panic", "!"));
    panic.help = TranslateText(kPanicHelp);
    panic.onClick.Connect(this, [this] { RestartProcessing(); });
}

// Hiding the editor also closes the editors of each modulator and multiparameter. Showing it
// catches up at once on what PostEditorUpdate() left out while it was hidden.
void YAudioEffectPluginToAudioPluginAdapter::SetEditorOpen(bool shown)
{
    YAudioPlugin::SetEditorOpen(shown);
    if (!shown)
    {
        for (int index = 0; index < modulators_->GetCount(); ++index)
            CloseModulatorEditor(index);
        for (int index = 0; index < multiParameters_->GetCount(); ++index)
            CloseMultiParameterEditor(index);
    }

    {
        // The lock covers only the flag. Its scope ends before onEditorOutdated is called, so that
        // the panel's layout is not refreshed while the processing lock is held.
        const YLockGuard guard(GetProcessingLock());
        rampSet_.editorShown = shown;
    }

    // A hidden editor hears nothing of the states that are loaded.
    if (shown && GetEditor() != nullptr)
        onEditorOutdated.Call({this});
}

void YAudioEffectPluginToAudioPluginAdapter::ProcessUpdate()
{
    if (!IsEditorShown())
        return;

    GuardEntry("YAudioEffectPluginToAudioPluginAdapter::ProcessUpdate", [this] {
        // Polls the bypass state so that the button follows a change that did not come from a
        // click. The layout is updated only where Set() returns true, not on every call.
        if (bypassButton_ != nullptr && bypassButton_->switched.Set(IsBypassed()))
            GetEditor()->UpdateLayout();
        effect_.ProcessUpdate();
    });
}

// Drops what points into the editor's controls: with bypassButton_ null, ProcessUpdate() leaves
// the button alone until CreateCaptionRow() makes another.
void YAudioEffectPluginToAudioPluginAdapter::OnEditorDestroyed()
{
    effectParameters_.SetPanel(nullptr);
    bypassButton_ = nullptr;
    // The displays are called under the processing lock, mostly from the audio thread, so they are
    // forgotten under it too: no block can be feeding one meanwhile.
    const YLockGuard guard(GetProcessingLock());
    meters_.ForgetDisplays();
}

// Posts the event instead of closing the editors here, and marks it pending. With no
// multiparameter, or with the editor hidden, nothing is posted.
void YAudioEffectPluginToAudioPluginAdapter::CloseMultiParameterEditorsLater()
{
    if (!IsEditorShown() || multiParameters_->GetCount() == 0)
        return;
    onMultiParameterEditorsOutdated_.Post({this});
    MarkDeferredEventsPending();
}

void YAudioEffectPluginToAudioPluginAdapter::PostEditorUpdate()
{
    // A hidden editor needs no event, since SetEditorOpen() calls onEditorOutdated when it is
    // shown again.
    if (!IsEditorShown())
        return;
    onEditorOutdated.Post({this});
    MarkDeferredEventsPending();
}
