#pragma once

#include <cstdint>
#include <optional>

class YControl;
class YPresetSession;

/// Runs the session's online exchange on a worker thread, while a progress window for the owner keeps the user
/// interface alive; then the session takes in what the exchange wrote, whatever happened. Returns the number of
/// presets added, or nothing if the exchange failed, which is reported nowhere: it runs by itself as a window opens.
/// User-interface thread only.
std::optional<std::int32_t> RunOnlineExchange(YPresetSession& session, YControl* owner);
