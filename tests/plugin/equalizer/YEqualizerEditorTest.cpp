#include "plugin/equalizer/graphs/YEqualizerEditor.h"
#include "core/threads/YLock.h"
#include "core/threads/YLockGuard.h"
#include "data/xml/YXMLArchive.h"
#include "gui/graphics/bitmaps/YBitmap.h"
#include "plugin/core/editor/YSpecialParameterHandle.h"
#include "plugin/equalizer/editor/YBandWindow.h"
#include "plugin/equalizer/graphs/BandPointImages.h"
#include "support/gui/styles/StyledTest.h"
#include "values/text/ValueText.h"

#include <gmock/gmock.h>

#include <cmath>

namespace
{
using YAudioFilters::FilterType;

/// A graph editor of an equalizer, as a side chain shows it, in a window of its own, in the standard style with the
/// band points' pictures. Its edits go through the handle of the bands, which makes the filters follow.
class EqualizerEditorTest : public StyledTest
{
protected:
    static constexpr YRect kPlace{0, 0, 599, 399};

    EqualizerEditorTest()
    {
        equalizer.SetLock(&lock);
        equalizer.SetSampleRate(48000.0);
        for (BandPoint& band : equalizer.bands)
            band.enabled = false;
        equalizer.UpdateFilters();
        Bands().onChange.Connect(&recorder,
                                 [this](const YOnItemParams<int>& params) { edited.push_back(params.item); });
        screen.SetRect(window, YRect::FromSize({100, 50}, {640, 440}));
        Show();
    }

    void ClearEdits()
    {
        edited.clear();
        passedOn = 0;
    }

    /// Every edit that the graph has reported since ClearEdits() has gone on through the bands' handle.
    void ExpectEditsPassedOn() const { EXPECT_EQ(passedOn, std::ssize(edited)); }

    YEqualizerEditor& Editor() { return editor; }
    YBandGraph& Bands() { return editor.GetGraphs().GetBandGraph(); }
    BandPoint& Band(int index) { return equalizer.bands[static_cast<std::size_t>(index)]; }

    /// Puts a band on at a point of the editor.
    void PlaceBand(int index, YPoint at, FilterType type = FilterType::Peak)
    {
        const YGraphMapping& mapping = Bands().GetMapping();
        BandPoint& band = Band(index);
        band.enabled = true;
        band.type = type;
        band.x = mapping.x.ToValue(at.x);
        band.y = mapping.y.ToValue(at.y);
        equalizer.UpdateFilters();
        Settle();
    }

    YPoint Center() const { return {kPlace.GetWidth() / 2, kPlace.GetHeight() / 2}; }

    void Settle() { screen.Settle(); }

