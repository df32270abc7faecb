/*
 * Drives the band settings window through its controls and checks the band, the filters and what
 * the host is told. BandWindowRig wires these together: an edit in a window goes through the
 * parameter handle, whose callback sends the changes to the host and then rebuilds the filters.
 * The tests often write to equalizer.bands directly, which bypasses that path, so the host hears
 * of such a change only with a later edit unless it is marked as sent. The same rig serves the
 * dialog tests and the gallery pages.
 */
#include "data/files/FileNames.h"
#include "plugin/equalizer/editor/YBandWindow.h"

#include "gui/controls/buttons/YButton.h"
#include "gui/controls/values/YControlValue.h"
#include "gui/window/clipboard/YClipboard.h"
#include "gui/window/control/YCaptionButton.h"
#include "plugin/core/automation/YAudioPluginAutomation.h"
#include "plugin/core/editor/YSpecialParameterHandle.h"
#include "plugin/equalizer/YEqualizerAutomation.h"
#include "plugin/equalizer/YEqualizerProcessor.h"
#include "plugin/equalizer/editor/YEqualizerBandEditors.h"
#include "support/data/TestFiles.h"
#include "support/gui/dialogs/DialogTest.h"
#include "support/gui/styles/GalleryTest.h"
#include "support/plugin/core/RecordingHost.h"

#include <gmock/gmock.h>

#include <cmath>

using YAudioFilters::FilterType;

namespace
{
/// The parameters before the equalizer's in the plug-in's list.
constexpr int kFirstBandParameter = 3;

// Parameters lie band by band, with kKindCount of them to a band. The first kind of band 2 is
// therefore 3 + 2 * kKindCount.
int ParameterOf(int band, YEqualizerAutomation::Kind kind)
{
    return kFirstBandParameter + band * YEqualizerAutomation::kKindCount + static_cast<int>(kind);
}

/// The handle that a plug-in's editor gives an equalizer's bands under the processing lock: the host hears of an edit,
/// and the filters follow.
YSpecialParameterHandle BandsHandle(YAudioPluginAutomation& plugin, YEqualizerProcessor& equalizer,
                                    YEqualizerAutomation& adapter)
{
    // The equalizer shares the plug-in's processing lock, the same one the handle is given, so
    // edits and processing exclude each other.
    equalizer.SetLock(&plugin.GetProcessingLock());
    // The callback keeps references, so the equalizer and the adapter must outlive the handle.
    return YSpecialParameterHandle(plugin.GetProcessingLock(), [&equalizer, &adapter](const YSpecialEdit& edit) {
        adapter.SendEdits(edit);
        equalizer.UpdateFilters();
    });
}

/// An equalizer whose edits reach a host, with the band editors of an open editor.
template <typename Base>
class BandWindowRig : public Base
{
protected:
    BandWindowRig()
    {
        plugin.SetHostInterface(&host);
        // This adapter only fills the first three places, so that the band parameters start at
        // kFirstBandParameter. It has to be added before the equalizer's, and NumberParameters has
        // to follow both.
        plugin.AddAutomationAdapter(std::make_unique<YAutomationAdapter>(kFirstBandParameter));
        plugin.AddAutomationAdapter(adapter);
        plugin.NumberParameters();
        // Takes the present values as known to the host; otherwise the first edit would also
        // report differences that it did not make.
        adapter.MarkAllAsSent();
        equalizer.SetSampleRate(48000.0);
    }

    // Shows the window and lets the screen settle before a test touches it. The reference is good
    // only until another band's window opens, which replaces this one.
    YBandWindow& Open(int band)
    {
        editors.ShowBandWindow(band, false);
        this->screen.Settle();
        return *editors.GetBandWindow();
    }

    /// The identifiers of the parameters that the host was told of, in order.
    std::vector<int> Sent() const
    {
        std::vector<int> ids;
        for (const auto& change : host.automation)
            ids.push_back(change.first);
        return ids;
    }

    // Caption buttons are descriptions rather than controls; the style supplies the control that
    // can be clicked. The base is a template parameter, so its members need this->.
    void ClickCaptionButton(const YCaptionButton* button)
    {
        this->Click(*this->style.GetCaptionButtonControl(*button));
    }

