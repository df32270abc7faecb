#include "plugin/analyzer/display/YAnalyzerButtons.h"
#include "plugin/analyzer/display/YAnalyzerDisplay.h"

#include "core/threads/YLock.h"
#include "core/threads/YLockGuard.h"
#include "gui/controls/buttons/YButton.h"
#include "gui/window/clipboard/YClipboard.h"
#include "gui/window/control/YPanel.h"
#include "gui/window/layouts/YLayoutSide.h"
#include "support/SoundMeasurement.h"
#include "support/TestSignals.h"
#include "support/gui/controls/ControlTest.h"
#include "support/plugin/analyzer/AnalyzerProbes.h"
#include "support/standins/gui/window/ClipboardProbe.h"

#include <algorithm>
#include <cmath>
#include <thread>

namespace
{
using namespace sound;
using Analyzer = YSpectralAnalyzerAdvanced;

constexpr int kPoints = 4096;
constexpr double kLowestLog10 = 1.3010299956639813;

/// The display point of a frequency.
double PointOf(double frequency)
{
    return (std::log10(frequency) - kLowestLog10) / 3.0 * (kPoints - 1);
}

class AnalyzerDisplayTest : public ControlTest
{
protected:
    explicit AnalyzerDisplayTest(double sampleRate = 48000.0) : rate(sampleRate)
    {
        analyzer.SetLock(&lock);
        analyzer.settings.normalize = false;
        analyzer.Prepare(rate);
    }

    // The display leaves the analyzer's channel under its lock, so it goes first.
    ~AnalyzerDisplayTest() override { delete &display; }

    void Feed(const Signal& signal)
    {
        const std::array<const float*, 2> inputs{signal.data(), signal.data()};
        analyzer.ProcessInput(inputs, static_cast<int>(signal.size()));
    }

    /// Changes settings as a settings window would: under the lock, then applied.
    template <typename Edit>
    void Change(Edit change, Analyzer::Rebuild rebuild = Analyzer::Rebuild::IfNeeded)
    {
        ChangeSettings(analyzer, change, rebuild);
    }

    /// An idle of the editor, and the painting that it asks for, which comes without waiting for any other thread.
    void Idle()
    {
        display.Update();
        PixelAt(display, {});
    }

