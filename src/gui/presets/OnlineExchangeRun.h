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
    bool ownerGone = false; ///< the owner was destroyed meanwhile: there is no one to tell, nor anything of it to touch
};

/// Runs the session's online exchange on a worker thread, while a progress window for the owner shows its steps and
/// keeps the user interface alive; its cancel button ends the attempt at once, even while the server keeps silent.
/// An owner that goes meanwhile does not: the exchange still ends and stores what it received, and the outcome says
/// that the owner has gone. Then the session takes in what the exchange wrote, whatever happened. The caller tells the
/// user of a failure.
/// User-interface thread only.
[[nodiscard]] YExchangeOutcome RunOnlineExchange(YPresetSession& session, YControl* owner);
