#include "core/threads/SystemThread.h"
#include "core/threads/YLockGuard.h"
#include "data/module/YModule.h"
#include "dsp/signal/generator/YSignalGenerator.h"
#include "gui/controls/buttons/YColorButton.h"
#include "gui/controls/edit/YEdit.h"
#include "gui/editors/color/YColorEditor.h"
#include "gui/editors/color/YColorEditorField.h"
#include "gui/editors/signal/YSignalGeneratorEditor.h"
#include "gui/editors/signal/YSignalGeneratorViewer.h"
#include "gui/editors/vector/YVector2DEditor.h"
#include "gui/graphs/editor/YGraphEditor.h"
#include "gui/lists/menus/YMenu.h"
#include "gui/window/clipboard/YClipboard.h"
#include "gui/window/control/YCaptionButton.h"
#include "gui/window/control/YWindow.h"
#include "gui/window/system/YWindows.h"
#include "support/gui/styles/StyledTest.h"

#include <gtest/gtest.h>
#include <optional>
#include <windows.h>

namespace
{
YPoint Center(const YRect& rect)
{
    return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

/// The composite editors in a real window in the standard look, fed by the system's own input queue.
class RealWindowEditorsTest : public testing::Test
{
protected:
    RealWindowEditorsTest()
    {
        RegisterResourceBlob(GetLibraryResources());
        module.LoadGlobalResources();
        windows.emplace(module, MakeStandardStyle());
        window.emplace("editor", nullptr, "Editor", YSize{760, 560});
        window->autoSaveState = false;
    }

    ~RealWindowEditorsTest() override
    {
        window.reset();
        windows.reset();
        DestroyWindow(host);
        RegisterResourceBlob({});
    }

    /// Puts the control into the window, which it fills, and shows it.
    void Show(YControl& control)
    {
        window->SetClientControl(&control);
        window->SetParentWindow(host);
        window->ShowWindow();
        SetForegroundWindow(host);
        windows->GetSystem().ProcessMessages();
        window->ActivateWindow();
        Pump();
    }

    static bool PumpUntil(const std::function<bool()>& isDone)
    {
        for (int tries = 0; tries < 2000 && !isDone(); ++tries)
        {
            YSleep(5);
            for (MSG message; PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE);)
            {
                TranslateMessage(&message); // as a host's loop does, for the characters of keys
                DispatchMessageW(&message);
            }
        }
        return isDone();
    }

    static void Pump()
    {
        int rounds = 0;
        PumpUntil([&rounds] { return ++rounds > 20; });
    }

    void SendMouse(const YControl& control, YPoint local, DWORD buttons, int wheel = 0) const
    {
        const YPoint target =
            windows->GetSystem().GetRect(control.GetWindow()).GetTopLeft() + control.positionInWindow + local;
        const auto normalized = [](int pixel, int screen) { return (pixel * 65536 + screen - 1) / screen; };
        INPUT input{};
        input.type = INPUT_MOUSE;
        input.mi = {normalized(target.x, GetSystemMetrics(SM_CXSCREEN)),
                    normalized(target.y, GetSystemMetrics(SM_CYSCREEN)), static_cast<DWORD>(wheel),
                    MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE | buttons};
        ASSERT_EQ(SendInput(1, &input, sizeof(INPUT)), 1u);
        Pump();
    }

    void SendClick(const YControl& control, YPoint local, bool right = false) const
    {
        SendMouse(control, local, 0);
        SendMouse(control, local, right ? MOUSEEVENTF_RIGHTDOWN : MOUSEEVENTF_LEFTDOWN);
        SendMouse(control, local, right ? MOUSEEVENTF_RIGHTUP : MOUSEEVENTF_LEFTUP);
    }

    void SendDrag(const YControl& control, YPoint from, YPoint to) const
    {
        constexpr int kSteps = 6;
        SendMouse(control, from, 0);
        SendMouse(control, from, MOUSEEVENTF_LEFTDOWN);
        for (int step = 1; step <= kSteps; ++step)
            SendMouse(control, {from.x + (to.x - from.x) * step / kSteps, from.y + (to.y - from.y) * step / kSteps}, 0);
        SendMouse(control, to, MOUSEEVENTF_LEFTUP);
    }

    static void SendText(const wchar_t* text)
    {
        for (; *text != 0; ++text)
        {
            INPUT inputs[2]{};
            inputs[0].type = inputs[1].type = INPUT_KEYBOARD;
            inputs[0].ki.wScan = inputs[1].ki.wScan = *text;
            inputs[0].ki.dwFlags = KEYEVENTF_UNICODE;
            inputs[1].ki.dwFlags = KEYEVENTF_UNICODE | KEYEVENTF_KEYUP;
            ASSERT_EQ(SendInput(2, inputs, sizeof(INPUT)), 2u);
        }
        Pump();
    }

    static void SendKey(WORD key)
    {
        INPUT inputs[2]{};
        inputs[0].type = inputs[1].type = INPUT_KEYBOARD;
        inputs[0].ki.wVk = inputs[1].ki.wVk = key;
        inputs[1].ki.dwFlags = KEYEVENTF_KEYUP;
        ASSERT_EQ(SendInput(2, inputs, sizeof(INPUT)), 2u);
        Pump();
    }

    YControl& CaptionButton(YControl& owner, const char* name) const
    {
        for (const YCaptionButton& button : owner.GetCaptionButtons())
        {
            if (button.name == name)
                return *windows->GetDefaultStyle().GetCaptionButtonControl(button);
        }
        throw std::invalid_argument(name);
    }

    static YControl& Child(YControl& root, const YString& name)
    {
        for (YControl* child : root.GetChildren())
        {
            if (child->name == name)
                return *child;
            for (YControl* grandChild : child->GetChildren())
            {
                if (grandChild->name == name)
                    return *grandChild;
            }
        }
        throw std::invalid_argument(name.ToUtf8());
    }

    const HWND host = CreateWindowExW(0, L"STATIC", L"Host", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 100, 100, 780,
                                      580, nullptr, nullptr, nullptr, nullptr);
    YModule module;
    std::optional<YWindows> windows;
    std::optional<YWindow> window;
};

TEST_F(RealWindowEditorsTest, TheColourEditorTakesSwatchesTheFieldTypedTextAndTheClipboard)
{
    auto& editor = window->AddChild<YColorEditor>("color");
    int changes = 0;
    YEventTarget owner;
    editor.onChange.Connect(&owner, [&] { ++changes; });
    Show(editor);

    auto& swatch = dynamic_cast<YColorButton&>(*editor.GetChildren()[5]);
    SendClick(swatch, {10, 8});
    ASSERT_TRUE(PumpUntil([&] { return editor.GetColor() == YColor::FromRGB(0, 0, 255); }));

    YColorEditorField& field = editor.GetField();
    SendDrag(field, {300, 20}, {300, 200});
    ASSERT_TRUE(PumpUntil([&] { return field.GetHSV().hue == 255 - 200; }));

    auto& hex = Child(editor, "hex");
    SendClick(hex, {20, 8});
    SendKey(VK_END);
    for (int letters = 0; letters < 8; ++letters)
        SendKey(VK_BACK);
    SendText(L"80FF0040");
    SendKey(VK_RETURN);
    ASSERT_TRUE(PumpUntil([&] { return editor.GetColor() == YColor::FromRGB(128, 255, 0, 64); }));

    SendClick(CaptionButton(editor, "copy"), {6, 6});
    editor.SetColor(kOpaqueWhite);
    SendClick(CaptionButton(editor, "paste"), {6, 6});
    ASSERT_TRUE(PumpUntil([&] { return editor.GetColor() == YColor::FromRGB(128, 255, 0, 64); }));
    EXPECT_GE(changes, 4);
}

TEST_F(RealWindowEditorsTest, TheSignalGeneratorEditorTakesTheMenuTheViewerAndTheBars)
{
    auto generator = std::make_unique<YSignalGenerator>();
    auto& editor = window->AddChild<YSignalGeneratorEditor>("shape", generator.get());
    Show(editor);

    YSignalGeneratorViewer& viewer = editor.GetViewer();
    const YRect area = viewer.GetContentRect();
    SendClick(viewer, Center(area), true);
    ASSERT_TRUE(PumpUntil([&] { return editor.GetSignalTypeMenu() != nullptr && editor.GetSignalTypeMenu()->shown; }));
    YMenu& menu = *editor.GetSignalTypeMenu();
    SendClick(menu, menu.GetItemRect(12).GetTopLeft() + YPoint{4, 4});
    ASSERT_TRUE(PumpUntil([&] { return generator->shape == 12.0; }));

    SendDrag(viewer, Center(area), Center(area) + YPoint{area.GetWidth() / 4, 0});
    ASSERT_TRUE(PumpUntil([&] {
        const YLockGuard lock(generator->GetLock());
        return generator->operations.phase > 0.2;
    }));

    editor.SetMode(1);
    Pump();
    auto& bars = dynamic_cast<YGraphEditor&>(Child(Child(editor, "ModeHarmonics"), "Magnitudes"));
    const YRect drawing = bars.GetDrawingArea();
    SendClick(bars, {drawing.left + static_cast<int>(4.5 * drawing.GetWidth() / 32), drawing.top + 2});
    ASSERT_TRUE(PumpUntil([&] {
        const YLockGuard lock(generator->GetLock());
        return generator->harmonics.magnitudes[4] > 0.9f;
    }));
    delete &editor;
}

TEST_F(RealWindowEditorsTest, TheVectorEditorPointsWhereTheUserClicks)
{
    auto& editor = window->AddChild<YVector2DEditor>("direction");
    Show(editor);
    const YRect area = editor.GetContentRect();
    SendClick(editor, Center(area) + YPoint{0, -20});
    ASSERT_TRUE(PumpUntil([&] { return editor.GetVector().y < -0.99; }));
}
} // namespace
