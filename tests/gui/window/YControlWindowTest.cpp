/*
 * Tests windows as a whole: modal and modeless life, dragging and resizing, saved state, and the
 * module that owns the user interface and hands it to loaded libraries. Since ShowModal returns
 * only when its loop ends, a test queues its steps with WhenWaiting beforehand; they run in order,
 * one each time a loop waits, so a later step can land in a nested loop that an earlier one
 * opened. Saved state passes from one Dialog to the next through a file named after the window.
 * The library tests load this very program and reach the guest through the globals below.
 */
#include "ProbeControl.h"
#include "core/module/LibraryState.h"
#include "core/module/SystemLibrary.h"
#include "core/module/YLibraryReference.h"
#include "core/object/YVariant.h"
#include "data/files/YFile.h"
#include "data/xml/YXMLItem.h"
#include "gui/window/control/YPanel.h"
#include "gui/window/system/YWindowsModule.h"
#include "support/data/TestFiles.h"

namespace
{
/// A resizable window of at least 108 x 86.
struct Dialog : YWindow
{
    explicit Dialog(YControl* owner = nullptr) : YWindow("dialog", owner, "Dialog", {301, 200})
    {
        // This gives the client a minimum of 104 x 54; the window's frame and caption add 4 and
        // 32, which makes 108 x 86.
        client.contentSize = {100, 50};
        client.stretch = YStretch::Both;
        SetClientControl(&client);
    }

    // Initialised after the base class and before the constructor's body, so the window can
    // already take the child and the body can already use it. The window owns it.
    ProbeControl& client = AddChild<ProbeControl>("client");
};

/// The module that this program hands out when it is loaded as a library.
YModuleBase* guestModule = nullptr;

/// The cells of the latest call of the guest's "YWindowsConfiguration".
std::array<int64_t, 4> handedOver{};

/// Answers the services as a YWindowsModule does, but records what the host hands over.
struct Guest final : YWindowsModule
{
    void Initialize() override
    {
        // Registered before the base class registers its own services, and this is the one that
        // answers afterwards. The lambda captures nothing, so it records into a global; it reads
        // exactly four cells, which the caller has to supply.
        RegisterService("YWindowsConfiguration", [](YModuleBase&, YVariant* arguments) -> int64_t {
            std::ranges::transform(std::span(arguments, 4), handedOver.begin(), &YVariant::AsInt);
            return 0;
        });
        YWindowsModule::Initialize();
    }

    void RegisterStyle(bool isRegistered) override { registered = isRegistered; }

    // Empty until the service is called, which tells "never called" from "called with false".
    std::optional<bool> registered;
};
} // namespace

// The test program plays the loaded library as well.
#ifdef _WIN32
extern "C" __declspec(dllexport) YModuleBase* YLibraryDLLInitialize(YLibraryContext* context);
#endif

// Returns null unless a test has set a guest, so loading this program also covers a library
// without a module.
extern "C" YModuleBase* YLibraryDLLInitialize(YLibraryContext* /*context*/)
{
    return guestModule;
}

namespace
{
class YControlWindow : public WindowTest
{
protected:
    YControlWindow() { Show(); }

