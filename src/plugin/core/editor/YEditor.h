#pragma once

#include "gui/window/control/YControl.h"
#include "plugin/core/YAudioPlugin.h"

#include <utility>

/// The root of a plug-in's controls: the window that a host adapter puts into the host's. It keeps the host's window
/// at its own size, and its timer drives YAudioPlugin::ProcessUpdate().
class YAudioPlugin::YEditor : public YControl
{
public:
    /// Pixels that a host's window takes above and below the editor that it embeds: its caption and its frame.
    static constexpr int kHostFrameHeight = 39;

    YEditor(YAudioPlugin& plugin, YString editorName);

    /// Takes the size that the host has given its window. The host hears of it only if that is too small.
    void ResizeForHost(YSize newSize);

    /// The size that the host or the opening last chose, which the editor goes back to where its content lets it.
    YSize GetChosenSize() const noexcept { return chosenSize_; }
    void SetChosenSize(YSize chosen) noexcept { chosenSize_ = chosen; }

    void UpdatePlacement() override;
    void Redraw() override;
    /// Fits the editor to its screen at the new scale, and tells the host the size that it ends with.
    void OnStyleChanged() override;

    /// While one lives, the editor takes sizes without telling the host, so that a change made in steps can tell it
    /// the last size only (TellHostSize()).
    class HostSizeHold
    {
    public:
        explicit HostSizeHold(YEditor& editor) : editor_(editor), wasHeld_(std::exchange(editor.hostSizeHeld_, true)) {}
        ~HostSizeHold() { editor_.hostSizeHeld_ = wasHeld_; }
        HostSizeHold(const HostSizeHold&) = delete;
        HostSizeHold& operator=(const HostSizeHold&) = delete;

    private:
        YEditor& editor_;
        bool wasHeld_;
    };

    /// Tells the host, if there is one, the editor's size.
    void TellHostSize();

private:
    void OnSizeChanged(YSize oldSize, YSize newSize) override;
    /// Asks the host, if there is one, to give its window that size.
    void AskHostFor(YSize wanted);
    void OnInnerCollapsedChanged(YControl& control) override;

    YAudioPlugin& plugin_;
    std::optional<YSize> sizeFromHost_; ///< during ResizeForHost()
    YSize chosenSize_;
    bool hostSizeHeld_ = false;
    bool askingHost_ = false; ///< during a request to the host, which it may answer through ResizeForHost()
};

/// The standard caption buttons of an editor and of its groups: the help button, if the library can show help.
YStandardButtons GetEditorCaptionButtons();
