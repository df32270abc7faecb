// The editors of the real libraries, in real windows.

#include "core/win32/WideText.h"
#include "gui/graphics/bitmaps/YBitmap.h"
#include "host/hosting/EditorWindow.h"
#include "host/hosting/PluginLibrary.h"
#include "plugin/hosts/win32/BuiltLibraries.h"
#include "plugin/hosts/win32/ProcessResources.h"
#include "plugin/hosts/win32/ScriptedInput.h"
#include "support/gui/window/RealWindowInput.h"

#include <gmock/gmock.h>

#include <functional>
#include <set>
#include <thread>

using namespace std::chrono_literals;
using host::EditorWindow;
using host::Format;
using scripted::FindNewWindow;
using scripted::RunUntil;

namespace
{
// These codes go to SendKey and are not Windows virtual keys: End is 9 here but VK_END, 35, in a
// window message, so the two kinds must not be mixed.
constexpr int16_t kEndKey = 9;
constexpr int16_t kHomeKey = 10;
constexpr int16_t kPauseKey = 5;
constexpr int16_t kF1Key = 40;
constexpr int16_t kEscapeKey = 6;

// Sends the messages rather than posting them, so the editor has handled the whole drag on return,
// without a message loop. Points are in the editor's client coordinates, and a distance of {0, 0}
// makes a plain click.
void DragFrom(EditorWindow& window, POINT from, POINT distance)
{
    const auto editor = static_cast<HWND>(window.GetEditorHandle());
    const LPARAM to = MAKELPARAM(from.x + distance.x, from.y + distance.y);
    SendMessageW(editor, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(from.x, from.y));
    SendMessageW(editor, WM_MOUSEMOVE, MK_LBUTTON, to);
    SendMessageW(editor, WM_LBUTTONUP, 0, to);
}

YEditorSize GetEditorWindowSize(const EditorWindow& window)
{
    // A client rectangle starts at 0, 0, so its right and bottom are the width and height.
    RECT rect{};
    GetClientRect(static_cast<HWND>(window.GetEditorHandle()), &rect);
    return {rect.right, rect.bottom};
}

// Posts the key, unlike DragFrom, so it takes effect once a message loop fetches it. Callers
// therefore run the window until the result shows.
void PressKey(HWND window, WPARAM key)
{
    PostMessageW(window, WM_KEYDOWN, key, 0);
    PostMessageW(window, WM_KEYUP, key, 0);
}

/// Whether the editor used a key's press and its release that the host passed on.
std::pair<bool, bool> PassKey(host::HostedPlugin& plugin, char16_t character, int16_t key)
{
    const bool press = plugin.SendKey(character, key, true);
    return {press, plugin.SendKey(character, key, false)};
}

constexpr std::pair kUsed{true, true};
constexpr std::pair kLeft{false, false};

/// Runs `action` in the first message loop that finds the help window on the screen.
void WhenHelpIsShown(std::function<void()> action)
{
    // The timer's callback is a plain function pointer and cannot capture, so the action waits in
    // a static. There is room for one: a second call before the first has run replaces it.
    static std::function<void()> waiting;
    waiting = std::move(action);
    // A timer without a window belongs to the thread, so whichever loop dispatches its messages
    // runs the callback, also the help window's own loop while the call that opened the help has
    // yet to return.
    SetTimer(nullptr, 0, 10, [](HWND, UINT, UINT_PTR timer, DWORD) {
        if (!IsWindowVisible(FindWindowW(nullptr, L"Information")))
            return;
        // The timer goes first, so that an action which runs messages itself is not started again
        // by the next tick.
        KillTimer(nullptr, timer);
        // Empties `waiting` before the call, so the action may itself register another one.
        std::exchange(waiting, nullptr)();
    });
}

/// The limiter, whose first control is the knob "Gain".
class Editor : public testing::TestWithParam<Format>
{
protected:
    static constexpr POINT kGainDial{33, 52};

    // Plays a constant 0.01 and returns the first channel's last sample. The 8192 frames last
    // about 186 ms at 44100 Hz, which gives a changed gain time to take hold. The plug-in must
    // have been started.
    float RenderQuietInput()
    {
        constexpr int kFrames = 8192;
        return Render(*plugin, {std::vector(kFrames, 0.01f), std::vector(kFrames, 0.01f)}, kFrames)[0].back();
    }

