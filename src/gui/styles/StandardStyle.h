#pragma once

#include "core/text/YString.h"

class YModule;
class YWindows;
class YWindowsModule;
class YXMLItem;

/// Gives the library its user interface, unless it has one, in the style that the user has configured. Without a
/// readable configuration, or without any style file, that is the standard style from the library's own resources.
/// Throws YException if the style cannot be loaded; there is then no user interface.
YWindows& InstallStandardStyle(YWindowsModule& module);

/// Where a product keeps what YStyle::SaveConfiguration() writes.
YString GetStyleConfigurationPath(const YModule& module);

/// What that file holds; if it is missing or damaged, the standard style with its own colours.
YXMLItem LoadStyleConfiguration(const YModule& module);
