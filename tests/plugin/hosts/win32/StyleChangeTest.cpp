// The editors of the real libraries in real windows, after the user has changed the scale of the style or opened a
// panel: whoever resizes the host's windows, they are the size that the editor reports, and in a host that keeps its
// window, the editor takes that window's size and scrolls what it cannot show there.

#include "gui/graphics/bitmaps/YBitmap.h"
#include "host/hosting/EditorWindow.h"
#include "host/hosting/PluginLibrary.h"
#include "plugin/hosts/win32/BuiltLibraries.h"
#include "plugin/hosts/win32/ScriptedInput.h"
#include "support/TestFolder.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <windows.h>

using namespace scripted;
using host::EditorWindow;
using host::Format;

namespace
{
// Where the editor shows at the standard scale: the third row of the caption's "Settings" menu, "Style", in the
// products that have "Settings" and "MIDI settings" above it; in the style window, the trackers of its X and Y
// scales, which are at 100 %.
constexpr int kSettingsButtonFromRight = 68;
constexpr POINT kStyleEntry{40, 91};
constexpr int kScaleTrackerX = 315;
constexpr int kScaleTrackerY = 342;

YEditorSize GetClientSize(HWND window)
{
    RECT rect{};
    GetClientRect(window, &rect);
    return {rect.right, rect.bottom};
}

/// Who sizes the host's windows when the editor asks.
enum class Sizing
{
    Host,           ///< the host, when asked through the interface
    Editor,         ///< the editor itself, since the host refuses: the window that holds it is the host's frame
    EditorInFrames, ///< the same, with the editor in a bordered pane of the host's frame
};

struct Case
{
    const char* product;
    Format format;
    Sizing sizing;
};

class StyleChange : public testing::TestWithParam<Case>
{
protected:
    /// Puts the editor into a pane with a border of one pixel, which the host's frame holds.
    void MoveIntoPane()
    {
        const YEditorSize size = GetClientSize(editor_);
        const HWND frame = GetParent(editor_);
        pane_ = CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE | WS_BORDER | WS_CLIPCHILDREN, 0, 0,
                                size.width + 2, size.height + 2, frame, nullptr, GetModuleHandleW(nullptr), nullptr);
        ASSERT_NE(pane_, nullptr);
        SetParent(editor_, pane_);
        window_.SetSize(Bordered(size));
        ASSERT_EQ(GetClientSize(pane_), size);
    }

    static YEditorSize Bordered(YEditorSize size) { return {size.width + 2, size.height + 2}; }

    /// Chooses Settings -> Style in the editor's caption, drags both scales a third of the way up and confirms.
    void ScaleUp()
    {
        const HWND menu = ClickToOpen(window_, editor_, {GetClientSize(editor_).width - kSettingsButtonFromRight, 12});
        ASSERT_NE(menu, nullptr);
        // No window takes clicks for a moment after the menu has hidden, within which the style window shows. The
        // confirmation comes at a later tick, once the window's loop has handled what the drags left.
        const OnNewWindow edit([dragged = false](HWND style) mutable {
            if (!WindowsTakeClicks())
                return false;
            if (!std::exchange(dragged, true))
            {
                for (const int y : {kScaleTrackerX, kScaleTrackerY})
                {
                    const POINT drag[] = {{80, y}, {130, y}, {180, y}};
                    DragThrough(style, drag);
                }
                return false;
            }
            const YEditorSize size = GetClientSize(style);
            ClickAt(style, {size.width / 4, size.height - 18});
            return true;
        });
        ClickAt(menu, kStyleEntry);
        EXPECT_TRUE(RunUntil(window_, [&] { return edit.HasActed(); }))
            << "the style window never showed, or never took the clicks";
    }

    /// Whether the host's windows hold the editor at the size that it reports.
    bool HoldsTheEditor()
    {
        const YEditorSize size = plugin_->GetEditorSize();
        return GetClientSize(editor_) == size && window_.GetSize() == (pane_ != nullptr ? Bordered(size) : size);
    }

