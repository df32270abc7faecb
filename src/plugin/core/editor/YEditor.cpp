#include "plugin/core/editor/YEditor.h"

#include "gui/window/system/YWindows.h"

namespace
{
constexpr int kUpdateIntervalMs = 50;
}

YAudioPlugin::YEditor::YEditor(YAudioPlugin& plugin, YString editorName)
    : YControl(nullptr, std::move(editorName)), plugin_(plugin)
{
    editorRoot = true;
}

void YAudioPlugin::YEditor::ResizeForHost(YSize newSize)
{
    sizeFromHost_ = newSize;
    // A host may answer the editor's request by giving it the size asked for, which is no choice of the host's.
    if (!askingHost_)
        chosenSize_ = newSize;
    Resize({std::max(newSize.width, minimalSize.width), std::max(newSize.height, minimalSize.height)});
    sizeFromHost_.reset();
    Invalidate();
}

void YAudioPlugin::YEditor::UpdatePlacement()
{
    YControl::UpdatePlacement();
    if (!timerRunning)
        StartTimer(kUpdateIntervalMs);
}

void YAudioPlugin::YEditor::Redraw()
{
    if (plugin_.IsEditorShown())
        plugin_.ProcessUpdate();
}

void YAudioPlugin::YEditor::OnStyleChanged()
{
    const YSize before = size;
    {
        // Measured at the new scale, the editor first takes all that its content needs, which may be more than the
        // screen has.
        const HostSizeHold hold(*this);
        YControl::OnStyleChanged();
        plugin_.RefitEditor();
    }
    if (size != before)
        TellHostSize();
}

void YAudioPlugin::YEditor::TellHostSize()
{
    AskHostFor(size);
}

void YAudioPlugin::YEditor::AskHostFor(YSize wanted)
{
    YAudioPluginAdapter* const host = plugin_.GetHostInterface();
    if (host == nullptr)
        return;
    const bool wasAsking = std::exchange(askingHost_, true);
    host->ChangeEditorSize({wanted.width, wanted.height});
    askingHost_ = wasAsking;
}

void YAudioPlugin::YEditor::OnSizeChanged(YSize /*oldSize*/, YSize newSize)
{
    if (!hostSizeHeld_ && newSize != sizeFromHost_)
        AskHostFor(newSize);
}

void YAudioPlugin::YEditor::OnInnerCollapsedChanged(YControl& /*control*/)
{
    // An expanded panel may take more than the screen has.
    plugin_.RefitEditor();
}

YStandardButtons GetEditorCaptionButtons()
{
    return YWindows::Get().popups.showHelp.IsInstalled() ? YStandardButtons::Help : YStandardButtons::None;
}
