// The equalizer's library as a host loads it: its drawn response is the one heard at its output, and dragging its
// band points in its real editor, or editing a band in its band window, is heard and reaches the host, as host
// automation reaches the points.

#include "core/threads/YLockGuard.h"
#include "gui/controls/buttons/YButton.h"
#include "gui/graphics/bitmaps/YBitmap.h"
#include "gui/graphics/colors/YColor.h"
#include "host/hosting/EditorWindow.h"
#include "host/hosting/PluginLibrary.h"
#include "plugin/core/editor/YEditor.h"
#include "plugin/equalizer/YEqualizerAutomation.h"
#include "plugin/equalizer/editor/YBandWindow.h"
#include "plugin/equalizer/graphs/EqShapeGraph.h"
#include "plugin/hosts/win32/BuiltLibraries.h"
#include "plugin/hosts/win32/ScriptedInput.h"
#include "products/equalizer/TolvanetDisplay.h"
#include "products/equalizer/TolvanetTraits.h"
#include "support/SoundMeasurement.h"
#include "support/gui/styles/StyledTest.h"
#include "support/plugin/shell/ProductRig.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>
#include <windows.h>

using host::EditorWindow;
using host::Format;
using scripted::RunUntil;

namespace
{
constexpr double kRate = 48000.0;
constexpr int kBand = 3; ///< the one band that is on in a new instance, at 1035 Hz and 0 dB

// Loads the built library and creates one plug-in from it in the format under test. The
// constructor finds the band parameters by name, because their ids depend on what precedes them,
// and starts the plug-in, so tests can render at once.
class TolvanetLibrary : public testing::TestWithParam<Format>
{
protected:
    TolvanetLibrary()
    {
        // The bands' parameters follow one another from the first one on; VST 2.4 shortens the longer names.
        const auto isOfFirstBand = [](const std::string& name) {
            return name.starts_with("Equalizer band 1 - ") || name.starts_with("EQ band 1 - ");
        };
        int first = 0;
        while (first < plugin->GetParameterCount() && !isOfFirstBand(plugin->GetParameterName(first)))
            ++first;
        for (int index = 0; index < YEqualizerAutomation::kParameterCount; ++index)
            bandParameters[static_cast<std::size_t>(index)] = first + index;
        plugin->Start(static_cast<int>(kRate));
    }

    // Bands count from 0 here, and each takes kKindCount neighbouring parameters. The names the
    // host sees count from 1, so band 3 here is band 4 there.
    int Parameter(int band, YEqualizerAutomation::Kind kind) const
    {
        return bandParameters[static_cast<std::size_t>(band * YEqualizerAutomation::kKindCount + int(kind))];
    }

    /// The equalizer as the plug-in's band parameters set it now, designed by the same code as the library's.
    void FollowPlugin(YEqualizerProcessor& equalizer)
    {
        // The automation writes into the equalizer it was given. The filters are updated last,
        // once the rate and all the values are in, so that they are designed from the complete
        // settings.
        YEqualizerAutomation automation(equalizer);
        equalizer.SetSampleRate(kRate);
        for (int index = 0; index < YEqualizerAutomation::kParameterCount; ++index)
            automation.SetValue01(index, plugin->GetParameter(bandParameters[static_cast<std::size_t>(index)]), true);
        equalizer.UpdateFilters();
    }

    // Returns the first channel's response to a single full-scale sample sent to both. The impulse
    // comes only after the settings have arrived, or the response would mix old and new filters.
    std::vector<float> RenderImpulse(int frames)
    {
        host::Render(*plugin, {}, 4096); // the settings reach the audio side with the first blocks
        std::vector<float> impulse(static_cast<std::size_t>(frames), 0.0f);
        impulse[0] = 1.0f;
        return host::Render(*plugin, {impulse, impulse}, frames)[0];
    }

