// The menu form of the Presets button in a real window, fed through the system's message queue: each entry does what
// it says to the store on disk and to the settings.

#include "core/events/YEventProcessor.h"
#include "data/module/YModule.h"
#include "gui/dialogs/InstallDialogs.h"
#include "gui/dialogs/messages/YMessageDialogWindow.h"
#include "gui/lists/menus/YMenu.h"
#include "gui/presets/YPresetUI.h"
#include "gui/presets/YPresetWindow.h"
#include "gui/window/control/YCaptionButton.h"
#include "gui/window/control/YWindow.h"
#include "gui/window/style/YStyle.h"
#include "gui/window/system/YWindows.h"
#include "presets/PresetTesting.h"
#include "support/gui/styles/StyledTest.h"
#include "support/gui/window/RealWindowInput.h"

#include <optional>

namespace
{
/// Handles this thread's messages and posted events for a while, as a host's loop would.
struct MessageLoop
{
    void Run(std::chrono::milliseconds duration) const
    {
        // An event that this thread posts raises no message, so the loop looks for events at least this often.
        constexpr DWORD kEventRoundMilliseconds = 2;
        const auto end = std::chrono::steady_clock::now() + duration;
        do
        {
            for (MSG message; PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE);)
            {
                TranslateMessage(&message);
                DispatchMessageW(&message);
            }
            YEventProcessor::Global().ProcessEvents();
            if (!YEventProcessor::Global().HasPendingEvents())
                MsgWaitForMultipleObjects(0, nullptr, FALSE, kEventRoundMilliseconds, QS_ALLINPUT);
        } while (std::chrono::steady_clock::now() < end);
    }

    /// Whether nothing waits to be handled: no message and no posted event.
    static bool IsIdle() { return IsQueueIdle() && !YEventProcessor::Global().HasPendingEvents(); }
};

class RealWindowPresetMenuTest : public PresetTest
{
protected:
    RealWindowPresetMenuTest()
    {
        RegisterResourceBlob(GetLibraryResources());
        module.LoadGlobalResources();
        windows.emplace(module, MakeStandardStyle());
        InstallDialogs(windows->popups);
        window.emplace("owner", nullptr, "Owner", YSize{400, 120});
        window->autoSaveState = false;
        ui.CreatePresetsButton(*window, true, true);
        window->ShowWindow();
        EXPECT_TRUE(RunUntil(loop, [this] { return windows->GetSystem().IsVisible(*window) && MessageLoop::IsIdle(); }))
            << "the window never showed";
    }

    ~RealWindowPresetMenuTest() override
    {
        ui.CloseWindow();
        window.reset();
        windows.reset();
        RegisterResourceBlob({});
    }

    /// Opens the menu with the Presets button and chooses the row, or closes it with Escape for a negative row; then
    /// answers the name prompt that may follow.
    void ChooseFromMenu(int row, const std::optional<YModalReply>& prompt = {},
                        const std::optional<YModalReply>& afterwards = {})
    {
        const auto hwnd = static_cast<HWND>(windows->GetSystem().GetNativeHandle(*window));
        YControl* button = nullptr;
        for (const YCaptionButton& description : window->GetCaptionButtons())
        {
            if (description.name == "presetbutton")
                button = windows->GetDefaultStyle().GetCaptionButtonControl(description);
        }
        ASSERT_NE(button, nullptr);
        const YPoint offset = button->GetScreenOrigin() - window->GetScreenOrigin();
        const POINT middle{offset.x + button->size.width / 2, offset.y + button->size.height / 2};

        // A click on the row's middle, or Escape.
        YModalReply menu{{}, {VK_ESCAPE}};
        if (row >= 0)
        {
            menu.keys.clear();
            menu.instead = [this, row](HWND shown) {
                auto* const opened = dynamic_cast<YMenu*>(windows->GetSystem().GetActiveFrameworkWindow());
                ASSERT_NE(opened, nullptr);
                const YRect item = opened->GetItemRect(row);
                const LPARAM where = MAKELPARAM((item.left + item.right) / 2, (item.top + item.bottom) / 2);
                PostMessageW(shown, WM_MOUSEMOVE, 0, where);
                PostMessageW(shown, WM_LBUTTONDOWN, MK_LBUTTON, where);
                PostMessageW(shown, WM_LBUTTONUP, 0, where);
            };
        }
        std::vector<YModalReply> replies{menu};
        if (prompt)
            replies.push_back(*prompt);
        if (afterwards)
            replies.push_back(*afterwards);
        AnswerInTurn(
            loop, [&] { ClickAt(loop, hwnd, middle); }, replies);
        // The next click counts only once the windows take clicks again after the menu and the prompts.
        EXPECT_TRUE(RunUntil(loop, [this] {
            return MessageLoop::IsIdle() && !windows->GetSystem().IsClickGuardActive();
        })) << "the windows never took clicks again";
    }