    double rate;
    YLock lock;
    Analyzer analyzer{kPoints};
    YAnalyzerDisplay& display = Place<YAnalyzerDisplay>({0, 0, 389, 209}, analyzer);
};

TEST_F(AnalyzerDisplayTest, ShowsASineAtItsFrequencyAndLevelOnTheAxes)
{
    Change([](YAnalyzerSettings& settings) {
        settings.slope = 0.0;
        settings.smoothness = 0.0;
    });
    Show();
    Feed(Sine(1000.0, rate, Frames(1.0, rate), FromDecibels(-6.0)));
    Idle();

    // A sine of amplitude 1 reads 0.5 in the analysis, so -6 dBFS reads -12 dB, less what the window loses between
    // two FFT bins. The highest point of the curve is the bin nearest 1 kHz.
    const YSpectrumGraph& graph = display.GetGraph(BlockProcessor::kAverage, Analyzer::kChannelA);
    ASSERT_TRUE(graph.visible);
    const std::span<const float> shown = graph.GetDisplay();
    const int peak = static_cast<int>(std::ranges::max_element(shown) - shown.begin());
    const double binWidth = rate / analyzer.GetCore().GetFormat().fftSize;
    EXPECT_NEAR(peak, PointOf(1000.0), PointOf(1000.0) - PointOf(1000.0 - binWidth / 2.0));
    // Within one display point of where that bin belongs.
    EXPECT_NEAR(peak, PointOf(std::round(1000.0 / binWidth) * binWidth), 1.0);

    // The pixel that the curve reaches there reads on the editor's axes what the analysis measured.
    const YGraphMapping& mapping = graph.GetMapping();
    const double x = static_cast<double>(peak) / (kPoints - 1);
    const YPoint pixel{static_cast<int>(std::lround(mapping.x.ToPixel(x))),
                       static_cast<int>(std::lround(mapping.y.ToPixel(shown[peak])))};
    const YGraphPoint read = display.ToValues(pixel);
    const double pixelWidth = 3.0 / (display.GetDrawingArea().right - display.GetDrawingArea().left);
    EXPECT_NEAR(read.x, std::log10(20.0) + 3.0 * x, pixelWidth);
    const double pixelHeight = 60.0 / (display.GetDrawingArea().bottom - display.GetDrawingArea().top);
    EXPECT_NEAR(read.y, ShownSpectrum(analyzer).PeakLevel(), pixelHeight);
    EXPECT_NEAR(read.y, -12.04, 1.5);

    // The label reads the frequency that the curve shows.
    ASSERT_FALSE(graph.GetPeakFrequencies().empty());
    EXPECT_NEAR(graph.GetPeakFrequencies().front(), 1000.0, binWidth / 2.0);
    EXPECT_EQ(YAnalyzerDisplay::FormatPoint(display, {3.0, -12.0}).ToUtf8().substr(0, 7), "1000 Hz");
}

TEST_F(AnalyzerDisplayTest, LabelsAPeakBesideAStrongerOneOnItsOtherSide)
{
    Change([](YAnalyzerSettings& settings) { settings.smoothness = 0.0; });
    Show();
    const int frames = Frames(1.0, rate);
    Feed(Mix(Sine(1000.0, rate, frames, 0.5), Sine(700.0, rate, frames, 0.25)));
    Idle();

    // The weaker label would lie on the stronger one to the right of its peak.
    const YSpectrumGraph& graph = display.GetGraph(BlockProcessor::kAverage, Analyzer::kChannelA);
    ASSERT_EQ(graph.GetPeakFrequencies().size(), 2u);
    const std::vector<YRect>& boxes = graph.GetLabelBoxes();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_FALSE(boxes[0].Intersects(boxes[1]));
    const int weakerPeak = static_cast<int>(std::lround(graph.GetMapping().x.ToPixel(PointOf(700.0) / (kPoints - 1))));
    EXPECT_LT(boxes[1].right, weakerPeak);
}

class PinkNoiseDisplayTest : public AnalyzerDisplayTest
{
protected:
    PinkNoiseDisplayTest() : AnalyzerDisplayTest(44100.0) {}
};

TEST_F(PinkNoiseDisplayTest, DrawsPinkNoiseFlatWithTheThreeDecibelSlope)
{
    Change([](YAnalyzerSettings& settings) { settings.averageLength = YAnalyzerSettings::kMaxAverageLength; },
           Analyzer::Rebuild::Always);
    ASSERT_EQ(analyzer.settings.slope, 3.0);
    Show();
    Feed(PinkNoise(Frames(12.0, rate), 0.5f));
    Idle();

    const std::span<const float> data = display.GetGraph(BlockProcessor::kAverage, Analyzer::kChannelA).GetData();
    std::vector<double> levels;
    for (int point = static_cast<int>(PointOf(50.0)); point <= static_cast<int>(PointOf(15000.0)); ++point)
        levels.push_back(ToDecibels(data[point]));
    const auto [lowest, highest] = std::ranges::minmax(levels);
    EXPECT_LE(highest - lowest, 3.0) << lowest << " .. " << highest;
}

TEST_F(AnalyzerDisplayTest, SonogramScrollsOneRowForEachBlockAndMapsLevelsThroughTheStops)
{
    Change([](YAnalyzerSettings& settings) { settings.sonogramEnabled = true; }, Analyzer::Rebuild::Always);
    Show();
    const YSonogramGraph& sonogram = display.GetSonogram();
    const Signal sine = Sine(1000.0, rate, 1 << 16, 0.5);
    Feed(sine); // before the first painting: nothing is kept
    Idle();
    const int rows = sonogram.GetRowCount();
    ASSERT_EQ(rows, display.GetDrawingArea().bottom - display.GetDrawingArea().top + 1);
    EXPECT_EQ(sonogram.GetWritePosition(), 0);

    // The default overlap of 4 moves on by a quarter of the 4096 points of the FFT.
    Feed(Signal(sine.begin(), sine.begin() + 5 * 1024));
    Idle();
    EXPECT_EQ(sonogram.GetWritePosition(), 5);

    // An overlap of 8 moves on twice as often, from the first full block on.
    Change([](YAnalyzerSettings& settings) { settings.overlapPow = 3; }, Analyzer::Rebuild::Always);
    Feed(Signal(sine.begin(), sine.begin() + 4096));
    Idle();
    const int start = sonogram.GetWritePosition();
    Feed(Signal(sine.begin(), sine.begin() + 6 * 512));
    Idle();
    EXPECT_EQ(sonogram.GetWritePosition(), (start + 6) % rows);

    // The newest line is the bottom row and shows the sine; the oldest rows are silence, in the lowest stop.
    const YRect& area = display.GetDrawingArea();
    const int sineColumn =
        area.left + static_cast<int>(std::lround(PointOf(1000.0) / (kPoints - 1) * (area.right - area.left)));
    const YColor newest = PixelAt(display, {sineColumn, area.bottom});
    const YColor oldest = PixelAt(display, {sineColumn, area.top});
    EXPECT_NE(newest, oldest);
    // About -12 dB of the -60 dB shown lies in the last fifth, whose stop is red.
    EXPECT_GT(newest.red, 150);
    EXPECT_LT(newest.green, 60);

    // The curves' smoothing leaves the rows as sharp as the lines that they show.
    const auto newestRow = [&sonogram, rows] {
        const std::span<const YColor> row = sonogram.GetImage().GetRow((sonogram.GetWritePosition() + rows - 1) % rows);
        return std::vector<YColor>(row.begin(), row.end());
    };
    const std::vector<YColor> sharp = newestRow();
    Change([](YAnalyzerSettings& settings) { settings.smoothness = 0.1; });
    Idle();
    EXPECT_GT(display.GetSpectrumView().shaping.smoothing->GetHalfWidth(), 100);
    EXPECT_EQ(newestRow(), sharp);

    // A new lowest stop repaints every row that shows silence.
    Change([](YAnalyzerSettings& settings) { settings.colorStops[0] = YColor::FromRGB(255, 0, 0); });
    Idle();
    const YColor silent = PixelAt(display, {sineColumn, area.top});
    EXPECT_GE(silent.red, 250);
    EXPECT_LE(silent.green + silent.blue, 10);

    // Switched off, it forgets its rows, and keeps nothing until it is painted again.
    Change([](YAnalyzerSettings& settings) { settings.sonogramEnabled = false; }, Analyzer::Rebuild::Always);
    Idle();
    EXPECT_EQ(sonogram.GetRowCount(), 0);
}

TEST_F(AnalyzerDisplayTest, AProcessorSwitchedOnAgainShowsNothingOfWhatItMeasuredBefore)
{
    using enum BlockProcessor::Kind;
    const auto maximum = [](bool on) {
        return [on](YAnalyzerSettings& settings) { settings.processors[kMaximum].enabled = on; };
    };
    Change(maximum(true), Analyzer::Rebuild::Always);
    Show();
    // Every curve that the audio thread keeps for publishing holds the sine's maximum.
    for (int publishing = 0; publishing < 3; ++publishing)
    {
        Feed(Sine(1000.0, rate, 4096, 0.5));
        Idle();
    }
    const YSpectrumGraph& graph = display.GetGraph(kMaximum, Analyzer::kChannelA);
    EXPECT_GT(*std::ranges::max_element(graph.GetData()), 0.1f);

    Change(maximum(false), Analyzer::Rebuild::Always);
    Feed(Silence(4096));
    Idle();
    // Paused, nothing new is measured: the maximum starts again from silence, and so does its graph.
    Change([](YAnalyzerSettings& settings) { settings.freeze = true; });
    Change(maximum(true), Analyzer::Rebuild::Always);
    Idle();
    ASSERT_TRUE(graph.visible);
    EXPECT_LT(ToDecibels(*std::ranges::max_element(graph.GetData())), -150.0) << "silence";
}

TEST_F(AnalyzerDisplayTest, HeldPeaksFallOneStepForEachNewSpectrumHoweverOftenTheDisplayRepaints)
{
    Change([](YAnalyzerSettings& settings) { settings.decay = 0.81; }); // a fall of 0.9 for each new spectrum
    Show();
    const YSpectrumGraph& graph = display.GetGraph(BlockProcessor::kAverage, Analyzer::kChannelA);
    const auto shownPeak = [&graph] { return *std::ranges::max_element(graph.GetData()); };
    Feed(Sine(1000.0, rate, 16384, 0.5));
    Idle();
    const float peak = shownPeak();
    ASSERT_GT(peak, 0.1f);

    // A second of silence is one new spectrum for an editor that takes the newest on its idle.
    Feed(Silence(48000));
    Idle();
    EXPECT_NEAR(shownPeak(), 0.9f * peak, 1e-4f * peak);

    // As when the mouse moves over it: repaintings with nothing new measured.
    for (int repainting = 0; repainting < 5; ++repainting)
    {
        display.Invalidate();
        Wait(50);
        PixelAt(display, {});
        display.Update();
    }
    EXPECT_NEAR(shownPeak(), 0.9f * peak, 1e-4f * peak);

    Feed(Silence(48000));
    Idle();
    EXPECT_NEAR(shownPeak(), 0.81f * peak, 1e-4f * peak);
}

class AnalyzerButtonsTest : public AnalyzerDisplayTest
{
protected:
    AnalyzerButtonsTest()
    {
        row.AddLayout<YLayoutTop>();
        buttons = std::make_unique<YAnalyzerButtons>(row, analyzer);
        Show();
        row.CalculateMinimalSize();
        row.UpdateLayout();
    }

