#include "core/threads/YPublished.h"
#include "gui/controls/buttons/YButton.h"
#include "gui/lists/menus/YMenu.h"
#include "gui/meters/MeterStrip.h"
#include "gui/meters/PeakMeters.h"
#include "gui/window/layouts/YLayoutClient.h"
#include "support/Allocations.h"
#include "support/gui/window/WindowTest.h"
#include "values/numbers/YValueVolume.h"

#include <cmath>
#include <numbers>

namespace
{
constexpr double kRate = 48000.0;
constexpr YColor kShape = YColor::FromRGB(110, 110, 110);
constexpr YColor kRed = YColor::FromRGB(200, 0, 0);

/// An editor's meters, fed as the audio thread feeds them, on a clock of the test's.
class PeakMeterTest : public WindowTest
{
protected:
    PeakMeterTest() : row(window.AddLayout<YLayoutHorizontal>()), strip([this] { return now; }) {}

    /// A meter in the window's row of meters, as an editor lays them out.
    template <typename T, typename... Arguments>
    T& AddMeter(Arguments&&... arguments)
    {
        T& meter = window.AddChild<T>(std::forward<Arguments>(arguments)...);
        row.Add(meter);
        strip.Add(meter, published);
        return meter;
    }

    /// What the audio thread does with a block of one channel.
    void Play(int channel, std::span<const float> block)
    {
        float largest = 0.0f;
        for (const float sample : block)
            largest = std::max(largest, std::abs(sample));
        published.Raise(static_cast<std::size_t>(channel), largest);
    }

    /// Plays `milliseconds` of a 1 kHz sine of that amplitude on channel 0, then lets the editor idle.
    void PlaySine(double amplitude, std::uint32_t milliseconds)
    {
        std::vector<float> block(static_cast<std::size_t>(kRate / 1000.0 * milliseconds));
        for (std::size_t index = 0; index < block.size(); ++index)
            block[index] = static_cast<float>(amplitude * std::sin(2.0 * std::numbers::pi * 1000.0 * index / kRate));
        Play(0, block);
        Idle(milliseconds);
    }

    void Idle(std::uint32_t milliseconds)
    {
        now += milliseconds;
        strip.Update();
    }

    /// The height of the channel's bar in pixels: from the bottom of its content to its highest lit row.
    int BarHeight(YPeakMeter::Item& meter, int channel = 0)
    {
        const YBarMeter& bar = meter.GetChannelBar(channel);
        const YRect r = bar.contentRect;
        for (int y = r.top; y <= r.bottom; ++y)
        {
            const YColor pixel = PixelAt(bar, {r.left + 1, y});
            if (pixel == kShape || pixel == kRed)
                return r.bottom - y;
        }
        return -1;
    }

