// A clipboard in memory, private to the test program. It holds one format at a time.

#include "gui/window/clipboard/SystemClipboard.h"

#include "core/diagnostics/SystemError.h"
#include "support/standins/gui/window/ClipboardProbe.h"

#include <map>

namespace
{
// Numbers count up from here in order of registration: 0xC000, 0xC001 and so on.
constexpr YClipboard::Format kFirstRegisteredFormat = 0xC000;

std::map<YString, YClipboard::Format> registeredFormats;
YClipboard::Format heldFormat = 0;
std::vector<std::uint8_t> heldBytes;
std::function<void()> writeProbe;
} // namespace

void SetClipboardWriteProbe(std::function<void()> probe)
{
    writeProbe = std::move(probe);
}

YClipboard::Format SystemClipboard::RegisterFormat(const YString& name)
{
    const auto next = static_cast<YClipboard::Format>(kFirstRegisteredFormat + registeredFormats.size());
    // Names differing only in case share a number. For a known name try_emplace() keeps the old
    // entry and next goes unused.
    return registeredFormats.try_emplace(name.ToLower(), next).first->second;
}

void SystemClipboard::Write(YClipboard::Format format, std::span<const std::uint8_t> bytes)
{
    // Runs before anything is replaced, so the probe still finds the previous contents.
    if (writeProbe)
        writeProbe();
    heldFormat = format;
    heldBytes.assign(bytes.begin(), bytes.end());
}

std::vector<std::uint8_t> SystemClipboard::Read(YClipboard::Format format)
{
    // An empty write reads as no data, even in the format it was written with.
    if (heldBytes.empty() || format != heldFormat)
        ThrowSystemError("No data present in clipboard.");
    return heldBytes;
}
