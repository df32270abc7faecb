/*
 * Tests the equalizer's whole editor in its frame: the graph with its band points, the collapsible
 * bands panel, the band window and the areas editor. The tests click and drag as a user would,
 * then compare up to four views of the same setting: the equalizer's band, the host's automation
 * record, the control on the panel and the gain measured by sending a sine through the plug-in.
 * EditorRig opens the editor and supplies the lookups, for plain dialog tests as well as for the
 * gallery. Modal windows are handled by a WhenWaiting callback that must be registered before the
 * click that opens them. Code that fills shared settings directly does so under the owner's lock.
 */
#include "core/threads/YLockGuard.h"
#include "gui/controls/buttons/YButton.h"
#include "gui/controls/edit/YEdit.h"
#include "gui/controls/values/YTracker.h"
#include "gui/lists/listbox/YListBoxBase.h"
#include "gui/window/control/YCaptionButton.h"
#include "gui/window/control/YPanel.h"
#include "plugin/core/editor/YEditor.h"
#include "plugin/equalizer/editor/YBandWindow.h"
#include "plugin/equalizer/graphs/YBandGraph.h"
#include "products/equalizer/TolvanetDisplay.h"
#include "products/equalizer/TolvanetTraits.h"
#include "support/SoundMeasurement.h"
#include "support/TestSignals.h"
#include "support/gui/dialogs/DialogTest.h"
#include "support/gui/styles/GalleryTest.h"
#include "support/plugin/shell/ProductEditorRig.h"
#include "support/plugin/shell/ProductRig.h"

#include <algorithm>
#include <cmath>

namespace
{
using namespace sound;
using YAudioFilters::FilterType;

/// The equalizer's editor open in its frame, with the user's windows and menus.
template <typename Base>
class EditorRig : public ProductEditorRig<Base>
{
protected:
    using ProductEditorRig<Base>::Editor;
    using ProductEditorRig<Base>::rig;

    EditorRig() : ProductEditorRig<Base>(kTolvanetTraits)
    {
        this->OpenEditor();
        // Opening the editor may have sent something; the tests count from here.
        rig.host.automation.clear();
    }

    TolvanetAudioEffectPlugin& Effect() const { return static_cast<TolvanetAudioEffectPlugin&>(rig->GetEffect()); }
    YEqualizerProcessorPlugin& Equalizer() const { return Effect().GetEqualizer(); }
    TolvanetDisplay& Display() const { return Base::template Find<TolvanetDisplay>(Editor(), "Graph"); }
    /// The band window that is shown; null if there is none.
    YBandWindow* ShownBandWindow() const
    {
        for (YControl* window : this->windows.GetWindowList())
        {
            // Passes over other kinds of windows, and over band windows that exist but are hidden.
            if (auto* band = dynamic_cast<YBandWindow*>(window); band != nullptr && band->IsShowing())
                return band;
        }
        return nullptr;
    }

    /// Closes and opens the editor, as a user does after the settings have changed.
    void Reopen()
    {
        // References to controls of the old editor are dead after this. The rig's own accessors
        // look controls up by name at each call, so they find the new ones.
        rig->DestroyEditor();
        EXPECT_TRUE(rig->CreateEditor());
        this->Show(Editor());
    }
    YPanel& BandsPanel() const { return Base::template Find<YPanel>(Editor(), "editors"); }

    YCaptionButton& CaptionButton(YControl& control, const char* name) const
    {
        for (YCaptionButton& button : control.GetCaptionButtons())
        {
            if (button.name == name)
                return button;
        }
        // The result is a reference and cannot say "none", so a wrong name ends the test with an
        // exception.
        throw YException("no such caption button");
    }

    void ClickCaption(YControl& control, const char* name)
    {
        // A caption button is not itself a control that can be clicked; the style supplies the
        // control that stands for it.
        this->Click(*this->style.GetCaptionButtonControl(CaptionButton(control, name)));
    }

    void ExpandBands()
    {
        // The controls in the panel need their place on the screen before a test can drag them,
        // hence the layout and the settling after the panel opens.
        BandsPanel().SetCollapsed(false);
        Editor().UpdateLayout();
        this->screen.Settle();
    }

    /// The host's full names of the parameters that it was told of.
    std::vector<YString> Sent() const
    {
        std::vector<YString> names;
        for (const auto& [index, value] : rig.host.automation)
            names.push_back(rig->GetParameterName(index));
        return names;
    }

