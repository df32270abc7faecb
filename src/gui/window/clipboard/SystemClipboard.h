#pragma once

#include "gui/window/clipboard/YClipboard.h"

/// What YClipboard needs of the operating system. Failures throw YException.
namespace SystemClipboard
{

YClipboard::Format RegisterFormat(const YString& name);

/// `bytes` is not empty.
void Write(YClipboard::Format format, std::span<const std::uint8_t> bytes);
std::vector<std::uint8_t> Read(YClipboard::Format format);

} // namespace SystemClipboard
