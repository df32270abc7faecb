/*
 * Feeds computed sines into the loudness measuring classes and checks what the meters make of
 * them: the read-out text, the bar position between 0 and 1, and the zone thresholds. Samples go
 * straight into the measurer or the range computer, and the meter takes them over when
 * UpdateDisplay runs. Further tests cover the context menu that switches the measurement, and the
 * scale set that keeps several meters and their axes in step.
 */
#include "gui/meters/LoudnessMeter.h"
#include "core/threads/YLock.h"
#include "dsp/levels/loudness/Loudness.h"
#include "dsp/levels/loudness/YAudioLoudnessRangeComputer.h"
#include "dsp/levels/loudness/YLoudnessMeasurer.h"
#include "gui/controls/buttons/YButton.h"
#include "gui/lists/menus/YMenu.h"
#include "gui/meters/LoudnessScales.h"
#include "gui/meters/MeterAxes.h"
#include "gui/window/layouts/YLayoutClient.h"
#include "support/gui/window/WindowTest.h"

#include <cmath>
#include <functional>
#include <numbers>

namespace
{
constexpr double kRate = 48000.0;

class LoudnessMeterTest : public WindowTest
{
protected:
    // The measurer is a member and exists before this body runs; it has to be prepared with rate
    // and channel count before samples go in.
    LoudnessMeterTest() : row(window.AddLayout<YLayoutHorizontal>()) { measurer.Prepare(kRate, 1); }

    /// In the window's row of meters.
    YPeakMeter::LoudnessMeterITU1770& MakeMeter(bool offersModes = false)
    {
        auto& meter = window.AddChild<YPeakMeter::LoudnessMeterITU1770>("LU", measurer, lock, offersModes);
        row.Add(meter);
        meter.UpdateChannelBars();
        return meter;
    }

    /// What the audio thread does: a full-scale 997 Hz sine in blocks of 512.
    void PlaySine(double seconds, double amplitude = 1.0)
    {
        std::vector<float> block(512);
        // Whole blocks are played, so the tone runs slightly over: 3.5 seconds are 168000 samples,
        // which takes 329 blocks. The phase goes on from block to block but starts again with each
        // call.
        for (int done = 0; done < seconds * kRate; done += 512)
        {
            for (std::size_t index = 0; index < block.size(); ++index)
                block[index] = static_cast<float>(
                    amplitude * std::sin(2.0 * std::numbers::pi * 997.0 * static_cast<double>(done + index) / kRate));
            measurer.ProcessChannel(0, block);
        }
    }

    static YString ReadOut(const YPeakMeter::Item& meter) { return meter.GetReadOut()->GetContent().GetText(); }

    YLayoutHorizontal& row;
    YLock lock;
    YLoudnessMeasurer measurer{YLoudnessMeasurer::Mode::ShortTerm, true};
};

TEST_F(LoudnessMeterTest, ReadsLUAgainstMinus23LUFSWithTheZoneAroundZero)
{
    auto& meter = MakeMeter();
    meter.UpdateDisplay();
    EXPECT_EQ(ReadOut(meter), "silence");
    EXPECT_EQ(meter.GetValueRange().GetHigh(), 0.0);

    // The prefilter lifts 997 Hz by 0.69 dB, and a sine's mean square is 0.5.
    PlaySine(3.5);
    meter.UpdateDisplay();
    // A mean square of 0.5 is about -3 LUFS, which is 20 above -23.
    EXPECT_EQ(ReadOut(meter), "20.0");
    // 20 lies above the top of the initial scale, which runs from -36 to 18, so the bar stops at 1
    // while the text still tells the true value.
    EXPECT_EQ(meter.GetValueRange().GetHigh(), 1.0);
    // -1 and +1 lie 35 and 37 above the bottom of a scale that is 54 wide.
    EXPECT_DOUBLE_EQ(meter.GetValueRange().GetLowerThreshold(), 35.0 / 54.0);
    EXPECT_DOUBLE_EQ(meter.GetValueRange().GetUpperThreshold(), 37.0 / 54.0);

    meter.SetScale(-18.0, 9.0);
    // With the offset of -23 the read-out turns from LU into LUFS. -3 then lies 15 above the
    // bottom of -18, on a scale 27 wide.
    meter.SetOffset(-23.0);
    meter.UpdateDisplay();
    EXPECT_EQ(ReadOut(meter), "-3.0");
    EXPECT_DOUBLE_EQ(meter.GetHoldRange().GetUpperThreshold(), 19.0 / 27.0);
    EXPECT_NEAR(meter.GetValueRange().GetHigh(), 15.0 / 27.0, 0.01);
}

TEST_F(LoudnessMeterTest, TheMenuChoosesTheMeasurementAndThePrefilter)
{
    // A meter made without modes must open no menu at all.
    auto& plain = MakeMeter();
    auto& meter = MakeMeter(true);
    Show();
    plain.ShowContextMenu(plain);
    EXPECT_EQ(plain.GetContextMenu(), nullptr);

    meter.ShowContextMenu(meter);
    YMenu* const first = meter.GetContextMenu();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetCount(), 5);
    EXPECT_EQ(first->GetItem(2).command, 102);
    EXPECT_EQ(first->GetItem(4).command, YPeakMeter::LoudnessMeterITU1770::kPrefilterChoice);
    meter.ShowContextMenu(meter);
    // Asked for anew instead of using `first`, since opening the menu a second time may have
    // replaced the one before.
    ASSERT_NE(meter.GetContextMenu(), nullptr);
    EXPECT_TRUE(meter.GetContextMenu()->IsNativeWindowVisible());
    meter.GetContextMenu()->RequestClose();
    screen.Settle();

