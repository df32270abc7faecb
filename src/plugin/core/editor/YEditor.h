#pragma once

#include "gui/window/control/YControl.h"
#include "plugin/core/YAudioPlugin.h"

#include <optional>

/// The root of a plug-in's controls: the window that a host adapter puts into the host's. It keeps the host's window
/// at its own size, and its timer drives YAudioPlugin::ProcessUpdate().
///
/// Measuring never sizes the editor: the plug-in decides its size in one step (FitEditorSize()), when it opens, when
/// its content or its scale changes, so that the host hears of that size only. Every size that the editor takes,
/// from there, from the host or from the user, reaches the host through TellHostSize(), once.
class YAudioPlugin::YEditor : public YControl
{
public:
    /// Pixels that a host's window takes above and below the editor that it embeds: its caption and its frame.
    static constexpr int kHostFrameHeight = 39;

    YEditor(YAudioPlugin& plugin, YString editorName);

    /// Takes the size that the host has given its window. The host hears of it only if that is too small.
    void ResizeForHost(YSize newSize);

    /// For a host that keeps its window at `kept` rather than give the editor a size that it asked for: the editor
    /// takes the size of that window and scrolls what it cannot show there, until the host gives it a size that it asks
    /// for again (no `kept`). Meanwhile it still asks for the size that it needs whenever that changes.
    void KeepWithinHost(std::optional<YSize> kept);
    const std::optional<YSize>& GetSizeKeptByHost() const noexcept { return keptByHost_; }

    /// The size that the host or the opening last chose, which the editor goes back to where its content lets it.
    YSize GetChosenSize() const noexcept { return chosenSize_; }
    void SetChosenSize(YSize chosen) noexcept { chosenSize_ = chosen; }

    void UpdatePlacement() override;
    void Redraw() override;
    /// Fits the editor to its screen at the new scale, which the host hears of if the size changes.
    void OnStyleChanged() override;

    /// Asks the host, if there is one, to give its window the editor's size (collapsed, while it is collapsed).
    void TellHostSize();

private:
    void OnSizeChanged(YSize oldSize, YSize newSize) override;
    void OnInnerCollapsedChanged(YControl& control) override;

    YAudioPlugin& plugin_;
    YSize chosenSize_;
    /// The size of a host's window that does not take the size asked for, while the editor fits into it.
    std::optional<YSize> keptByHost_;
    /// During ResizeForHost(): the size that the host's window has already, which it is not asked for again.
    std::optional<YSize> sizeFromHost_;
    /// During a request to the host. Many hosts answer it at once, from inside the request, by resizing the editor
    /// through ResizeForHost(): that is the size asked for, not one that the host chose.
    bool askingHost_ = false;
};

/// The standard caption buttons of an editor and of its groups: the help button, if the library can show help.
YStandardButtons GetEditorCaptionButtons();
