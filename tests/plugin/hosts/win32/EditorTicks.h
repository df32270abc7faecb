#pragma once

// The update ticks of a plug-in's editor. Windows only.

#include "host/hosting/EditorWindow.h"
#include "support/gui/window/RealWindowInput.h"

#include <gtest/gtest.h>

#include <windows.h>

/// Counts the ticks of the timers that the editor's window handles, from its making on. An editor reads what its
/// plug-in published, follows the host's values and takes in what its own controls changed on a tick of a timer of
/// its window, and the system gives no other sign that it has done so. One at a time; the window outlives it.
class EditorTicks
{
public:
    explicit EditorTicks(HWND editor) : editor_(editor)
    {
        count_ = 0;
        procedure_ = reinterpret_cast<WNDPROC>(
            SetWindowLongPtrW(editor, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&EditorTicks::Procedure)));
    }

    ~EditorTicks() { SetWindowLongPtrW(editor_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(procedure_)); }

    EditorTicks(const EditorTicks&) = delete;
    EditorTicks& operator=(const EditorTicks&) = delete;

    /// The ticks that the window has handled whole.
    int GetCount() const noexcept { return count_; }

private:
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM first, LPARAM second)
    {
        const LRESULT result = CallWindowProcW(procedure_, window, message, first, second);
        if (message == WM_TIMER)
            ++count_;
        return result;
    }

    static inline WNDPROC procedure_ = nullptr;
    static inline int count_ = 0;
    HWND editor_;
};

/// Runs the editor's thread until the editor's window has handled that many ticks of its timer from now.
inline testing::AssertionResult RunUpdateTicks(host::EditorWindow& window, int count)
{
    const EditorTicks ticks(static_cast<HWND>(window.GetEditorHandle()));
    return RunUntil(window, [&] { return ticks.GetCount() >= count; });
}
