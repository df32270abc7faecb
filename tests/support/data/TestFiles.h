#pragma once

#include "core/text/YString.h"

#include <string>
#include <string_view>

/// A path inside the running test's own folder, in the framework's form and good in both builds.
YString TestPath(const YString& relative = {});

/// Creates the file, and its folder if need be.
void WriteTestFile(const YString& path, std::string_view bytes);

/// Throws YException if the file is missing.
std::string ReadTestFile(const YString& path);
