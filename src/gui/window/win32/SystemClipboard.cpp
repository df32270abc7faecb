#include "gui/window/clipboard/SystemClipboard.h"

#include "core/diagnostics/SystemError.h"
#include "core/win32/WideText.h"

#include <memory>

#include <windows.h>

namespace
{

constexpr const char* kMemoryError = "System memory error occurred.";
constexpr const char* kAccessError = "Error accessing clipboard.";

static_assert(YClipboard::kNarrowText == CF_TEXT && YClipboard::kUnicodeText == CF_UNICODETEXT);

/// Keeps the clipboard open, and so closed to all other programs.
class ClipboardSession
{
public:
    explicit ClipboardSession(const char* failure)
    {
        if (!OpenClipboard(nullptr))
            ThrowSystemError(failure);
    }

    ClipboardSession(const ClipboardSession&) = delete;
    ClipboardSession& operator=(const ClipboardSession&) = delete;
    ~ClipboardSession() { CloseClipboard(); }
};

class LockedBlock
{
public:
    explicit LockedBlock(HGLOBAL block) : block_(block), data_(static_cast<std::uint8_t*>(GlobalLock(block)))
    {
        if (!data_)
            ThrowSystemError(kMemoryError);
    }

    LockedBlock(const LockedBlock&) = delete;
    LockedBlock& operator=(const LockedBlock&) = delete;
    ~LockedBlock() { GlobalUnlock(block_); }

    std::uint8_t* begin() const noexcept { return data_; }
    std::uint8_t* end() const noexcept { return data_ + GlobalSize(block_); }

private:
    HGLOBAL block_;
    std::uint8_t* data_;
};

} // namespace

YClipboard::Format SystemClipboard::RegisterFormat(const YString& name)
{
    return RegisterClipboardFormatW(ToSystemText(name).c_str());
}

void SystemClipboard::Write(YClipboard::Format format, std::span<const std::uint8_t> bytes)
{
    std::unique_ptr<void, decltype(&GlobalFree)> block(GlobalAlloc(GHND | GMEM_SHARE, bytes.size()), GlobalFree);
    if (!block)
        ThrowSystemError(kMemoryError);
    std::ranges::copy(bytes, LockedBlock(block.get()).begin());

    const ClipboardSession session("Error opening system clipboard.");
    if (!EmptyClipboard() || !SetClipboardData(format, block.get()))
        ThrowSystemError(kAccessError);
    static_cast<void>(block.release()); // the clipboard owns it now
}

std::vector<std::uint8_t> SystemClipboard::Read(YClipboard::Format format)
{
    const ClipboardSession session(kAccessError);
    const HGLOBAL block = GetClipboardData(format);
    if (!block)
        ThrowSystemError("No data present in clipboard.");

    const LockedBlock bytes(block);
    return {bytes.begin(), bytes.end()};
}