    YButton& Button(const char* name) { return Find<YButton>(row, name); }

    YContainer& row = Place<YContainer>({0, 212, 389, 241}, "Buttons");
    std::unique_ptr<YAnalyzerButtons> buttons;
};

TEST_F(AnalyzerButtonsTest, SwitchesApplyTheirSettingsAndFollowLoadedOnes)
{
    // Without a settings window to open, and with the comparison, eight buttons.
    EXPECT_EQ(row.GetChildren().GetCount(), 8);
    EXPECT_TRUE(Button("Analyzer").IsSwitched());

    Click(Button("Analyzer"));
    EXPECT_FALSE(analyzer.GetApplied().enabled);
    Click(Button("Analyzer"));
    EXPECT_TRUE(analyzer.GetApplied().enabled);

    // The fill switch leaves the analyzer on, either way.
    Click(Button("Analyzer"));
    Click(Button("Fill"));
    EXPECT_TRUE(analyzer.GetApplied().enabled);
    EXPECT_TRUE(analyzer.settings.processors[BlockProcessor::kAverage].showColorValuesFill);
    buttons->Update();
    EXPECT_TRUE(Button("Analyzer").IsSwitched());
    Click(Button("Fill"));
    EXPECT_TRUE(analyzer.GetApplied().enabled);

    Click(Button("Sonogram"));
    EXPECT_TRUE(analyzer.GetApplied().sonogramEnabled);

    // Paused, the analysis keeps what it had.
    Feed(Sine(1000.0, rate, 8192, 0.5));
    Click(Button("Pause"));
    EXPECT_TRUE(analyzer.GetApplied().freeze);
    const float before = ShownSpectrum(analyzer).points[static_cast<int>(PointOf(1000.0))];
    Feed(Silence(48000));
    EXPECT_EQ(ShownSpectrum(analyzer).points[static_cast<int>(PointOf(1000.0))], before);

    Click(Button("Normalize"));
    EXPECT_TRUE(analyzer.settings.normalize);

    // What a preset or state loads shows on the switches.
    Change([](YAnalyzerSettings& settings) {
        settings.freeze = false;
        settings.sonogramEnabled = false;
    });
    buttons->Update();
    EXPECT_FALSE(Button("Pause").IsSwitched());
    EXPECT_FALSE(Button("Sonogram").IsSwitched());
}

TEST_F(AnalyzerButtonsTest, CopiesTheFirstShownCurveAndPastesItAsTheComparison)
{
    Feed(Sine(2000.0, rate, 16384, 0.5));
    Click(Button("Copy"));
    Feed(Silence(48000));
    Click(Button("Paste"));
    EXPECT_TRUE(analyzer.settings.comparison.enabled);
    const std::vector<float>& comparison = analyzer.settings.comparisonSpectrum;
    EXPECT_NEAR(20.0 * std::pow(1000.0, (PeakIndex(comparison) + 0.5) / kPoints), 2000.0, 5.0);

    Idle();
    EXPECT_TRUE(display.GetComparisonGraph().visible);

    // With no curve shown, the clipboard keeps what it had.
    Change([](YAnalyzerSettings& settings) { settings.processors[BlockProcessor::kAverage].enabled = false; },
           Analyzer::Rebuild::Always);
    Feed(Sine(300.0, rate, 16384, 0.5));
    Click(Button("Copy"));
    Click(Button("Paste"));
    EXPECT_EQ(analyzer.settings.comparisonSpectrum, comparison);

    // A clipboard without a spectrum changes nothing of the comparison.
    Change([](YAnalyzerSettings& settings) { settings.comparison.enabled = false; });
    YClipboard::SetText("1000 Hz");
    Click(Button("Paste"));
    EXPECT_FALSE(analyzer.settings.comparison.enabled);
    EXPECT_EQ(analyzer.settings.comparisonSpectrum, comparison);
}

TEST_F(AnalyzerButtonsTest, CopiesWhatAProcessorMeasuredWhileTheAnalyzerIsOff)
{
    const auto pastedPeak = [this] {
        Click(Button("Paste"));
        return 20.0 * std::pow(1000.0, (PeakIndex(analyzer.settings.comparisonSpectrum) + 0.5) / kPoints);
    };
    Feed(Sine(2000.0, rate, 16384, 0.5));
    Click(Button("Analyzer"));
    ASSERT_FALSE(analyzer.GetApplied().enabled);
    Click(Button("Copy"));
    EXPECT_NEAR(pastedPeak(), 2000.0, 5.0) << "the last curve measured";

    // The sonogram keeps the first processor measuring.
    Click(Button("Sonogram"));
    Feed(Sine(500.0, rate, 48000, 0.5));
    Click(Button("Copy"));
    EXPECT_NEAR(pastedPeak(), 500.0, 5.0);
}

TEST_F(AnalyzerButtonsTest, ResetEmptiesTheGraphsEvenWhilePaused)
{
    Feed(Sine(1000.0, rate, 16384, 0.5));
    Idle();
    const YSpectrumGraph& graph = display.GetGraph(BlockProcessor::kAverage, Analyzer::kChannelA);
    EXPECT_GT(*std::ranges::max_element(graph.GetData()), 0.1f);

    Click(Button("Pause"));
    Click(Button("Reset"));
    Idle();
    EXPECT_LT(ShownSpectrum(analyzer).PeakLevel(), -190.0);
    EXPECT_LT(ToDecibels(*std::ranges::max_element(graph.GetData())), -150.0) << "silence, as the display shows it";
}

#ifndef _WIN32 // the probe belongs to the stand-in clipboard
/// Counts how deep its holders hold it.
class WatchedLock final : public YSynchronizer
{
public:
    uint32_t Lock(uint32_t timeout) override
    {
        const uint32_t answer = lock_.Lock(timeout);
        if (answer == kLockAcquired)
            ++depth;
        return answer;
    }