    YLayoutHorizontal& row;
    std::uint32_t now = 1000;
    YPublishedPeaks<16> published;
    MeterStrip strip;
};

TEST_F(PeakMeterTest, AnItemHasEightBarsWithALevelAndAHoldRangeEach)
{
    auto& meter = Place<YPeakMeter::PeakMeter>({10, 10, 109, 209}, "In");
    for (int index = 0; index < 8; ++index)
    {
        YBarMeter& bar = Find<YBarMeter>(meter, "Channel" + YString::FromInt(index));
        EXPECT_EQ(&bar, &meter.GetChannelBar(index));
        ASSERT_EQ(bar.GetRangeCount(), 2);
        EXPECT_EQ(dynamic_cast<YBarMeter::Range2Colors&>(bar.GetRange(1)).split, 0.9);
    }
    EXPECT_EQ(Find<YControl>(meter, "name").GetParent(), &meter);
    EXPECT_EQ(Find<YButton>(meter, "Content").GetContent().GetText(), " ");

    auto& unnamed = Place<YPeakMeter::PeakMeter>({120, 10, 219, 209}, "");
    EXPECT_ANY_THROW(Find<YControl>(unnamed, "name"));

    auto& stereo = Place<YPeakMeter::PeakMeter>({230, 10, 299, 209}, "S", kStereoMeters);
    EXPECT_EQ(stereo.GetBarCount(), 2);
}

TEST_F(PeakMeterTest, ASineStandsAtItsLevelInDecibelsOnTheMetersScale)
{
    auto& meter = AddMeter<YPeakMeter::PeakMeter>("Out");
    strip.SetChannels(1, kRate);
    Show();
    const int fullHeight = meter.GetChannelBar(0).contentRect.GetHeight() - 1;

    for (const double decibels : {0.0, -3.0, -12.0, -24.0})
    {
        strip.ResetPeaks();
        meter.ResetLevels();
        const double amplitude = std::pow(10.0, decibels / 20.0);
        // Long enough for the smoothed level to reach the sine's peak.
        for (int block = 0; block < 20; ++block)
            PlaySine(amplitude, 50);

        // The peak meter's scale is the square root of the amplitude: a quarter of 20 log10 per 10 dB.
        const double position = std::pow(10.0, decibels / 40.0);
        EXPECT_NEAR(BarHeight(meter), fullHeight * position, meter.GetChannelBar(0).GetCellSize()) << decibels;
        EXPECT_EQ(meter.GetReadOut()->GetContent().GetText(), YValueVolume::FormatDbNumber(amplitude)) << decibels;
    }
}

TEST_F(PeakMeterTest, AnUpdateWhileASteadySoundPlaysTakesNoMemoryFromTheHeap)
{
    auto& meter = AddMeter<YPeakMeter::PeakMeter>("Out");
    strip.SetChannels(2, kRate);
    Show();
    for (int block = 0; block < 20; ++block)
        PlaySine(0.5, 50);
    ASSERT_EQ(meter.GetReadOut()->GetContent().GetText(), YValueVolume::FormatDbNumber(0.5));

    const std::vector<float> block(2400, 0.5f);
    Play(0, block);
    EXPECT_TRUE(DoesNotAllocate([&] { Idle(50); }));
}

TEST_F(PeakMeterTest, PeaksHoldForTwiceTheReleaseTimeWhileTheLevelFalls)
{
    auto& meter = AddMeter<YPeakMeter::PeakMeter>("Out");
    strip.SetChannels(2, kRate);
    strip.Update();

    const std::vector<float> loud(480, 0.5f);
    Play(1, loud);
    Idle(10);
    EXPECT_DOUBLE_EQ(meter.GetHeld(1), 0.5);
    EXPECT_NEAR(meter.GetEnergy(1), 0.25, 1e-12);

    // The level falls by 1/e in 0.3 s; the peak stays for 2 s after it was taken, then drops to the level.
    Idle(1000);
    EXPECT_NEAR(meter.GetEnergy(1), 0.25 * std::exp(-1.0 / 0.3), 1e-12);
    EXPECT_DOUBLE_EQ(meter.GetHeld(1), 0.5);
    Idle(990);
    EXPECT_DOUBLE_EQ(meter.GetHeld(1), 0.5);
    Idle(10);
    EXPECT_DOUBLE_EQ(meter.GetHeld(1), 0.0);
    EXPECT_DOUBLE_EQ(meter.GetOverallPeak(), 0.5);

    // A higher peak takes over at once and starts its own hold.
    Play(1, loud);
    Idle(10);
    const std::vector<float> louder(480, 0.8f);
    Play(1, louder);
    Idle(1500);
    EXPECT_FLOAT_EQ(meter.GetHeld(1), 0.8f);
}

TEST_F(PeakMeterTest, UntilTheStripGivesAReleaseTimeAPeakHolds256FramesAndTheLevelFallsBy1OverEIn256)
{
    auto& meter = Place<YPeakMeter::PeakMeter>({10, 10, 109, 209}, "Out");
    meter.SetLevel(0, 0.5, 1);
    meter.SetLevel(0, 0.0, 255);
    EXPECT_DOUBLE_EQ(meter.GetHeld(0), 0.5);
    meter.SetLevel(0, 0.0, 1);
    EXPECT_DOUBLE_EQ(meter.GetHeld(0), 0.0);
    EXPECT_NEAR(meter.GetEnergy(0), 0.25 * std::exp(-1.0), 1e-12);
}

TEST_F(PeakMeterTest, WithoutAReleaseTimeTheBarFollowsEachBlock)
{
    auto& meter = Place<YPeakMeter::PeakMeter>({10, 10, 109, 209}, "Out");
    meter.SetReleaseTime(0.0);
    meter.SetLevel(0, 0.9, 64);
    meter.SetLevel(0, 0.1, 64);
    EXPECT_NEAR(meter.GetEnergy(0), 0.01, 1e-12);
    EXPECT_DOUBLE_EQ(meter.GetHeld(0), 0.1);
}

TEST_F(PeakMeterTest, NoValueThatIsNotFiniteReachesTheScreen)
{
    auto& meter = AddMeter<YPeakMeter::PeakMeter>("Out");
    auto& reduction = window.AddChild<YPeakMeter::GainReductionMeterLogarithmic>("GR", YStdColor::Red);
    row.Add(reduction);
    YPublishedPeaks<8> reductions;
    strip.Add(reduction, reductions);
    strip.SetChannels(2, kRate);
    Show();
    PlaySine(0.25, 100);

    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float infinity = std::numeric_limits<float>::infinity();
    for (const std::vector<float>& block : {std::vector{0.1f, nan}, std::vector{infinity}, std::vector{-infinity}})
    {
        Play(0, block);
        reductions.Raise(0, block.back());
        meter.ProcessSamples(0, block);
        meter.SetLevel(0, block.back(), 1);
        reduction.SetLevel(0, block.back(), 1);
    }
    Idle(10);
    EXPECT_TRUE(std::isfinite(meter.GetEnergy(0)));
    EXPECT_LE(meter.GetEnergy(0), 0.0625 + 1e-9);
    EXPECT_EQ(meter.GetReadOut()->GetContent().GetText(), YValueVolume::FormatDbNumber(0.25));
    EXPECT_EQ(reduction.GetReadOut()->GetContent().GetText(), YValueVolume::FormatDbNumber(1.0));
}

TEST_F(PeakMeterTest, GainReductionBarsHangFromTheTop)
{
    auto& linear = Place<YPeakMeter::GainReductionMeter>({10, 10, 109, 209}, "GR", YStdColor::Red);
    auto& logarithmic = Place<YPeakMeter::GainReductionMeterLogarithmic>({120, 10, 219, 209}, "GR", YStdColor::Red);
    const auto span = [](YPeakMeter::Item& meter) {
        auto& range = dynamic_cast<YBarMeter::RangeBase&>(meter.GetChannelBar(0).GetRange(0));
        return std::pair{range.GetLow(), range.GetHigh()};
    };
    EXPECT_EQ(span(linear), (std::pair{1.0, 1.0}));

    // No reduction leaves the logarithmic bar empty; the floor fills it; a gain of 0 fills both.
    const struct
    {
        double gain;
        double linearLow;
        double logarithmicLow;
    } cases[] = {{1.0, 1.0, 1.0},
                 {0.5, std::sqrt(0.5), 0.5 * (20.0 + 20.0 * std::log10(0.5)) / 10.0},
                 {0.1, std::sqrt(0.1), 0.0},
                 {0.0, 0.0, 0.0}};
    for (const auto& c : cases)
    {
        for (YPeakMeter::PeakMeter* meter :
             {static_cast<YPeakMeter::PeakMeter*>(&linear), static_cast<YPeakMeter::PeakMeter*>(&logarithmic)})
        {
            meter->SetReleaseTime(0.0);
            meter->SetLevel(0, c.gain, 64);
            meter->UpdateDisplay();
        }
        EXPECT_NEAR(span(linear).first, c.linearLow, 1e-6) << c.gain;
        EXPECT_NEAR(span(logarithmic).first, c.logarithmicLow, 1e-6) << c.gain;
        EXPECT_EQ(span(logarithmic).second, 1.0);
    }
    EXPECT_EQ(linear.GetReadOut()->GetContent().GetText(), YValueVolume::FormatDbNumber(0.0));

    // A restart empties the bars, and leaves the deepest reduction in the read-out until it is clicked.
    linear.ResetLevels();
    linear.UpdateDisplay();
    EXPECT_EQ(span(linear).first, 1.0);
    EXPECT_EQ(linear.GetOverallPeak(), 1.0);
}

TEST_F(PeakMeterTest, TheStripShowsAWindowOfTheChannels)
{
    auto& meter = AddMeter<YPeakMeter::PeakMeter>("Out");
    strip.SetChannels(12, kRate);
    EXPECT_EQ(strip.GetShownChannels(), 8);
    EXPECT_EQ(strip.GetFirstChannel(), 0);
    strip.OnScroll(4);
    EXPECT_EQ(strip.GetFirstChannel(), 4);
    strip.OnScroll(5);
    EXPECT_EQ(strip.GetFirstChannel(), 4);

    // The bars follow channels 4 to 11.
    const std::vector<float> block(48, 0.5f);
    Play(11, block);
    Idle(1);
    EXPECT_DOUBLE_EQ(meter.GetHeld(7), 0.5);

    strip.SetChannels(6, kRate);
    EXPECT_EQ(strip.GetFirstChannel(), 0);
    EXPECT_EQ(strip.GetShownChannels(), 6);
    EXPECT_EQ(meter.GetChannelCount(), 6);
    EXPECT_FALSE(meter.GetChannelBar(6).visible);
    EXPECT_TRUE(meter.GetChannelBar(5).visible);
}

TEST_F(PeakMeterTest, TheChannelMenuOffersEveryWindowUpToTheLastPair)
{
    auto& meter = AddMeter<YPeakMeter::PeakMeter>("Out", kStereoMeters);
    strip.SetChannels(8, kRate);
    YMenu menu;
    strip.FillChannelMenu(menu);
    ASSERT_EQ(menu.GetCount(), 7);
    for (int index = 0; index < 7; ++index)
        EXPECT_EQ(menu.GetItem(index).command, index);
    EXPECT_EQ(MeterStrip::GetWindowText(0, 2), "Show channels 1 & 2");
    EXPECT_EQ(MeterStrip::GetWindowText(6, 2), "Show channels 7 & 8");
    EXPECT_EQ(MeterStrip::GetWindowText(1, 3), "Show channels 2 & 3 & 4");

    strip.OnChannelChoice(6);
    EXPECT_EQ(strip.GetFirstChannel(), 6);
    for (const std::int64_t ignored : {YMenu::kNoResult, std::int64_t{7}})
    {
        strip.OnChannelChoice(ignored);
        EXPECT_EQ(strip.GetFirstChannel(), 6);
    }

    strip.SetChannels(2, kRate);
    YMenu none;
    strip.FillChannelMenu(none);
    EXPECT_EQ(none.GetCount(), 0);
    Show();
    RightClick(meter.GetChannelBar(0));
    ASSERT_NE(meter.GetContextMenu(), nullptr);
    EXPECT_EQ(meter.GetContextMenu()->GetCount(), 0);
    EXPECT_FALSE(meter.GetContextMenu()->IsNativeWindowVisible());
}

TEST_F(PeakMeterTest, AClickOnAReadOutResetsTheStripAndWithCtrlOnlyItsItem)
{
    auto& first = AddMeter<YPeakMeter::PeakMeter>("In");
    auto& second = AddMeter<YPeakMeter::PeakMeter>("Out");
    strip.SetChannels(2, kRate);
    Show();
    const auto play = [&] {
        for (YPeakMeter::PeakMeter* meter : {&first, &second})
            meter->SetLevel(0, 0.5, 64);
        strip.Update();
    };
    play();
    Hold(YModifiers::Ctrl);
    Click(*first.GetReadOut());
    EXPECT_EQ(first.GetOverallPeak(), 0.0);
    EXPECT_EQ(second.GetOverallPeak(), 0.5);
    EXPECT_EQ(first.GetReadOut()->GetContent().GetText(), YValueVolume::FormatDbNumber(0.0));

    play();
    Hold(YModifiers::None);
    Click(*second.GetReadOut());
    EXPECT_EQ(first.GetOverallPeak(), 0.0);
    EXPECT_EQ(second.GetOverallPeak(), 0.0);
}
} // namespace