    host::PluginLibrary library_{GetLibraryPath(GetParam().product)};
    std::unique_ptr<host::HostedPlugin> plugin_ = library_.Create(GetParam().format);
    EditorWindow window_{*plugin_};
    HWND editor_ = static_cast<HWND>(window_.GetEditorHandle());
    HWND pane_ = nullptr;
};

std::string NameOf(const testing::TestParamInfo<Case>& info)
{
    constexpr const char* kSizings[] = {"Host", "Editor", "EditorInFrames"};
    return std::string(info.param.product) + (info.param.format == Format::Vst2 ? "Vst2" : "Vst3") +
           kSizings[static_cast<int>(info.param.sizing)];
}

INSTANTIATE_TEST_SUITE_P(, StyleChange,
                         testing::Values(Case{"Sperrow", Format::Vst3, Sizing::Host},
                                         Case{"Sperrow", Format::Vst2, Sizing::Host},
                                         Case{"Sperrow", Format::Vst2, Sizing::Editor},
                                         Case{"Sperrow", Format::Vst2, Sizing::EditorInFrames},
                                         Case{"Corvash", Format::Vst3, Sizing::Host},
                                         Case{"Brindoss", Format::Vst2, Sizing::Editor}),
                         NameOf);

TEST_P(StyleChange, LeavesTheHostsWindowsTheSizeThatTheEditorReports)
{
    EXPECT_TRUE(RunUntil(window_, [this] { return HoldsTheEditor(); })) << "the editor never showed at its size";
    const YEditorSize before = plugin_->GetEditorSize();
    EXPECT_EQ(window_.GetSize(), before);
    if (GetParam().sizing != Sizing::Host)
        plugin_->onEditorResize = nullptr;
    if (GetParam().sizing == Sizing::EditorInFrames)
        MoveIntoPane();

    ScaleUp();
    EXPECT_TRUE(RunUntil(window_, [&] { return plugin_->GetEditorSize().width > before.width && HoldsTheEditor(); }))
        << "the host's windows never held the editor at a larger size";
    const YEditorSize after = plugin_->GetEditorSize();
    EXPECT_GT(after.width, before.width + 50);
    EXPECT_GT(after.height, before.height + 50);
    EXPECT_EQ(GetClientSize(editor_), after);
    if (pane_ != nullptr)
    {
        EXPECT_EQ(GetClientSize(pane_), after);
        EXPECT_EQ(window_.GetSize(), Bordered(after)) << "the frame keeps the pane's border around it";
    }
    else
    {
        EXPECT_EQ(window_.GetSize(), after);
    }
}

/// A VST 3 host that answers every request for another size with a refusal, and keeps its window as it made it.
using KeptWindow = StyleChange;

INSTANTIATE_TEST_SUITE_P(, KeptWindow, testing::Values(Case{"Haldeen", Format::Vst3, Sizing::Host}), NameOf);

TEST_P(KeptWindow, TakesTheHostsWindowWithTheCaptionsButtonsInReach)
{
    ASSERT_TRUE(RunUntil(window_, [this] { return HoldsTheEditor(); })) << "the editor never showed at its size";
    const YEditorSize kept = window_.GetSize();
    plugin_->onEditorResize = nullptr;
    const std::set<HWND> shown = GetShownWindows();

    // The scale applies while it is dragged, before the style window goes; the editor takes clicks once the guard
    // that the style window began as it went is over.
    ScaleUp();
    EXPECT_TRUE(RunUntil(window_, [&] { return GetShownWindows() == shown && WindowsTakeClicks(); }))
        << "the style window stayed, or no window takes clicks after it";
    EXPECT_EQ(window_.GetSize(), kept) << "the host keeps its window";
    EXPECT_EQ(GetClientSize(editor_), kept);
    EXPECT_EQ(plugin_->GetEditorSize(), kept);
    // "Settings", at the larger scale, where the caption ends at the host's window.
    EXPECT_NE(ClickToOpen(window_, editor_, {kept.width - kSettingsButtonFromRight * 4 / 3, 16}), nullptr);
}

