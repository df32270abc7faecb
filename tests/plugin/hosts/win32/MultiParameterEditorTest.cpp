// The multiparameters in the oscillator's real editor: moving one's value is heard and reaches the host.

#include "host/hosting/EditorWindow.h"
#include "host/hosting/PluginLibrary.h"
#include "plugin/hosts/win32/BuiltLibraries.h"
#include "plugin/hosts/win32/HostedParameters.h"
#include "plugin/hosts/win32/ScriptedInput.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>
#include <string_view>
#include <windows.h>

using host::EditorWindow;
using host::Format;
using scripted::RunUntil;

namespace
{
// The first multiparameter's value field at the standard scale, below its caption, and a point far above it: the
// field follows the pointer up.
constexpr POINT kValueField{60, 87};
constexpr POINT kFarAbove{60, -250};

/// The first multiparameter drives "Wet" over its whole range.
constexpr std::string_view kState =
    R"(<settings parameterDry="0"><MultiParameters><MultiParameter0 Value="0">)"
    R"(<Parameter ParameterName="Wet"/></MultiParameter0></MultiParameters></settings>)";

// Sends the messages straight to the window, so the real pointer stays where it is. SendMessageW
// returns only once the window procedure has handled each one.
void Drag(HWND window, POINT from, POINT to)
{
    SendMessageW(window, WM_MOUSEMOVE, 0, MAKELPARAM(from.x, from.y));
    SendMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(from.x, from.y));
    for (int step = 1; step <= 10; ++step)
    {
        // Multiplying before dividing makes the tenth step land exactly on `to`. From y 87 to -250
        // the steps give 54, 20, -14 and so on; a negative y travels as the low 16 bits of the
        // parameter, which the receiver has to read as signed.
        const LONG x = from.x + (to.x - from.x) * step / 10;
        const LONG y = from.y + (to.y - from.y) * step / 10;
        SendMessageW(window, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(x, y));
    }
    SendMessageW(window, WM_LBUTTONUP, 0, MAKELPARAM(to.x, to.y));
}

// The root mean square of the left output's second half while the input is silent, so only sound
// the plug-in makes itself counts. The first 4096 frames, about 93 ms at 44.1 kHz, are left out to
// keep a change just made from colouring the figure.
double Level(host::HostedPlugin& plugin)
{
    constexpr int kFrames = 8192;
    const std::vector<float> silence(kFrames, 0.0f);
    const std::vector<float> left = Render(plugin, {silence, silence}, kFrames)[0];
    double sum = 0.0;
    for (std::size_t frame = kFrames / 2; frame < left.size(); ++frame)
        sum += double{left[frame]} * left[frame];
    return std::sqrt(sum / (kFrames / 2));
}

class MultiParameterEditor : public testing::TestWithParam<Format>
{
protected:
    // Declared first because the two members below are initialised from it; it is also destroyed
    // after them.
    host::PluginLibrary library{GetLibraryPath("Brindoss")};
    std::unique_ptr<host::HostedPlugin> plugin = library.Create(GetParam());
    const int multiParameter = FindParameterByFullName(library, "MultiParameter 1");
};

INSTANTIATE_TEST_SUITE_P(, MultiParameterEditor, testing::Values(Format::Vst2, Format::Vst3));

TEST_P(MultiParameterEditor, MovingTheValueIsHeardAndReachesTheHost)
{
    plugin->Start(44100);
    const auto* const bytes = reinterpret_cast<const uint8_t*>(kState.data());
    ASSERT_TRUE(plugin->SetState({bytes, kState.size()}));
    plugin->SetParameter(multiParameter, 0.0);
    const double quiet = Level(*plugin);

    EditorWindow window(*plugin);
    ASSERT_TRUE(Settle(window)) << "the editor never showed";
    Drag(static_cast<HWND>(window.GetEditorHandle()), kValueField, kFarAbove);

    // A reference, so that the wait below sees edits arriving while it runs.
    const auto& edits = plugin->notifications.edits;
    const auto isMultiParameter = [&](const auto& edit) { return edit.parameter == multiParameter; };
    ASSERT_TRUE(RunUntil(window, [&] { return std::ranges::any_of(edits, isMultiParameter); }));
    EXPECT_GT(plugin->GetParameter(multiParameter), 0.5);
    // A drag can report several values, and only the latest has to agree with the parameter. The
    // assertion above ensures that the search finds one.
    const auto last = std::ranges::find_if(edits.rbegin(), edits.rend(), isMultiParameter);
    EXPECT_NEAR(last->value, plugin->GetParameter(multiParameter), 1e-6);
    EXPECT_GT(Level(*plugin), quiet + 0.1);
}
} // namespace
