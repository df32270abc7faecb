#pragma once

#include "core/text/YString.h"

#include <functional>

/// Calls the watcher on the opening thread with the path of every file that the native build opens, before it opens
/// it, until it is replaced; an empty one stops watching. For tests that must know where a file is read.
void WatchFileOpens(std::function<void(const YString& path)> watcher);
