#pragma once

#include "core/text/YString.h"

/// "Quillfern Delay" gives "Delay".
YString WithoutMakerName(YString name);

/// Drops separators, whatever else a file name cannot hold, and dots and blanks at both ends. It may leave nothing.
YString CleanFileName(const YString& name);
