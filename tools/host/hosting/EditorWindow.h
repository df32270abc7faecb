#pragma once

#include "host/hosting/HostedPlugin.h"

#include <chrono>

class YBitmap;
struct tagMSG;

namespace host
{
/// The client area of a window as the screen shows it, such as a window that a plug-in's editor has opened.
YBitmap CaptureWindow(void* handle);

/// A window that shows a plug-in's editor for as long as it exists. Each follows the other's size. Windows only.
class EditorWindow
{
public:
    /// Throws if the plug-in has no editor.
    explicit EditorWindow(HostedPlugin& plugin);
    ~EditorWindow();

    EditorWindow(const EditorWindow&) = delete;
    EditorWindow& operator=(const EditorWindow&) = delete;

    /// Handles the thread's messages and idles the editor for that long. Returns false once the user closes the window.
    /// Keys that this window receives go to the editor first, as a host passes them on, and on to the window only if
    /// the editor leaves them.
    bool Run(std::chrono::milliseconds duration);

    /// The editor as the screen shows it.
    YBitmap Capture() const;

    /// Puts the mouse pointer into the far corner of the screen, away from a window at the top left, so that a
    /// picture shows no hint or highlight that the pointer happened to cause.
    static void MovePointerToCorner();

    /// The system's handle of the plug-in's own window inside this one.
    void* GetEditorHandle() const;

    /// That of the room for the editor.
    YEditorSize GetSize() const;
    void SetSize(YEditorSize size);

private:
    struct Procedure;

    /// Returns whether the editor used the message, which is then done with.
    bool PassKeyOn(const tagMSG& message);

    HostedPlugin& plugin_;
    void* handle_ = nullptr;
    bool closed_ = false;
};
} // namespace host
