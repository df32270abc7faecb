#pragma once

#include "core/text/YString.h"

#include <span>

/// Writes as much of a text as fits a host's buffer, and a terminator. A buffer without an address is left alone.
void CopyToHost(const YString& text, std::span<char> buffer);
void CopyToHost(const YString& text, std::span<char16_t> buffer);