    YLock lock;
    YEqualizerProcessor equalizer;
    int passedOn = 0; ///< edits that reached the handle
    YSpecialParameterHandle bands{lock, [this](const YSpecialEdit& /*edit*/) {
                                      ++passedOn;
                                      equalizer.UpdateFilters();
                                  }};
    YEventTarget recorder;
    std::vector<int> edited; ///< the bands whose edits the graph reported
    YEqualizerEditor& editor = Place<YEqualizerEditor>(kPlace, equalizer, bands);
};

TEST_F(EqualizerEditorTest, SetsUpItsAxesTextsAndHelp)
{
    EXPECT_EQ(Editor().GetName(), "EqEditor");
    EXPECT_EQ(Editor().GetRange(), (YGraphRange{BandPoint::kMinX, BandPoint::kMaxX, -24.0, 24.0}));
    EXPECT_EQ(Editor().FormatXValue(3.0), FormatFrequencyFromLog10(3.0));
    EXPECT_EQ(Editor().FormatYValue(3.0), "+3.00 dB");
    YEqualizerGraphs& graphs = Editor().GetGraphs();
    EXPECT_TRUE(graphs.GetBandGraph().foreground);
    EXPECT_FALSE(graphs.GetAutoListenGraph().foreground);
    EXPECT_TRUE(graphs.GetResponse().visible);
    EXPECT_FALSE(graphs.GetSecondResponse().visible);
}

TEST_F(EqualizerEditorTest, TwoCurvesShowInColoursOfTheirOwn)
{
    for (const bool showResponse : {true, false})
    {
        YEqualizerGraphs graphs(equalizer);
        graphs.twoCurves = true;
        graphs.showResponse = showResponse;
        auto& other = Place<YGraphEditor>({0, 0, 199, 99});
        graphs.AttachToGraphEditor(other);
        EXPECT_EQ(graphs.GetResponse().visible, showResponse);
        EXPECT_EQ(graphs.GetSecondResponse().visible, showResponse);
        EXPECT_EQ(graphs.GetResponse().ownColor, YColor::FromRGB(0, 60, 120));
        EXPECT_EQ(graphs.GetSecondResponse().ownColor, YColor::FromRGB(0, 160, 0));
        delete &other;
    }
    // With one curve it takes the style's colour.
    EXPECT_EQ(Editor().GetGraphs().GetResponse().ownColor.alpha, 0);
    EXPECT_EQ(Editor().GetGraphs().GetResponse().colorIndex, YStdColor::Shape);
}

TEST_F(EqualizerEditorTest, DraggingAPointMovesFrequencyAndGainAndTellsTheEqualizer)
{
    struct Case
    {
        YModifiers keys;
        YPoint expectedTravel; ///< of the point, in pixels
    };
    // Without a key the point follows the mouse; Shift keeps the frequency, Alt the gain.
    const Case cases[] = {
        {YModifiers::None, {60, -40}},
        {YModifiers::Shift, {0, -40}},
        {YModifiers::Alt, {60, 0}},
    };
    for (const Case& test : cases)
    {
        PlaceBand(2, Center());
        ClearEdits();
        const YPoint start = Bands().GetPointPosition(2);
        // Held after the press, since Alt with a press would draw a zoom rectangle.
        Press(Editor(), start);
        Hold(test.keys);
        MoveBy({60, -40});
        Release();
        Hold(YModifiers::None);
        const YPoint end = Bands().GetPointPosition(2);
        EXPECT_NEAR(end.x - start.x, test.expectedTravel.x, 1) << int(test.keys);
        EXPECT_NEAR(end.y - start.y, test.expectedTravel.y, 1) << int(test.keys);
        ASSERT_FALSE(edited.empty());
        EXPECT_THAT(edited, testing::Each(2));
        ExpectEditsPassedOn();
    }
    // The sound follows: the band's section is designed at the new frequency.
    ASSERT_EQ(equalizer.GetSections().size(), 1u);
    EXPECT_NEAR(equalizer.GetSections()[0].GetFrequency(), Band(2).GetFrequency(), 1e-6);
}

TEST_F(EqualizerEditorTest, CtrlDragsFinely)
{
    PlaceBand(0, Center());
    const double x = Band(0).x;
    const double y = Band(0).y;
    Hold(YModifiers::Ctrl);
    Drag(Editor(), Bands().GetPointPosition(0), {100, -20});
    Hold(YModifiers::None);
    // 0.0005 of the range a pixel: 100 pixels are 0.05 of three decades, 20 pixels 0.01 of 48 dB.
    EXPECT_NEAR(Band(0).x - x, 0.15, 1e-9);
    EXPECT_NEAR(Band(0).y - y, 0.48, 1e-9);
}

TEST_F(EqualizerEditorTest, TheWidthBarAndTheWheelChangeTheWidth)
{
    PlaceBand(1, Center());
    Band(1).width = 0.5;
    // 30 pixels right of the point is its right bar; dragging away from the point widens the band.
    Drag(Editor(), Center() + YPoint{30, 0}, {20, 0});
    EXPECT_NEAR(Band(1).width, 0.5 + 20 * 0.005, 1e-9);
    Drag(Editor(), Center() - YPoint{30, 0}, {20, 0});
    EXPECT_NEAR(Band(1).width, 0.5, 1e-9);

    Wheel(Editor(), 2);
    EXPECT_NEAR(Band(1).width, 0.55, 1e-9);
    Hold(YModifiers::Ctrl);
    Wheel(Editor(), -1);
    Hold(YModifiers::None);
    EXPECT_NEAR(Band(1).width, 0.5495, 1e-9);

    // A band without a width has no bar, and the wheel leaves it alone (it zooms the editor instead).
    PlaceBand(1, Center(), FilterType::LowPass6);
    const double width = Band(1).width;
    Wheel(Editor(), 2);
    Drag(Editor(), Center() + YPoint{30, 0}, {20, 0});
    EXPECT_EQ(Band(1).width, width);
}

TEST_F(EqualizerEditorTest, HitTestsReachTheRadiusAndPreferEnabledPoints)
{
    PlaceBand(3, Center());
    const YPoint point = Bands().GetPointPosition(3);
    // Half the picture's width around the point, and 50 pixels more for its width bar.
    const int radius = GetBandPointImage(3).GetWidth() / 2;
    ASSERT_EQ(radius, 9);
    EXPECT_EQ(Bands().HitPoint(point + YPoint{radius, 0}), 3);
    EXPECT_EQ(Bands().HitPoint(point + YPoint{radius + 1, 0}), -1);
    EXPECT_EQ(Bands().HitWidth(point + YPoint{radius + 50, 0}), 3);
    EXPECT_EQ(Bands().HitWidth(point + YPoint{radius + 51, 0}), -1);

    // A band that is off lies on the same spot, earlier in the list: the enabled one wins.
    Band(0) = Band(3);
    Band(0).enabled = false;
    EXPECT_EQ(Bands().HitPoint(point), 3);
    Band(3).enabled = false;
    EXPECT_EQ(Bands().HitPoint(point), 3);
}

TEST_F(EqualizerEditorTest, DoubleClicksSwitchBandsAndBringTheNearestBack)
{
    PlaceBand(4, Center());
    DoubleClick(Editor(), Bands().GetPointPosition(4));
    EXPECT_FALSE(Band(4).enabled);
    DoubleClick(Editor(), Bands().GetPointPosition(4));
    EXPECT_TRUE(Band(4).enabled);

    // On empty space the band that is off and nearest in value units comes, as a new Peak band, and follows the
    // mouse until the button goes up.
    for (int index : {0, 1, 2, 3, 5})
        PlaceBand(index, {40 + 20 * index, 60}, FilterType::HighShelf);
    Band(5).enabled = false;
    Band(5).type = FilterType::Notch;
    Band(5).width = 0.1;
    Band(5).harmonics.depth = 0.5;
    ClearEdits();
    const YPoint empty{450, 300};
    DoubleClick(Editor(), empty);
    EXPECT_TRUE(Band(5).enabled);
    EXPECT_EQ(Band(5).type, FilterType::Peak);
    EXPECT_EQ(Band(5).width, kDefaultBandWidth);
    EXPECT_EQ(Band(5).harmonics, BandHarmonics{});
    EXPECT_EQ(Bands().GetPointPosition(5), empty);
    // Once for the double-click, once for the release that ends its drag.
    EXPECT_THAT(edited, testing::ElementsAre(5, 5));
    ExpectEditsPassedOn();

    // With every band on, a double-click on empty space does nothing.
    ClearEdits();
    DoubleClick(Editor(), YPoint{500, 100});
    EXPECT_TRUE(edited.empty());
    ExpectEditsPassedOn();
}

TEST_F(EqualizerEditorTest, RightClicksAskForTheBandsSettingsOrResetTheWidth)
{
    std::vector<int> asked;
    Bands().onPointRightClicked.Connect(&recorder,
                                        [&](const YOnItemParams<int>& params) { asked.push_back(params.item); });
    PlaceBand(2, Center());
    Band(2).width = 0.2;
    RightClick(Editor(), Center() + YPoint{40, 0});
    EXPECT_EQ(Band(2).width, kDefaultBandWidth);
    EXPECT_TRUE(asked.empty());

    RightClick(Editor(), Center());
    EXPECT_THAT(asked, testing::ElementsAre(2));
    YBandWindow* settings = Editor().GetBandEditors().GetBandWindow();
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->GetBandIndex(), 2);
}