    // The order of these members matters: the plug-in is made from the library and destroyed
    // before it, and the parameter is looked up in the finished plug-in.
    host::PluginLibrary library{GetLibraryPath("Sebbolt")};
    std::unique_ptr<host::HostedPlugin> plugin = library.Create(GetParam());
    const int gain = plugin->FindParameter("Gain");
};

INSTANTIATE_TEST_SUITE_P(, Editor, testing::Values(Format::Vst2, Format::Vst3));

TEST_P(Editor, DraggingChangesTheSoundAndReachesTheHost)
{
    plugin->Start(44100);
    const float before = RenderQuietInput();
    EditorWindow window(*plugin);
    DragFrom(window, kGainDial, {0, -20});

    // A reference to the live list, not a copy: the condition below has to see edits that arrive
    // while the window runs.
    const auto& edits = plugin->notifications.edits;
    ASSERT_TRUE(RunUntil(window, [&] { return !edits.empty(); }));
    EXPECT_EQ(edits.back().parameter, gain);
    EXPECT_NEAR(edits.back().value, plugin->GetParameter(gain), 1e-6);
    EXPECT_GT(RenderQuietInput(), before);
}

TEST_P(Editor, TakesTheKeysThatTheHostPassesOnAndSaysWhichItUsed)
{
    EditorWindow window(*plugin);
    EXPECT_EQ(PassKey(*plugin, 0, kEndKey), kUsed);
    EXPECT_TRUE(RunUntil(window, [&] { return plugin->GetParameter(gain) == 1.0; }));
    EXPECT_EQ(PassKey(*plugin, 0, kHomeKey), kUsed);
    EXPECT_TRUE(RunUntil(window, [&] { return plugin->GetParameter(gain) == 0.0; }));

    EXPECT_EQ(PassKey(*plugin, 0, kPauseKey), kLeft);
    EXPECT_EQ(PassKey(*plugin, u' ', 0), kLeft) << "the host's transport needs the space bar";

    bool helpShown = false;
    // Must be registered before F1 is passed on, because that call stays in the help window's loop
    // until the window closes. The action closes it from within, and `helpShown` can be checked
    // directly afterwards.
    WhenHelpIsShown([&] {
        helpShown = true;
        PostMessageW(FindWindowW(nullptr, L"Information"), WM_CLOSE, 0, 0);
    });
    EXPECT_EQ(PassKey(*plugin, 0, kF1Key), kUsed) << "or the host would act on F1 as well";
    EXPECT_TRUE(helpShown);
}

TEST_P(Editor, GetsTheKeysOfTheHostsWindowBeforeItHasBeenClicked)
{
    EditorWindow window(*plugin);
    // The keys go to the editor's parent, the host's own window, and no click has given the editor
    // the keyboard.
    const HWND hostWindow = GetParent(static_cast<HWND>(window.GetEditorHandle()));
    PressKey(hostWindow, VK_END);
    EXPECT_TRUE(RunUntil(window, [&] { return plugin->GetParameter(gain) == 1.0; }));

    bool helpShown = false;
    WhenHelpIsShown([&] {
        helpShown = true;
        PostMessageW(FindWindowW(nullptr, L"Information"), WM_CLOSE, 0, 0);
    });
    PressKey(hostWindow, VK_F1);
    EXPECT_TRUE(RunUntil(window, [&] { return helpShown; }));
}

TEST_P(Editor, ClosesItsHelpOnEscapeWhereverTheKeyComesFrom)
{
    EditorWindow window(*plugin);
    // Pressed in the help window itself, and passed on by a host that keeps the keyboard for its own window.
    const std::function<void(HWND)> escapes[] = {[](HWND help) { PressKey(help, VK_ESCAPE); },
                                                 [this](HWND) { PassKey(*plugin, 0, kEscapeKey); }};
    for (std::size_t way = 0; way < std::size(escapes); ++way)
    {
        SCOPED_TRACE(way);
        // Should Escape leave the window open, the deadline closes it, so that the test fails rather than hangs.
        static bool outlived = false;
        // Being static for the sake of the timer's callback, the flag outlives a round and a test,
        // so it is reset here.
        outlived = false;
        UINT_PTR deadline = 0;
        WhenHelpIsShown([&] {
            deadline = SetTimer(nullptr, 0, 10'000, [](HWND, UINT, UINT_PTR, DWORD) {
                outlived = true;
                PostMessageW(FindWindowW(nullptr, L"Information"), WM_CLOSE, 0, 0);
            });
            escapes[way](FindWindowW(nullptr, L"Information"));
        });
        EXPECT_EQ(PassKey(*plugin, 0, kF1Key), kUsed);
        // PassKey has returned, so the help window is closed. A deadline left running would close
        // the help of a later round and mark it as outlived.
        KillTimer(nullptr, deadline);
        EXPECT_FALSE(outlived) << "Escape left the help window open";
        EXPECT_FALSE(IsWindowVisible(FindWindowW(nullptr, L"Information")));
    }
}

