#include "gui/window/clipboard/SystemClipboard.h"

#include "core/diagnostics/SystemError.h"
#include "core/threads/SystemThread.h"
#include "core/win32/WideText.h"
#include "gui/window/clipboard/PatientOpening.h"

#include <memory>

#include <windows.h>

namespace
{

constexpr const char* kMemoryError = "System memory error occurred.";
constexpr const char* kAccessError = "Error accessing clipboard.";

static_assert(YClipboard::kNarrowText == CF_TEXT && YClipboard::kUnicodeText == CF_UNICODETEXT);

/// Keeps the clipboard open, and so closed to all other programs. It opens it for a window of its own: had it opened it
/// for no window, another program that does the same could take it over meanwhile (Wine lets it), and then emptying,
/// writing and reading it here would fail with "Clipboard not open".
class ClipboardSession
{
public:
    explicit ClipboardSession(const char* failure)
        : window_(CreateWindowExW(0, L"STATIC", nullptr, 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr),
                  DestroyWindow)
    {
        if (!OpenClipboardPatiently([this] { return OpenClipboard(window_.get()) != 0; }, YSleep))
            ThrowSystemError(failure);
    }

    ClipboardSession(const ClipboardSession&) = delete;
    ClipboardSession& operator=(const ClipboardSession&) = delete;

    /// The window goes while the clipboard is still open, which closes it. What was written is left with no owner, as
    /// if written for no window: a reader that asks for another form of it, as 8-bit text of Unicode text, makes that
    /// itself instead of asking this thread, which reads no messages, and waiting for it.
    ~ClipboardSession()
    {
        const HWND window = window_.release();
        if (window != nullptr)
            DestroyWindow(window);
        // Without a window, or where the system did not close it with the window.
        if (GetOpenClipboardWindow() == window)
            CloseClipboard();
    }

private:
    std::unique_ptr<HWND__, decltype(&DestroyWindow)> window_; ///< null if the system gave none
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