    // Declared before the plug-in, so that it is destroyed after it: the plug-in's code lives in
    // the library and must still be loaded when the plug-in goes.
    host::PluginLibrary library{GetLibraryPath("Tolvanet")};
    std::unique_ptr<host::HostedPlugin> plugin = library.Create(GetParam());
    std::array<int, YEqualizerAutomation::kParameterCount> bandParameters{};
};

INSTANTIATE_TEST_SUITE_P(, TolvanetLibrary, testing::Values(Format::Vst2, Format::Vst3));

TEST_P(TolvanetLibrary, TheDrawnResponseIsTheOneThatIsHeard)
{
    using Kind = YEqualizerAutomation::Kind;
    // The fixed seed repeats the same three sets of bands on each run, so a failing round can be
    // reproduced.
    std::mt19937 random(31);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    for (int round = 0; round < 3; ++round)
    {
        for (int band = 0; band < YEqualizerBase::kBandCount; ++band)
        {
            plugin->SetParameter(Parameter(band, Kind::Enable), unit(random) < 0.8 ? 1.0 : 0.0);
            // Nine types share the range 0..1 in steps of an eighth: 0 is the first, 4 / 8 = 0.5
            // the fifth and 8 / 8 = 1 the last.
            plugin->SetParameter(Parameter(band, Kind::Type), static_cast<double>(random() % 9) / 8.0);
            plugin->SetParameter(Parameter(band, Kind::Frequency), unit(random));
            plugin->SetParameter(Parameter(band, Kind::Gain), unit(random)); // -24 .. +24 dB
            plugin->SetParameter(Parameter(band, Kind::Q), unit(random));
        }
        YEqualizerProcessor equalizer;
        FollowPlugin(equalizer);
        EqShapeGraph curve(equalizer);
        // The curve is evaluated from this snapshot, so it has to be taken after the equalizer has
        // followed the plug-in.
        curve.TakeSnapshot();

        // About five and a half seconds, so that the long ringing of narrow bands at low
        // frequencies is part of what is measured.
        const std::vector<float> response = RenderImpulse(1 << 18);
        for (int point = 0; point < 50; ++point)
        {
            // Fifty points evenly spaced on a logarithmic axis from 25 Hz to 18 kHz, each about 14
            // % above the one before.
            const double frequency = 25.0 * std::pow(18000.0 / 25.0, point / 49.0);
            const double drawn = curve(std::log10(frequency));
            const double heard = sound::ResponseLevel(response, frequency, kRate);
            // In deep cuts a tiny difference in amplitude is many decibels, so there the sound
            // only has to be about as quiet as drawn.
            if (drawn > -60.0)
                EXPECT_NEAR(drawn, heard, 0.05) << "round " << round << " at " << frequency << " Hz";
            else
                EXPECT_LT(heard, -55.0) << "round " << round << " at " << frequency << " Hz";
        }
    }
}

/// The library's editor at the standard scale as this program lays it out off screen, with the same code and style,
/// so that the mouse goes where the library's window shows things. Positions are in the editor's window, and in the
/// band window's own.
class EditorLayout : public StyledTest
{
public:
    EditorLayout()
    {
        EXPECT_TRUE(rig->CreateEditor());
        Show(Editor());
    }
    ~EditorLayout() override { rig->DestroyEditor(); }

    /// Of a band point with the host values of its frequency and gain.
    POINT PointAt(double frequency01, double gain01)
    {
        BandPoint& band = Equalizer().bands[kBand];
        {
            // Both coordinates change under one lock, which is released again before the display
            // redraws. For example, 0.25 and 0.75 put the point at about 112 Hz and (0.75 * 2 - 1)
            // * 24 = 12 dB.
            const YLockGuard guard(Equalizer().GetLock());
            band.x = BandPoint::kMinX + frequency01 * (BandPoint::kMaxX - BandPoint::kMinX);
            band.y = (gain01 * 2.0 - 1.0) * BandPoint::kMaxGain;
        }
        Display().InvalidateAll();
        screen.Settle();
        // The point's position counts from the display's corner, so the display's offset within
        // the editor is added to it.
        const YPoint point = Display().GetScreenOrigin() - Editor().GetScreenOrigin() + Bands().GetPointPosition(kBand);
        return {point.x, point.y};
    }

