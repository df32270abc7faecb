/*
 * Shows a plug-in's editor in a top-level window and runs the message loop that serves it. The
 * constructor lets the plug-in open its editor in the window and only then stores the object's
 * pointer there, so the window procedure leaves the object alone until it is complete. Sizes
 * travel both ways: the plug-in's requests arrive through onEditorResize, and WM_SIZE hands the
 * size of the client area back to it. Closing the window only sets a flag, which Run reports; the
 * destructor destroys the window.
 */
#include "host/hosting/EditorWindow.h"

#include "core/win32/WideText.h"
#include "gui/graphics/bitmaps/YBitmap.h"
#include "host/hosting/PluginKeys.h"

#include <stdexcept>
#include <windows.h>

namespace host
{
namespace
{
constexpr DWORD kStyle = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
constexpr std::chrono::milliseconds kIdleInterval{50};

/// The character that the keyboard gives for a key without Shift; 0 for none, or for a key that only begins one.
char16_t GetUnshiftedCharacter(WPARAM systemKey)
{
    constexpr UINT kDeadKey = 0x8000'0000;
    const UINT mapped = MapVirtualKeyW(static_cast<UINT>(systemKey), MAPVK_VK_TO_CHAR);
    return (mapped & kDeadKey) != 0 ? 0 : static_cast<char16_t>(mapped);
}
} // namespace

struct EditorWindow::Procedure
{
    static LRESULT CALLBACK Handle(HWND handle, UINT message, WPARAM wParam, LPARAM lParam)
    {
        auto* const window = reinterpret_cast<EditorWindow*>(GetWindowLongPtrW(handle, GWLP_USERDATA));
        if (window != nullptr && message == WM_CLOSE)
        {
            // Without the default handling, which would destroy the window, the handle stays valid
            // for Capture and the destructor.
            window->closed_ = true;
            return 0;
        }
        // A minimized window has an empty client area, which the editor must not be sized to.
        if (window != nullptr && message == WM_SIZE && wParam != SIZE_MINIMIZED)
            window->plugin_.ResizeEditor(window->GetSize());
        return DefWindowProcW(handle, message, wParam, lParam);
    }