    /// The level of a sine through the plug-in, in dB of its own.
    double GainAt(double hertz)
    {
        // An amplitude of 0.1 is -20 dB, so adding 20 to the measured level gives the gain: an
        // untouched sine reads -20 + 20 = 0 dB. The call runs half a second of audio through the
        // plug-in, so it also moves the plug-in's state forward.
        const Signal input = Sine(hertz, ProductRig::kSampleRate, Frames(0.5, ProductRig::kSampleRate), 0.1);
        const Signal output = rig.Process(input);
        return ToneLevel(Settled(output), hertz, ProductRig::kSampleRate) + 20.0;
    }
};

using TolvanetBandsTest = EditorRig<DialogTest>;

TEST_F(TolvanetBandsTest, ARightClickOnAPointOpensItsBandWindowOverTheGraph)
{
    // The position is in the graph's own coordinates, the same ones that the click takes.
    const YPoint point = Display().GetEqualizerGraphs().GetBandGraph().GetPointPosition(3);
    RightClick(Display(), point);
    YBandWindow* window = ShownBandWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->GetBandIndex(), 3);
    // Opened from the graph the window belongs to the editor's window, whereas one opened from the
    // band table has no owner.
    EXPECT_EQ(window->GetOwnerWindow(), &Editor().GetWindow()) << "a tool window of the graph";

    // A type chosen there is heard and reaches the host.
    const double before = GainAt(1000.0);
    // Written past the host, so the type remains the one thing in Sent().
    Equalizer().bands[3].y = 0.0;
    Click(window->GetTypeButton(static_cast<int>(FilterType::Notch)));
    EXPECT_EQ(Sent(), std::vector<YString>{"Equalizer band 4 - Type 4"});
    // The default fourth band lies at about 1036 Hz. A notch must take at least 20 dB off at its
    // centre, compared with the level measured at 1000 Hz before.
    EXPECT_LT(GainAt(std::pow(10.0, Equalizer().bands[3].x)), before - 20.0);
}

TEST_F(TolvanetBandsTest, TheBandsPanelEditsTheSoundAndItsButtonsTellTheHost)
{
    ExpandBands();
    auto& gain = Find<YTracker>(Editor(), "gain4");
    ASSERT_TRUE(gain.IsShowing());
    // Taken before the edits, which change the gain and leave the frequency alone, so the same
    // centre serves the three measurements.
    const double hertz = std::pow(10.0, Equalizer().bands[3].x);
    // Starts two pixels inside the left edge at half height and moves by the full width, so it
    // ends beyond the right edge. That takes the slider close to its upper end of 24 dB.
    Drag(gain, {2, gain.GetLocalRect().GetSize().height / 2}, {gain.GetLocalRect().GetSize().width, 0});
    EXPECT_GT(Equalizer().bands[3].y, 20.0);
    EXPECT_NEAR(GainAt(hertz), Equalizer().bands[3].y, 0.5);
    EXPECT_FALSE(Sent().empty());
    // A drag may send the gain several times on its way, so the last entry is checked and not the
    // number of them.
    EXPECT_EQ(Sent().back(), "Equalizer band 4 - Gain 4");

    rig.host.automation.clear();
    ClickCaption(BandsPanel(), "Invert");
    EXPECT_LT(Equalizer().bands[3].y, -20.0);
    // The other gains are 0, which inverting does not change, so they are not sent.
    EXPECT_EQ(Sent(), std::vector<YString>{"Equalizer band 4 - Gain 4"});
    EXPECT_NEAR(GainAt(hertz), Equalizer().bands[3].y, 0.5);

    rig.host.automation.clear();
    ClickCaption(BandsPanel(), "Reset");
    EXPECT_EQ(Equalizer().bands[3].y, 0.0);
    // The drag and the inversion touched nothing but this gain, so the reset has nothing else to
    // report.
    EXPECT_EQ(Sent(), std::vector<YString>{"Equalizer band 4 - Gain 4"});
    EXPECT_NEAR(GainAt(hertz), 0.0, 0.05);
}