    /// Pixels from 20 Hz to 20 kHz.
    double GetFrequencySpan() { return PointAt(1.0, 0.5).x - PointAt(0.0, 0.5).x; }
    // Window rows count downwards, so the point at 0 dB has the larger y. Measuring moves the
    // layout's band, and a position needed afterwards has to be asked for again with PointAt.
    double GetPixelsPerDb() { return (PointAt(0.5, 0.5).y - PointAt(0.5, 1.0).y) / BandPoint::kMaxGain; }

    /// The middle of the type button of the band's window.
    POINT TypeButtonAt(YAudioFilters::FilterType type)
    {
        // Opens the band window in this layout, not in the library's. The button's place is taken
        // relative to that window, so it holds wherever the library shows its own one.
        RightClick(Display(), Bands().GetPointPosition(kBand));
        YBandWindow* window = nullptr;
        for (YControl* shown : windows.GetWindowList())
            window = window != nullptr ? window : dynamic_cast<YBandWindow*>(shown);
        EXPECT_NE(window, nullptr);
        if (window == nullptr)
            return {};
        const YControl& button = window->GetTypeButton(static_cast<int>(type));
        const YPoint corner = button.GetScreenOrigin() - window->GetScreenOrigin();
        const YSize size = button.GetCurrentSize();
        window->AcceptAndClose();
        return {corner.x + size.width / 2, corner.y + size.height / 2};
    }

private:
    // The fixture is used as a plain helper object inside other tests, and GoogleTest's base class
    // can't be instantiated without a body.
    void TestBody() override {}

    YEqualizerProcessorPlugin& Equalizer() const
    {
        return static_cast<TolvanetAudioEffectPlugin&>(rig->GetEffect()).GetEqualizer();
    }
    YControl& Editor() const { return static_cast<YControl&>(*rig->GetEditor()); }
    TolvanetDisplay& Display() const { return Find<TolvanetDisplay>(Editor(), "Graph"); }
    YBandGraph& Bands() const { return Display().GetEqualizerGraphs().GetBandGraph(); }

    ProductRig rig{kTolvanetTraits};
};

LPARAM At(POINT point)
{
    return MAKELPARAM(point.x, point.y);
}

// SendMessageW returns only once the window has handled the message, so the four steps arrive in
// order. The first move brings the pointer over the point before the button goes down. The release
// carries no MK_LBUTTON, since the flags describe the buttons still held.
void DragBy(HWND window, POINT from, POINT distance, WPARAM keys = 0)
{
    const POINT to{from.x + distance.x, from.y + distance.y};
    SendMessageW(window, WM_MOUSEMOVE, keys, At(from));
    SendMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON | keys, At(from));
    SendMessageW(window, WM_MOUSEMOVE, MK_LBUTTON | keys, At(to));
    SendMessageW(window, WM_LBUTTONUP, keys, At(to));
}

/// How bright the editor is at a point, 0..765.
int BrightnessAt(const EditorWindow& window, POINT point)
{
    const YBitmap picture = window.Capture();
    const YColor color = picture.GetPixels()[static_cast<std::size_t>(point.y * picture.GetWidth() + point.x)];
    return color.red + color.green + color.blue;
}

