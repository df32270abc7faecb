/*
 * Checks that analyzer settings survive storing and loading, travel between analyzers in presets,
 * and decide how the graph and its labels are drawn. Store and Load wrap the two directions of
 * serialization: one writes out a whole analyzer, the other reads bare settings from a handful of
 * attributes. Tests that load into an analyzer also look at its applied settings or core format,
 * because loading has to put the values into effect as well as copy them. The label tests call
 * free functions on rectangles and need no analyzer.
 */
#include "data/streams/YMemoryStream.h"
#include "plugin/analyzer/YSpectralAnalyzerAdvanced.h"
#include "plugin/analyzer/display/GraphLabel.h"
#include "plugin/analyzer/display/GraphLooks.h"
#include "plugin/analyzer/settings/AnalyzerPresets.h"
#include "plugin/analyzer/settings/SpectrumData.h"

#include <gtest/gtest.h>

namespace
{
using Analyzer = YSpectralAnalyzerAdvanced;
using Attributes = std::initializer_list<std::pair<const char*, const char*>>;

YXMLItem Store(Analyzer& analyzer)
{
    YXMLItem item("state");
    analyzer.SerializeSettings(YXMLArchive::Storing(item));
    return item;
}

// The document holds just the given attributes, so a test can show what one old, absent or
// out-of-range value turns into.
YAnalyzerSettings Load(Attributes attributes)
{
    YXMLItem item("state");
    for (const auto& [name, value] : attributes)
        item.SetAttribute(name, value);
    YAnalyzerSettings settings(4);
    settings.Serialize(YXMLArchive::Loading(item));
    return settings;
}

TEST(AnalyzerSettings, DefaultsAreLeftOutOfTheDocument)
{
    Analyzer analyzer(4096);
    const YXMLItem item = Store(analyzer);
    // These attributes are written even at their defaults, while those of the next loop are absent
    // at theirs.
    for (const auto& [name, value] : Attributes{{"Enabled", "1"},
                                                {"UseSideChain", "0"},
                                                {"Pre", "0"},
                                                {"AnalyzerChannelMode", "Mix"},
                                                {"EnableWhenHidden", "1"},
                                                {"WindowType", "Hann"}})
        EXPECT_EQ(item.GetAttribute(name), value) << name;
    for (const char* name : {"Slope", "FFTSizePow", "Normalize", "ResolutiondB", "ComparisonEnable"})
        EXPECT_FALSE(item.HasAttribute(name)) << name;
    EXPECT_EQ(item.FindSubItem("Processor3")->GetAttribute("Color"), "AC00ACFF");
    EXPECT_EQ(item.FindSubItem("Colors")->GetAttribute("Color1"), "00000080");
    // A new analyzer stores 1.0, but a document without the value loads as 0.5 (see the test of
    // older documents). Left out, this default would come back changed.
    EXPECT_EQ(item.FindSubItem("Sonogram")->GetAttributeDouble("Alpha"), 1.0);
    EXPECT_EQ(item.FindSubItem("Comparison"), nullptr);
}

// Gives the bytes a document is saved as, so that one comparison covers all of it.
std::vector<std::uint8_t> Text(const YXMLItem& item)
{
    YMemoryStream stream;
    item.Save(stream);
    return {stream.GetBytes().begin(), stream.GetBytes().end()};
}

// Stores, loads into a second analyzer and stores again. A new setting needs a value other than
// its default here: a default may be left out of the document, and then the round trip proves
// nothing about it.
TEST(AnalyzerSettings, EverySettingComesBack)
{
    Analyzer source(1024);
    YAnalyzerSettings& settings = source.settings;
    settings.enabled = settings.normalize = settings.enableWhenHidden = false;
    settings.useSideChain = settings.pre = settings.freeze = settings.superResolution = true;
    settings.maximizedSmoothing = settings.sonogramEnabled = true;
    settings.channelMode = YSpectralAnalyzerChannelMode::LeftAndRight;
    settings.fftSizePow = 15;
    settings.overlapPow = 3;
    settings.windowType = YSignalWindowType::Kaiser;
    settings.resolution = -90;
    settings.viewType = 2;
    // 0.375 is 3/8, which binary floating point holds exactly, so the comparisons can ask for
    // equality.
    for (double* value :
         {&settings.timeResolution, &settings.averageLength, &settings.peakDetection, &settings.peakDetectionThreshold,
          &settings.slope, &settings.gain, &settings.deharmonize, &settings.decay, &settings.smoothness,
          &settings.prefilterDepth, &settings.alpha, &settings.sonogramAlpha})
        *value = 0.375;
    settings.prefilter.points[1].y = -12.0;
    // The values go to the fields by position, six flags and then the colour, so reordering the
    // struct changes which flag is the false one.
    settings.processors[2] = {true, true, true, true, true, false, YColor::FromRGB(1, 2, 3, 4)};
    settings.comparison = {true, true, true, true, true, false, YColor::FromRGB(5, 6, 7, 8)};
    settings.comparisonSpectrum[700] = 0.5f;
    settings.colorStops[3] = YColor::FromRGB(9, 10, 11, 12);
    const YXMLItem stored = Store(source);

    Analyzer target(1024);
    // Nothing here calls ApplySettings on the target, so the checks of GetApplied and GetCore
    // below show that loading applies what it reads.
    target.Prepare(48000.0);
    YXMLItem copy = stored;
    target.SerializeSettings(YXMLArchive::Loading(copy));
    EXPECT_EQ(Text(Store(target)), Text(stored));
    EXPECT_EQ(target.settings.comparisonSpectrum, settings.comparisonSpectrum);
    EXPECT_TRUE(target.GetApplied().UsesBothChannels() && target.GetApplied().pre);
    EXPECT_EQ(target.GetCore().GetFormat().windowType, YSignalWindowType::Kaiser);
}

TEST(AnalyzerSettings, ReadOlderAndHostileDocuments)
{
    // FFTSize holds the size itself and wins over FFTSizePow: 3000 lies between 2^11 = 2048 and
    // 2^12 = 4096 and goes down to 11.
    EXPECT_EQ(Load({{"FFTSize", "3000"}, {"FFTSizePow", "15"}}).fftSizePow, 11);
    // Overlap is a plain factor too: 8 = 2^3 gives 3.
    EXPECT_EQ(Load({{"Overlap", "8"}}).overlapPow, 3);
    EXPECT_TRUE(Load({{"ShowComparison", "1"}}).comparison.enabled);

    const YAnalyzerSettings empty = Load({});
    EXPECT_EQ(empty.windowType, YSignalWindowType::Hann);
    EXPECT_EQ(empty.sonogramAlpha, 0.5);
    EXPECT_EQ(empty.processors[0].color, YColor::FromRGB(0, 0, 0xAC));
    EXPECT_EQ(empty.prefilter.points.GetCount(), 2);

    // Numbers beyond a range take its nearer end: 40 becomes 18 and -1 becomes 0. An unknown
    // window name gives Rectangular, whereas a missing one gave Hann above.
    const YAnalyzerSettings hostile = Load({{"FFTSizePow", "40"},
                                            {"OverlapPow", "-1"},
                                            {"ResolutiondB", "0"},
                                            {"AverageLength", "1e9"},
                                            {"WindowType", "?"},
                                            {"AnalyzerChannelMode", "?"}});
    EXPECT_EQ(hostile.fftSizePow, 18);
    EXPECT_EQ(hostile.overlapPow, 0);
    EXPECT_EQ(hostile.resolution, -30);
    EXPECT_EQ(hostile.averageLength, 5.0);
    EXPECT_EQ(hostile.windowType, YSignalWindowType::Rectangular);
    EXPECT_EQ(hostile.channelMode, YSpectralAnalyzerChannelMode::Mix);
}

TEST(AnalyzerSettings, PresetsCarryThemToAnotherAnalyzerAndTakeEffect)
{
    Analyzer source(1024);
    source.settings.channelMode = YSpectralAnalyzerChannelMode::LeftAndRight;
    source.settings.fftSizePow = 14;
    source.settings.smoothness = 0.1;
    source.settings.prefilter.points[0].y = -12.0;
    source.settings.comparison.enabled = true;
    source.settings.comparisonSpectrum[1023] = 0.25f;
    const auto accept = [](const YString& proposal) { return proposal; };
    // The preset objects are temporaries, so the presets have to outlive them: those made for the
    // target find them at index 0.
    EXPECT_TRUE(YAnalyzerPresets(source).GetManager().AddPreset(accept));
    EXPECT_TRUE(YPrefilteringPresets(source).GetManager().AddPreset(accept));

    Analyzer target(1024);
    target.Prepare(48000.0);
    ASSERT_TRUE(YPrefilteringPresets(target).GetManager().LoadPresetByIndex(0));
    std::vector points(1024, 1.0f);
    target.ApplyPrefilter(points);
    // The prefilter is subtracted, so its -12 dB raise 1.0 to 10^(12/20) = 3.981.
    EXPECT_NEAR(points[0], 3.981, 1e-3);
    // A prefilter preset leaves the other settings alone: 12 stays, although the source has 14.
    EXPECT_EQ(target.settings.fftSizePow, 12);

    ASSERT_TRUE(YAnalyzerPresets(target).GetManager().LoadPresetByIndex(0));
    EXPECT_EQ(target.GetCore().GetFormat().fftSize, 16384);
    EXPECT_TRUE(target.GetApplied().UsesBothChannels());
    // 0.1 of 1024 points is 102.4, which becomes a whole 102.
    EXPECT_EQ(target.settings.GetSmoothingWidth(1024), 102.0);
    EXPECT_EQ(target.settings.comparisonSpectrum, source.settings.comparisonSpectrum);
}

TEST(SpectrumData, IsPlainHexAndOfOneLengthOnly)
{
    CopySpectrumToClipboard(std::vector{1.0f, -2.0f});
    YXMLItem document = ReadSpectrumFromClipboard();
    EXPECT_EQ(document.GetName(), "DrovikSpectrum");
    // Each float is written as its four bytes, lowest first: 1.0f is 0x3F800000 and reads
    // 0000803F.
    EXPECT_EQ(document.GetText(), "0000803F000000C0");

    Analyzer analyzer(2);
    // Two floats need exactly 16 digits. Seven or nine bytes, or text that is not hex, clear the
    // whole spectrum instead of filling part of it, and a NaN becomes 0.
    for (const auto& [text, second] : {std::pair{"000000000000803F", 1.0f},
                                       {"0000803F000080", 0.0f},
                                       {"0000803F0000803F00", 0.0f},
                                       {"000000000000C07F", 0.0f},
                                       {"no hex", 0.0f}})
    {
        // Starting from 5.0 tells a cleared spectrum from one left as it was.
        analyzer.settings.comparisonSpectrum = {5.0f, 5.0f};
        document.SetText(text);
        analyzer.SetComparison(document);
        EXPECT_EQ(analyzer.settings.comparisonSpectrum, (std::vector{0.0f, second})) << text;
    }
    EXPECT_TRUE(analyzer.settings.comparison.enabled);

    // Whatever its root is called.
    document.SetName("AnotherSpectrum");
    document.SetText("0000803F0000803F");
    analyzer.SetComparison(document);
    EXPECT_EQ(analyzer.settings.comparisonSpectrum, (std::vector{1.0f, 1.0f}));
}

TEST(GraphLooks, FollowWhatIsMeasuredAndStackTheirStrips)
{
    Analyzer analyzer(1024);
    YAnalyzerSettings& settings = analyzer.settings;
    settings.channelMode = YSpectralAnalyzerChannelMode::LeftAndRight;
    settings.processors[2].enabled = settings.processors[2].showColorValues = true;
    settings.processors[2].showColorValuesFill = true;
    settings.comparison.enabled = settings.comparison.showColorValues = true;
    settings.alpha = settings.sonogramAlpha = 0.5;
    analyzer.Prepare(48000.0);

    YAnalyzerGraphLooks looks = GetGraphLooks(analyzer);
    EXPECT_EQ(looks.processors[0][1].stripNumber, 1);
    EXPECT_EQ(looks.comparison.stripNumber, 2);
    EXPECT_EQ(looks.processors[0][0].color.alpha, 0);
    EXPECT_TRUE(looks.processors[2][1].visible);
    // The second channel is drawn darker: red falls from 0xAC = 172 to 108.
    EXPECT_EQ(looks.processors[2][1].color.red, 0xAC - 64);
    EXPECT_FALSE(looks.processors[1][0].visible);
    // The two alphas multiply: 0.5 * 0.5.
    EXPECT_EQ(looks.sonogram.opacity, 0.25);

    settings.enabled = false;
    settings.sonogramEnabled = true;
    analyzer.ApplySettings();
    looks = GetGraphLooks(analyzer);
    EXPECT_FALSE(looks.processors[0][0].visible);
    EXPECT_TRUE(looks.sonogram.visible);
}

TEST(GraphLabel, StaysInsideTheArea)
{
    const auto place = [](YPoint point) { return PlaceGraphLabel({10, 10, 300, 200}, point, {50, 20}); };
    // Edges are inclusive: the label starts 20 right of the point and, 50 wide, ends at 169. Its
    // 20 rows are centred on the point.
    EXPECT_EQ(place({100, 100}), (YRect{120, 90, 169, 109}));
    // A point outside moves to the edge first: x = 0 becomes 10, so the label starts at 30.
    EXPECT_EQ(place({0, 10}), (YRect{30, 11, 79, 30}));
    // On the right the label would start at 310, outside the area, so it goes to the left and ends
    // at 290 - 20 = 270.
    EXPECT_EQ(place({290, 195}), (YRect{219, 178, 270, 199}));

    const auto placeLeft = [](YPoint point) {
        return PlaceGraphLabel({10, 10, 300, 200}, point, {50, 20}, YLabelSide::Left);
    };
    EXPECT_EQ(placeLeft({100, 100}), (YRect{29, 90, 80, 109}));
    EXPECT_EQ(placeLeft({30, 100}), (YRect{50, 90, 99, 109})) << "to the right where the left has no room";
}

TEST(GraphLabel, MovesOffTheCurveWhereThereIsRoom)
{
    const YRect area{10, 10, 300, 200};
    const YRect box{120, 11, 169, 30};
    // The inner lambda takes the row by value because it outlives the call that makes it.
    const auto flat = [](int row) { return [row](int) { return YColumnSpan{row, row}; }; };
    const auto place = [&](int row) { return KeepLabelOffCurve(box, area, 4, flat(row)); };
    EXPECT_EQ(place(100), box) << "clear of a curve far below";
    EXPECT_EQ(place(20), (YRect{120, 24, 169, 43})) << "a curve near the top leaves room only under it";
    EXPECT_EQ(KeepLabelOffCurve({120, 150, 169, 169}, area, 4, flat(160)), (YRect{120, 137, 169, 156}))
        << "above, where there is room";
    const auto ramp = [](int column) { return YColumnSpan{column, column}; }; // from row 120 to 169 under the box
    // The curve counts over the whole width of the box: its highest row there is 120, so the box
    // ends at 120 - 4 = 116. Above is preferred even when it is farther: 43 rows up, against 33
    // down to row 173, which would fit too.
    EXPECT_EQ(KeepLabelOffCurve({120, 140, 169, 159}, area, 4, ramp), (YRect{120, 97, 169, 116}));
    // Two curves, 20 and 60 under the top: a box between them goes under the lower one.
    EXPECT_EQ(KeepLabelOffCurve(box, area, 4, [](int) { return YColumnSpan{20, 60}; }), (YRect{120, 64, 169, 83}));
    EXPECT_EQ(KeepLabelOffCurve({120, 11, 169, 199}, area, 4, flat(100)), (YRect{120, 11, 169, 199}))
        << "no room either way";
}
} // namespace
