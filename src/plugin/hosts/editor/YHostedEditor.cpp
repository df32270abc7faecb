/*
 * Carries an adapter's editor calls to the plug-in's single editor control, which GetSize() and
 * Open() create on demand and the other calls only look up. Open() parents, sizes and shows that
 * control inside the host's window; Close() hides and detaches it but keeps it for the next
 * Open(). The editor belongs to the plug-in, so every call fetches it anew instead of keeping a
 * pointer that may have gone stale.
 */
#include "plugin/hosts/editor/YHostedEditor.h"

#include "gui/window/system/YMessageLoopCounter.h"
#include "gui/window/system/YWindowSystem.h"
#include "plugin/core/editor/YEditor.h"
#include "plugin/hosts/editor/HostFrames.h"
#include "plugin/hosts/editor/HostKeys.h"

namespace
{
/// A side up to this long belongs to a window without contents.
constexpr int kEmptyLength = 4;

// With the limit at 4, a side of 4 is reported as 0 and a side of 5 as 5.
int ReportedLength(int length) noexcept
{
    return length > kEmptyLength ? length : 0;
}
} // namespace

std::optional<YEditorSize> YHostedEditor::GetSize()
{
    plugin_.CreateEditor();
    const YControl* const editor = plugin_.GetEditor();
    if (editor == nullptr)
        return {};

    const auto lock = editor->LockForReading();
    const YSize size = editor->GetCurrentSize();
    return YEditorSize{ReportedLength(size.width), ReportedLength(size.height)};
}

std::optional<YEditorSize> YHostedEditor::GetMinimalSize() const
{
    const YControl* const editor = plugin_.GetEditor();
    if (editor == nullptr)
        return {};
    return YEditorSize{editor->minimalSize.width, editor->minimalSize.height};
}

bool YHostedEditor::Open(void* hostWindow)
{
    // Some hosts destroy their window, and ours inside it, before they close the editor.
    const YControl* const old = plugin_.GetEditor();
    // An editor without a native window is discarded here, so that CreateEditor() below starts
    // afresh rather than keeping the dead one.
    if (old != nullptr && YWindowSystem::Get().GetNativeHandle(*old) == nullptr)
        plugin_.DestroyEditor();

    plugin_.CreateEditor();
    YControl* const editor = plugin_.GetEditor();
    if (editor == nullptr)
        return false;

    // Parent and size come before ShowWindow(), so the window becomes visible only once it is in
    // its place.
    editor->SetParentWindow(hostWindow);
    YWindowSystem::Get().SetRect(*editor, editor->GetLocalRect());
    plugin_.SetEditorOpen(true);
    editor->ShowWindow();
    return true;
}

void YHostedEditor::Close()
{
    YControl* const editor = plugin_.GetEditor();
    if (editor == nullptr)
        return;

    // Undoes Open(): the control is hidden and then detached, so it no longer hangs on a window
    // that the host may destroy next.
    plugin_.SetEditorOpen(false);
    editor->HideWindow();
    editor->SetParentWindow(nullptr);
}

bool YHostedEditor::Resize(YEditorSize size)
{
    YAudioPlugin::YEditor* const editor = plugin_.GetEditor();
    if (editor != nullptr)
        editor->ResizeForHost({size.width, size.height});
    return editor != nullptr;
}

void YHostedEditor::Idle()
{
    if (plugin_.GetEditor() == nullptr)
    {
        // The plug-in's updates must run even when no editor was ever made.
        plugin_.ProcessUpdate();
        return;
    }
    // What the update changes shows before the call returns.
    const YWindowSystem::PresentScope presenting(YWindowSystem::Get());
    // The editor is looked up again after this rather than assumed to have survived the update.
    plugin_.ProcessUpdate();

    // A host may idle from inside a call of ours, where an event could pull the window from under the caller.
    if (plugin_.GetEditor() != nullptr && !YMessageLoopCounter::IsAnyRunning(YWindowSystem::Get()))
        YEventProcessor::Global().ProcessEvents();
}

bool YHostedEditor::SendKey(int character, int virtualKey, bool down)
{
    YControl* const editor = plugin_.GetEditor();
    return editor != nullptr && ProcessVSTKeyDown(character, virtualKey, *editor, down);
}

void YHostedEditor::KeepWithin(std::optional<YEditorSize> size)
{
    YAudioPlugin::YEditor* const editor = plugin_.GetEditor();
    if (editor != nullptr)
        editor->KeepWithinHost(size ? std::optional<YSize>({size->width, size->height}) : std::nullopt);
}

bool YHostedEditor::ResizeHostWindows(YEditorSize size)
{
    const YControl* const editor = plugin_.GetEditor();
    void* const window = editor != nullptr ? YWindowSystem::Get().GetNativeHandle(*editor) : nullptr;
    if (window == nullptr)
        return false;

    // Counts as a running message loop while the frames change, so an Idle() that the host makes
    // from inside leaves the events waiting.
    const YMessageLoopCounter counter(YWindowSystem::Get());
    ResizeHostFrames(window, size);
    return true;
}
