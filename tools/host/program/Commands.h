#pragma once

#include "host/hosting/LivePlayback.h"

#include <span>
#include <string>

namespace host
{
/// Carries out a command line, given in UTF-8 without the program's name, and returns the exit status. The editor
/// plays its sound by `clock`.
int RunCommandLine(std::span<const std::string> arguments, const PlaybackClock& clock = {}) noexcept;
} // namespace host