TEST_P(KeptWindow, ScrollsToTheRowAlongTheBottomOnceItsSideChainPanelOpens)
{
    // At 100 %: the caption of the collapsed "Side-chain" panel; once it is open and the editor has been scrolled to
    // its foot, the morph button at the end of the slots' row, above the horizontal bar.
    constexpr POINT kSideChainCaption{60, 254};
    constexpr POINT kMorphButton{514, 605};
    constexpr int kNotches = 20;
    ASSERT_TRUE(RunUntil(window_, [this] { return HoldsTheEditor(); })) << "the editor never showed at its size";
    const YEditorSize kept = window_.GetSize();
    plugin_->onEditorResize = nullptr;
    const auto showsOtherThan = [this](const YBitmap& before) {
        return [this, &before] { return !std::ranges::equal(window_.Capture().GetPixels(), before.GetPixels()); };
    };

    const YBitmap collapsed = window_.Capture();
    ClickAt(editor_, kSideChainCaption);
    ASSERT_TRUE(RunUntil(window_, showsOtherThan(collapsed)));
    EXPECT_EQ(window_.GetSize(), kept) << "the host keeps its window";
    EXPECT_EQ(GetClientSize(editor_), kept);
    EXPECT_EQ(plugin_->GetEditorSize(), kept);

    // Over the vertical bar, since the controls beside it may take the wheel for themselves. The system hands the
    // wheel to the window under the pointer.
    const YBitmap top = window_.Capture();
    POINT overBar{kept.width - 15, kept.height / 2};
    ClientToScreen(editor_, &overBar);
    SetCursorPos(overBar.x, overBar.y);
    for (int notch = 0; notch < kNotches; ++notch)
        SendMessageW(editor_, WM_MOUSEWHEEL, MAKEWPARAM(0, -WHEEL_DELTA), MAKELPARAM(overBar.x, overBar.y));
    ASSERT_TRUE(RunUntil(window_, showsOtherThan(top)));

    const OnNewWindow closeMorph([](HWND morph) {
        PostMessageW(morph, WM_CLOSE, 0, 0);
        return true;
    });
    ClickAt(editor_, kMorphButton);
    EXPECT_TRUE(RunUntil(window_, [&] { return closeMorph.HasActed(); }));
}

/// Every product at 100 % and at 150 %, in a VST 3 host's window that is smaller than each editor and refuses every
/// other size: narrower, at 150 %, than the caption's buttons of most.
struct NarrowCase
{
    const char* product;
    int percent;
};

std::vector<NarrowCase> EveryProductAtBothScales()
{
    std::vector<NarrowCase> cases;
    for (const char* product : std::array{LIBRARY_NAMES})
    {
        // The test library has no caption menus.
        if (std::string_view(product) == "Gain")
            continue;
        for (const int percent : {100, 150})
            cases.push_back({product, percent});
    }
    return cases;
}

/// Asks for the scale in the product's own style configuration before the library is loaded.
bool ConfigureScale(const NarrowCase& at)
{
    if (at.percent == 100)
        return true;
    const auto folder = TestFolder() / "AppData" / "Quillfern" / (std::string("Quillfern ") + at.product);
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "Style.cfg") << R"(<?xml version="1.0" encoding="utf-8"?>)"
                                        << "\n<StyleConfiguration ResizeX=\"" << at.percent / 100.0 << "\" ResizeY=\""
                                        << at.percent / 100.0 << "\"/>\n";
    return true;
}

class NarrowHostWindow : public testing::TestWithParam<NarrowCase>
{
protected:
    static constexpr YEditorSize kHostWindow{400, 240};

    int Scaled(int length) const { return length * GetParam().percent / 100; }

    /// Turns the wheel over the bar along the bottom, which `notches` moves to the right for each positive one.
    void WheelAcross(int notches)
    {
        const YEditorSize size = GetClientSize(editor_);
        POINT overBar{size.width / 2, size.height - Scaled(12)};
        ClientToScreen(editor_, &overBar);
        SetCursorPos(overBar.x, overBar.y);
        for (int notch = 0; notch < std::abs(notches); ++notch)
            SendMessageW(editor_, WM_MOUSEWHEEL, MAKEWPARAM(0, notches > 0 ? WHEEL_DELTA : -WHEEL_DELTA),
                         MAKELPARAM(overBar.x, overBar.y));
    }