TEST_P(Editor, ShowsAutomationAndLoadedStates)
{
    plugin->Start(44100);
    const std::vector<uint8_t> state = plugin->GetState();
    EditorWindow window(*plugin);
    // The picture to compare with must be of an editor that has finished showing itself, or later
    // painting alone would count as a change.
    ASSERT_TRUE(Settle(window)) << "the editor never showed";
    const YBitmap atFirst = window.Capture();
    const auto looksAsAtFirst = [&] { return std::ranges::equal(window.Capture().GetPixels(), atFirst.GetPixels()); };

    plugin->SetParameter(gain, 0.9);
    EXPECT_TRUE(RunUntil(window, [&] { return !looksAsAtFirst(); }));
    ASSERT_TRUE(plugin->SetState(state));
    EXPECT_TRUE(RunUntil(window, looksAsAtFirst));
}

TEST_P(Editor, TakesTypedValuesAndTellsTheHost)
{
    constexpr double kTypedGain = 0.625; // 6 dB of -24..24
    EditorWindow window(*plugin);
    // The entry field is a window of its own, known only by being absent from this set. The set
    // must be taken before the click with Shift that opens it.
    const std::set<HWND> before = GetShownWindows();
    const auto editor = static_cast<HWND>(window.GetEditorHandle());
    const LPARAM dial = MAKELPARAM(kGainDial.x, kGainDial.y);
    SendMessageW(editor, WM_LBUTTONDOWN, MK_LBUTTON | MK_SHIFT, dial);
    SendMessageW(editor, WM_LBUTTONUP, MK_SHIFT, dial);
    ASSERT_TRUE(RunUntil(window, [&] { return GetShownWindows().size() > before.size(); }));
    std::set<HWND> entries;
    // set_difference needs sorted ranges, which sets of handles are. The wait above saw more
    // windows than before, so there is a first entry to read.
    std::ranges::set_difference(GetShownWindows(), before, std::inserter(entries, entries.end()));

    const HWND entry = *entries.begin();
    SendMessageW(entry, WM_CHAR, u'6', 0);
    SendMessageW(entry, WM_KEYDOWN, VK_RETURN, 0);
    SendMessageW(entry, WM_KEYUP, VK_RETURN, 0);

    const auto& edits = plugin->notifications.edits;
    ASSERT_TRUE(RunUntil(window, [&] { return !edits.empty(); }));
    EXPECT_EQ(edits.back().parameter, gain);
    EXPECT_NEAR(edits.back().value, kTypedGain, 1e-6);
    EXPECT_NEAR(plugin->GetParameter(gain), kTypedGain, 1e-6);
    EXPECT_TRUE(RunUntil(window, [&] { return !IsWindowVisible(entry); }));
}

TEST_P(Editor, ResizesThroughTheHost)
{
    EditorWindow window(*plugin);
    const YEditorSize least = window.GetSize();
    // Starts 2 pixels inside the bottom right corner, where the editor takes a drag as a resize.
    DragFrom(window, {least.width - 2, least.height - 2}, {60, 40});
    EXPECT_GT(window.GetSize().width, least.width + 50);
    EXPECT_EQ(window.GetSize(), GetEditorWindowSize(window));
    EXPECT_EQ(window.GetSize(), plugin->GetEditorSize());

    if (GetParam() == Format::Vst3)
    {
        const YEditorSize larger{least.width + 200, least.height + 100};
        window.SetSize(larger);
        EXPECT_EQ(GetEditorWindowSize(window), larger);
        // Less than the least size is asked for, and the editor stays at the size at which it
        // first opened.
        window.SetSize({200, 100});
        EXPECT_EQ(GetEditorWindowSize(window), least);
    }
}

