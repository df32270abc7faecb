#pragma once

#include <span>
#include <string>

namespace host
{
/// Carries out a command line, given in UTF-8 without the program's name, and returns the exit status.
int RunCommandLine(std::span<const std::string> arguments) noexcept;
} // namespace host
