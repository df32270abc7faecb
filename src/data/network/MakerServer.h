#pragma once

#include "core/text/YString.h"

#include <cstdint>

/// The URL of a page on the maker's web server; `path` starts with "/".
YString GetMakerServerURL(const YString& path);

/// Puts another "host:port" in the place of the one the library was built with; the empty text restores that one.
/// Call it while no request is being made.
void SetMakerServerHost(const YString& host);

/// How long, in milliseconds, a request to the maker's server may wait for each step (connecting, sending, each
/// piece of the reply) before it gives up.
uint32_t GetMakerServerTimeout() noexcept;
void SetMakerServerTimeout(uint32_t milliseconds) noexcept;
