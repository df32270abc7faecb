/*
 * Checks the adapter that presents an equalizer's bands as host parameters running from 0 to 1.
 * The first tests call the adapter directly, turning values into texts and back and watching when
 * a set value redesigns the filters. The others register it with a plugin, whose parameters then
 * reach the same bands. The tests also change the bands themselves, so the equalizer stays the one
 * place where the settings live.
 */
#include "plugin/equalizer/YEqualizerAutomation.h"

#include "plugin/core/automation/YAudioPluginAutomation.h"
#include "plugin/equalizer/YEqualizerProcessor.h"
#include "plugin/equalizer/YValueQ.h"
#include "support/plugin/core/RecordingHost.h"

#include <gmock/gmock.h>

namespace
{
class EqualizerAutomation : public testing::Test
{
protected:
    YEqualizerProcessor equalizer;
    // Declared after the equalizer, since it is constructed from it and members are initialised in
    // order of declaration.
    YEqualizerAutomation adapter{equalizer};
};
} // namespace

TEST_F(EqualizerAutomation, TextsParseBack)
{
    EXPECT_EQ(adapter.GetCount(), 42);
    EXPECT_EQ(adapter.GetParameterID(0), "Equalizer band 1 - Enable 1");
    EXPECT_EQ(adapter.GetParameterID(41), "Equalizer band 6 - Harmonics semitones 6");

    // Seven settings a band: index 8 is setting 1 of the second band, its frequency. That runs
    // over three decades from 20 Hz, so 0.56632 gives 10^(1.30103 + 1.69896), about 1000 Hz.
    for (const auto& [index, value, text] :
         std::vector<std::tuple<int, double, YString>>{{0, 1.0, "On"},
                                                       {0, 0.0, "Off"},
                                                       {8, 0.56632, "1000 Hz"},
                                                       {8, 1.0, "20.0 kHz"},
                                                       {9, 0.75, "+12.00 dB"},
                                                       {10, kDefaultBandWidth, "0.707107"},
                                                       {11, 0.375, "Low-pass (12 dB/oct)"},
                                                       {11, 0.625, "Low-pass (6 dB/oct)"},
                                                       {11, 1.0, "Notch"},
                                                       {40, 0.25, "-50.0%"},
                                                       {41, 11.0 / 47, "12.00"}})
    {
        EXPECT_EQ(adapter.GetValueNameFrom01(index, value), text);
        adapter.SetValue01(index, value, true);
        EXPECT_EQ(adapter.GetValueName(index), text);
        EXPECT_NEAR(adapter.GetValue01(index), value, 1e-12) << text;
        // Looser than the line before, because a text holds rounded digits: "1000 Hz" parses to
        // 0.566323, not 0.56632.
        EXPECT_NEAR(adapter.ParseValueName(index, text), value, 1e-5) << text;
    }
    // Entries out of range are limited: 5 Hz to the lowest frequency, and a Q of 25 to 20, which
    // is width 0, as the width falls while Q rises.
    EXPECT_EQ(adapter.ParseValueName(1, "5"), 0.0);
    EXPECT_EQ(adapter.ParseValueName(3, "25"), 0.0);
    EXPECT_NEAR(adapter.ParseValueName(3, "0"), 1.0, 1e-12);
    // Midway between the steps 4/8 and 5/8, a value takes the upper one.
    EXPECT_EQ(adapter.GetValueNameFrom01(4, 0.5625), "Low-pass (6 dB/oct)");

    YValueQ q(&equalizer.bands[0].width);
    EXPECT_EQ(q.GetNumberText(), "0.71");
    q.ParseText("25");
    EXPECT_EQ(equalizer.bands[0].GetQ(), 20.0);
}

// Each of a band's settings that a host resets to the default it was told of, in single precision, is where a fresh
// instance has it, which the way back through the setting's scale misses by a rounding.
TEST_F(EqualizerAutomation, AResetPutsEachSettingWhereAFreshInstanceHasIt)
{
    YAudioPluginAutomation plugin;
    plugin.AddAutomationAdapter(adapter);
    plugin.NumberParameters();
    const auto fresh = equalizer.bands;
    for (int index = 0; index < YEqualizerAutomation::kParameterCount; ++index)
    {
        const double told = static_cast<float>(plugin.GetParameterDefaultValue(index));
        // Moves the setting well away first, so that a reset that did nothing would show.
        plugin.SetParameter(index, told < 0.5 ? 0.93 : 0.07);
        plugin.SetParameter(index, told);
    }
    EXPECT_EQ(equalizer.bands, fresh);
}

TEST_F(EqualizerAutomation, OnlyALoudChangeRedesigns)
{
    equalizer.SetSampleRate(48000.0);
    adapter.SetValue01(0, 1.0, true);
    EXPECT_TRUE(equalizer.GetSections().empty());
    // Index 7 enables the second band; passing false is what lets the design follow at once.
    adapter.SetValue01(7, 1.0, false);
    EXPECT_EQ(equalizer.GetSections().size(), 3u);
}

TEST_F(EqualizerAutomation, EditsSendWhatTheHostDoesNotKnow)
{
    RecordingHost host;
    YAudioPluginAutomation plugin;
    plugin.SetHostInterface(&host);
    // Three parameters ahead of the equalizer's make the plugin's numbers differ from the
    // adapter's indices.
    plugin.AddAutomationAdapter(std::make_unique<YAutomationAdapter>(3));
    plugin.AddAutomationAdapter(adapter);
    plugin.NumberParameters();

    adapter.SendBandAutomation(2);
    adapter.SendBandAutomation(2);
    // Seven, not fourteen: the second call finds nothing changed since the first.
    EXPECT_EQ(host.automation.size(), 7u);

    constexpr int kGainID = 3 + 2 * 7 + 2;
    host.automation.clear();
    plugin.SetParameter(kGainID, 1.0);
    adapter.SendBandAutomation(2);
    equalizer.bands[2].y = 0.0;
    adapter.SendBandAutomation(2);
    // The 1.0 came from the host and isn't echoed; only the later 0 dB goes out, as (0 + 24) / 48
    // = 0.5.
    EXPECT_THAT(host.automation, testing::ElementsAre(testing::Pair(kGainID, 0.5)));
}