// The band point graph is one more place that changes parameters: a band dragged there is heard, the host hears once
// of what moved and of nothing else, and the bands panel follows, though the host processes no audio meanwhile.
TEST_F(TolvanetBandsTest, ABandDraggedInTheGraphIsHeardToldToTheHostAndShownInThePanel)
{
    ExpandBands();
    const auto& gain = Find<YTracker>(Editor(), "gain4");
    const double gainBefore = gain.GetNormalized();
    const double frequency = Equalizer().bands[3].x;
    const YBandGraph& graph = Display().GetEqualizerGraphs().GetBandGraph();
    // The offset is in pixels with y growing downwards: 40 up raises the gain and leaves the
    // frequency nearly as it was.
    Drag(Display(), graph.GetPointPosition(3), {0, -40});
    screen.Settle();

    const int gainId = rig.Find("Equalizer band 4 - Gain 4");
    EXPECT_GT(Equalizer().bands[3].y, 3.0);
    // The point takes the frequency of the pixel column under the pointer, which went straight up.
    constexpr double kColumn = 0.01; ///< decades, more than a pixel of the graph
    EXPECT_NEAR(Equalizer().bands[3].x, frequency, kColumn);
    const std::vector<YString> sent = Sent();
    // Searched for and not compared as a whole list, because the small shift to the pixel column
    // can add the frequency.
    EXPECT_NE(std::ranges::find(sent, YString("Equalizer band 4 - Gain 4")), sent.end());
    // The last value the host heard has to be the final one, not one from the middle of the drag.
    EXPECT_EQ(rig.host.automation.back().second, rig->GetParameter(gainId));
    EXPECT_GT(gain.GetNormalized(), gainBefore);
    // Exact equality is right here: the slider and the parameter have to show the same gain, with
    // no rounding to pixels between them.
    EXPECT_EQ(gain.GetNormalized(), rig->GetParameter(gainId)) << "the panel follows";
    // Measured at the old frequency. A shift of less than 0.01 decades hardly changes the level
    // there, and the 0.5 dB tolerance covers it.
    EXPECT_NEAR(GainAt(std::pow(10.0, frequency)), Equalizer().bands[3].y, 0.5);

    // A change of the host's own is shown and not echoed.
    rig.host.automation.clear();
    rig->SetParameter(gainId, 0.25);
    rig->ProcessUpdate();
    rig->DeliverEditorUpdates();
    screen.Settle();
    EXPECT_EQ(Equalizer().bands[3].y, -12.0);
    EXPECT_EQ(gain.GetNormalized(), 0.25);
    EXPECT_TRUE(rig.host.automation.empty()) << "not echoed";
}

TEST_F(TolvanetBandsTest, AreasMadeInTheEditorAreDrawnAndStored)
{
    auto& button = Find<YButton>(Editor(), "Areas");
    // Without stored area sets there is no menu: the editor opens at once.
    WhenWaiting([this] {
        YControl& editor = ActiveWindow();
        EXPECT_EQ(editor.name, "TolvanetAreasEditor");
        ClickCaption(Find<YListBoxBase>(editor, "ListBox"), "Add");
        Type("Voice");
        Click(Find(editor, "okbutton"));
    });
    // The areas editor is modal: this click returns after the callback above has pressed its OK
    // button.
    Click(button);
    screen.Settle();

    const auto& areas = Display().GetEqualizerGraphs().GetAreasGraph().areas;
    ASSERT_EQ(areas.GetCount(), 1);
    EXPECT_EQ(areas[0].name, "Voice");
    {
        // The equalizer's areas are shared with the audio side, so they are read under its lock.
        // The block releases it before the state is saved.
        const YLockGuard guard(Equalizer().GetLock());
        ASSERT_EQ(Equalizer().areas.items.size(), 1u);
        EXPECT_EQ(Equalizer().areas.items[0].name, "Voice");
    }
    const YXMLItem state = rig.Save();
    const YXMLItem* stored = state.FindSubItem("Areas");
    ASSERT_NE(stored, nullptr);
    // Both lookups give null when nothing was stored, so they are asserted before the attribute is
    // read.
    ASSERT_NE(stored->FindSubItem("Item"), nullptr);
    EXPECT_EQ(stored->FindSubItem("Item")->GetAttribute("Name"), "Voice");
}

TEST_F(TolvanetBandsTest, ClosingTheEditorClosesTheBandWindow)
{
    RightClick(Display(), Display().GetEqualizerGraphs().GetBandGraph().GetPointPosition(3));
    // This pointer turns null when its control is destroyed, which is what the test looks at; a
    // plain pointer would be left dangling.
    const YControlPointer window = ShownBandWindow();
    ASSERT_TRUE(window);
    rig->DestroyEditor();
    EXPECT_FALSE(window);
    // The plug-in must still be able to open an editor after the band window went away with the
    // first one.
    EXPECT_TRUE(rig->CreateEditor());
}

TEST_F(TolvanetBandsTest, TheHostMayCloseTheEditorWhileTheAreasEditorIsOpen)
{
    WhenWaiting([this] {
        YControl& editor = ActiveWindow();
        EXPECT_EQ(editor.name, "TolvanetAreasEditor");
        ClickCaption(Find<YListBoxBase>(editor, "ListBox"), "Add");
        // Destroys the editor from inside its own modal wait, with an unfinished area in the list.
        // The pending click then has to unwind although the editor it began in no longer exists.
        rig->DestroyEditor();
    });
    Click(Find<YButton>(Editor(), "Areas"));
    screen.Settle();
    EXPECT_EQ(rig->GetEditor(), nullptr);
    EXPECT_TRUE(rig->CreateEditor());
}