TEST_F(EqualizerEditorTest, DynamicHandlesAreOffUntilShownAndThenDragTheDynamicGain)
{
    PlaceBand(2, Center());
    const YPoint point = Bands().GetPointPosition(2);
    const YPoint above = point - YPoint{0, 30};
    const YPoint below = point + YPoint{0, 30};
    Drag(Editor(), above, {0, -20});
    EXPECT_EQ(Band(2).dynamicGain, 0.0) << "the equalizer shows no dynamic handles";
    EXPECT_EQ(Bands().HitDynamic(above), -1);

    Bands().showsDynamicHandles = true;
    Settle();
    // As wide as the point, and as far as 50 pixels beyond it up or down.
    const int radius = GetBandPointImage(2).GetWidth() / 2;
    EXPECT_EQ(Bands().HitDynamic(point - YPoint{0, radius + 50}), 2);
    EXPECT_EQ(Bands().HitDynamic(point - YPoint{0, radius + 51}), -1);
    EXPECT_EQ(Bands().HitDynamic(above + YPoint{radius + 1, 0}), -1);

    // Up raises the gain by 0.005 of its 48 dB a pixel, from either handle.
    ClearEdits();
    Drag(Editor(), above, {0, -20});
    EXPECT_NEAR(Band(2).dynamicGain, 4.8, 1e-9);
    Drag(Editor(), below, {0, 10});
    EXPECT_NEAR(Band(2).dynamicGain, 2.4, 1e-9);
    EXPECT_THAT(edited, testing::Each(2));

    // A double-click or a right click on a handle brings it back to 0 dB.
    DoubleClick(Editor(), above);
    EXPECT_EQ(Band(2).dynamicGain, 0.0);
    Band(2).dynamicGain = -6.0;
    RightClick(Editor(), below);
    EXPECT_EQ(Band(2).dynamicGain, 0.0);

    // Only the allowed side, and only for a band with a gain.
    Bands().allowsLowerDynamicHandle = false;
    EXPECT_EQ(Bands().HitDynamic(below), -1);
    EXPECT_EQ(Bands().HitDynamic(above), 2);
    PlaceBand(2, Center(), FilterType::Notch);
    EXPECT_EQ(Bands().HitDynamic(above), -1);
}

