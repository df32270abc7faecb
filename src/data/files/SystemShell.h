#pragma once

#include "core/text/YStringList.h"

#include <optional>

/// Starting other programs; YFile is the class to use. Each returns nothing on failure.
namespace system_shell
{
void SetWorkingFolder(const YString& path);

/// `commandLine` holds the program's name and then its arguments, each quoted as it must be.
/// Gives the exit code if it waits, else the process handle.
std::optional<int32_t> StartProgram(const YString& program, const YStringList& commandLine, bool wait);

/// Opens a document or an address as a double click would. Gives the exit code if it waits, else 0.
std::optional<int32_t> Open(const YString& target, const YString& parameters, const YString& folder, bool wait);
} // namespace system_shell