    PlaySine(1.0);
    meter.UpdateDisplay();
    EXPECT_TRUE(meter.GetHoldRange().IsActive());
    EXPECT_GT(measurer.GetHeldMaximum(), 0.0);

    // Choosing the mode that is already on still forgets the held maximum.
    meter.OnMenuChoice(101);
    EXPECT_EQ(measurer.GetHeldMaximum(), 0.0);

    // The integrated loudness hides the hold line; a mode change keeps what it has measured.
    meter.OnMenuChoice(102);
    PlaySine(1.0);
    meter.UpdateDisplay();
    EXPECT_EQ(measurer.GetMode(), YLoudnessMeasurer::Mode::Integrated);
    EXPECT_FALSE(meter.GetHoldRange().IsActive());
    const YString integrated = ReadOut(meter);
    meter.OnMenuChoice(100);
    // Going through another mode and back must not restart the integration, so the text has to be
    // the same as before.
    meter.OnMenuChoice(102);
    EXPECT_EQ(ReadOut(meter), integrated);

    meter.OnMenuChoice(1000);
    EXPECT_FALSE(measurer.IsWeighted());
    // 99 and a menu closed without a choice match no entry, and must leave both the mode and the
    // prefilter as they are.
    meter.OnMenuChoice(99);
    meter.OnMenuChoice(YMenu::kNoResult);
    EXPECT_FALSE(measurer.IsWeighted());
    EXPECT_EQ(measurer.GetMode(), YLoudnessMeasurer::Mode::Integrated);

    // A click resets the integrated loudness too.
    Click(*meter.GetReadOut());
    EXPECT_EQ(measurer.GetPower(), 0.0);
    EXPECT_EQ(ReadOut(meter), "silence");
}