    void Unlock() override
    {
        --depth;
        lock_.Unlock();
    }

    int depth = 0;

private:
    YLock lock_;
};

TEST_F(AnalyzerButtonsTest, CopyWritesTheClipboardOnlyAfterReleasingTheLock)
{
    // Audio blocks that find the lock taken are dropped, so no clipboard, which may wait on another program, is
    // written while it is held.
    WatchedLock watched;
    analyzer.SetLock(&watched);
    Feed(Sine(2000.0, rate, 16384, 0.5));
    std::vector<int> depths;
    SetClipboardWriteProbe([&] { depths.push_back(watched.depth); });
    Click(Button("Copy"));
    SetClipboardWriteProbe({});
    analyzer.SetLock(&lock);
    EXPECT_EQ(depths, std::vector<int>{0});
}
#endif

TEST_F(AnalyzerButtonsTest, SettingsChangeWhileTheAudioThreadAnalyses)
{
    Change([](YAnalyzerSettings& settings) { settings.sonogramEnabled = true; }, Analyzer::Rebuild::Always);
    std::atomic<bool> playing = true;
    std::thread audio([&] {
        const Signal noise = Noise(512, 0.5f);
        const std::array<const float*, 2> inputs{noise.data(), noise.data()};
        for (int block = 0; block < 400 && playing.load(); ++block)
            analyzer.ProcessInput(inputs, 512);
    });
    for (const char* name : {"Sonogram", "Sonogram", "Fill", "Normalize", "Analyzer", "Analyzer", "Copy", "Paste"})
    {
        Click(Button(name));
        Change([](YAnalyzerSettings& settings) { settings.overlapPow = settings.overlapPow % 4 + 1; },
               Analyzer::Rebuild::Always);
        buttons->Update();
        Idle();
    }
    playing = false;
    audio.join();
    EXPECT_TRUE(analyzer.GetApplied().enabled);
}
} // namespace
