/*
 * Drives the equalizer's band table without the rest of the editor: a product rig holds the
 * plug-in, and the table under test is a panel built by CreateBandTable. Edits travel from a row's
 * control through the band editors to the equalizer's bands and on to the host, whose record is
 * rig.host.automation. Host changes travel the other way, by SetParameter, ProcessUpdate or
 * DeliverEditorUpdates, and must not come back as automation. Tests index bands from zero, while
 * control and parameter names count from one.
 */
#include "products/equalizer/TolvanetBandTable.h"

#include "gui/controls/buttons/YButton.h"
#include "gui/controls/values/YTracker.h"
#include "gui/dialogs/InstallDialogs.h"
#include "gui/window/control/YPanel.h"
#include "gui/window/layouts/YLayoutSide.h"
#include "plugin/core/editor/YParameterHandle.h"
#include "plugin/equalizer/editor/YBandWindow.h"
#include "plugin/equalizer/editor/YEqualizerBandEditors.h"
#include "products/equalizer/TolvanetTraits.h"
#include "support/gui/styles/GalleryTest.h"
#include "support/plugin/shell/ProductRig.h"

#include <cmath>

using YAudioFilters::FilterType;

namespace
{
/// The equalizer with its band table, as the editor shows it: through the handles that an open editor has, which hear
/// of the host's changes as the plug-in's parameter view.
template <typename Base>
class BandTableRig : public Base
{
protected:
    // The whole set of bands is handled as one special parameter, and this is its index. The band
    // editors take its handle, and the gallery refreshes the table through it.
    static constexpr int kBands = TolvanetAudioEffectPlugin::kBandsSpecialParameter;

    BandTableRig()
    {
        InstallDialogs(this->windows.popups);
        rig->GetEffectParameters().SetPanel(&parameters);
        CreateBandTable(table, editors);
        table.CalculateMinimalSize();
    }

    // The rig is declared before the handles and so is destroyed after them. Taking the panel off
    // here keeps the rig from holding a pointer to handles that are already gone.
    ~BandTableRig() override { rig->GetEffectParameters().SetPanel(nullptr); }

    YEqualizerBase& Equalizer() const
    {
        // The cast is unchecked. It holds because the rig is built from kTolvanetTraits.
        return static_cast<TolvanetAudioEffectPlugin&>(rig->GetEffect()).GetEqualizer();
    }

    template <typename T = YControl>
    T& Row(const char* name, int band) const
    {
        // Turns a zero-based band into the one-based suffix of the control's name, so Row("gain",
        // 3) finds "gain4".
        return Base::template Find<T>(table, name + YString::FromInt(band + 1));
    }

    /// The host's full names of the parameters that it was told of.
    std::vector<YString> Sent() const
    {
        // One name per notification, in the order sent and with repeats kept. Comparing the result
        // with a list of one name therefore also proves that the host was told once.
        std::vector<YString> names;
        for (const auto& [index, value] : rig.host.automation)
            names.push_back(rig->GetParameterName(index));
        return names;
    }