TEST_P(Editor, OpensAgainAfterTheHostHasDestroyedItsWindow)
{
    {
        const EditorWindow window(*plugin);
        // Destroying a parent window destroys its children too, so the editor's window is already
        // gone when EditorWindow is destroyed at the end of this block.
        DestroyWindow(GetParent(static_cast<HWND>(window.GetEditorHandle())));
    }
    const EditorWindow window(*plugin);
    EXPECT_EQ(GetEditorWindowSize(window), window.GetSize());
}

TEST_P(Editor, MayBeClosedAndItsPluginDeletedWhileHelpIsOpen)
{
    auto window = std::make_unique<EditorWindow>(*plugin);
    // Sent, not posted: the call returns after the help's loop has ended, so the action runs while
    // the editor's window procedure is still on the stack.
    const auto pressF1 = [&] { SendMessageW(static_cast<HWND>(window->GetEditorHandle()), WM_KEYDOWN, VK_F1, 0); };
    WhenHelpIsShown([&] { window.reset(); });
    pressF1();
    ASSERT_EQ(window, nullptr);

    window = std::make_unique<EditorWindow>(*plugin);
    WhenHelpIsShown([&] {
        // The window refers to the plug-in and has to go first. The library stays loaded as a
        // member of the fixture, so the code still on the stack remains in memory.
        window.reset();
        plugin.reset();
    });
    pressF1();
    EXPECT_EQ(plugin, nullptr);
}

TEST_P(Editor, MayBeClosedAndItsPluginDeletedWhileAMenuIsOpen)
{
    auto window = std::make_unique<EditorWindow>(*plugin);
    const std::set<HWND> before = GetShownWindows();
    const POINT settingsButton{window->GetSize().width - 68, 12};
    DragFrom(*window, settingsButton, {0, 0});
    ASSERT_TRUE(RunUntil(*window, [&] { return GetShownWindows().size() > before.size(); }));
    std::set<HWND> menus;
    std::ranges::set_difference(GetShownWindows(), before, std::inserter(menus, menus.end()));

    // Closing the editor has to take the open menu off the screen at once. Its handle must be gone
    // by the time the plug-in has been deleted, which is checked after that.
    window.reset();
    EXPECT_FALSE(IsWindowVisible(*menus.begin()));
    plugin.reset();
    EXPECT_FALSE(IsWindow(*menus.begin()));
}

TEST_P(Editor, TakesATypedValue)
{
    EditorWindow window(*plugin);
    // Puts the gain at its maximum, so that a value strictly between 0 and 1 afterwards can only
    // come from the typed text.
    ASSERT_EQ(PassKey(*plugin, 0, kEndKey), kUsed);
    ASSERT_TRUE(RunUntil(window, [&] { return plugin->GetParameter(gain) == 1.0; }));
    const std::set<HWND> before = GetShownWindows();
    const auto editor = static_cast<HWND>(window.GetEditorHandle());
    SendMessageW(editor, WM_LBUTTONDOWN, MK_LBUTTON | MK_SHIFT, MAKELPARAM(kGainDial.x, kGainDial.y));
    SendMessageW(editor, WM_LBUTTONUP, MK_SHIFT, MAKELPARAM(kGainDial.x, kGainDial.y));
    HWND entry = nullptr;
    ASSERT_TRUE(RunUntil(window, [&] { return (entry = FindNewWindow(before)) != nullptr; }));

    // The whole text is selected, so the first character replaces it.
    PostMessageW(entry, WM_CHAR, u'1', 0);
    // Posted messages keep their order, so the character arrives before Return confirms the text.
    PressKey(entry, VK_RETURN);
    const auto& edits = plugin->notifications.edits;
    ASSERT_TRUE(RunUntil(window, [&] { return !edits.empty() && !IsWindowVisible(entry); }));
    EXPECT_EQ(edits.back().parameter, gain);
    const double typed = plugin->GetParameter(gain);
    EXPECT_GT(typed, 0.0);
    EXPECT_LT(typed, 1.0);
    EXPECT_NEAR(edits.back().value, typed, 1e-6);
}