TEST_F(LoudnessMeterTest, TheRangeBarSpansThePercentiles)
{
    YAudioLoudnessRangeComputer computer;
    computer.Prepare(kRate, 1);
    auto& meter = Place<YPeakMeter::LoudnessRangeMeterITU1770>({10, 10, 69, 259}, "Range", computer, lock);
    meter.UpdateDisplay();
    EXPECT_EQ(ReadOut(meter), "silence");
    EXPECT_FALSE(meter.GetHoldRange().IsActive());

    // A 1 kHz sine for that long, at an amplitude that may change with the time in seconds. Its blocks of a steady
    // amplitude hold whole periods and so have one power.
    const auto feed = [&computer](double seconds, const std::function<double(double)>& amplitudeAt) {
        std::vector<float> block(512);
        for (int done = 0; done < seconds * kRate; done += 512)
        {
            // The amplitude is read once per block, at its start. The step at 6 seconds therefore
            // falls on the next block boundary, sample 288256, just after 6.005 seconds.
            const double amplitude = amplitudeAt(done / kRate);
            for (std::size_t index = 0; index < block.size(); ++index)
                block[index] = static_cast<float>(
                    amplitude * std::sin(2.0 * std::numbers::pi * 1000.0 * static_cast<double>(done + index) / kRate));
            const float* const channels[] = {block.data()};
            computer.AddSamples(channels, static_cast<int>(block.size()));
        }
    };
    // Two halves about 14 dB apart, which give the percentiles something to span. The read-out is
    // the distance between them, while the bar runs from the low to the high one.
    feed(12.0, [](double time) { return time < 6.0 ? 0.1 : 0.5; });
    meter.UpdateDisplay();
    EXPECT_EQ(ReadOut(meter), YString::FromDouble(computer.GetRange(), 1));
    EXPECT_GT(computer.GetRange(), 5.0);
    EXPECT_DOUBLE_EQ(meter.GetValueRange().GetLow(), meter.ToPosition(meter.ToLoudness(computer.GetLowPower())));
    EXPECT_DOUBLE_EQ(meter.GetValueRange().GetHigh(), meter.ToPosition(meter.ToLoudness(computer.GetHighPower())));

    meter.ResetPeak();
    meter.UpdateDisplay();
    EXPECT_EQ(ReadOut(meter), "silence");

    // A steady tone has no range, which is a reading and no silence.
    feed(20.0, [](double) { return 0.1; });
    meter.UpdateDisplay();
    EXPECT_EQ(ReadOut(meter), "0.0");
}
TEST_F(LoudnessMeterTest, AScaleRescalesTheMetersAndShowsOnlyItsAxes)
{
    YAudioLoudnessRangeComputer computer;
    computer.Prepare(kRate, 1);
    YLoudnessScaleSet scales;
    // Axes are added on both sides of the loudness meter, so one scale shows two axes at a time,
    // and the lists below hold two equal labels.
    scales.AddAxes(window, row);
    auto& loudness = MakeMeter();
    scales.AddMeter(loudness);
    scales.AddAxes(window, row);
    auto& range = window.AddChild<YPeakMeter::LoudnessRangeMeterITU1770>("Range", computer, lock);
    row.Add(range);
    scales.AddMeter(range);
    const auto shownAxes = [&] {
        std::vector<YString> shown;
        for (const YControl* child : window.GetChildren())
        {
            // The labels come from visible axes, and the first mark stands for the bottom of the
            // scale, so the text tells which scale is on.
            if (const auto* axis = dynamic_cast<const YPeakMeter::AxisdBLogarithmic*>(child); axis && axis->visible)
                shown.push_back(axis->GetRenderer().GetMarks().front().label.GetText());
        }
        return shown;
    };

    // A tenth of full scale is 20 dB lower, which puts the reading close to 0 LU.
    PlaySine(3.5, 0.1);
    scales.ApplyScale(1, 0.0);
    EXPECT_EQ(shownAxes(), (std::vector<YString>{"-36 dB", "-36 dB"}));
    const YString reading = ReadOut(loudness);

    scales.ApplyScale(0, 0.0);
    EXPECT_EQ(shownAxes(), (std::vector<YString>{"-18 dB", "-18 dB"}));
    // A scale moves the bar and the thresholds; the number in the read-out does not depend on it.
    EXPECT_EQ(ReadOut(loudness), reading);
    // The two meters have different types, so both are cast to their common base to form one list.
    for (YPeakMeter::LoudnessMeterITU1700Base* meter : {static_cast<YPeakMeter::LoudnessMeterITU1700Base*>(&loudness),
                                                        static_cast<YPeakMeter::LoudnessMeterITU1700Base*>(&range)})
    {
        EXPECT_EQ(meter->GetScaleMinimum(), -18.0);
        EXPECT_EQ(meter->GetScaleMaximum(), 9.0);
        EXPECT_DOUBLE_EQ(meter->GetValueRange().GetLowerThreshold(), 17.0 / 27.0);
        EXPECT_DOUBLE_EQ(meter->GetHoldRange().GetUpperThreshold(), 19.0 / 27.0);
    }

    // The offset moves every loudness, and a range not at all; a scale that is none keeps the one shown.
    const YString rangeReading = ReadOut(range);
    // No scale has index 7, yet the offset of 5 is still taken. The new text is there without a
    // call to UpdateDisplay, so ApplyScale has to refresh the read-outs itself.
    scales.ApplyScale(7, 5.0);
    EXPECT_EQ(ReadOut(loudness), YString::FromDouble(PowerToLU(measurer.GetPower()) + 5.0, 1));
    EXPECT_EQ(ReadOut(range), rangeReading);
    EXPECT_EQ(loudness.GetScaleMinimum(), -18.0);
    EXPECT_EQ(shownAxes(), (std::vector<YString>{"-18 dB", "-18 dB"}));
}
} // namespace