    const bool scaled_ = ConfigureScale(GetParam());
    host::PluginLibrary library_{GetLibraryPath(GetParam().product)};
    std::unique_ptr<host::HostedPlugin> plugin_ = library_.Create(Format::Vst3);
    EditorWindow window_{*plugin_};
    HWND editor_ = static_cast<HWND>(window_.GetEditorHandle());
};

INSTANTIATE_TEST_SUITE_P(, NarrowHostWindow, testing::ValuesIn(EveryProductAtBothScales()),
                         [](const testing::TestParamInfo<NarrowCase>& test) {
                             return std::string(test.param.product) + std::to_string(test.param.percent);
                         });

TEST_P(NarrowHostWindow, TakesTheHostsWindowAndScrollsToTheCaptionsLastButton)
{
    constexpr int kNotches = 60;
    const YEditorSize whole = window_.GetSize();
    ASSERT_GT(whole.width, kHostWindow.width);
    plugin_->onEditorResize = nullptr;
    window_.SetSize(kHostWindow);
    EXPECT_TRUE(RunUntil(window_, [this] {
        return GetClientSize(editor_) == kHostWindow && plugin_->GetEditorSize() == kHostWindow;
    })) << "the editor never took the host's window";
    EXPECT_EQ(window_.GetSize(), kHostWindow) << "the host keeps its window";

    // The caption's buttons, where they do not fit, scroll with the rows below: at the far right "Settings" shows
    // where it shows in a window that holds the whole caption. The editor takes the wheel once it is active: a click
    // into the corner between the bars makes it so, and does nothing else.
    ClickAt(editor_, {kHostWindow.width - 2, kHostWindow.height - 2});
    WheelAcross(kNotches);
    // What the wheel has moved has been placed and painted once the picture holds still.
    std::optional<YBitmap> last;
    EXPECT_TRUE(RunUntil(window_, [&] {
        YBitmap shown = window_.Capture();
        const bool still = last && std::ranges::equal(shown.GetPixels(), last->GetPixels());
        last = std::move(shown);
        return still;
    }));
    EXPECT_EQ(GetClientSize(editor_), kHostWindow);
    EXPECT_NE(ClickToOpen(window_, editor_, {kHostWindow.width - Scaled(kSettingsButtonFromRight), Scaled(12)}),
              nullptr)
        << "no menu from Settings";
}

/// Products whose host closes them while the style window waits.
class ClosedWhileTheStyleWindowWaits : public testing::TestWithParam<Case>
{
};

INSTANTIATE_TEST_SUITE_P(, ClosedWhileTheStyleWindowWaits,
                         testing::Values(Case{"Haldeen", Format::Vst2, Sizing::Host},
                                         Case{"Haldeen", Format::Vst3, Sizing::Host},
                                         Case{"Sperrow", Format::Vst2, Sizing::Host},
                                         Case{"Orvanel", Format::Vst2, Sizing::Host}),
                         NameOf);

TEST_P(ClosedWhileTheStyleWindowWaits, TakesTheStyleWindowWithItAndLeavesTheHostRunning)
{
    host::PluginLibrary library(GetLibraryPath(GetParam().product));
    std::unique_ptr<host::HostedPlugin> plugin = library.Create(GetParam().format);
    auto window = std::make_unique<EditorWindow>(*plugin);
    const auto editor = static_cast<HWND>(window->GetEditorHandle());
    const HWND menu = ClickToOpen(*window, editor, {GetClientSize(editor).width - kSettingsButtonFromRight, 12});
    ASSERT_NE(menu, nullptr);

    EXPECT_TRUE(
        CloseThePluginWhileItWaits(L"Style configuration", window, plugin, [&] { ClickAt(menu, kStyleEntry); }));
}
} // namespace