TEST_F(EqualizerEditorTest, WithoutImmediateNotificationADragTellsOnceOnRelease)
{
    Bands().notifiesImmediately = false;
    PlaceBand(1, Center());
    ClearEdits();
    Press(Editor(), Center());
    MoveBy({10, 0});
    MoveBy({10, 0});
    EXPECT_TRUE(edited.empty());
    Release();
    EXPECT_THAT(edited, testing::ElementsAre(1));
    ExpectEditsPassedOn();
}

TEST_F(EqualizerEditorTest, TheBandBeingDraggedSoundsAloneWithAutoListen)
{
    equalizer.listening.autoListen = true;
    PlaceBand(0, {100, 100});
    PlaceBand(1, Center());
    Press(Editor(), Center());
    MoveBy({5, 5});
    EXPECT_EQ(equalizer.listening.band, 1);
    ASSERT_EQ(equalizer.GetSections().size(), 1u);
    EXPECT_NEAR(equalizer.GetSections()[0].GetFrequency(), Band(1).GetFrequency(), 1e-6);
    Release();
    EXPECT_EQ(equalizer.listening.band, -1);
    EXPECT_EQ(equalizer.GetSections().size(), 2u);
}

TEST_F(EqualizerEditorTest, ShiftOrAutoListenLetsTheUserListenWhereTheMouseIs)
{
    const YRect area = Editor().GetDrawingArea();
    // Without auto-listen and without Shift a press on empty space starts nothing.
    Press(Editor(), YPoint{area.left + 50, area.top + 50});
    EXPECT_FALSE(equalizer.listening.toFrequency);
    Release();

    Hold(YModifiers::Shift);
    Press(Editor(), YPoint{area.right, area.top});
    Hold(YModifiers::None);
    EXPECT_TRUE(equalizer.listening.toFrequency);
    EXPECT_NEAR(equalizer.listening.frequency, 20000.0, 1e-6);
    EXPECT_EQ(equalizer.listening.width, 1.0);
    ASSERT_EQ(equalizer.GetSections().size(), 1u);
    EXPECT_EQ(equalizer.GetSections()[0].GetType(), FilterType::BandPass);

    // Beyond the drawing area the position is limited to its edge.
    MoveTo(Editor(), YPoint{area.left - 10, area.bottom + 10});
    EXPECT_NEAR(equalizer.listening.frequency, 20.0, 1e-9);
    EXPECT_EQ(equalizer.listening.width, 0.0);
    Release();
    EXPECT_FALSE(equalizer.listening.toFrequency);
    EXPECT_TRUE(equalizer.GetSections().empty());

    equalizer.listening.autoListen = true;
    Press(Editor(), YPoint{area.left + 50, area.top + 50});
    EXPECT_TRUE(equalizer.listening.toFrequency);
    Release();
}

