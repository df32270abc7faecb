#include "plugin/hosts/editor/HostFrames.h"

#include "core/win32/WideText.h"

#include <algorithm>
#include <array>
#include <windows.h>

namespace
{
/// A window that adds more than this around its child holds other things as well.
constexpr int kWidestFrame = 80;

bool IsDocumentArea(HWND window)
{
    std::array<wchar_t, 1024> name{};
    GetClassNameW(window, name.data(), static_cast<int>(name.size()));
    return FromSystemText(name.data()).EqualsNoCase("MDIClient");
}

/// A system rectangle's right and bottom edges lie just outside it.
YEditorSize GetOuterSize(HWND window)
{
    RECT rect{};
    GetWindowRect(window, &rect);
    return {rect.right - rect.left, rect.bottom - rect.top};
}

/// What a window's own border and caption take around its client area.
YEditorSize GetBorder(HWND window)
{
    RECT client{};
    GetClientRect(window, &client);
    const YEditorSize outer = GetOuterSize(window);
    return {std::max<int>(outer.width - client.right, 0), std::max<int>(outer.height - client.bottom, 0)};
}
} // namespace

void ResizeHostFrames(void* editorWindow, YEditorSize size)
{
    HWND window = GetParent(static_cast<HWND>(editorWindow));
    if (window == nullptr)
        return;

    // The editor fills the client area of the window that holds it. Each window further out keeps what it added
    // around the one inside.
    const YEditorSize border = GetBorder(window);
    YEditorSize frame;
    const auto fit = [&] {
        SetWindowPos(window, nullptr, 0, 0, size.width + border.width + frame.width,
                     size.height + border.height + frame.height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    };

    const int dialogFrame = 2 * GetSystemMetrics(SM_CYDLGFRAME);
    while (frame.width != dialogFrame)
    {
        const HWND parent = GetParent(window);
        if (parent == nullptr || IsDocumentArea(parent))
            break;

        const YEditorSize inner = GetOuterSize(window);
        const YEditorSize outer = GetOuterSize(parent);
        fit();
        frame = {std::max(frame.width + outer.width - inner.width, 0),
                 std::max(frame.height + outer.height - inner.height, 0)};
        if (frame.width > kWidestFrame || frame.height > kWidestFrame)
            return;
        window = parent;
    }
    fit();
}
