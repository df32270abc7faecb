#pragma once

#include "gui/window/content/YContent.h"
#include "gui/window/control/ControlTypes.h"

#include <functional>

class YControl;
class YProgressWindow;

/// Runs `work` on a thread of its own while this, the user-interface thread, shows a progress window with the
/// message and goes on handling messages about once a frame. Returns when the work has ended: Ok, or Gone if the
/// owner was destroyed meanwhile, as when the host closed the plug-in with its editor; then there is no one to tell
/// of the outcome. Otherwise it throws what the work threw. The work touches no control and nothing that a handler
/// may change meanwhile: it gets copies.
///
///     std::optional<YString> latest;
///     if (RunInBackground(TranslateText("Checking for updates"), editor,
///                         [&] { latest = CheckForUpdate(name, "7.10"); }) != YModalValue::Ok)
///         return;
[[nodiscard]] YModalValue RunInBackground(const YContent& message, YControl* owner, std::function<void()> work);

/// The same behind the caller's own window, shown already, which `eachFrame` brings up to date before each round of
/// messages: for work that can tell how far it has got. Gone is for the window's owner.
[[nodiscard]] YModalValue RunInBackground(YProgressWindow& progress, std::function<void()> work,
                                          const std::function<void()>& eachFrame);
