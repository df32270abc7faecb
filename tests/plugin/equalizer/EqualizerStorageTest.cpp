/*
 * Checks how the equalizer is written to XML and read back: which values are left out as defaults,
 * what survives a round trip, and how values out of range are brought in. Load runs a text through
 * the same Serialize that stores. Bands are matched to the points of the graph by position.
 */
#include "data/streams/YMemoryStream.h"
#include "plugin/equalizer/YEqualizerProcessor.h"

#include <gtest/gtest.h>

using YAudioFilters::FilterType;

namespace
{
void Load(YEqualizerBase& equalizer, std::string_view text)
{
    YMemoryStream stream(text.data(), static_cast<int32_t>(text.size()));
    YXMLItem item;
    item.Load(stream);
    equalizer.Serialize(YXMLArchive::Loading(item));
}
} // namespace

TEST(EqualizerStorage, DefaultsStoreOnlyWhatHasNoDefault)
{
    YEqualizerProcessor equalizer;
    equalizer.lowCut = {BandPoint::kMinX};
    YXMLItem item;
    equalizer.Serialize(YXMLArchive::Storing(item));

    // The low cut lies at the end of the range, so its frequency is left out and only its type is
    // written.
    EXPECT_EQ(item.GetAttributes().GetCount(), 1);
    EXPECT_EQ(item.GetAttribute("HighPassType"), "HP 12");
    const YXMLItem& graph = item.GetRequiredSubItem("Graph");
    ASSERT_EQ(graph.GetSubItemCount(), 6);
    EXPECT_EQ(graph.GetSubItem(0).GetAttribute("type"), "LowShelf");
    EXPECT_EQ(graph.GetSubItem(0).GetAttribute("enabled"), "0");

    const YXMLItem& fourth = graph.GetSubItem(3);
    EXPECT_EQ(fourth.GetAttributes().GetCount(), 4);
    // The fourth place, log10(20) + 12/7, about 1036 Hz.
    EXPECT_EQ(fourth.GetAttribute("x"), "3.01531570995");
    EXPECT_EQ(fourth.GetAttribute("q"), "0.707107");
    EXPECT_TRUE(fourth.GetRequiredSubItem("Harmonics").GetAttributes().IsEmpty());
}

TEST(EqualizerStorage, EverythingComesBack)
{
    YEqualizerProcessor stored;
    stored.bands[1] = {2.5, -7.25, false, 0.0, FilterType::HighPass6, 4, {-0.5, 3, 7.5, true, {0, 1, 0}}, false, false};
    stored.areas.items = {{"Voice", 2.25, 3.5, YColor::FromRGB(1, 2, 3, 4), 2, 3, 0}};
    stored.listening.autoListen = true;
    stored.highCut = {3.5, YAudioFilters::LowPassSlope::Db48};
    YXMLItem item;
    stored.Serialize(YXMLArchive::Storing(item));
    // Stores into the same element a second time: this must replace the first content. If it added
    // to it, loading would find two areas.
    stored.Serialize(YXMLArchive::Storing(item));

    YEqualizerProcessor loaded;
    // The cut is given a value before loading, and the stored 3.5 has to take its place.
    loaded.highCut = {BandPoint::kMaxX};
    loaded.Serialize(YXMLArchive::Loading(item));
    EXPECT_EQ(loaded.bands[1], stored.bands[1]);
    EXPECT_TRUE(loaded.listening.autoListen);
    EXPECT_EQ(loaded.highCut->logFrequency, 3.5);
    EXPECT_EQ(loaded.highCut->slope, YAudioFilters::LowPassSlope::Db48);
    ASSERT_EQ(loaded.areas.items.size(), 1u);
    const YFrequencyArea& area = loaded.areas.items[0];
    EXPECT_EQ(std::tie(area.name, area.minimum, area.maximum, area.color, area.row, area.height, area.enabledState),
              std::make_tuple("Voice", 2.25, 3.5, YColor::FromRGB(1, 2, 3, 4), 2, 3, 0));
}

TEST(EqualizerStorage, LoadsSixBandsWithinTheirRanges)
{
    YEqualizerProcessor equalizer;
    Load(equalizer, R"(<e><Graph><other/><point x="99" y="-30" type="AllPass" Order="5000" Harmonics.Depth="7"
        Harmonics.MaxCount="-3" Harmonics.Semitones="1e9"/></Graph></e>)");
    // The child of another name is skipped, so the point belongs to band 0. Each number goes to
    // the nearer end of its range: the order from 5000 to 9, the harmonics' count from -3 to 1,
    // the semitones from 1e9 to 48. All-pass, no type for a band, becomes a peak.
    EXPECT_EQ(equalizer.bands[0], (BandPoint{BandPoint::kMaxX, -24, true, 1.0, FilterType::Peak, 9, {1.0, 1, 48.0}}));
    // Bands without a point are off, while a point that does not say is on.
    EXPECT_EQ(std::ranges::count(equalizer.bands, true, &BandPoint::enabled), 1);
    EXPECT_EQ(equalizer.bands[5].type, FilterType::HighShelf);

    Load(equalizer,
         R"(<e><Graph><point x="nan"/><point/><point/><point/><point/><point y="1"/><point y="2"/></Graph></e>)");
    // An x that is no number gives the band's own default place, not the kMaxX left by the load
    // before.
    EXPECT_NEAR(equalizer.bands[0].GetFrequency(), 53.65, 0.01);
    // The sixth point lands in the last band and the seventh is ignored.
    EXPECT_EQ(equalizer.bands[5].y, 1.0);

    // Without a graph the bands that the previous load turned on must go off.
    Load(equalizer, "<e/>");
    EXPECT_EQ(std::ranges::count(equalizer.bands, true, &BandPoint::enabled), 0);
}

// The width falls with Q up to 20 and would rise again beyond it.
TEST(EqualizerStorage, AStoredQBeyondItsRangeIsTheNearestEnd)
{
    YEqualizerProcessor equalizer;
    Load(equalizer, R"(<e><Graph><point q="25"/><point q="40"/><point q="1e9"/><point q="0.01"/><point q="-3"/>
        <point q="4"/></Graph></e>)");
    // One entry for each point above, in order; the last one, 4, is within the range and stays as
    // it is.
    constexpr std::array kLoadedQs{20.0, 20.0, 20.0, 0.05, 0.05, 4.0};
    for (std::size_t band = 0; band < kLoadedQs.size(); ++band)
        EXPECT_NEAR(equalizer.bands[band].GetQ(), kLoadedQs[band], 1e-9) << band;
}
