#pragma once

#include "core/containers/YArray.h"
#include "gui/window/system/YPopupService.h"
#include "gui/window/system/YWindowSystem.h"
#include "values/enums/StandardResources.h"

class YModule;
class YStyle;
class YThread;

/// The root of a library's user interface: its window system, its default style and its windows.
/// There is one at a time, from the first editor on; see YWindowsModule.
class YWindows : public YObject
{
public:
    /// The threads that pass other threads' repaint requests and events on to the user-interface thread.
    enum class Threads
    {
        Start,
        None, ///< for a window system that keeps its own time and does their work
    };

    /// Becomes the library's user interface, and makes the calling thread its thread. Without a window system it
    /// takes the platform's. What the style's LoadDefinition() throws reaches the caller.
    YWindows(YModule& module, std::unique_ptr<YStyle> defaultStyle, std::unique_ptr<YWindowSystem> system = {},
             Threads threads = Threads::Start);

    /// Windows that still exist lose their system windows, and can only be destroyed.
    ~YWindows() override;

    /// Null while there is no user interface. Any thread.
    static YWindows* TryGet() noexcept;

    /// Throws YException if there is none.
    static YWindows& Get();

    /// Makes this library use the user interface of the one that loaded it.
    static void Adopt(YWindows* windows) noexcept;

    YModule& GetModule() const noexcept { return module_; }
    YStyle& GetDefaultStyle() const noexcept { return *defaultStyle_; }
    YWindowSystem& GetSystem() const noexcept { return *system_; }

    /// Those that have a system window, oldest first.
    YArray<YControl*> GetWindowList() const;

    /// While set, this cursor shows over every window, whatever the controls want.
    std::optional<YStdCursor> GetCursorOverride() const noexcept { return cursorOverride_; }
    void SetCursorOverride(std::optional<YStdCursor> cursor);
    void RefreshCursorAtMouse();

    YPopupService popups;
    bool tabletMode = false; ///< the program never moves the pointer

private:
    friend class YControl;
    friend class YWindowSystem;

    void AddWindow(YWindowDescriptor& descriptor);
    void RemoveWindow(YWindowDescriptor& descriptor);

    /// Posts to the oldest window that can take it. Any thread.
    bool PostExecuteEvents() const;

    YModule& module_;
    std::shared_ptr<YWindowSystem> system_; ///< shared with the message loops that are running
    std::unique_ptr<YStyle> defaultStyle_;
    std::optional<YStdCursor> cursorOverride_;

    mutable YLock listLock_;
    YArray<YWindowDescriptor*> descriptors_;

    std::unique_ptr<YThread> invalidatorThread_;
    std::unique_ptr<YThread> forceExecuteThread_;
};

/// Call after posting an event from outside the user-interface thread: that thread is then woken at once, or within
/// 10 ms of the last wake-up. It neither waits nor allocates, and needs no user interface to exist.
void MarkDeferredEventsPending() noexcept;

/// Sets the cursor override for a scope: the wait cursor for long work, or none while a dialog is shown.
class [[nodiscard]] YCursorOverrideScope
{
public:
    explicit YCursorOverrideScope(std::optional<YStdCursor> cursor);
    ~YCursorOverrideScope();

    YCursorOverrideScope(const YCursorOverrideScope&) = delete;
    YCursorOverrideScope& operator=(const YCursorOverrideScope&) = delete;

private:
    std::optional<YStdCursor> previous_;
};
