#pragma once

#include "core/text/YString.h"

/// The native build's current folder, which system_shell::SetWorkingFolder() changes as on Windows. It starts as the
/// checkout, "W:\".
YString& WorkingFolder();