    YModule module;
    std::optional<YWindows> windows;
    std::optional<YWindow> window;
    YPresetUI ui{manager};
    MessageLoop loop;
};

/// The menu lists the top level's presets, then "Add", "Edit" and "Close".
constexpr const char* kStore = R"(<preset name="One" value="1"/><preset name="Two" value="2"/>)"
                               R"(<preset name="Three" value="3"/><Directory Name="F"><preset name="In"/></Directory>)";
constexpr int kAddRow = 3;
constexpr int kCloseRow = 5;
} // namespace

TEST_F(RealWindowPresetMenuTest, EachEntryDoesWhatItSays)
{
    WriteStore(kStore);
    const std::string before = ReadTestFile(path);

    // A preset of the list is loaded, and nothing is written.
    ChooseFromMenu(2);
    EXPECT_EQ(instance.value, 3);
    EXPECT_EQ(ReadTestFile(path), before);

    // "Close" and Escape change nothing and open no window, nor does a cancelled name prompt after "Add".
    ChooseFromMenu(kCloseRow);
    ChooseFromMenu(-1);
    ChooseFromMenu(kAddRow, YModalReply{{}, {VK_ESCAPE}});
    EXPECT_EQ(ui.GetWindow(), nullptr);
    EXPECT_EQ(ReadTestFile(path), before);

    // "Add" asks the name and stores the settings under it.
    instance.value = 7;
    ChooseFromMenu(kAddRow, YModalReply{L"Seven"});
    EXPECT_EQ(StoreOutline(), "One Two Three F(In) Seven");

    // "Edit", below the four presets now, leads to the preset window.
    ChooseFromMenu(5);
    ASSERT_NE(ui.GetWindow(), nullptr);
    EXPECT_TRUE(IsWindowVisible(static_cast<HWND>(windows->GetSystem().GetNativeHandle(*ui.GetWindow()))));
}

TEST_F(RealWindowPresetMenuTest, AnAddThatCannotBeStoredIsToldAndChangesNothing)
{
    WriteStore(kStore);
    const std::string before = ReadTestFile(path);

    // Another program holds the store open for reading and lets no one replace it.
    const HANDLE held = CreateFileW(reinterpret_cast<const wchar_t*>(path.ToWide().c_str()), GENERIC_READ,
                                    FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    bool told = false;
    const YModalReply errorBox{{}, {VK_RETURN}, [this, &told](HWND) {
                                   told = dynamic_cast<YMessageDialogWindow*>(
                                              windows->GetSystem().GetActiveFrameworkWindow()) != nullptr;
                               }};
    ChooseFromMenu(kAddRow, YModalReply{L"Lost"}, errorBox);
    CloseHandle(held);

    EXPECT_TRUE(told) << "an error box";
    EXPECT_EQ(ReadTestFile(path), before);
    EXPECT_EQ(ui.GetWindow(), nullptr);
}