    // The order of these members matters: the handles refer to the rig, and the band editors need
    // both the equalizer inside the rig and the special handle found in parameters.
    ProductRig rig{kTolvanetTraits};
    YParameterHandles parameters{
        rig->GetEffectHost(), [this](int index) { rig->GetEffectParameters().SendToHost(index); },
        [this](int special, const YSpecialEdit& edit) { rig->GetEffectParameters().SendSpecialToHost(special, edit); }};
    YEqualizerBandEditors editors{Equalizer(), YValueControlKind::Tracker, *parameters.FindSpecial(kBands)};
    YPanel& table = this->window.template AddChild<YPanel>("Bands");
};

class BandTableTest : public BandTableRig<StyledTest>
{
protected:
    BandTableTest()
    {
        table.position = {5, 5};
        table.size = {560, 200};
        Show();
        table.UpdateLayout();
        // Whatever was sent while the table was being set up is dropped, so that Sent() starts
        // empty in the tests.
        rig.host.automation.clear();
    }
};

TEST_F(BandTableTest, EachSliderSendsItsOwnParameterOnceForAChange)
{
    auto& gain = Row<YTracker>("gain", 3);
    gain.SetNormalized(0.75);
    screen.Settle();
    // The gain slider spans -24 to 24 dB linearly: 0.75 * 48 - 24 = 12.
    EXPECT_EQ(Equalizer().bands[3].y, 12.0);
    EXPECT_EQ(Sent(), std::vector<YString>{"Equalizer band 4 - Gain 4"});
    EXPECT_NEAR(rig->GetParameter(rig.Find("Equalizer band 4 - Gain 4")), 0.75, 1e-12);

    // The record is not cleared in between, so a size that stays at one means the repeated value
    // was not sent again.
    gain.SetNormalized(0.75);
    screen.Settle();
    EXPECT_EQ(Sent().size(), 1u) << "the host knows this value";
}

TEST_F(BandTableTest, ControlsFollowTheTypeAndTheSwitch)
{
    // Which controls have a meaning for a type: the pass filters and the notch have no gain, and
    // HighPass6 has no Q either.
    const struct
    {
        FilterType type;
        bool gain;
        bool q;
    } cases[] = {{FilterType::Peak, true, true},      {FilterType::LowShelf, true, true},
                 {FilterType::LowPass, false, true},  {FilterType::HighPass6, false, false},
                 {FilterType::BandPass, false, true}, {FilterType::Notch, false, true}};
    constexpr double kLastType = YAudioFilters::kBandFilterTypeCount - 1;
    for (const auto& [type, usesGain, usesQ] : cases)
    {
        // The host's value runs from 0 for the first type to 1 for the last, so a type is its
        // index divided by kLastType. That constant is a double, which keeps this from being an
        // integer division.
        rig->SetParameter(rig.Find("Equalizer band 4 - Type 4"), static_cast<int>(type) / kLastType);
        rig->DeliverEditorUpdates();
        // Checks that the fraction comes back as exactly the type it was made from; the
        // expectations below mean nothing if it does not.
        ASSERT_EQ(Equalizer().bands[3].type, type);
        EXPECT_EQ(Row("gain", 3).enabled, usesGain);
        EXPECT_EQ(Row("q", 3).enabled, usesQ);
        EXPECT_TRUE(Row("freq", 3).enabled);
    }

    // The second band is off: only its switch works, and a click turns it on and tells the host.
    for (const char* name : {"type", "freq", "q", "gain", "harmonics"})
        EXPECT_FALSE(Row(name, 1).enabled) << name;
    Click(Row("enable", 1));
    EXPECT_TRUE(Equalizer().bands[1].enabled);
    // The types set in the loop came from the host, so they are missing from this list; the click
    // is the one change that the user made.
    EXPECT_EQ(Sent(), std::vector<YString>{"Equalizer band 2 - Enable 2"});
    for (const char* name : {"type", "freq", "q", "gain", "harmonics"})
        EXPECT_TRUE(Row(name, 1).enabled) << name;
    EXPECT_EQ(Row<YButton>("enable", 1).GetContent()->imageAlpha, 255) << "no longer faded";
}

TEST_F(BandTableTest, ASliderMovedBeforeTheTableFollowsTheHostKeepsTheHostsOtherSettings)
{
    // The host moves the band's frequency; the table has not shown it yet when the user moves its gain.
    const double hertz = 2000.0;
    // Frequency is linear in log10 of hertz: 2000 Hz is x = 3.301, which is then scaled from
    // kMinX..kMaxX to 0..1.
    rig->SetParameter(rig.Find("Equalizer band 4 - Frequency 4"),
                      (std::log10(hertz) - BandPoint::kMinX) / (BandPoint::kMaxX - BandPoint::kMinX));
    // This brings the host's value to the equalizer, but without DeliverEditorUpdates the table
    // still shows the old frequency. A gain edit that wrote back the whole row as shown would undo
    // the host's move.
    rig->ProcessUpdate();
    Row<YTracker>("gain", 3).SetNormalized(0.75);
    screen.Settle();
    EXPECT_EQ(Equalizer().bands[3].y, 12.0);
    EXPECT_NEAR(Equalizer().bands[3].GetFrequency(), hertz, 0.01) << "the host's frequency stays";
    EXPECT_EQ(Sent(), std::vector<YString>{"Equalizer band 4 - Gain 4"});
    EXPECT_NEAR(Row<YTracker>("freq", 3).GetNormalized(), rig->GetParameter(rig.Find("Equalizer band 4 - Frequency 4")),
                1e-12)
        << "and the table shows it";
}

TEST_F(BandTableTest, HostAutomationMovesTheSlidersAndTheTypePicture)
{
    const int gain = rig.Find("Equalizer band 6 - Gain 6");
    rig->SetParameter(gain, 0.25);
    rig->ProcessUpdate();
    rig->DeliverEditorUpdates();
    screen.Settle();
    // 0.25 * 48 - 24 = -12, the mirror image of the 0.75 used for 12 dB.
    EXPECT_EQ(Equalizer().bands[5].y, -12.0);
    EXPECT_EQ(Row<YTracker>("gain", 5).GetNormalized(), 0.25);
    EXPECT_TRUE(rig.host.automation.empty()) << "not echoed";
}

TEST_F(BandTableTest, TheSwitchAndTheTypeButtonOpenOneBandWindowAtATime)
{
    // A right click on the switch opens the window and leaves the band as it is, even for a band
    // that is off. On the type button a plain click does it.
    RightClick(Row("enable", 1));
    ASSERT_NE(editors.GetBandWindow(), nullptr);
    EXPECT_EQ(editors.GetBandWindow()->GetBandIndex(), 1);
    Click(Row("type", 3));
    ASSERT_NE(editors.GetBandWindow(), nullptr);
    EXPECT_EQ(editors.GetBandWindow()->GetBandIndex(), 3);
    int shown = 0;
    // Counts windows that are showing, because a window that was merely hidden could still be in
    // the list.
    for (YControl* other : windows.GetWindowList())
        shown += other->name == "EqBandSettings" && other->IsShowing() ? 1 : 0;
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(editors.GetBandWindow()->GetOwnerWindow(), nullptr) << "an ordinary window";
}

TEST_F(BandTableTest, InvertTurnsEveryGainAndTellsTheHostAndTheOpenWindow)
{
    // Written straight into the bands, so the host hears nothing of these starting values.
    Equalizer().bands[0].y = 6.0;
    Equalizer().bands[3].y = -3.0;
    // Opened before the inversion, so the window has to follow a change made elsewhere.
    editors.ShowBandWindow(0, false);
    screen.Settle();
    EXPECT_EQ(InvertAllGains(editors, window), YModalValue::Ok);
    screen.Settle();
    EXPECT_EQ(Equalizer().bands[0].y, -6.0);
    EXPECT_EQ(Equalizer().bands[3].y, 3.0);
    // Negating a gain of 0 would give -0.0, which compares equal to 0.0 and could be displayed
    // with a minus sign. Hence the look at the sign bit.
    EXPECT_FALSE(std::signbit(Equalizer().bands[1].y));
    EXPECT_EQ(Sent(), (std::vector<YString>{"Equalizer band 1 - Gain 1", "Equalizer band 4 - Gain 4"}));
    EXPECT_EQ(Find<YControlValue>(*editors.GetBandWindow(), "Gain").GetValueObject()->GetNumberText(), "-6.00 dB");
    // -6 dB lies at (-6 + 24) / 48 = 0.375.
    EXPECT_EQ(Row<YTracker>("gain", 0).GetNormalized(), 0.375);
}

TEST_F(BandTableTest, ResetBringsBackTheDefaultBands)
{
    // Fields that are not named take BandPoint's own defaults, which switch the band on. That is
    // why the reset also has to send the band's Enable.
    Equalizer().bands[1] = {.x = 4.0, .y = 5.0, .type = FilterType::Notch};
    editors.OnBandChanged(1);
    // OnBandChanged may have told the host of the edit above; the list must hold what the reset
    // alone sends.
    rig.host.automation.clear();
    EXPECT_EQ(ResetBands(editors, window), YModalValue::Ok);
    screen.Settle();
    // Six points that cut the three decades from 20 Hz into seven equal steps on a log scale: 20 *
    // 10^(3 * k / 7) for k from 1 to 6, so k = 4 gives 1036 Hz.
    const double expected[] = {53.65, 143.9, 386.1, 1036.0, 2779.0, 7455.0};
    for (int band = 0; band < YEqualizerBase::kBandCount; ++band)
    {
        // Compared as a ratio, because the expected values are rounded to four digits: 0.1 % is
        // about 0.05 Hz for the first band and 7 Hz for the last.
        EXPECT_NEAR(Equalizer().bands[band].GetFrequency() / expected[band], 1.0, 1e-3) << band;
        EXPECT_EQ(Equalizer().bands[band].enabled, band == 3);
        EXPECT_EQ(Row<YButton>("enable", band).GetContent()->imageAlpha == 255, band == 3);
    }
    EXPECT_EQ(Equalizer().bands[0].type, FilterType::LowShelf);
    EXPECT_EQ(Equalizer().bands[1].type, FilterType::Peak);
    // Q and harmonics already had their default values, so the reset does not send them.
    EXPECT_EQ(Sent(), (std::vector<YString>{"Equalizer band 2 - Enable 2", "Equalizer band 2 - Frequency 2",
                                            "Equalizer band 2 - Gain 2", "Equalizer band 2 - Type 2"}));
}

class BandTableGallery : public BandTableRig<GalleryTest>
{
};
INSTANTIATE_GALLERY(BandTableGallery);

TEST_P(BandTableGallery, SixBandsOfDifferentTypes)
{
    const FilterType types[] = {FilterType::HighPass, FilterType::LowShelf, FilterType::Peak,
                                FilterType::Notch,    FilterType::Peak,     FilterType::HighShelf};
    const double gains[] = {0.0, 3.5, -6.0, 0.0, 2.0, -2.5};
    for (int band = 0; band < YEqualizerBase::kBandCount; ++band)
    {
        BandPoint& point = Equalizer().bands[band];
        point.type = types[band];
        point.y = gains[band];
        // One band is off, so that the picture also has a faded row.
        point.enabled = band != 4;
        point.harmonics.depth = band == 2 ? 0.4 : 0.0;
    }
    // The loop wrote the bands behind the table's back, so the handle has to be refreshed before
    // the page is drawn.
    parameters.RefreshSpecialParameter(kBands);
    table.SetCaption("Bands", YCaptionType::Normal);
    table.minimalClientSize.width = 520;
    window.AddLayout<YLayoutTop>().AddLoaded(table);
    SavePage("equalizer-band-table");
}
} // namespace
