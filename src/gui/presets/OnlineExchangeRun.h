#pragma once

#include "core/text/YString.h"

#include <cstdint>
#include <optional>

class YControl;
class YPresetSession;

/// How an online exchange ended.
struct YExchangeOutcome
{
    std::optional<std::int32_t> added; ///< the number of presets it brought; nothing if it failed
    YString failure;                   ///< why it failed
};

/// Runs the session's online exchange on a worker thread, while a progress window for the owner shows its steps and
/// keeps the user interface alive; its cancel button ends the attempt before the server is asked. Then the session
/// takes in what the exchange wrote, whatever happened. A failure is reported to nobody: the exchange also runs by
/// itself as a window opens. User-interface thread only.
YExchangeOutcome RunOnlineExchange(YPresetSession& session, YControl* owner);