    // The order of these members matters: the handle is built from the plug-in, the equalizer and
    // the adapter, and the editors from the handle. Destruction runs the other way, so the editors
    // go first.
    RecordingHost host;
    YAudioPluginAutomation plugin;
    YEqualizerProcessor equalizer;
    YEqualizerAutomation adapter{equalizer};
    YSpecialParameterHandle bands = BandsHandle(plugin, equalizer, adapter);
    YEqualizerBandEditors editors{equalizer, YValueControlKind::Tracker, bands};
};

using BandWindowTest = BandWindowRig<DialogTest>;

// Titles count from 1, bands from 0. The places divide the three decades from 20 Hz to 20 kHz into
// sevenths: band 0 lies at log10(20) + 3/7, which is 53.65 Hz, and band 5 at log10(20) + 18/7,
// which is 7455.19 Hz.
TEST_F(BandWindowTest, IsTitledForItsBandAndResetsFrequencyToItsPlace)
{
    for (const auto& [band, title, hertz] :
         {std::tuple{0, "Band 1 settings", 53.65}, std::tuple{5, "Band 6 settings", 7455.19}})
    {
        YBandWindow& window = Open(band);
        EXPECT_EQ(window.GetCaptionText(), title);
        auto& frequency = Find<YControlValue>(window, "freq");
        frequency.ResetToDefault();
        EXPECT_NEAR(equalizer.bands[band].GetFrequency(), hertz, 0.01);
    }
}

TEST_F(BandWindowTest, AnAllPassBandMarksNoTypeAndKeepsItsOrderInRange)
{
    equalizer.bands[2].type = FilterType::AllPass;
    equalizer.bands[2].order = 12;
    YBandWindow& window = Open(2);
    // All-pass has no button of its own, so none may carry the NoBackground look that marks the
    // chosen type.
    for (int type = 0; type < YBandWindow::kTypeButtonCount; ++type)
        EXPECT_EQ(window.GetTypeButton(type).controlType, YControlType::Button);
    // Nothing was clicked: opening the window is enough to bring the order of 12 into range.
    EXPECT_EQ(equalizer.bands[2].order, BandPoint::kMaxOrder);
    EXPECT_TRUE(Find<YControlValue>(window, "Order").enabled);
    EXPECT_FALSE(Find<YControlValue>(window, "Gain").enabled);
}

TEST_F(BandWindowTest, ATypeClickEnablesWhatTheTypeUsesAndTellsTheHost)
{
    YBandWindow& window = Open(3);
    auto& gain = Find<YControlValue>(window, "Gain");
    auto& q = Find<YControlValue>(window, "Q");
    auto& order = Find<YControlValue>(window, "Order");
    EXPECT_TRUE(gain.enabled);
    EXPECT_FALSE(order.enabled);

    // Which controls each type leaves enabled. The button's index is the numeric value of the
    // type, which is how the loop finds it.
    const struct
    {
        FilterType type;
        bool gain;
        bool q;
        bool order;
    } cases[] = {{FilterType::LowPass6, false, false, true},
                 {FilterType::BandPass, false, true, false},
                 {FilterType::HighShelf, true, true, false},
                 {FilterType::HighPass, false, true, true}};
    for (const auto& [type, usesGain, usesQ, usesOrder] : cases)
    {
        // Forgets the previous round's messages, so that Sent holds this click's alone.
        host.automation.clear();
        Click(window.GetTypeButton(static_cast<int>(type)));
        EXPECT_EQ(equalizer.bands[3].type, type);
        EXPECT_EQ(Sent(), std::vector{ParameterOf(3, YEqualizerAutomation::Kind::Type)});
        EXPECT_EQ(window.GetTypeButton(static_cast<int>(type)).controlType, YControlType::NoBackground);
        EXPECT_EQ(gain.enabled, usesGain);
        EXPECT_EQ(q.enabled, usesQ);
        EXPECT_EQ(order.enabled, usesOrder);
    }
    EXPECT_EQ(equalizer.GetSections().size(), 1u) << "the filters follow";

    // A double click both picks the type and closes the window, so the window reference must not
    // be used after it.
    DoubleClick(window.GetTypeButton(0));
    EXPECT_EQ(equalizer.bands[3].type, FilterType::Peak);
    EXPECT_EQ(editors.GetBandWindow(), nullptr);
}

TEST_F(BandWindowTest, InvertGainTellsTheHostAndNeverGivesMinusZero)
{
    equalizer.bands[1].y = 6.0;
    YBandWindow& window = Open(1);
    YCaptionButton* invert = nullptr;
    for (YCaptionButton& button : Find<YControl>(window, "settings").GetCaptionButtons())
        invert = button.name == "InvertGain" ? &button : invert;
    ASSERT_NE(invert, nullptr);

    ClickCaptionButton(invert);
    EXPECT_EQ(equalizer.bands[1].y, -6.0);
    EXPECT_EQ(Sent(), std::vector{ParameterOf(1, YEqualizerAutomation::Kind::Gain)});
    // The host gets the gain as a share of the range from -24 to 24 dB: (-6 + 24) / 48 = 0.375.
    EXPECT_EQ(host.automation.back().second, 0.375);
    EXPECT_EQ(Find<YControlValue>(window, "Gain").GetValueObject()->GetNumberText(), "-6.00 dB");
    ClickCaptionButton(invert);
    EXPECT_EQ(equalizer.bands[1].y, 6.0);

    equalizer.bands[1].y = 0.0;
    ClickCaptionButton(invert);
    // Plain negation would turn 0.0 into -0.0. The two compare equal, so only the sign bit can
    // tell them apart.
    EXPECT_FALSE(std::signbit(equalizer.bands[1].y));
}

TEST_F(BandWindowTest, ValueChangesAndHarmonicSwitchesReachTheHostAndTheSound)
{
    equalizer.bands[0].enabled = true;
    equalizer.bands[0].type = FilterType::Peak;
    equalizer.bands[0].y = 6.0;
    // The direct changes above would otherwise reach the host together with the gain, and Sent
    // would hold more than one identifier.
    adapter.MarkAllAsSent();
    YBandWindow& window = Open(0);

    // A quarter of the range is 0.25 * 48 - 24 = -12 dB.
    Find<YControlValue>(window, "Gain").SetNormalized(0.25);
    screen.Settle();
    EXPECT_EQ(equalizer.bands[0].y, -12.0);
    EXPECT_EQ(Sent(), std::vector{ParameterOf(0, YEqualizerAutomation::Kind::Gain)});
    ASSERT_EQ(equalizer.GetSections().size(), 2u) << "with the fourth band";

    // EditBand wraps the change so that it takes the same route as one made in the window. A depth
    // of 1 keeps the harmonics at the band's full gain.
    editors.EditBand(0, [this] {
        equalizer.bands[0].harmonics.depth = 1.0;
        equalizer.bands[0].harmonics.maxCount = 2;
    });
    Find<YControlValue>(window, "maxcount").StepBy(4);
    screen.Settle();
    const std::size_t withHarmonics = equalizer.GetSections().size();
    EXPECT_GT(withHarmonics, 2u);
    Click(Find<YControl>(Find<YControl>(window, "Harmonics"), "0"));
    EXPECT_EQ(equalizer.bands[0].harmonics.switches[0], 0);
    // Switching off one harmonic removes its section alone; the band's own section and the other
    // harmonics stay.
    EXPECT_EQ(equalizer.GetSections().size(), withHarmonics - 1);
}

TEST_F(BandWindowTest, APasteTakesEverySettingAndTellsTheHostOfTheChangedOnes)
{
    equalizer.bands[4] = {.x = 3.0, .y = -9.0, .type = FilterType::Notch, .order = 3};
    equalizer.bands[4].harmonics.linear = true;
    equalizer.bands[4].harmonics.switches[5] = 0;
    equalizer.bands[4].left = false;
    YBandWindow& source = Open(4);
    ClickCaptionButton(source.GetClipboard().copyButton);

    // Another instance.
    RecordingHost otherHost;
    YAudioPluginAutomation otherPlugin;
    YEqualizerProcessor other;
    YEqualizerAutomation otherAdapter{other};
    otherPlugin.SetHostInterface(&otherHost);
    otherPlugin.AddAutomationAdapter(otherAdapter);
    otherPlugin.NumberParameters();
    otherAdapter.MarkAllAsSent();
    YSpecialParameterHandle otherBands = BandsHandle(otherPlugin, other, otherAdapter);
    YEqualizerBandEditors otherEditors{other, YValueControlKind::Knob, otherBands};
    otherEditors.ShowBandWindow(1, false);
    screen.Settle();
    YBandWindow& target = *otherEditors.GetBandWindow();
    ClickCaptionButton(target.GetClipboard().pasteButton);

    BandPoint expected = equalizer.bands[4];
    // The pasted width went through text, so it is checked with a tolerance and then copied into
    // the expected band. That lets the remaining settings be compared exactly with ==.
    expected.width = other.bands[1].width; // "q" keeps six decimals of Q
    EXPECT_NEAR(other.bands[1].width, equalizer.bands[4].width, 1e-6);
    EXPECT_EQ(other.bands[1], expected);
    std::vector<int> sent;
    for (const auto& change : otherHost.automation)
        sent.push_back(change.first);
    using enum YEqualizerAutomation::Kind;
    // This plug-in has no adapter ahead of the equalizer's, so its identifiers start at 0 and
    // those of band 1 at kKindCount; ParameterOf would be 3 too high.
    const auto second = [](YEqualizerAutomation::Kind kind) {
        return YEqualizerAutomation::kKindCount + static_cast<int>(kind);
    };
    EXPECT_THAT(sent, testing::IsSupersetOf({second(Enable), second(Frequency), second(Gain), second(Type)}));
    // The linear flag and a switch did change, but neither is what the Harmonics parameter stands
    // for, so the host must not hear of it.
    EXPECT_THAT(sent, testing::Not(testing::Contains(second(Harmonics))));
    EXPECT_EQ(target.GetTypeButton(static_cast<int>(FilterType::Notch)).controlType, YControlType::NoBackground);
    // Order 3 reads as 12 * (3 + 1) = 48 dB/oct.
    EXPECT_EQ(Find<YControlValue>(target, "Order").GetValueObject()->ToString(), "48 dB/oct");

    // Text on the clipboard is no band.
    YClipboard::SetText("Peak");
    // OnPaste is called directly here, so that the exception reaches the test. The band must be as
    // it was before.
    EXPECT_THROW(target.GetClipboard().OnPaste(), YException);
    EXPECT_EQ(other.bands[1], expected);

    // A band from elsewhere with a Q beyond the range has the range's end.
    YXMLItem sharp("EqBand");
    sharp.SetAttribute("q", "40");
    YClipboard::SetXML(YClipboard::RegisterFormat("EqBand"), sharp);
    ClickCaptionButton(target.GetClipboard().pasteButton);
    EXPECT_NEAR(other.bands[1].GetQ(), kMaxBandQ, 1e-9);
}

TEST_F(BandWindowTest, BandFilesLoadAndSaveAndADamagedOneKeepsTheBand)
{
    equalizer.bands[2] = {.x = 2.5, .y = 4.5, .type = FilterType::LowShelf};
    YBandWindow& window = Open(2);
    const YString path = TestPath("Warm.yeqb");
    // The answer to the file dialog has to be set before the click that opens it.
    WillChoose(path, true);
    ClickCaptionButton(window.GetClipboard().saveButton);
    ASSERT_TRUE(YFile::Exists(path));

    // Resets the band and the messages, so that the values and the automation seen below can only
    // come from loading.
    equalizer.bands[2] = {};
    host.automation.clear();
    WillChoose(path, false);
    ClickCaptionButton(window.GetClipboard().loadButton);
    EXPECT_EQ(equalizer.bands[2].y, 4.5);
    EXPECT_EQ(equalizer.bands[2].type, FilterType::LowShelf);
    EXPECT_FALSE(host.automation.empty()) << "a loaded band reaches the host";

    const BandPoint kept = equalizer.bands[2];
    // The first text is cut off after complete attributes. Had the loader applied them as it read,
    // x, y and the type would have changed, so a file must be read in full before it touches the
    // band.
    for (const char* damaged : {"<EqBand x=\"3\" y=\"-20\" type=\"Notch\"><Harmonics><Item value=\"0\"",
                                "<EqBand x=\"3\" y=", "\x1f\x8b garbage"})
    {
        WriteTestFile(TestPath("Cut.yeqb"), damaged);
        std::vector<YString> errors;
        WillChoose(TestPath("Cut.yeqb"), false);
        // The error box holds up the click until it is closed. The callback must therefore be
        // registered beforehand; it notes the message and presses Enter.
        WhenWaiting([&] {
            errors.push_back(ActiveWindow().caption + ": " + TextOf("Info"));
            PressKey(YKey::Enter);
        });
        ClickCaptionButton(window.GetClipboard().loadButton);
        EXPECT_EQ(errors,
                  std::vector<YString>{"Error: Error loading file \"" + DisplayPath(TestPath("Cut.yeqb")) + "\"."})
            << damaged;
        EXPECT_EQ(equalizer.bands[2], kept) << damaged;
    }

    // A type beyond the table is no type a band can take, and a Q beyond the range is the range's end.
    WriteTestFile(TestPath("Odd.yeqb"), "<EqBand x=\"3\" y=\"2\" type=\"AllPass6\" Order=\"40\" q=\"25\"/>");
    WillChoose(TestPath("Odd.yeqb"), false);
    ClickCaptionButton(window.GetClipboard().loadButton);
    EXPECT_EQ(equalizer.bands[2].type, FilterType::Peak);
    EXPECT_EQ(equalizer.bands[2].order, BandPoint::kMaxOrder);
    EXPECT_NEAR(equalizer.bands[2].GetQ(), kMaxBandQ, 1e-9);
}

TEST_F(BandWindowTest, AnotherBandsWindowShowsThatBandWhateverTheLastWindowLeft)
{
    for (const int band : {0, 1})
    {
        equalizer.bands[band].enabled = true;
        equalizer.bands[band].type = FilterType::Peak;
    }
    {
        // Settings that a window of this kind writes to its file as it closes.
        YBandWindow& window = Open(0);
        Find<YControlValue>(window, "Gain").SetNormalized(0.25);
        Find<YControlValue>(window, "freq").SetNormalized(0.9);
        screen.Settle();
        // Closing is what writes the settings, so the first window has to be hidden before the
        // second one opens.
        window.HideWindow();
        ASSERT_EQ(equalizer.bands[0].y, -12.0);
    }
    // The band as it was before its window opened; the frequency of 0.9 and the -12 dB left by
    // band 0 must not leak into it.
    const BandPoint second = equalizer.bands[1];
    YBandWindow& window = Open(1);
    screen.Settle();
    EXPECT_EQ(equalizer.bands[1].x, second.x);
    EXPECT_EQ(equalizer.bands[1].y, 0.0);
    EXPECT_EQ(Find<YControlValue>(window, "Gain").GetNormalized(), 0.5) << "0 dB";
    EXPECT_NE(Find<YControlValue>(window, "freq").GetNormalized(), 0.9);
}

TEST_F(BandWindowTest, OpeningAnotherBandsWindowReplacesTheFirst)
{
    Open(1);
    // The pointer turns false once its window is destroyed, which is how the test sees that the
    // first window is gone and not merely hidden.
    YControlPointer first = editors.GetBandWindow();
    Open(3);
    EXPECT_FALSE(first);
    EXPECT_EQ(editors.GetBandWindow()->GetBandIndex(), 3);
    editors.GetBandWindow()->CloseWindow();
    screen.Settle();
    EXPECT_EQ(editors.GetBandWindow(), nullptr);
}

class BandWindowGallery : public BandWindowRig<GalleryTest>
{
};
INSTANTIATE_GALLERY(BandWindowGallery);

TEST_P(BandWindowGallery, LowPassBandWithHarmonics)
{
    BandPoint& band = equalizer.bands[2];
    // x is the base-10 logarithm of the frequency, hence the log10 around 800 Hz.
    band = {.x = std::log10(800.0), .y = 0.0, .type = FilterType::LowPass, .order = 1};
    band.harmonics.depth = 0.5;
    band.harmonics.switches[3] = 0;
    band.harmonics.switches[9] = 0;
    YBandWindow& window = Open(2);
    SavePage("equalizer-band-window", window);
}

TEST_P(BandWindowGallery, PeakBandWithKnobs)
{
    equalizer.bands[1] = {.x = std::log10(250.0), .y = -4.5, .type = FilterType::Peak};
    // The rig's own editors use trackers, so this page needs a second set, built on the same
    // equalizer and handle.
    YEqualizerBandEditors knobs{equalizer, YValueControlKind::Knob, bands};
    knobs.ShowBandWindow(1, false);
    screen.Settle();
    SavePage("equalizer-band-window-knobs", *knobs.GetBandWindow());
}
} // namespace