TEST_P(TolvanetLibrary, DraggingABandPointIsHeardAndReachesTheHost)
{
    using Kind = YEqualizerAutomation::Kind;
    const int frequency = Parameter(kBand, Kind::Frequency);
    const int gain = Parameter(kBand, Kind::Gain);
    const int q = Parameter(kBand, Kind::Q);
    EditorWindow window(*plugin);
    ASSERT_TRUE(Settle(window)) << "the editor never showed";
    const auto editor = static_cast<HWND>(window.GetEditorHandle());

    // Right and up: a higher frequency and a boost.
    EditorLayout layout;
    const double before = plugin->GetParameter(frequency);
    const POINT point = layout.PointAt(before, plugin->GetParameter(gain));
    DragBy(editor, point, {60, -40});
    // Held by reference, so that the check below sees edits which arrive while RunUntil is
    // running.
    const auto& edits = plugin->notifications.edits;
    const auto edited = [&](int parameter) {
        return std::ranges::any_of(edits, [&](const auto& edit) { return edit.parameter == parameter; });
    };
    ASSERT_TRUE(RunUntil(window, [&] { return edited(frequency) && edited(gain); }));
    const double movedTo = plugin->GetParameter(frequency);
    EXPECT_NEAR(movedTo - before, 60.0 / layout.GetFrequencySpan(), 0.005);
    // The parameter's 0..1 stands for -24..+24 dB. The band starts at 0 dB, so its new gain is the
    // whole distance dragged.
    EXPECT_NEAR(plugin->GetParameter(gain) * 48.0 - 24.0, 40.0 / layout.GetPixelsPerDb(), 0.2);

    // Dragging the bar right of the point away from it widens the band, by a tenth of the step with Ctrl.
    const POINT moved = layout.PointAt(plugin->GetParameter(frequency), plugin->GetParameter(gain));
    const POINT bar{moved.x + 30, moved.y};
    const double width = plugin->GetParameter(q);
    // The 20 pixels add 0.1 to the width parameter. The same way back with Ctrl takes off only
    // 0.01, which leaves 0.09. Each drag waits for its result, since the next one builds on it.
    DragBy(editor, bar, {20, 0});
    ASSERT_TRUE(RunUntil(window, [&] { return std::abs(plugin->GetParameter(q) - (width + 0.1)) < 1e-6; }));
    DragBy(editor, bar, {-20, 0}, MK_CONTROL);
    ASSERT_TRUE(RunUntil(window, [&] { return std::abs(plugin->GetParameter(q) - (width + 0.09)) < 1e-6; }));
    EXPECT_TRUE(edited(q));
    EXPECT_EQ(plugin->GetParameter(frequency), movedTo) << "a width drag keeps the frequency";

    // What is heard is what the same settings sound like when a host sets them.
    const std::unique_ptr<host::HostedPlugin> reference = library.Create(GetParam());
    reference->Start(static_cast<int>(kRate));
    for (int parameter : {frequency, gain, q})
        reference->SetParameter(parameter, plugin->GetParameter(parameter));
    const std::vector<float> noise = [] {
        std::mt19937 random(5);
        std::uniform_real_distribution<float> sample(-0.5f, 0.5f);
        std::vector<float> samples(16384);
        std::ranges::generate(samples, [&] { return sample(random); });
        return samples;
    }();
    host::Render(*reference, {}, 4096);
    host::Render(*plugin, {}, 4096);
    const std::vector<float> expected = host::Render(*reference, {noise, noise}, 16384)[0];
    const std::vector<float> heard = host::Render(*plugin, {noise, noise}, 16384)[0];
    double difference = 0.0;
    // Measured against the input, to prove that the band is at work: two plug-ins that both passed
    // the noise through would agree as well.
    double change = 0.0;
    for (std::size_t i = 0; i < heard.size(); ++i)
    {
        difference = std::max(difference, std::abs(static_cast<double>(heard[i]) - expected[i]));
        change = std::max(change, std::abs(static_cast<double>(heard[i]) - noise[i]));
    }
    EXPECT_LT(difference, 1e-5);
    EXPECT_GT(change, 0.05);
}

TEST_P(TolvanetLibrary, HostAutomationMovesTheBandPoint)
{
    using Kind = YEqualizerAutomation::Kind;
    const int frequency = Parameter(kBand, Kind::Frequency);
    const int gain = Parameter(kBand, Kind::Gain);
    EditorWindow window(*plugin);
    ASSERT_TRUE(Settle(window)) << "the editor never showed";
    // The layout lives only for this line; the position it returns stays valid for the library's
    // window.
    const POINT target = EditorLayout().PointAt(0.25, 0.75);
    const int before = BrightnessAt(window, target);

    plugin->SetParameter(frequency, 0.25);
    plugin->SetParameter(gain, 0.75);
    // The point shows there once the editor has followed the host, and the mouse finds it there.
    ASSERT_TRUE(RunUntil(window, [&] { return BrightnessAt(window, target) > before + 150; }));
    plugin->notifications.edits.clear();
    // This drag moves the band only if the mouse finds the point at its new place. It is purely
    // horizontal, so the gain has to stay at 0.75.
    DragBy(static_cast<HWND>(window.GetEditorHandle()), target, {30, 0});
    ASSERT_TRUE(RunUntil(window, [&] { return plugin->GetParameter(frequency) > 0.27; }));
    EXPECT_NEAR(plugin->GetParameter(gain), 0.75, 0.01);
}