/// Six bands of six types, as a mix engineer might leave them, and the areas of a vocal mix.
class TolvanetBandsGallery : public EditorRig<GalleryTest>
{
protected:
    TolvanetBandsGallery()
    {
        const FilterType types[] = {FilterType::HighPass, FilterType::LowShelf, FilterType::Peak,
                                    FilterType::Notch,    FilterType::Peak,     FilterType::HighShelf};
        const double hertz[] = {40.0, 120.0, 420.0, 1800.0, 3600.0, 9000.0};
        const double gains[] = {0.0, 4.0, -5.5, 0.0, 6.0, -4.0};
        const double qs[] = {0.9, 0.7, 1.6, 6.0, 1.1, 0.7};
        {
            const YLockGuard guard(Equalizer().GetLock());
            for (int index = 0; index < YEqualizerBase::kBandCount; ++index)
            {
                BandPoint& band = Equalizer().bands[index];
                // Replaces the whole band, so fields not named here return to their defaults.
                // Frequencies are stored as log10 of hertz (40 Hz is 1.602), and Q is converted to
                // the width that a band holds.
                band = {.x = std::log10(hertz[index]),
                        .y = gains[index],
                        .width = QToBandWidth(qs[index]),
                        .type = types[index]};
            }
            Equalizer().bands[2].harmonics.depth = 0.5;
            // Areas use the same log scale as the bands. "Voice" overlaps neither of the others
            // but is put in row 1, away from the names along the bottom.
            Equalizer().areas.items = {
                {.name = "Kick",
                 .minimum = std::log10(40.0),
                 .maximum = std::log10(120.0),
                 .color = YColor::FromRGB(120, 30, 24, 160)},
                {.name = "Voice",
                 .minimum = std::log10(300.0),
                 .maximum = std::log10(3400.0),
                 .color = YColor::FromRGB(30, 100, 40, 160),
                 .row = 1},
                {.name = "Air",
                 .minimum = std::log10(9000.0),
                 .maximum = std::log10(20000.0),
                 .color = YColor::FromRGB(30, 60, 120, 160)},
            };
        }
        // The bands were written directly, so the filters have to be computed from them. This
        // comes after the block, once the lock has been released.
        Equalizer().UpdateFilters();
        // The base class had already opened an editor with the old settings. The new one starts
        // with its own panel state, so the bands are expanded after this and not before.
        Reopen();
        ExpandBands();
        PlayPinkNoise();
    }

    /// With the analyzer on, as the host plays, so that the spectrum lies behind the bands.
    void PlayPinkNoise()
    {
        rig->SetEditorOpen(true);
        YSpectralAnalyzerAdvanced& analyzer = Effect().GetAnalyzer();
        {
            const YLockGuard guard(analyzer.GetLock());
            analyzer.settings.enabled = true;
            // The settings are changed and applied under one lock, so the audio side does not meet
            // the new settings with the old analysis.
            analyzer.ApplySettings(YSpectralAnalyzerAdvanced::Rebuild::Always);
        }
        this->PlayWithEditor(PinkNoise(Frames(3.0, ProductRig::kSampleRate), 0.5f));
    }
};
INSTANTIATE_GALLERY(TolvanetBandsGallery);

TEST_P(TolvanetBandsGallery, BandsPanelAndAreas)
{
    SavePage("tolvanet-bands-panel", Editor());
    // The names of the areas along the bottom, "Kick" and "Air", sit above the analyzer's colour strip.
    const int strip = Display().GetColorStripsHeight();
    EXPECT_GT(strip, 0) << "the analyzer shows its levels as a strip";
    // The areas graph has to keep its names clear by exactly the height of the strip, or the two
    // would be drawn over each other.
    EXPECT_EQ(Display().GetEqualizerGraphs().GetAreasGraph().nameClearance, strip);
}

TEST_P(TolvanetBandsGallery, BandWindowOfTheThirdBand)
{
    // Index 2 is the third band, the one that was given harmonics, so the picture shows them in
    // use.
    RightClick(Display(), Display().GetEqualizerGraphs().GetBandGraph().GetPointPosition(2));
    ASSERT_NE(ShownBandWindow(), nullptr);
    SavePage("tolvanet-band-window", *ShownBandWindow());
}

TEST_P(TolvanetBandsGallery, AreasEditor)
{
    WhenWaiting([this] {
        YControl& editor = ActiveWindow();
        // Selects the second area, "Voice".
        Find<YListBoxBase>(editor, "ListBox").SetSelected(1, true);
        screen.Settle();
        SavePage("tolvanet-areas-editor", editor);
        // Without this the modal editor would stay open and the click below would not return.
        editor.AcceptAndClose();
    });
    Click(Find<YButton>(Editor(), "Areas"));
}
} // namespace
