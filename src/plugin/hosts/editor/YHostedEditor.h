#pragma once

#include "plugin/core/YEditorSize.h"

#include <optional>

class YAudioPlugin;

/// What the editor calls of every plug-in standard come to. The first that needs the editor makes it, and it then
/// stays, shown or hidden, as long as the plug-in. User-interface thread.
class YHostedEditor
{
public:
    explicit YHostedEditor(YAudioPlugin& plugin) noexcept : plugin_(plugin) {}

    /// Nothing if no editor can be made.
    std::optional<YEditorSize> GetSize();

    /// Nothing while there is no editor.
    std::optional<YEditorSize> GetMinimalSize() const;

    /// Shows the editor inside a window of the host. False if no editor can be made.
    bool Open(void* hostWindow);
    void Close();

    /// For a size that the host has chosen. False while there is no editor.
    bool Resize(YEditorSize size);

    /// Updates the displays and runs the events that wait.
    void Idle();

    /// Takes a character, or with 0 a virtual key as both standards number them. Returns whether it was used.
    bool SendKey(int character, int virtualKey, bool down);

    /// For a host that keeps its window at `size` rather than give the editor the size that it asked for, or, with
    /// none, that has given it that size: see YAudioPlugin::YEditor::KeepWithinHost(). Nothing while there is no
    /// editor.
    void KeepWithin(std::optional<YEditorSize> size);

    /// For a host that does not resize its windows when asked. False while the editor has no system window.
    bool ResizeHostWindows(YEditorSize size);

private:
    YAudioPlugin& plugin_;
};