TEST(AutoListenGraph, TheVisibleWindowDecidesTheFrequency)
{
    const YRect area{10, 10, 110, 110};
    const YGraphView quarter{.xFrom = 0.25, .xTo = 0.5};
    EXPECT_NEAR(YAutoListenGraph::FrequencyAt(area, quarter, 110), std::pow(10.0, 1.3010299956639813 + 1.5), 1e-9);
    EXPECT_NEAR(YAutoListenGraph::FrequencyAt(area, {}, 60), std::pow(10.0, 1.3010299956639813 + 1.5), 1e-9);
    EXPECT_EQ(YAutoListenGraph::WidthAt(area, {}, 0), 1.0);
}

TEST_F(EqualizerEditorTest, LoadingPointsFillsTheSixBandsInPlace)
{
    const std::array<BandPoint, YEqualizerBase::kBandCount>* const bands = &equalizer.bands;
    YXMLItem state("graph0");
    BandPoint stored;
    stored.x = 3.0;
    stored.y = 5.0;
    stored.type = FilterType::Notch;
    // Eight points: the two extras are ignored.
    for (int index = 0; index < 8; ++index)
        stored.Serialize(YXMLArchive::Storing(state.AddSubItem("point")));
    Bands().LoadState(state);
    EXPECT_EQ(&equalizer.bands, bands);
    for (const BandPoint& band : equalizer.bands)
    {
        EXPECT_EQ(band.type, FilterType::Notch);
        EXPECT_EQ(band.y, 5.0);
    }

    // Two points: the other bands take their defaults and are off.
    YXMLItem few("graph0");
    for (int index = 0; index < 2; ++index)
        stored.Serialize(YXMLArchive::Storing(few.AddSubItem("point")));
    Bands().LoadState(few);
    EXPECT_EQ(Band(1).type, FilterType::Notch);
    EXPECT_EQ(Band(2).type, FilterType::Peak);
    EXPECT_FALSE(Band(2).enabled);
    EXPECT_EQ(Band(5).type, FilterType::HighShelf);

    YXMLItem again("graph0");
    EXPECT_TRUE(Bands().StoreState(again));
    EXPECT_EQ(std::ranges::distance(again.SubItems("point")), YEqualizerBase::kBandCount);
}
} // namespace