    YString StatePath() const { return YFile::CombinePath(module.GetDataFilePath(), "dialog.winstate"); }
};

TEST_F(YControlWindow, AModalWindowIsCentredBlocksItsOwnerAndReturnsTheFirstResult)
{
    Dialog dialog;
    const EventCounter ownerClicks(window.onClick);
    dialog.cancelOnDeactivate = false;
    WhenWaiting([&] {
        // Centred in the work area that ends at {1919, 1039}: (1919 - 301) / 2 = 809 and (1039 -
        // 200) / 2 = 419.
        EXPECT_EQ(dialog.position, (YPoint{809, 419}));
        Click(window);
        EXPECT_EQ(&ActiveWindow(), &dialog);
        // Called on a child, this reaches the window that waits. The result is settled by it, so
        // the No that follows changes nothing.
        dialog.client.EndModal(YModalValue::Yes);
        dialog.EndModal(YModalValue::No);
    });
    EXPECT_EQ(dialog.ShowModal(&window), YModalValue::Yes);
    EXPECT_EQ(ownerClicks.count, 0);
    EXPECT_FALSE(dialog.IsNativeWindowVisible());
    EXPECT_EQ(&ActiveWindow(), &window);

    WhenWaiting([&] { dialog.AcceptAndClose(); });
    EXPECT_EQ(dialog.ShowModal(&window), YModalValue::Ok) << "the first loop's wake-up does not end the second";
}

TEST_F(YControlWindow, EveryWayOutOfAModalLoopCancelsOrSaysThatTheOwnerHasGone)
{
    std::unique_ptr<Dialog> dialog;
    std::unique_ptr<YControl> owner;
    const std::pair<std::function<void()>, YModalValue> ways[] = {
        {[&] { PressKey(YKey::Escape); }, YModalValue::Cancel},
        {[&] { screen.CloseWindow(*dialog); }, YModalValue::Cancel},
        {[&] { screen.SwitchToHost(); }, YModalValue::Cancel},
        {[&] { owner->HideWindow(); }, YModalValue::Cancel},
        {[&] { owner.reset(); }, YModalValue::Gone},
        {[&] { dialog.reset(); }, YModalValue::Gone},
        {[&] { screen.Quit(); }, YModalValue::Cancel},
    };
    for (const auto& way : ways)
    {
        owner = std::make_unique<YWindow>("owner");
        dialog = std::make_unique<Dialog>();
        bool isStillWaiting = false;
        WhenWaiting(way.first);
        // Runs only if the loop waits once more after the way out, so the flag shows a loop that
        // failed to end.
        WhenWaiting([&] { isStillWaiting = true; });
        EXPECT_EQ(dialog->ShowModal(owner.get()), way.second) << "way " << &way - ways;
        EXPECT_FALSE(isStillWaiting) << "way " << &way - ways;
        // Quitting is the last entry. The modal loop ends on it but must not swallow it, as the
        // loop outside has to end too.
        EXPECT_EQ(screen.IsQuitPending(), &way == std::end(ways) - 1) << "the host must still hear its request to quit";
        // The second step is still queued when the modal loop ends as it should. It is used up
        // here, or it would run in the next round's loop.
        while (!screen.IsScriptFinished())
            screen.RunMessageLoop();
    }
}

TEST_F(YControlWindow, AModalLoopSaysThatItsOwnerHasGoneWhenAWindowThatOwnsTheOwnersWindowGoes)
{
    // As a host closes an editor, whose windows close with it while the objects of those on the stack live on.
    auto outermost = std::make_unique<YWindow>("outermost");
    Show(*outermost);
    YWindow inner("inner", outermost.get());
    YControl& button = inner.AddChild<ProbeControl>("probe");
    Show(inner);
    Dialog dialog;
    // The dialog's owner is a button in `inner`, two steps away from the window that goes, so the
    // loss has to travel down the chain of owners.
    WhenWaiting([&] { outermost.reset(); });
    EXPECT_EQ(dialog.ShowModal(&button), YModalValue::Gone);
}

TEST_F(YControlWindow, WindowsThatWaitHideAtOnceWhenTheWindowThatOwnsThemGoes)
{
    // As a host closes an editor while a window of it waits, and a menu of that window waits in turn: the objects of
    // both live on, on the stack, while what they show has gone with the editor. Neither may show or take the keyboard
    // from then on, not even once the menu closes, which hands the activation back to its owner.
    auto editor = std::make_unique<YWindow>("editor");
    Show(*editor);
    Dialog shape;
    const YControl* activeAfterTheMenu = nullptr;
    WhenWaiting([&] {
        auto menu = std::make_unique<Dialog>();
        WhenWaiting([&] {
            editor.reset();
            EXPECT_FALSE(shape.IsNativeWindowVisible());
            EXPECT_FALSE(menu->IsNativeWindowVisible());
        });
        EXPECT_EQ(menu->ShowModal(&shape.client), YModalValue::Gone);
        menu.reset();
        // Taken while the loop of `shape` still runs, straight after the menu has gone, because
        // that is when the activation would be handed back.
        activeAfterTheMenu = screen.GetActiveFrameworkWindow();
    });
    EXPECT_EQ(shape.ShowModal(editor.get()), YModalValue::Gone);
    EXPECT_NE(activeAfterTheMenu, &shape);
    EXPECT_FALSE(shape.IsNativeWindowVisible());
}

TEST_F(YControlWindow, ClosingAnOwnerEndsBothOfTwoNestedLoops)
{
    Dialog outer, inner;
    WhenWaiting([&] { EXPECT_EQ(inner.ShowModal(&outer), YModalValue::Cancel); });
    // Runs in the loop of `inner`, which the step above started. Closing `outer` has to end that
    // loop first, since the loop of `outer` lies beneath it on the stack.
    WhenWaiting([&] { outer.RequestClose(); });
    EXPECT_EQ(outer.ShowModal(&window), YModalValue::Cancel);
}

TEST_F(YControlWindow, ADialogStaysOpenWhenItsOkLeadsToAnotherDialog)
{
    Dialog outer, complaint;
    WhenWaiting([&] {
        outer.AcceptAndClose();
        // Opens before the loop of `outer` gets to act on the Ok, and that withdraws it. Otherwise
        // ShowModal would return Ok and the No queued last would never count.
        static_cast<void>(complaint.ShowModal(&outer));
    });
    WhenWaiting([&] { complaint.AcceptAndClose(); });
    WhenWaiting([&] { outer.EndModal(YModalValue::No); });
    EXPECT_EQ(outer.ShowModal(&window), YModalValue::No);
}

TEST_F(YControlWindow, AModelessWindowReportsOnceAndGuardsAgainstTheNextClick)
{
    Dialog menu;
    const EventCounter closings(menu.onClose), clicks(window.onClick);
    menu.ShowModeless(&window);

    screen.hostTitle = "Main MIXER";
    screen.SwitchToHost();
    EXPECT_TRUE(menu.IsNativeWindowVisible());

    // This click closes the menu and is used up by that, so the window does not count it. The
    // CloseWindow that follows finds the menu closed and reports nothing more; the next click
    // counts again.
    Click(window);
    menu.CloseWindow();
    EXPECT_EQ(closings.count, 1);
    EXPECT_EQ(menu.modalResult, YModalValue::Cancel);
    EXPECT_EQ(clicks.count, 0);
    Click(window);
    EXPECT_EQ(clicks.count, 1);
}

TEST_F(YControlWindow, EscapeAsksBeforeClosingIfTold)
{
    bool answer = false;
    // Holds `answer` by reference, so changing the variable below is enough to change the reply.
    windows.popups.askQuestion = [&answer](const YString&, YControl*, bool) { return answer; };
    window.confirmClose = true;
    // The key counts as handled even though the window stays open.
    EXPECT_TRUE(PressKey(YKey::Escape));
    EXPECT_TRUE(window.shown);
    answer = true;
    PressKey(YKey::Escape);
    EXPECT_FALSE(window.shown);
}

TEST_F(YControlWindow, ProcessMessagesStopsAtItsLimitsAndLosesNothing)
{
    int handled = 0;
    for (int index = 0; index < 1500; ++index)
        screen.PostHostMessage([&handled] { ++handled; });
    screen.Quit();
    // One call handles at most 1024 messages, so 1500 take a second call for the remaining 476.
    // The quit request is neither counted nor lost.
    EXPECT_EQ(screen.ProcessMessages(), 1024);
    EXPECT_EQ(screen.ProcessMessages(), 476);
    EXPECT_EQ(handled, 1500);
    EXPECT_TRUE(screen.IsQuitPending());

    for (int index = 0; index < 20; ++index)
        screen.SendForceExecuteEvents();
    EXPECT_EQ(screen.ProcessMessages(), 11);
}

TEST_F(YControlWindow, TheFrameMovesAndResizesWithinLimits)
{
    window.minimalSize = {200, 100};
    window.maximalSize = {450, 1000};
    // The rectangle starts at {100, 50} with 400 x 300. The caption moves it and the inside does
    // nothing. A dragged edge goes to where the pointer ends, not by the distance: from {380, 280}
    // by {-30, 70} gives 350 x 350. On the left the right edge stays put, so stopping at the
    // minimum of 200 puts the left edge at 500 - 200 = 300.
    const struct
    {
        YPoint from;
        YPoint distance;
        YRect expected;
    } cases[] = {
        {{200, 15}, {30, 40}, YRect::FromSize({130, 90}, {400, 300})},
        {{200, 150}, {30, 40}, YRect::FromSize({100, 50}, {400, 300})},
        {{398, 150}, {500, 40}, YRect::FromSize({100, 50}, {450, 300})},
        {{1, 150}, {350, 0}, YRect::FromSize({300, 50}, {200, 300})},
        {{380, 280}, {-30, 70}, YRect::FromSize({100, 50}, {350, 350})},
    };
    for (const bool isLive : {true, false})
    {
        // Without live resizing a frame is tracked instead. Both ways have to end in the same
        // rectangle with no frame left over.
        screen.capabilities.resizesLive = isLive;
        for (const auto& [from, distance, expected] : cases)
        {
            screen.SetRect(window, YRect::FromSize({100, 50}, {400, 300}));
            Drag(window, from, distance);
            EXPECT_EQ(screen.GetRect(window), expected);
            EXPECT_EQ(window.GetRectInParent(), expected);
            EXPECT_TRUE(screen.trackingFrames.empty());
        }
    }
}

TEST_F(YControlWindow, AnEmbeddedWindowOnlyGrowsToTheRightAndDown)
{
    int host = 0;
    window.SetParentWindow(&host);
    const YPoint corner = window.GetScreenOrigin();
    Drag(window, {200, 15}, {30, 40});
    Drag(window, {1, 150}, {30, 0});
    // The caption and the left edge have left the window alone, so the size follows from this
    // drag: 399 + 21 = 420 and 299 + 11 = 310.
    Drag(window, {399, 299}, {21, 11});
    EXPECT_EQ(screen.GetRect(window), YRect::FromSize(corner, {420, 310}));
}

TEST_F(YControlWindow, MaximizesCollapsesAndStaysOnTheScreen)
{
    const YRect normal = screen.GetRect(window);
    window.OnCaptionToggleClicked();
    EXPECT_EQ(screen.GetRect(window), screen.workArea);
    // A maximized window ignores the drag; if it moved, the next toggle would not bring back the
    // normal rectangle.
    Drag(window, {200, 15}, {30, 40});
    window.OnCaptionToggleClicked();
    EXPECT_EQ(screen.GetRect(window), normal);

    // From here on the same toggle collapses the window instead of maximizing it.
    window.collapsable = true;
    window.OnCaptionToggleClicked();
    EXPECT_EQ(screen.GetRect(window).GetSize(), (YSize{400, 32}));
    window.OnCaptionToggleClicked();
    EXPECT_EQ(screen.GetRect(window), normal);

    window.PlaceWindowAt({1800, -20});
    // A width of 400 on a work area of 1920 allows at most x = 1520, and the top may not rise
    // above 0.
    EXPECT_EQ(window.position, (YPoint{1520, 0}));
}

TEST_F(YControlWindow, AWindowLargerThanTheScreenOpensWithItsCaptionOnIt)
{
    struct Case
    {
        YRect workArea;
        YSize size;
        YPoint corner;
    };
    // Each axis is centred within the work area, but not before its start: 301 across gives 809,
    // while 1184 down does not fit and starts at the top. The area with negative coordinates shows
    // that the limit is the area's own corner and not zero.
    const Case cases[] = {
        {{0, 0, 1919, 1039}, {301, 1184}, {809, 0}},   {{0, 0, 1919, 1039}, {2000, 200}, {0, 419}},
        {{0, 40, 1919, 1079}, {1862, 1184}, {28, 40}}, {{-1280, 100, -1, 1123}, {1500, 1100}, {-1280, 100}},
        {{0, 40, 1919, 1079}, {301, 200}, {809, 459}},
    };
    for (const auto& [workArea, size, corner] : cases)
    {
        screen.workArea = workArea;
        YWindow dialog("large", nullptr, "Large", size);
        dialog.autoDetectMinimalSize = dialog.autoSaveState = false;
        Show(dialog);
        EXPECT_EQ(screen.GetRect(dialog), YRect::FromSize(corner, size)) << size.width << " x " << size.height;
    }
}

TEST_F(YControlWindow, StateSurvivesFromOneWindowToTheNext)
{
    const auto build = [](Dialog& dialog) -> YCaptionButton& {
        // An XML element name cannot start with a digit, so this panel's name cannot be written as
        // it stands.
        dialog.client.AddChild<YPanel>("7").collapsable = true;
        // This button is on from the start and stays so. The panel has no state that differs, and
        // the file gets no entry for it.
        dialog.client.AddChild<YPanel>("plain").AddCaptionButton(MakeCaptionButton("Bypass", true, true));
        return dialog.AddCaptionButton(MakeCaptionButton("Link", true));
    };
    {
        Dialog dialog;
        YCaptionButton& link = build(dialog);
        Show(dialog);
        link.switched.Set(true);
        Find(dialog, "7").SetCollapsed(true);
        screen.SetRect(dialog, {20, 30, 519, 429});
    }
    YXMLItem saved;
    saved.LoadFromFile(StatePath());
    EXPECT_EQ(saved.GetRequiredSubItem("client").FindSubItem("plain"), nullptr);

    // The state saved above has to survive this as well, since this window has the same name.
    Dialog().CloseWindow(); // never shown, so it has nothing to save

    Dialog dialog;
    const YCaptionButton& link = build(dialog);
    Show(dialog);
    EXPECT_EQ(screen.GetRect(dialog), (YRect{20, 30, 519, 429}));
    EXPECT_TRUE(link.switched.Get());
    EXPECT_TRUE(Find(dialog, "7").collapsed);
}

TEST_F(YControlWindow, ASaveSweepsUpWhatSavesCutShortLeft)
{
    // Named as a save that was killed leaves its temporary file: the window's go, another window's stay.
    const YString folder = YFile::ExtractPath(StatePath());
    for (const char* name : {"dialog.winstate.1a4-0.tmp", "dialog.winstate.c8-3.tmp", "dialogs.winstate.1a4-0.tmp"})
        WriteTestFile(YFile::CombinePath(folder, name), "<ControlState windowposx=");
    {
        Dialog dialog;
        Show(dialog);
        screen.SetRect(dialog, {20, 30, 519, 429});
    }

    YStringList files;
    YFile::GetFileList(folder, {.base = folder}, files);
    std::vector<std::string> names;
    for (const YString& name : files)
    {
        // Also matches the "dialogs" file, so its survival is part of the comparison.
        if (name.StartsWith("dialog"))
            names.push_back(name.ToUtf8());
    }
    EXPECT_THAT(names, testing::ElementsAre("dialog.winstate", "dialog.winstate.lock", "dialogs.winstate.1a4-0.tmp"));
    YXMLItem saved;
    saved.LoadFromFile(StatePath());
    EXPECT_EQ(saved.GetAttributeInt("windowposx"), 20);
}

TEST_F(YControlWindow, OnlySwitchableCaptionButtonsTakeTheirSavedState)
{
    // The file contradicts the fixed button, which is not switchable and starts switched on: it
    // has to stay on.
    WriteTestFile(StatePath(), R"(<ControlState Fixed="0" Link="1"/>)");
    Dialog dialog;
    const YCaptionButton& fixed = dialog.AddCaptionButton(MakeCaptionButton("Fixed", false, true));
    const YCaptionButton& link = dialog.AddCaptionButton(MakeCaptionButton("Link", true));
    Show(dialog);
    EXPECT_TRUE(fixed.switched.Get());
    EXPECT_TRUE(link.switched.Get());
}

TEST_F(YControlWindow, ASavedPlacementIsFittedToTheScreenOrIgnored)
{
    const YRect centred = YRect::FromSize({809, 419}, {301, 200});
    // A usable placement is fitted: 1800 becomes 1920 - 400 = 1520, 2500 is cut to 1920, and -3 x
    // 0 grows to 108 x 86. Any unusable number drops the whole placement, size included, and the
    // window opens centred at 301 x 200. 4294967301 is 2^32 + 5, which would pass for a 5 if it
    // were cut to 32 bits.
    const std::pair<std::string, YRect> cases[] = {
        {R"(windowposx="1800" windowposy="10" windowsizex="400" windowsizey="200")",
         YRect::FromSize({1520, 10}, {400, 200})},
        {R"(windowposx="-50" windowposy="0" windowsizex="2500" windowsizey="200")",
         YRect::FromSize({0, 0}, {1920, 200})},
        {R"(windowposx="5" windowposy="5" windowsizex="-3" windowsizey="0")", YRect::FromSize({5, 5}, {108, 86})},
        {R"(maximized="1")", screen.workArea},
        {R"(windowposx="-5000" windowposy="10")", centred},
        {R"(windowposx="4294967301" windowposy="10")", centred},
        {R"(windowposx="5" windowposy="5" windowsizex="99999999999999999999999")", centred},
        {R"(windowsizex="400" windowsizey="400")", centred},
        {R"(windowposx="5)", centred},
        {R"(windowposx="300" windowsizex="400" windowsizey="300")", centred},
        {R"(windowposx="300" windowposy="")", centred},
        {R"(windowposx="300" windowposy="-")", centred},
        {R"(windowposx="5" windowposy="5" windowsizex="40x")", centred},
    };
    for (const auto& [attributes, expected] : cases)
    {
        WriteTestFile(StatePath(), "<ControlState " + attributes + "/>");
        Dialog dialog;
        Show(dialog);
        EXPECT_EQ(screen.GetRect(dialog), expected) << attributes;
    }
}

TEST(YWindowsModule, OwnsOneUserInterfaceWhichItsWindowsMayOutlive)
{
    // Declared outside the block so that it is destroyed after the module. The timer started below
    // is still running when the user interface goes.
    std::unique_ptr<Dialog> dialog;
    {
        YWindowsModule module;
        module.Initialize();
        const YWindows& windows = module.CreateGlobalWindows(std::make_unique<FixedStyle>());
        EXPECT_EQ(&module.CreateGlobalWindows(std::make_unique<FixedStyle>()), &windows);
        dialog = std::make_unique<Dialog>();
        dialog->PrepareTopLevel();
        dialog->client.StartTimer(10);
    }
    EXPECT_EQ(YWindows::TryGet(), nullptr);
    EXPECT_FALSE(dialog->HasNativeWindow());
}

TEST(YWindowsModule, HandsItsUserInterfaceToTheLibrariesThatItLoads)
{
    YWindowsModule host;
    host.Initialize();
    YWindows& windows = host.CreateGlobalWindows(std::make_unique<FixedStyle>());
    YLibraryReference library;
    // Loads the running program's own file, whose exported YLibraryDLLInitialize then stands in
    // for a library's.
    ASSERT_TRUE(library.Load(system_library::GetFilePath(GetLibraryHandle())));
    host.DLLLoaded(library); // a library that hands out no module

    Guest guest;
    guest.Initialize();
    guestModule = &guest;
    host.DLLLoaded(library);
    // The guest lives on this test's stack, so the global must not keep pointing to it.
    guestModule = nullptr;
    EXPECT_EQ(handedOver, (std::array<int64_t, 4>{reinterpret_cast<std::intptr_t>(&windows), 0, 0, 0}));

    // The services as every library of the framework's answers them
    YWindowsModule plain;
    plain.Initialize();
    int other = 0;
    YVariant arguments[4] = {YVariant::FromPointer(&other)};
    EXPECT_EQ(plain.CallService("YWindowsConfiguration", arguments), 0);
    // The address is only compared, never followed, so a plain int will do. The real user
    // interface has to be put back before anything uses it again.
    EXPECT_EQ(YWindows::TryGet(), reinterpret_cast<YWindows*>(&other));
    YWindows::Adopt(&windows);
    arguments[0] = YVariant::FromPointer("Silver");
    EXPECT_EQ(plain.CallService("YWindowsCreateStyle", arguments), 0) << "no style of that name";
    arguments[0] = YVariant::FromInt(1);
    EXPECT_EQ(guest.CallService("YWindowsRegisterStyle", arguments), 0);
    EXPECT_EQ(guest.registered, true);
}
} // namespace
