#pragma once

#include "data/network/SystemSockets.h"

#include <functional>
#include <optional>
#include <stop_token>
#include <string>

/// Finds the official name and the first IPv4 address of a host, blocking as long as it takes.
using YHostLookup = std::function<std::optional<system_sockets::HostEntry>(const std::string& name)>;

/// Puts another lookup in the place of the system's, such as one that a test holds up; an empty one restores the
/// system's. Call it while no name is being looked up.
void SetHostLookup(YHostLookup lookup);

/// Looks the name up on a thread of its own, which the caller waits for until the lookup ends, `timeoutMilliseconds`
/// pass (nothing found) or the token is stopped (YException "The operation has been cancelled.", within
/// YSocketStream::kStopPollInterval). A system lookup cannot be interrupted: one given up on runs on alone, and frees
/// its own result once it ends.
std::optional<system_sockets::HostEntry> LookUpHost(const std::string& name, const std::stop_token& stop,
                                                    uint32_t timeoutMilliseconds);
