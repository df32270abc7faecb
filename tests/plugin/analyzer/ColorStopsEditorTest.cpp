/*
 * Tests the editor for five colour stops: its gradient bar, its buttons, its presets and the
 * repaint that an edit leads to. The editor works on the caller's stops through a pointer, which
 * may be null, and reports a change through onChange; copying the stops into an analyzer and
 * applying them is left to whoever connects to it. The fixture answers the colour popup itself, so
 * a click changes a stop without a user. The gallery tests save pictures of the editor and its
 * presets.
 */
#include "plugin/analyzer/display/YAnalyzerDisplay.h"
#include "plugin/analyzer/display/YValueToColor.h"
#include "plugin/analyzer/editor/YAdvancedSettings.h"

#include "core/threads/YLock.h"
#include "core/threads/YLockGuard.h"
#include "gui/controls/buttons/YColorSelectButton.h"
#include "gui/presets/YPresetUI.h"
#include "gui/presets/YPresetWindow.h"
#include "support/TestSignals.h"
#include "support/gui/controls/ControlTest.h"
#include "support/gui/styles/GalleryTest.h"

namespace
{
using namespace sound;
using ColorStopsEditor = YValueToColor<5>::Editor;

constexpr YColor kRed = YColor::FromRGB(255, 0, 0);
constexpr YColor kGreen = YColor::FromRGB(0, 255, 0);

class ColorStopsEditorTest : public ControlTest
{
protected:
    ColorStopsEditorTest()
    {
        // Reads the colour when the popup is asked for, so a test may change it right before a
        // click.
        windows.popups.chooseColor = [this](YControl&, YColor, const auto&) { return std::optional(chosen); };
    }

    /// Shows the window, with the editors' buttons laid out as a window's layout would.
    void ShowLaidOut()
    {
        Show();
        for (YControl* child : window.GetChildren())
        {
            // Other children, such as the display of the sonogram tests, stay as they were placed.
            if (dynamic_cast<ColorStopsEditor*>(child) == nullptr)
                continue;
            child->CalculateMinimalSize();
            child->UpdateLayout();
        }
    }

    static bool IsNear(YColor a, YColor b)
    {
        constexpr int kSlack = 3; ///< two blends of a byte each lose up to 1/256
        return std::abs(a.red - b.red) <= kSlack && std::abs(a.green - b.green) <= kSlack &&
               std::abs(a.blue - b.blue) <= kSlack && std::abs(a.alpha - b.alpha) <= kSlack;
    }

    YColor chosen = kGreen;
};

TEST_F(ColorStopsEditorTest, BarShowsTheGradientOverADotGrid)
{
    YColorStops stops{kRed, kRed, kRed, kRed, YColor{}};
    auto& editor = Place<ColorStopsEditor>({10, 10, 209, 69}, "Colors", &stops);
    auto& bare = Place<ColorStopsEditor>({10, 80, 209, 139}, "Bare", nullptr);
    ShowLaidOut();

    // Opaque stops cover the grid; through the transparent last one it shows, white on the odd pixels.
    const YRect bar = editor.GetContentRect();
    // The | 1 makes a coordinate odd, where the grid is white. Division binds before it in the
    // next line, so a sum of 28 becomes 29, then 14, then 15.
    const int middle = (bar.top + bar.bottom) | 1;
    EXPECT_TRUE(IsNear(PixelAt(editor, {bar.left + bar.GetSize().width / 4, middle / 2 | 1}), kRed));
    // A twentieth of the width in from the right. The exact black beside the white pixel shows
    // that no red of the fourth stop reaches this far.
    const int lastFifth = bar.right - bar.GetSize().width / 20;
    EXPECT_TRUE(IsNear(PixelAt(editor, {lastFifth | 1, (bar.top + 8) | 1}), kOpaqueWhite));
    EXPECT_EQ(PixelAt(editor, {(lastFifth | 1) - 1, (bar.top + 8) | 1}), kOpaqueBlack);

    // Without stops, the grid alone.
    const YRect bareBar = bare.GetContentRect();
    EXPECT_EQ(PixelAt(bare, {(bareBar.left + 20) | 1, (bareBar.top + 8) | 1}), kOpaqueWhite);
    EXPECT_EQ(PixelAt(bare, {((bareBar.left + 20) | 1) + 1, (bareBar.top + 8) | 1}), kOpaqueBlack);
}

TEST_F(ColorStopsEditorTest, PresetsLoadTheStopsTheyHoldAndNeedStopsToLoadInto)
{
    YColorStops stops{};
    auto& editor = Place<ColorStopsEditor>({10, 10, 209, 69}, "Colors", &stops);
    auto& bare = Place<ColorStopsEditor>({10, 80, 209, 139}, "Bare", nullptr);
    int changes = 0;
    editor.onChange.Connect(&editor, [&changes] { ++changes; });
    ShowLaidOut();

    YXMLItem preset("preset");
    // The preset holds stop 2 alone, so the other four are expected to be still YColor{}.
    preset.SetAttribute("Color2", "00FF00");
    ASSERT_TRUE(editor.GetPresets().LoadPreset(preset));
    EXPECT_EQ(stops, (YColorStops{YColor{}, YColor{}, kGreen, YColor{}, YColor{}})) << "six digits read opaque";
    EXPECT_EQ(Find<YColorSelectButton>(editor, "2").GetBoundColor(), kGreen);
    EXPECT_EQ(changes, 1);
    EXPECT_FALSE(bare.GetPresets().LoadPreset(preset));
}

/// A sonogram of silence, so that every row shows the lowest stop.
class SonogramColorsTest : public ColorStopsEditorTest
{
protected:
    SonogramColorsTest()
    {
        analyzer.SetLock(&lock);
        analyzer.settings.sonogramEnabled = true;
        analyzer.Prepare(48000.0);
        stops = analyzer.settings.colorStops;
        // The editor changes the copy in stops. It is brought back and applied under the lock that
        // the analyzer was given, so another holder of that lock does not see a half-made edit.
        editor.onChange.Connect(&editor, [this] {
            const YLockGuard guard(lock);
            analyzer.settings.colorStops = stops;
            analyzer.ApplySettings();
        });
    }

