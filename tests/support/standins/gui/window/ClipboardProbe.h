#pragma once

#include <functional>

/// Called at every write of the clipboard that stands in for the system's, so that a test can see what holds
/// meanwhile; empty for none. Native build only.
void SetClipboardWriteProbe(std::function<void()> probe);
