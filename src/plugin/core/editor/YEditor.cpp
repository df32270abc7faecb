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

void YAudioPlugin::YEditor::TellHostSize() const
{
    if (YAudioPluginAdapter* const host = plugin_.GetHostInterface())
        host->ChangeEditorSize({size.width, size.height});
}

void YAudioPlugin::YEditor::OnSizeChanged(YSize /*oldSize*/, YSize newSize)
{
    YAudioPluginAdapter* const host = plugin_.GetHostInterface();
    if (host != nullptr && !hostSizeHeld_ && newSize != sizeFromHost_)
        host->ChangeEditorSize({newSize.width, newSize.height});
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
