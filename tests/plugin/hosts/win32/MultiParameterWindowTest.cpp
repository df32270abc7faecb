// The second multiparameter's window and learn menu in the oscillator's real editor, at the standard scale and in the
// editor mode the product starts in (knobs): choosing a target's parameter, ticking it and turning its knobs is
// heard and reaches the host, and each row of the learn menu is where the pointer finds it.

#include "host/hosting/EditorWindow.h"
#include "host/hosting/PluginLibrary.h"
#include "plugin/hosts/win32/BuiltLibraries.h"
#include "plugin/hosts/win32/HostedParameters.h"
#include "plugin/hosts/win32/ScriptedInput.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <string_view>
#include <windows.h>

using namespace scripted;
using host::EditorWindow;
using host::Format;

namespace
{
// In the editor: the second multiparameter's button, and the button of its learn menu.
constexpr POINT kSecondButton{195, 68};
constexpr POINT kSecondMenu{266, 78};

// In the window "Multiparameter 2": the "Parameter" button, the first target's tick, and the knob "Value" with a point
// above it.
constexpr POINT kParameterButton{606, 211};
constexpr POINT kFirstTick{27, 214};
constexpr POINT kValueKnob{287, 271};

// In the window "Select parameter", which opens on the group "Global": the row "Wet" of its list, and "Ok".
constexpr POINT kWetRow{250, 67};
constexpr POINT kSelectorOk{115, 256};

// In the learn menu, whose first three rows have a line of description each: "Reorder -> Multiparameter 4", the last.
constexpr POINT kReorderToFourth{120, 216};

class MultiParameterWindow : public testing::TestWithParam<Format>
{
protected:
    void Set(const std::string& name, double value)
    {
        plugin->SetParameter(FindParameterByFullName(library, name), value);
        Render(*plugin, {silence_, silence_}, kFrames);
    }

    double Get(const std::string& name) { return plugin->GetParameter(FindParameterByFullName(library, name)); }

    /// How far "Wet" moves while the multiparameter goes from one end to the other.
    double WetTravel(const std::string& multiParameter)
    {
        Set(multiParameter, 0.0);
        const double low = Get("Wet");
        Set(multiParameter, 1.0);
        return std::abs(Get("Wet") - low);
    }

    static constexpr int kFrames = 1024;
    host::PluginLibrary library{GetLibraryPath("Brindoss")};
    std::unique_ptr<host::HostedPlugin> plugin = library.Create(GetParam());

private:
    const std::vector<float> silence_ = std::vector<float>(kFrames, 0.0f);
};

INSTANTIATE_TEST_SUITE_P(, MultiParameterWindow, testing::Values(Format::Vst2, Format::Vst3));

TEST_P(MultiParameterWindow, AChosenParameterWaitsForItsTickAndTheKnobsEditTheTarget)
{
    plugin->Start(44100);
    EditorWindow window(*plugin);
    ASSERT_TRUE(Settle(window)) << "the editor never showed";
    const HWND editor = ClickToOpen(window, static_cast<HWND>(window.GetEditorHandle()), kSecondButton);
    ASSERT_NE(editor, nullptr);

    // A new multiparameter's one target is unticked; choosing "Wet" for it leaves it so. The selector is modal: a
    // timer chooses in it from inside its loop.
    const OnNewWindow choose([](HWND selector) {
        ClickAt(selector, kWetRow);
        ClickAt(selector, kSelectorOk);
        return true;
    });
    ClickAt(window, editor, kParameterButton);
    ASSERT_TRUE(RunUntil(window, [&] { return choose.HasActed(); }));
    // No window takes a click for a moment after the selector has gone.
    ASSERT_TRUE(RunUntil(window, [] { return FindShownWindow(L"Select parameter") == nullptr && WindowsTakeClicks(); }))
        << "the selector stays open, or no window takes clicks after it";
    EXPECT_EQ(WetTravel("MultiParameter 2"), 0.0);

    // Ticked, it drives "Wet".
    ClickAt(editor, kFirstTick);
    ASSERT_TRUE(Settle(window)) << "the editor never handled the tick";
    EXPECT_GT(WetTravel("MultiParameter 2"), 0.2);

    // The knob "Value" moves the target's centre, and the host hears of it.
    const double centre = Get("MultiParameter 2 - Value");
    plugin->notifications.edits.clear();
    const POINT path[] = {kValueKnob, {kValueKnob.x, kValueKnob.y - 20}, {kValueKnob.x, kValueKnob.y - 40}};
    DragThrough(editor, path);
    const int published = FindParameterByFullName(library, "MultiParameter 2 - Value");
    ASSERT_TRUE(RunUntil(window, [&] {
        return std::ranges::any_of(plugin->notifications.edits,
                                   [&](const auto& edit) { return edit.parameter == published; });
    }));
    EXPECT_GT(Get("MultiParameter 2 - Value"), centre + 0.05);
}

TEST_P(MultiParameterWindow, EachLearnMenuRowIsAsHighAsItsText)
{
    // The second multiparameter drives "Wet".
    constexpr std::string_view kState =
        R"(<settings parameterDry="0"><MultiParameters><MultiParameter1 Value="0">)"
        R"(<Parameter ParameterName="Wet"/></MultiParameter1></MultiParameters></settings>)";
    plugin->Start(44100);
    ASSERT_TRUE(plugin->SetState({reinterpret_cast<const uint8_t*>(kState.data()), kState.size()}));
    ASSERT_GT(WetTravel("MultiParameter 2"), 0.2);
    EXPECT_EQ(WetTravel("MultiParameter 4"), 0.0);

    EditorWindow window(*plugin);
    ASSERT_TRUE(Settle(window)) << "the editor never showed";
    const HWND menu = ClickToOpen(window, static_cast<HWND>(window.GetEditorHandle()), kSecondMenu);
    ASSERT_NE(menu, nullptr);
    ClickAt(menu, kReorderToFourth);
    ASSERT_TRUE(RunUntil(window, [menu] { return !IsWindowVisible(menu); })) << "the learn menu stays open";
    EXPECT_GT(WetTravel("MultiParameter 4"), 0.2) << "the fourth place has it now";
}
} // namespace
