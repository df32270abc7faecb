#pragma once

#include "core/text/YString.h"

#include <optional>

/// Asks the maker's server for the latest release of a product. Blocks until the server has answered.
///
/// The server decides: a reply whose first line is "OK" names the latest version on its second line, and any
/// version other than `installedVersion` counts as newer. Gives that version, or nothing when the reply does not
/// start with "OK" or names the installed one. Throws YException when no such answer arrives: no connection, a
/// time-out, or an "OK" without a version.
std::optional<YString> CheckForUpdate(const YString& product, const YString& installedVersion);

/// The page that leads to the product's download.
YString GetUpdateDownloadURL(const YString& product);
