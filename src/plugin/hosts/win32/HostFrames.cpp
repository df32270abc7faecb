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

YEditorSize GetOuterSize(HWND window)
{
    RECT rect{};
    GetWindowRect(window, &rect);
    return {rect.right - rect.left, rect.bottom - rect.top};
}
} // namespace

void ResizeHostFrames(void* editorWindow, YEditorSize size)
{
    HWND window = GetParent(static_cast<HWND>(editorWindow));
    if (window == nullptr)
        return;

    YEditorSize frame;
    const auto fit = [&] {
        SetWindowPos(window, nullptr, 0, 0, size.width + frame.width + 1, size.height + frame.height + 1,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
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
