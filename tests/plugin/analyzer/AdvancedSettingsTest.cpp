/*
 * Operates the analyzer's settings window as a user would and checks what reaches the analysis. A
 * click or a drag on a control changes `analyzer.settings`, and the result shows in `GetApplied`
 * and `GetCore`. Tests that write to the settings themselves do so under the analyzer's lock, call
 * `ApplySettings` to bring them into the analysis, and `Refresh` if the controls have to follow.
 * The fixture prepares the analyzer before it builds the window on it, and its helpers look up
 * controls by name within that window.
 */
#include "plugin/analyzer/editor/YAdvancedSettings.h"

#include "core/object/YException.h"
#include "core/threads/YLock.h"
#include "core/threads/YLockGuard.h"
#include "core/threads/YRisingCount.h"
#include "gui/controls/buttons/YButton.h"
#include "gui/controls/buttons/YCheckBox.h"
#include "gui/controls/scrolling/YWorkAreaScroller.h"
#include "gui/controls/values/YSwitcher.h"
#include "gui/graphics/bitmaps/YBitmap.h"
#include "gui/lists/menus/YMenu.h"
#include "gui/presets/YPresetWindow.h"
#include "gui/window/control/YCaptionButton.h"
#include "gui/window/style/YStyle.h"
#include "plugin/analyzer/display/YAnalyzerButtons.h"
#include "plugin/analyzer/settings/SpectrumData.h"
#include "support/TestSignals.h"
#include "support/data/TestFiles.h"
#include "support/gui/styles/StyledTest.h"

#include <atomic>
#include <thread>

