#pragma once

#include <cstdint>
#include <optional>

class YControl;
class YPresetSession;

/// Runs the session's online exchange on a worker thread, while a progress window for the owner keeps the user
/// interface alive and lets the user cancel; then the session takes in what the exchange wrote, whatever happened.
/// Returns the number of presets added, or nothing if the exchange failed; a failure is reported
/// nowhere, since the exchange runs on its own. User-interface thread only.
std::optional<std::int32_t> RunOnlineExchange(YPresetSession& session, YControl* owner);
