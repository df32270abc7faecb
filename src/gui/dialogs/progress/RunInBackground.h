#pragma once

#include "gui/window/content/YContent.h"

#include <functional>

class YControl;
class YProgressWindow;

/// Runs `work` on a thread of its own while this, the user-interface thread, shows a progress window with the
/// message and goes on handling messages about once a frame. Returns when the work has ended, and throws what it
/// threw. The work touches no control and nothing that a handler may change meanwhile: it gets copies.
///
///     std::optional<YString> latest;
///     RunInBackground(TranslateText("Checking for updates"), editor, [&] { latest = CheckForUpdate(name, "7.10"); });
///
/// Any handler may run before it returns, so `owner` may be gone by then: watch it with a YControlPointer.
void RunInBackground(const YContent& message, YControl* owner, std::function<void()> work);

/// The same behind the caller's own window, shown already, which `eachFrame` brings up to date before each round of
/// messages: for work that can tell how far it has got.
void RunInBackground(YProgressWindow& progress, std::function<void()> work, const std::function<void()>& eachFrame);
