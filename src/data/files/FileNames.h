#pragma once

#include "core/text/YString.h"

// The parts of a path, as text: nothing here touches the file system. Extensions are given without their dot.

/// The index of the last "\"; in a path that has none, of the last "/"; otherwise -1.
int FindLastSeparator(const YString& path) noexcept;

/// The path as the system writes it, with "\" between its parts: the form of every path that a message shows.
YString DisplayPath(YString path);

/// "C:" and the like.
bool IsBareDrive(const YString& path) noexcept;

/// "//server/share/...", with either separator.
bool IsNetworkPath(const YString& path) noexcept;

YString GetFileName(const YString& path);
YString GetFileNameWithoutExtension(const YString& path);

/// What follows the last dot of the file name.
YString GetFileExtension(const YString& path);
YString RemoveFileExtension(const YString& path);

/// Adds the extension to a name that has none.
YString ReplaceFileExtension(const YString& path, const YString& extension);
