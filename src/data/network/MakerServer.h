#pragma once

#include "core/text/YString.h"

/// The URL of a page on the maker's web server; `path` starts with "/".
YString GetMakerServerURL(const YString& path);

/// Puts another "host:port" in the place of the one the library was built with; the empty text restores that one.
/// Call it while no request is being made.
void SetMakerServerHost(const YString& host);
