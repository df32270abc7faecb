// The plug-in's side of its editor: the library's user interface, and the frame that fills the window.

#include "core/diagnostics/EntryGuard.h"
#include "core/object/YException.h"
#include "core/text/Translation.h"
#include "gui/controls/ControlCreators.h"
#include "gui/dialogs/InstallDialogs.h"
#include "gui/editors/InstallEditors.h"
#include "gui/graphs/GraphCreators.h"
#include "gui/lists/InstallLists.h"
#include "gui/styles/StandardStyle.h"
#include "gui/window/system/SystemWarning.h"
#include "gui/window/system/YWindows.h"
#include "gui/window/system/YWindowsModule.h"
#include "plugin/core/editor/YEditor.h"
#include "plugin/shell/YQuillfernAudioEffectPlugin.h"
#include "plugin/shell/editor/YEditorFrame.h"

// Prepares the user interface in a fixed order: the standard style, then the creators, then the
// popups' lists, dialogs and editors. False means that nothing after the failing step was
// registered.
bool YQuillfernAudioEffectPlugin::InitializeYWindows()
{
    auto* const module = dynamic_cast<YWindowsModule*>(&YModule::Get());
    if (module == nullptr)
        return false;

    try
    {
        InstallStandardStyle(*module);
    }
    catch (const YException&)
    {
        // Only a YException is turned into a warning and false; any other exception leaves the
        // function.
        ShowSystemWarning(TranslateText("Could not load required resources. The software hasn't been installed "
                                        "correctly. Please reinstall the software and contact our support if it won't "
                                        "help."));
        return false;
    }
    RegisterControlCreators();
    RegisterGraphCreators();
    InstallLists(YWindows::Get().popups);
    InstallDialogs(YWindows::Get().popups);
    InstallEditors(YWindows::Get().popups);
    return true;
}

void YQuillfernAudioEffectPlugin::CreateEditorContents()
{
    YAudioEffectPluginToAudioPluginAdapter::CreateEditorContents();
    // The frame takes the editor by reference, so GetEditor() must not be null here.
    frame_ = std::make_unique<YEditorFrame>(*this, *GetEditor());
}

void YQuillfernAudioEffectPlugin::FitEditorToWorkArea()
{
    if (frame_)
        frame_->FitToWorkArea();
}

YControl& YQuillfernAudioEffectPlugin::GetEditorBody()
{
    // Without a frame, before CreateEditorContents or after OnEditorDestroyed, callers get the
    // base class's body.
    return frame_ ? frame_->Body() : YAudioPlugin::GetEditorBody();
}

void YQuillfernAudioEffectPlugin::FitEditorInto(std::optional<YSize> room)
{
    if (frame_)
        frame_->FitInto(room);
}

YEditorContext* YQuillfernAudioEffectPlugin::GetEditorContext() const noexcept
{
    // Null while there is no frame. frame_ keeps the ownership, so the pointer is invalid once
    // OnEditorDestroyed has run.
    return frame_.get();
}

void YQuillfernAudioEffectPlugin::ProcessUpdate()
{
    // With the editor hidden, neither the base class's update nor the frame's idle work runs.
    if (!IsEditorShown())
        return;
    YAudioEffectPluginToAudioPluginAdapter::ProcessUpdate();
    if (frame_)
        GuardEntry("YEditorFrame::OnIdle", [this] { frame_->OnIdle(); });
}

void YQuillfernAudioEffectPlugin::SetEditorOpen(bool shown)
{
    if (!shown)
    {
        // This also cancels a posted menu command, so one still waiting is dropped before the base
        // class hides the editor.
        CloseCaptionMenus();
        CloseMIDISettings();
    }
    YAudioEffectPluginToAudioPluginAdapter::SetEditorOpen(shown);
}

void YQuillfernAudioEffectPlugin::OpenMIDISettings(int index, bool learn)
{
    if (frame_)
        frame_->OpenMIDISettings(index, learn);
}

void YQuillfernAudioEffectPlugin::CloseMIDISettings()
{
    if (frame_)
        frame_->CloseMIDISettings();
}

YQuillfernAudioEffectPlugin::ControllerEditor* YQuillfernAudioEffectPlugin::GetMIDISettings() const noexcept
{
    return frame_ ? frame_->GetMIDISettings() : nullptr;
}

void YQuillfernAudioEffectPlugin::OnEditorDestroyed()
{
    // The waiting command is cancelled and the frame destroyed before the base class's handler
    // runs. The frame's destructor still clears its panel, a control inside the editor, so the
    // editor's controls must exist until then.
    onMenuCommand_.CancelPending();
    frame_.reset();
    YAudioEffectPluginToAudioPluginAdapter::OnEditorDestroyed();
}

void YQuillfernAudioEffectPlugin::CloseCaptionMenus()
{
    onMenuCommand_.CancelPending();
    if (frame_)
        frame_->CloseMenus();
}

void YQuillfernAudioEffectPlugin::PostMenuCommand(std::int64_t command)
{
    onMenuCommand_.Post({{this}, command});
}
