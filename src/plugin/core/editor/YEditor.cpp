#include "plugin/core/editor/YEditor.h"

#include "gui/graphics/geometry/Sizes.h"
#include "gui/window/system/YWindows.h"

#include <utility>

namespace
{
constexpr int kUpdateIntervalMs = 50;
}

YAudioPlugin::YEditor::YEditor(YAudioPlugin& plugin, YString editorName)
    : YControl(nullptr, std::move(editorName)), plugin_(plugin)
{
    editorRoot = true;
    growsToMinimal = false;
}

void YAudioPlugin::YEditor::ResizeForHost(YSize newSize)
{
    sizeFromHost_ = newSize;
    // A host may answer the editor's request by giving it the size asked for, which is no choice of the host's.
    if (!askingHost_)
        chosenSize_ = newSize;
    if (keptByHost_)
    {
        keptByHost_ = newSize;
        plugin_.FitEditorIntoHost();
    }
    else
    {
        const YSize before = GetCurrentSize();
        Resize(Larger(newSize, minimalSize));
        // A window too small for the editor is so also where the editor keeps the size that it had: the host hears of
        // that size, as it would of a new one.
        if (GetCurrentSize() == before && before != newSize)
            TellHostSize();
    }
    sizeFromHost_.reset();
    Invalidate();
}

void YAudioPlugin::YEditor::KeepWithinHost(std::optional<YSize> kept)
{
    const bool wasKept = std::exchange(keptByHost_, kept).has_value();
    if (kept)
    {
        plugin_.FitEditorIntoHost();
    }
    else if (wasKept)
    {
        // The host has given the size that the editor asked for: the content shows whole in it again, measured as
        // it was before the host kept its window.
        plugin_.RefitEditor();
    }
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
    // Measured at the new scale, then fitted to the screen in one step.
    YControl::OnStyleChanged();
    plugin_.RefitEditor();
}

void YAudioPlugin::YEditor::TellHostSize()
{
    YAudioPluginAdapter* const host = plugin_.GetHostInterface();
    if (host == nullptr)
        return;
    const YSize current = GetCurrentSize();
    const bool wasAsking = std::exchange(askingHost_, true);
    host->ChangeEditorSize({current.width, current.height});
    askingHost_ = wasAsking;
}

void YAudioPlugin::YEditor::OnSizeChanged(YSize /*oldSize*/, YSize newSize)
{
    if (newSize != sizeFromHost_)
        TellHostSize();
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