TEST_P(TolvanetLibrary, ARightClickedPointsBandWindowEditsWhatIsHeardAndTellsTheHost)
{
    using Kind = YEqualizerAutomation::Kind;
    const int type = Parameter(kBand, Kind::Type);
    // The parameter spans three decades from 20 Hz, so 0.5 would be 20 * 10^1.5, about 632 Hz.
    const double hertz =
        std::pow(10.0, std::log10(20.0) + 3.0 * plugin->GetParameter(Parameter(kBand, Kind::Frequency)));
    // The level of a tone at the band's frequency relative to the input, where 0 dB means
    // unchanged. Only the second half counts, after the filter has settled, and its mean square is
    // divided by the 0.25 * 0.25 / 2 of the sine that went in.
    const auto levelAt = [&] {
        host::Render(*plugin, {}, 4096);
        std::vector<float> tone(8192);
        for (std::size_t n = 0; n < tone.size(); ++n)
            tone[n] =
                static_cast<float>(0.25 * std::sin(2.0 * std::numbers::pi * hertz * static_cast<double>(n) / kRate));
        const std::vector<float> heard = host::Render(*plugin, {tone, tone}, 8192)[0];
        double energy = 0.0;
        for (std::size_t n = heard.size() / 2; n < heard.size(); ++n)
            energy += static_cast<double>(heard[n]) * heard[n];
        return 10.0 * std::log10(energy / static_cast<double>(heard.size() / 2) / (0.25 * 0.25 / 2.0));
    };
    EXPECT_NEAR(levelAt(), 0.0, 0.1) << "a flat band at first";

    EditorLayout layout;
    const POINT notch = layout.TypeButtonAt(YAudioFilters::FilterType::Notch);
    EditorWindow window(*plugin);
    ASSERT_TRUE(Settle(window)) << "the editor never showed";
    const auto editor = static_cast<HWND>(window.GetEditorHandle());
    const POINT point = layout.PointAt(plugin->GetParameter(Parameter(kBand, Kind::Frequency)),
                                       plugin->GetParameter(Parameter(kBand, Kind::Gain)));
    SendMessageW(editor, WM_MOUSEMOVE, 0, At(point));
    SendMessageW(editor, WM_RBUTTONDOWN, MK_RBUTTON, At(point));
    SendMessageW(editor, WM_RBUTTONUP, 0, At(point));
    HWND bandWindow = nullptr;
    // The band window is a top-level window of its own, so it is looked up by its title, which
    // counts bands from 1.
    ASSERT_TRUE(RunUntil(window, [&] { return (bandWindow = FindWindowW(nullptr, L"Band 4 settings")) != nullptr; }));
    ASSERT_TRUE(Settle(window)) << "the band window never finished showing";

    // Emptied so that the type edit awaited below can only come from this click.
    plugin->notifications.edits.clear();
    SendMessageW(bandWindow, WM_MOUSEMOVE, 0, At(notch));
    SendMessageW(bandWindow, WM_LBUTTONDOWN, MK_LBUTTON, At(notch));
    SendMessageW(bandWindow, WM_LBUTTONUP, 0, At(notch));
    const auto& edits = plugin->notifications.edits;
    ASSERT_TRUE(RunUntil(
        window, [&] { return std::ranges::any_of(edits, [&](const auto& edit) { return edit.parameter == type; }); }));
    EXPECT_EQ(plugin->GetParameter(type), 1.0) << "the last type, the notch";
    EXPECT_LT(levelAt(), -30.0) << "the notch takes the tone out";
}
} // namespace