    static const wchar_t* GetClass()
    {
        static const WNDCLASSW windowClass{.lpfnWndProc = Handle,
                                           .hInstance = GetModuleHandleW(nullptr),
                                           .hCursor = LoadCursor(nullptr, IDC_ARROW),
                                           .lpszClassName = L"QuillfernHostWindow"};
        [[maybe_unused]] static const ATOM registered = RegisterClassW(&windowClass);
        return windowClass.lpszClassName;
    }
};

EditorWindow::EditorWindow(HostedPlugin& plugin) : plugin_(plugin)
{
    const YEditorSize size = plugin_.GetEditorSize();
    const HWND handle =
        CreateWindowExW(0, Procedure::GetClass(), ToSystemText(YString::FromUtf8(plugin_.GetName())).c_str(), kStyle, 0,
                        0, 0, 0, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    handle_ = handle;
    SetSize(size);

    // Set before OpenEditor, so that a size the plug-in asks for while it opens is followed too.
    plugin_.onEditorResize = [this](YEditorSize wanted) { SetSize(wanted); };
    if (handle == nullptr || !plugin_.OpenEditor(handle))
    {
        // The destructor does not run when the constructor throws, so the callback, which holds
        // `this`, and the window are given up here.
        plugin_.onEditorResize = nullptr;
        DestroyWindow(handle);
        throw std::runtime_error("The plug-in did not open its editor.");
    }
    ShowWindow(handle, SW_SHOW);
    SetWindowLongPtrW(handle, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    RedrawWindow(handle, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
}

EditorWindow::~EditorWindow()
{
    // Cleared first, so that messages sent while the editor and the window go away no longer reach
    // this object.
    SetWindowLongPtrW(static_cast<HWND>(handle_), GWLP_USERDATA, 0);
    plugin_.CloseEditor();
    plugin_.onEditorResize = nullptr;
    DestroyWindow(static_cast<HWND>(handle_));
}

bool EditorWindow::Run(std::chrono::milliseconds duration)
{
    using Clock = std::chrono::steady_clock;
    const Clock::time_point end = Clock::now() + duration;
    while (true)
    {
        // The null window takes in messages for every window of this thread, the editor's own ones
        // included.
        for (MSG message; PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE) != 0;)
        {
            if (PassKeyOn(message))
                continue;
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
        plugin_.IdleEditor();

        // Rounded up, so that 0.3 ms left gives a wait of 1 ms and not a busy loop of zero waits.
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(end - Clock::now());
        if (closed_ || left.count() <= 0)
            return !closed_;
        const auto wait = static_cast<DWORD>(std::min(left, kIdleInterval).count());
        MsgWaitForMultipleObjects(0, nullptr, FALSE, wait, QS_ALLINPUT);
    }
}

bool EditorWindow::PassKeyOn(const MSG& message)
{
    // Keys that reach the editor's own windows are theirs already.
    const bool isKey = message.message == WM_KEYDOWN || message.message == WM_KEYUP;
    if (!isKey || message.hwnd != handle_)
        return false;
    const std::optional<PluginKey> key =
        ToPluginKey(static_cast<uint32_t>(message.wParam), GetUnshiftedCharacter(message.wParam));
    // False, for a key without a PluginKey or one that SendKey turns down, lets Run dispatch the
    // message as usual.
    return key && plugin_.SendKey(key->character, key->virtualKey, message.message == WM_KEYDOWN);
}

void EditorWindow::MovePointerToCorner()
{
    SetCursorPos(GetSystemMetrics(SM_CXSCREEN) - 1, GetSystemMetrics(SM_CYSCREEN) - 1);
}

YBitmap CaptureWindow(void* handle)
{
    const auto editor = static_cast<HWND>(handle);
    UpdateWindow(editor);
    RECT rect{};
    GetClientRect(editor, &rect);

    const HDC source = GetDC(editor);
    const HDC target = CreateCompatibleDC(source);
    // Made from the window's context: a new memory context holds a monochrome bitmap, and a copy
    // compatible with that would lose the colours.
    const HBITMAP copy = CreateCompatibleBitmap(source, rect.right, rect.bottom);
    const HGDIOBJ previous = SelectObject(target, copy);
    BitBlt(target, 0, 0, rect.right, rect.bottom, source, 0, 0, SRCCOPY);
    // GetDIBits needs a bitmap that is not selected into a context.
    SelectObject(target, previous);

    YBitmap picture({rect.right, rect.bottom});
    // The negative height asks for the top row first; at 32 bits a pixel, the rows have no
    // padding.
    BITMAPINFO format{.bmiHeader = {.biSize = sizeof(BITMAPINFOHEADER),
                                    .biWidth = rect.right,
                                    .biHeight = -rect.bottom,
                                    .biPlanes = 1,
                                    .biBitCount = 32}};
    const int rows = GetDIBits(target, copy, 0, rect.bottom, picture.GetPixels().data(), &format, DIB_RGB_COLORS);
    DeleteObject(copy);
    DeleteDC(target);
    ReleaseDC(editor, source);
    if (rows == 0)
        throw std::runtime_error("The window's picture cannot be read.");

    // GDI puts no meaningful alpha into the fourth byte of a pixel, so each one is made opaque.
    for (YColor& pixel : picture.GetPixels())
        pixel = pixel.WithAlpha(255);
    return picture;
}

YBitmap EditorWindow::Capture() const
{
    return CaptureWindow(GetEditorHandle());
}

void* EditorWindow::GetEditorHandle() const
{
    return GetWindow(static_cast<HWND>(handle_), GW_CHILD);
}

YEditorSize EditorWindow::GetSize() const
{
    RECT rect{};
    GetClientRect(static_cast<HWND>(handle_), &rect);
    return {rect.right, rect.bottom};
}

void EditorWindow::SetSize(YEditorSize size)
{
    // The wanted size is that of the client area, and the frame is added around it. A border of 8
    // pixels on both sides turns 0 to 400 into -8 to 408, hence a width of 416.
    RECT rect{0, 0, size.width, size.height};
    AdjustWindowRect(&rect, kStyle, FALSE);
    SetWindowPos(static_cast<HWND>(handle_), nullptr, 0, 0, rect.right - rect.left, rect.bottom - rect.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}
} // namespace host