namespace
{
using namespace sound;
using Analyzer = YSpectralAnalyzerAdvanced;
using Settings = Analyzer::YAdvancedSettings;

// The size the analyzer is built with, and so the length of the curves that are read back or
// pasted here.
constexpr int kPoints = 4096;
// Breaks off before its closing tags, so it cannot be read as XML.
constexpr std::string_view kDamagedStore = R"(<YSpectralAnalyzerpresets><preset name="Wide")";

YPoint Middle(const YRect& rect)
{
    return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

// Searches all levels below `root`, but does not look at the name of `root` itself. A missing name
// is an ordinary answer here, which the test of the basic form relies on.
bool Contains(YControl& root, const YString& name)
{
    for (YControl* child : root.GetChildren())
    {
        if (child->name == name || Contains(*child, name))
            return true;
    }
    return false;
}

class AdvancedSettingsTest : public StyledTest
{
protected:
    // The lock and the rate must be set before the window is built on the analyzer. `scale` goes
    // to the base class, as it applies to the screen and not to the analyzer.
    explicit AdvancedSettingsTest(bool full = false, double rate = 48000.0, double scale = 1.0) : StyledTest(scale)
    {
        analyzer.SetLock(&lock);
        analyzer.Prepare(rate);
        settings = std::make_unique<Settings>("AnalyzerSettings", analyzer, full);
        Show(*settings);
    }

    template <typename T = YControl>
    T& Control(const YString& name)
    {
        return Find<T>(*settings, name);
    }

    // More than one switcher has a button called "Up", so it is looked up inside the one that is
    // named.
    void StepUp(const YString& switcher) { Click(Find<YButton>(Control(switcher), "Up")); }

    /// Moves a value control as a drag would, and lets its change arrive.
    void Set(const YString& name, double position)
    {
        // `position` runs from 0 at one end of the range to 1 at the other: 1.0 on Slope gives 9
        // dB.
        Control<YControlValue>(name).SetNormalized(position);
        screen.Settle();
    }

    void Reset(const YString& name)
    {
        Control<YControlValue>(name).ResetToDefault();
        screen.Settle();
    }

    /// The "Enable" button of a row of the appearance panel.
    YButton& RowSwitch(int row)
    {
        // Counts only the children called "Enable", as `found++` is reached only when the name
        // fits. For row 2 it passes over two of them and returns the third.
        int found = 0;
        for (YControl* child : Control("Appearance").GetChildren())
        {
            if (child->name == "Enable" && found++ == row)
                return dynamic_cast<YButton&>(*child);
        }
        throw std::logic_error("no such row");
    }

    YControl& CaptionButton(YControl& owner, const YString& name)
    {
        // The controls of caption buttons come from the style, and the layout has to be up to date
        // before they are asked for.
        owner.UpdateLayout();
        screen.Settle();
        for (YCaptionButton& button : owner.GetCaptionButtons())
        {
            // Null for a button that the style shows no control for, and such a button is passed
            // over.
            YControl* const control = owner.GetStyle().GetCaptionButtonControl(button);
            if (button.name == name && control != nullptr)
                return *control;
        }
        throw std::logic_error("no caption button " + name.ToUtf8());
    }

    /// Chooses a row of the next menu.
    void WillChoose(int row)
    {
        // Has to be called before the click that opens the menu, since that click returns only
        // when the menu has closed. Rows count from 0.
        WhenWaiting([this, row] {
            auto& menu = dynamic_cast<YMenu&>(ActiveWindow());
            Click(menu, Middle(menu.GetItemRect(row)));
        });
    }

    void Feed(const Signal& signal)
    {
        // Both channels get the same samples.
        const std::array<const float*, 2> inputs{signal.data(), signal.data()};
        analyzer.ProcessInput(inputs, static_cast<int>(signal.size()));
    }

    // The order matters: members are destroyed from the last to the first, so the window goes
    // before the analyzer it works on, and the analyzer before the lock it was given.
    YLock lock;
    Analyzer analyzer{kPoints};
    std::unique_ptr<Settings> settings;
};

class FullAdvancedSettingsTest : public AdvancedSettingsTest
{
protected:
    FullAdvancedSettingsTest() : AdvancedSettingsTest(true) {}
};

class SlowAdvancedSettingsTest : public AdvancedSettingsTest
{
protected:
    SlowAdvancedSettingsTest() : AdvancedSettingsTest(false, 44100.0) {}
};

/// At the larger scale the window is taller than a work area of 1,920 x 1,040, as that of a 1,080-line screen above a
/// task bar.
class AdvancedSettingsAtOneAndAHalf : public AdvancedSettingsTest
{
protected:
    AdvancedSettingsAtOneAndAHalf() : AdvancedSettingsTest(false, 48000.0, 1.5) {}
};

TEST_F(AdvancedSettingsAtOneAndAHalf, KeepsItsOkRowInViewAndScrollsTheRestOnAScreenTooLowForIt)
{
    const YRect area = screen.workArea;
    EXPECT_TRUE(area.Contains(ScreenRectOf(*settings)));
    // The window is cut down to the height of the work area, and its body scrolls to make up for
    // it.
    EXPECT_EQ(settings->GetCurrentSize().height, area.GetHeight());
    auto& body = Control<YWorkAreaScroller>("Body");
    EXPECT_TRUE(body.IsHeld());
    // Noted before anything scrolls, to compare with the place of the button afterwards.
    const YRect ok = ScreenRectOf(Control("okbutton"));
    EXPECT_TRUE(area.Contains(ok));

    ExpectEachInReach(FindShown<YButton, YCheckBox, YControlValue>(body), body);
    EXPECT_EQ(ScreenRectOf(Control("okbutton")), ok) << "the Ok row stays where it is";
    auto& opacity = Find<YControlValue>(Control("Sonogram"), "Opacity");
    ASSERT_TRUE(ScrollIntoView(opacity, body));
    Click(opacity);
    {
        // The braces release the lock before the next click, whose handling may need it.
        const YLockGuard guard(lock);
        EXPECT_LT(analyzer.settings.sonogramAlpha, 0.9) << "the lowest control takes the click";
    }
    Click(Control("okbutton"));
    EXPECT_FALSE(settings->IsShowing());
}

TEST_F(AdvancedSettingsTest, TheBasicFormLeavesOutTheAnalyzerSwitchAndTheAveraging)
{
    EXPECT_FALSE(Control<YWorkAreaScroller>("Body").IsHeld()) << "on a screen with room";
    for (const char* name : {"okbutton",
                             "freeze",
                             "normalize",
                             "Opacity",
                             "ViewType",
                             "Header",
                             "SuperResolution",
                             "MaximizedSmoothing",
                             "EnableWhenHidden",
                             "Slope",
                             "Deharmonize",
                             "Decay",
                             "Gain",
                             "Resolution",
                             "TimeResolution",
                             "PeakDetection",
                             "PeakDetectionThreshold",
                             "ChannelMode",
                             "Overlap",
                             "FFTSize",
                             "WindowType",
                             "Colors",
                             "Depth",
                             "Prefiltering",
                             "comparepaste"})
        EXPECT_TRUE(Contains(*settings, name)) << name;
    for (const char* name : {"enabled", "Averaging", "Smoothness"})
        EXPECT_FALSE(Contains(*settings, name)) << name;
    EXPECT_EQ(settings->caption, "Analyzer settings");

    // A second window on the same analyzer, so the difference comes from the last argument alone.
    Settings full("Full", analyzer, true);
    for (const char* name : {"enabled", "Averaging", "Smoothness"})
        EXPECT_TRUE(Contains(full, name)) << name;

    // The help texts stand as written, with their slips corrected.
    for (const auto& [name, words] : {std::pair{"Smoothness", "contains fewer bumps"},
                                      {"Averaging", "makes the analyser show mean values"},
                                      {"Decay", "so it basically computes the maximum"}})
        EXPECT_NE(Find<YControl>(full, name).help.ToUtf8().find(words), std::string::npos) << name;
}

TEST_F(AdvancedSettingsTest, ChangesReachTheAnalysisAndLeaveOtherSettingsAlone)
{
    // A host parameter that changes meanwhile is no setting of the window's, and stays.
    {
        const YLockGuard guard(lock);
        analyzer.settings.averageLength = 2.0;
    }

    StepUp("FFTSize");
    // One step doubles the size: the power goes from 12 to 13, and 1 << 13 is 8192.
    EXPECT_EQ(analyzer.settings.fftSizePow, 13);
    EXPECT_EQ(analyzer.GetCore().GetFormat().fftSize, 8192);
    EXPECT_EQ(Find<YSwitcher>(*settings, "FFTSize").GetValueObject()->GetText(), "8192");

    StepUp("ChannelMode");
    EXPECT_TRUE(analyzer.GetApplied().UsesBothChannels());
    StepUp("Overlap");
    EXPECT_EQ(analyzer.settings.overlapPow, 3);

    Set("Slope", 1.0);
    // The upper end of the range.
    EXPECT_EQ(analyzer.settings.slope, 9.0);
    EXPECT_EQ(Control<YControlValue>("Slope").GetValueObject()->GetText(), "+9.00 dB");
    Reset("Resolution");
    Set("Resolution", 0.0);
    EXPECT_EQ(analyzer.settings.resolution, -180);

    Click(Control("freeze"));
    EXPECT_TRUE(analyzer.GetApplied().freeze);
    Click(Control("EnableWhenHidden"));
    EXPECT_FALSE(analyzer.GetApplied().enableWhenHidden);

    // The changes above wrote only their own fields. Had the window written back a whole copy
    // taken when it opened, the 2.0 would be lost.
    EXPECT_EQ(analyzer.settings.averageLength, 2.0);

    // Closing the window in any way keeps them.
    settings.reset();
    EXPECT_EQ(analyzer.settings.fftSizePow, 13);
}

TEST_F(FullAdvancedSettingsTest, AveragingRunsToOneSecondAndRebuilds)
{
    Set("Averaging", 1.0);
    EXPECT_EQ(analyzer.settings.averageLength, 1.0);
    Click(Control("enabled"));
    EXPECT_FALSE(analyzer.GetApplied().enabled);
    Reset("Opacity");
    EXPECT_EQ(analyzer.settings.alpha, 0.5) << "Opacity resets to a half";
}

TEST_F(SlowAdvancedSettingsTest, TimeResolutionShortensTheWindowAtOnce)
{
    EXPECT_EQ(analyzer.GetCore().GetWindowLength(), 4096);
    // At 44,100 samples a second, 882 samples are 20 ms, the shortest window. Position 0 leaves
    // all 4,096. The way between them is not linear: halfway gives 1,685, where the mean would be
    // 2,489.
    for (const auto& [position, length] : {std::pair{1.0, 882}, {0.5, 1685}, {0.0, 4096}})
    {
        Set("TimeResolution", position);
        EXPECT_EQ(analyzer.GetCore().GetWindowLength(), length) << position;
    }
}

TEST_F(AdvancedSettingsTest, ARowsSwitchGreysItsOptionsAndItsOptionsChangeTheLook)
{
    // Rows are numbered like the processors, and the comparison has a row of its own,
    // `kComparisonRow`.
    YControl& row = *settings->GetRow(BlockProcessor::kAverageInfinite);
    EXPECT_FALSE(Find<YCheckBox>(row, "ShowPeaks").IsEnabledInTree());
    EXPECT_TRUE(Find<YCheckBox>(*settings->GetRow(0), "ShowPeaks").IsEnabledInTree());
    EXPECT_FALSE(Find<YCheckBox>(*settings->GetRow(Settings::kComparisonRow), "FillInterior").IsEnabledInTree());

    Click(RowSwitch(BlockProcessor::kAverageInfinite));
    EXPECT_TRUE(analyzer.GetApplied().processors[BlockProcessor::kAverageInfinite]);
    // Checked before the click, because a greyed box would not take it and the next check would
    // fail for another reason.
    ASSERT_TRUE(Find<YCheckBox>(row, "ShowPeaks").IsEnabledInTree());
    Click(Find<YCheckBox>(row, "ShowPeaks"));
    EXPECT_TRUE(analyzer.settings.processors[BlockProcessor::kAverageInfinite].peaks);

    // Only the first row explains its options.
    EXPECT_FALSE(Find<YCheckBox>(*settings->GetRow(0), "FillInterior").help.IsEmpty());
    EXPECT_TRUE(Find<YCheckBox>(row, "FillInterior").help.IsEmpty());

    // The same button switches the row off again, which greys the options whatever they are set
    // to.
    Click(RowSwitch(BlockProcessor::kAverageInfinite));
    EXPECT_FALSE(analyzer.GetApplied().processors[BlockProcessor::kAverageInfinite]);
    EXPECT_FALSE(Find<YCheckBox>(row, "ShowPeaks").IsEnabledInTree());
}

TEST_F(AdvancedSettingsTest, RowsCopyTheirOwnCurveAndPasteShowsTheComparison)
{
    {
        const YLockGuard guard(lock);
        // Written past the controls, so the analysis learns of it through `ApplySettings`, and the
        // window through `Refresh` once the lock is free.
        analyzer.settings.processors[BlockProcessor::kMaximum].enabled = true;
        analyzer.ApplySettings(Analyzer::Rebuild::Always);
    }
    settings->Refresh();
    // 16,384 samples are four windows of 4,096, enough to give the maximum a curve.
    Feed(Sine(1000.0, 48000.0, 16384, 0.5));

    // A processor that is off copies nothing: the clipboard keeps what it had.
    CopySpectrumToClipboard(std::vector<float>(kPoints, 0.25f));
    EXPECT_FALSE(YAnalyzerButtons::CopyCurve(analyzer, BlockProcessor::kAverageInfinite));
    Click(Control("comparepaste"));
    EXPECT_EQ(analyzer.settings.comparisonSpectrum, std::vector<float>(kPoints, 0.25f));
    EXPECT_TRUE(Find<YCheckBox>(*settings->GetRow(Settings::kComparisonRow), "FillInterior").IsEnabledInTree());

    Click(Find<YButton>(*settings->GetRow(BlockProcessor::kMaximum), "comparecopy"));
    Click(Control("comparepaste"));
    std::vector<float> maximum(kPoints);
    // No sound arrives between the copy and this call, so the two curves must match exactly.
    analyzer.GetSpectrum(Analyzer::kChannelA, BlockProcessor::kMaximum, maximum);
    EXPECT_EQ(analyzer.settings.comparisonSpectrum, maximum);
}

TEST_F(AdvancedSettingsTest, PresetsComeBackAndNeverCostAStoredOne)
{
    // As the editor shows it: modal, so that its caption buttons are there to click.
    Settings modal("Modal", analyzer, false);
    YPresetManager& manager = modal.GetPresets().GetManager();
    ASSERT_TRUE(manager.AddPreset([](const YString&) { return YString("First"); }));
    const YString path = manager.GetStore().GetStorePath();
    // The checks sit in a callback. Without this flag the test would also pass if that never ran.
    bool ran = false;
    WhenWaiting([&] {
        YControl& presets = CaptionButton(modal, "presetbutton");

        // The menu holds the stored presets, then "Add": a cancelled name stores nothing.
        constexpr int kAddAfterOne = 1;
        WillChoose(kAddAfterOne);
        // Runs in the loop of the name prompt, which opens after the menu's choice, so it is
        // registered after that choice.
        WhenWaiting([this] { PressKey(YKey::Escape); });
        Click(presets);
        EXPECT_EQ(manager.CountPresets(), 1);

        // Gives the preset "Wide" something to bring back: it is stored with 8192.
        Click(Find<YButton>(Find<YControl>(modal, "FFTSize"), "Up"));
        WillChoose(kAddAfterOne);
        WhenWaiting([this] {
            Type("Wide");
            PressKey(YKey::Enter);
        });
        Click(presets);
        EXPECT_EQ(manager.CountPresets(), 2);

        // Loading it brings the settings back into the analysis and onto the controls, and starts the averages again.
        Click(Find<YButton>(Find<YControl>(modal, "FFTSize"), "Down"));
        // Fills the averages, so that the silence found after loading can only come from a new
        // start.
        Feed(Sine(1000.0, 48000.0, 16384, 0.5));
        // With two presets stored, row 1 is now "Wide", and "Add" has moved to row 2.
        WillChoose(1);
        Click(presets);
        EXPECT_EQ(analyzer.GetCore().GetFormat().fftSize, 8192);
        EXPECT_EQ(Find<YSwitcher>(modal, "FFTSize").GetValueObject()->GetText(), "8192");
        std::vector<float> average(kPoints);
        analyzer.GetSpectrum(Analyzer::kChannelA, BlockProcessor::kAverage, average);
        EXPECT_LT(*std::max_element(average.begin(), average.end()), 1e-6f) << "silence again";

        // A store that cannot be read opens the preset window, which says why it refuses to change it.
        WriteTestFile(path, kDamagedStore);
        // Proves that a window did open. Its button has to be clicked for the click on `presets`
        // to return.
        bool told = false;
        WhenWaiting([&] {
            told = true;
            Click(Find<YControl>(ActiveWindow(), "Button"));
        });
        Click(presets);
        EXPECT_TRUE(told);
        ran = true;
        // Closes the modal window, so it has to come last, or `ShowModal` would not return.
        Click(Find<YButton>(modal, "okbutton"));
    });
    static_cast<void>(modal.ShowModal(&window));
    EXPECT_TRUE(ran);

    // A quick Add leaves it as it is.
    EXPECT_EQ(ReadTestFile(path), kDamagedStore);
    // The callback accepts the name it is offered, so the refusal comes from the store and not
    // from a cancelled prompt.
    EXPECT_THROW(static_cast<void>(manager.AddPreset([](const YString& name) { return name; })), YException);
    EXPECT_EQ(ReadTestFile(path), kDamagedStore);
}

TEST_F(AdvancedSettingsTest, ColourStopsAndTheirPresetsReachTheSonogram)
{
    YXMLItem preset("preset");
    // The only stop in this preset, and its index counts from 0, so this is the third one.
    preset.SetAttribute("Color2", "00FF00");
    ASSERT_TRUE(settings->GetColorsEditor().GetPresets().LoadPreset(preset));
    EXPECT_EQ(analyzer.settings.colorStops[2], YColor::FromRGB(0, 255, 0));

    // The preset's picture is its gradient; a stop that it lacks is the core's default.
    const std::shared_ptr<YBitmap> image = MakeColorStopsPresetImage(*settings, preset);
    EXPECT_EQ(image->GetSize(), (YSize{200, 24}));
    // The picture is 200 wide and 24 high, so this is its centre. The limits leave room for the
    // blending with the neighbouring stops.
    const YColor middle = image->GetColorAt(100, 12);
    EXPECT_GT(middle.green, 150) << "the third stop lies in the middle";
    EXPECT_LT(std::max(middle.red, middle.blue), 80);
    // The preset has no last stop, so its colour is the default one, which has red and no green.
    const YColor last = image->GetColorAt(199, 12);
    EXPECT_GT(last.red, 100);
    EXPECT_EQ(last.green, 0);

    // A damaged stored preset shows no row, and the others still do.
    EXPECT_TRUE(MakeColorStopsPresetRow(*settings, preset));
    YXMLItem damaged("preset");
    // The text does not unpack to a preset. That must give false rather than an exception, which
    // would cost the other rows as well.
    damaged.SetAttribute("compressed", "1");
    damaged.SetText("78DA00");
    EXPECT_FALSE(MakeColorStopsPresetRow(*settings, damaged));
}

TEST_F(AdvancedSettingsTest, ThePrefilterDepthAndCurveApplyAtOnce)
{
    {
        const YLockGuard guard(lock);
        // Both points at -20 make a flat curve, so any index could be checked below.
        analyzer.settings.prefilter.points[0].y = -20.0;
        analyzer.settings.prefilter.points[1].y = -20.0;
        analyzer.ApplySettings();
    }
    std::vector points(kPoints, 1.0f);
    analyzer.ApplyPrefilter(points);
    // A curve at -20 dB raises the spectrum by 20 dB: 10^(20 / 20) = 10.
    EXPECT_NEAR(points[100], 10.0f, 1e-3);

    Set("Depth", 0.5);
    // `ApplyPrefilter` works in place, so the values have to be set back to 1 first.
    points.assign(kPoints, 1.0f);
    analyzer.ApplyPrefilter(points);
    // Half the depth halves the decibels: 10 dB is a factor of 10^(10 / 20), the square root of
    // 10, about 3.16.
    EXPECT_NEAR(points[100], std::sqrt(10.0f), 1e-3);
}

TEST_F(FullAdvancedSettingsTest, ChangesWhileTheAudioThreadAnalyses)
{
    constexpr int kBatch = 8;
    std::atomic<bool> playing = true;
    // A host's audio thread waits for its next block, which lets the window take the analyzer's lock. A thread that
    // only yields can take the lock again before a waiting one wakes, so blocks come in batches granted per round.
    YRisingCount granted; // batches, and one more once the playing stops
    std::thread audio([&] {
        const Signal noise = Noise(512, 0.5f);
        const std::array<const float*, 2> inputs{noise.data(), noise.data()};
        for (int batch = 1;; ++batch)
        {
            // Batches count from 1, so the first one waits for the first `Raise`.
            granted.WaitUntilReaches(batch);
            // Asked only after the wait, since the last `Raise` grants no batch but wakes the
            // thread to make it leave.
            if (!playing.load())
                return;
            for (int block = 0; block < kBatch; ++block)
            {
                analyzer.ProcessInput(inputs, 512);
                std::this_thread::yield();
            }
        }
    });
    for (int round = 0; round < 6; ++round)
    {
        granted.Raise();
        StepUp("FFTSize");
        StepUp("Overlap");
        // Runs from 0 to 5/6 over the six rounds, so each round brings a new value and not a
        // repeated one.
        Set("Averaging", round / 6.0);
        Set("TimeResolution", round / 6.0);
        StepUp("ChannelMode");
        // Switches the row on and off in turn, so processors come and go while sound is being
        // analysed.
        Click(RowSwitch(BlockProcessor::kMaximum));
        Wait(50);
    }
    // Cleared before the last `Raise`. The other way round, the thread could wake, still see true,
    // play one more batch and then wait for a grant that never comes, and `join` would hang.
    playing = false;
    granted.Raise();
    audio.join();
    // The audio thread has ended, so both sides can be read without the lock. They agree only if
    // the last change reached the core.
    EXPECT_EQ(analyzer.GetCore().GetFormat().fftSize, 1 << analyzer.settings.fftSizePow);
}
} // namespace