TEST_P(Editor, ClosesAMenuOnEscapeAndStaysUsable)
{
    EditorWindow window(*plugin);
    const std::set<HWND> before = GetShownWindows();
    DragFrom(window, {window.GetSize().width - 68, 12}, {0, 0});
    HWND menu = nullptr;
    ASSERT_TRUE(RunUntil(window, [&] { return (menu = FindNewWindow(before)) != nullptr; }));

    // Down goes to the menu before Escape, so the menu is closed after it has been used with the
    // keyboard.
    PressKey(menu, VK_DOWN);
    PressKey(menu, VK_ESCAPE);
    ASSERT_TRUE(RunUntil(window, [&] { return !IsWindowVisible(menu); }));

    // A click within a moment of a window closing counts for nothing, and the events that the closing posted go first.
    ASSERT_TRUE(Settle(window)) << "no window takes clicks after the menu";
    DragFrom(window, kGainDial, {0, -20});
    const auto isEdited = [&edits = plugin->notifications.edits] { return !edits.empty(); };
    EXPECT_TRUE(RunUntil(window, isEdited)) << "the knob never took the drag";
}

TEST(Editors, OpenAndCloseWhileAudioRunsAndLeaveNothingBehind)
{
    const YString path = GetLibraryPath("Orvanel");
    // Loads the libraries, runs the given rounds and lets go of everything on return, so that what
    // is counted afterwards was left behind. The other library's editor stays open throughout.
    const auto use = [&path](int rounds) {
        host::PluginLibrary library(path);
        host::PluginLibrary otherLibrary(GetLibraryPath("Sperrow"));
        const std::array plugins{library.Create(Format::Vst2), library.Create(Format::Vst3)};
        const auto other = otherLibrary.Create(Format::Vst3);
        const EditorWindow otherWindow(*other);
        for (const auto& plugin : plugins)
            plugin->Start(44100);

        int droppedBlocks = 0;
        std::jthread audio([&](std::stop_token stop) {
            const host::Channels input(2, std::vector(256, 0.25f));
            // A block a millisecond, as a host's audio thread plays them while its user opens and closes editors.
            for (; !stop.stop_requested(); std::this_thread::sleep_for(1ms))
            {
                // The input is a constant 0.25, so a last sample of exactly 0 marks a block that
                // was not played.
                for (const auto& plugin : plugins)
                    droppedBlocks += Render(*plugin, input, 256)[0].back() == 0.0f;
            }
        });

        for (int round = 0; round < rounds; ++round)
        {
            // Stays open for the whole round, so the second plug-in's editor opens and closes
            // beside one of the same library.
            const EditorWindow first(*plugins[0]);
            // One round of the host's loop, and then the editor closes: in the midst of what its opening started,
            // which is what the round is for, not a wait for it to end.
            EditorWindow(*plugins[1]).Run(1ms);
        }
        audio.request_stop();
        // The join makes the plain int `droppedBlocks` readable here, and it ends the audio
        // thread's use of the plug-ins before they are destroyed.
        audio.join();
        EXPECT_EQ(droppedBlocks, 0);
    };
    const auto count = [] {
        int windows = 0;
        // The incremented count doubles as the return value: it is not zero, which tells
        // EnumThreadWindows to go on.
        const auto countOne = [](HWND, LPARAM total) -> BOOL { return ++*reinterpret_cast<int*>(total); };
        EnumThreadWindows(GetCurrentThreadId(), countOne, reinterpret_cast<LPARAM>(&windows));
        return std::tuple(CountThreads(), CountHandles(), FindFreeThreadLocalSlot(), windows);
    };

    ExpectToSettle(use, 50, count);
    // The module handle is null once the last reference to the library is gone, so a reference
    // still held would show here.
    EXPECT_EQ(GetModuleHandleW(ToSystemText(path).c_str()), nullptr);
}
} // namespace