    // Members of this class are destroyed before the window in the base class. Left to the window,
    // the display would outlive the analyzer it refers to; here the analyzer and the lock still
    // exist.
    ~SonogramColorsTest() override { delete &display; }

    YColor SilentPixel()
    {
        display.Update();
        Wait(50);
        const YRect& area = display.GetDrawingArea();
        return PixelAt(display, {(area.left + area.right) / 2, (area.top + area.bottom) / 2});
    }

    YLock lock;
    // Members are built in this order, so the analyzer and the stops have to stay above the two
    // controls that refer to them.
    YSpectralAnalyzerAdvanced analyzer{4096};
    YColorStops stops;
    YAnalyzerDisplay& display = Place<YAnalyzerDisplay>({0, 0, 389, 169}, analyzer);
    ColorStopsEditor& editor = Place<ColorStopsEditor>({0, 175, 199, 229}, "Colors", &stops);
};

TEST_F(SonogramColorsTest, EditingAStopWithTheMouseRepaintsTheSonogram)
{
    ShowLaidOut();
    const YColor before = SilentPixel();
    chosen = kRed;
    // The click runs the whole path: the popup returns red, the editor writes it to stops,
    // onChange copies it to the analyzer and applies it, and silence, which shows stop 0, turns
    // red.
    Click(Find<YColorSelectButton>(editor, "0"));
    EXPECT_EQ(analyzer.settings.colorStops[0], kRed);
    const YColor after = SilentPixel();
    EXPECT_NE(after, before);
    EXPECT_TRUE(IsNear(after, kRed));
}

using ColorStopsGallery = GalleryTest;

/// The sonogram's own stops.
YColorStops SonogramStops()
{
    // By value, since the settings end with this statement.
    return YAnalyzerSettings(1).colorStops;
}
INSTANTIATE_GALLERY(ColorStopsGallery);

/// Of the editor, only its buttons answer the mouse.
TEST_P(ColorStopsGallery, ColorStopsEditor)
{
    // The editors hold the address of these stops, so they must live until the page is saved.
    YColorStops stops = SonogramStops();
    AddPartRow<ColorStopsEditor>(
        "Colour stops", [](ColorStopsEditor&) {},
        [](ColorStopsEditor& editor) -> YControl& { return Find<YColorSelectButton>(editor, "2"); }, &stops);
    SavePage("analyzer-colour-stops");
}

TEST_P(ColorStopsGallery, ColorStopsPresetMenu)
{
    YColorStops stops = SonogramStops();
    auto& editor = window.AddChild<ColorStopsEditor>("Colors", &stops);
    YPresetManager& presets = editor.GetPresets();
    const auto unnamed = [](const YString&) { return std::optional<YString>(); };
    ASSERT_TRUE(presets.AddPreset(unnamed));
    // The editor is bound to this variable, so the assignment changes what the second AddPreset
    // stores.
    stops = {kOpaqueBlack, YColor::FromRGB(80, 0, 120), YColor::FromRGB(200, 0, 60), YColor::FromRGB(255, 160, 0),
             kOpaqueWhite};
    ASSERT_TRUE(presets.AddPreset(unnamed));

    YPresetUI ui(presets, [this](const YXMLItem& preset) { return MakeColorStopsPresetRow(window, preset); });
    // Set up before the menu opens, because the callback also presses the Escape that closes it.
    WhenWaiting([this] {
        SavePage("analyzer-colour-stop-presets", ActiveWindow());
        PressKey(YKey::Escape);
    });
    static_cast<void>(
        ui.ShowPresetMenu(&window, "Shows a preset editor providing additional features.", "Closes this menu."));

    // The preset window lists them by their pictures too.
    YPresetWindow& shown = *ui.ShowPresetWindow(nullptr);
    Wait(100);
    SavePage("analyzer-colour-stop-preset-window", shown);
}
} // namespace
