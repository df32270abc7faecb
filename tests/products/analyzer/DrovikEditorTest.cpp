/*
 * Plays test signals through the analyzer plug-in with its editor open, then checks what the
 * display, the peak meter and the settings window show, and saves pages of some of them as
 * pictures. The tests share a fixture that opens the editor before each one. Where a test changes
 * the analyzer's settings directly, it does so under the analyzer's lock and applies them before
 * playing. Tests of the settings window hand over a handler first and then click the button that
 * opens it.
 */
#include "core/threads/YLockGuard.h"
#include "gui/controls/buttons/YButton.h"
#include "gui/controls/panels/YTabSet.h"
#include "gui/meters/PeakMeters.h"
#include "plugin/analyzer/display/YAnalyzerDisplay.h"
#include "plugin/core/editor/YEditor.h"
#include "products/analyzer/DrovikTraits.h"
#include "support/TestSignals.h"
#include "support/gui/styles/GalleryTest.h"
#include "support/plugin/analyzer/PeakLabels.h"
#include "support/plugin/shell/ProductEditorRig.h"
#include "support/plugin/shell/ProductRig.h"

namespace
{
using namespace sound;

/// The analyzer's editor in its frame, while a host plays through it.
class DrovikEditorGallery : public ProductEditorRig<GalleryTest>
{
protected:
    static constexpr double kRate = ProductRig::kSampleRate;

    DrovikEditorGallery() : ProductEditorRig(kDrovikTraits) { OpenEditor(); }

    YSpectralAnalyzerAdvanced& Analyzer() const
    {
        // The cast holds because the fixture builds its rig from this product's traits.
        return static_cast<DrovikAudioEffectPlugin&>(rig->GetEffect()).GetAnalyzer();
    }

    YAnalyzerDisplay& Display() const { return Find<YAnalyzerDisplay>(Editor(), "Graph"); }

    // Called before playing, so that the whole signal is drawn into the sonogram with these
    // settings.
    void ShowSonogram()
    {
        YSpectralAnalyzerAdvanced& analyzer = Analyzer();
        const YLockGuard guard(analyzer.GetLock());
        analyzer.settings.sonogramEnabled = true;
        analyzer.settings.sonogramAlpha = 0.6;
        analyzer.settings.overlapPow = 3; // twice the default rate, so that a few seconds fill the rows
        analyzer.ApplySettings(YSpectralAnalyzerAdvanced::Rebuild::Always);
    }
};
INSTANTIATE_GALLERY(DrovikEditorGallery);

TEST_P(DrovikEditorGallery, PinkNoise)
{
    PlayWithEditor(PinkNoise(Frames(3.0, kRate), 0.5f));
    EXPECT_TRUE(Display().GetGraph(BlockProcessor::kAverage, YSpectralAnalyzerAdvanced::kChannelA).visible);
    SavePage("drovik-pink-noise", Editor());
}

TEST_P(DrovikEditorGallery, PinkNoiseAndAToneInTheLeftAndTheRightChannel)
{
    {
        // The block ends the guard's life, so the lock is given back before the signal is played.
        YSpectralAnalyzerAdvanced& analyzer = Analyzer();
        const YLockGuard guard(analyzer.GetLock());
        analyzer.settings.channelMode = YSpectralAnalyzerChannelMode::LeftAndRight;
        analyzer.ApplySettings(YSpectralAnalyzerAdvanced::Rebuild::Always);
    }
    constexpr double kMiddleC = 261.63;
    const int frames = Frames(3.0, kRate);
    PlayWithEditor(Mix(PinkNoise(frames, 0.3f), Sine(kMiddleC, kRate, frames, 0.3)));

    // Both channels carry the same signal and peak alike, at the tone and about it: each peak is labelled once, by
    // the left channel's curve, and no two labels lie on each other.
    const YSpectrumGraph& left = Display().GetGraph(BlockProcessor::kAverage, YSpectralAnalyzerAdvanced::kChannelA);
    const YSpectrumGraph& right = Display().GetGraph(BlockProcessor::kAverage, YSpectralAnalyzerAdvanced::kChannelB);
    // Stops the test here if either curve is hidden, since the checks of labels below would then
    // say nothing about two curves shown together.
    ASSERT_TRUE(left.visible && right.visible);
    EXPECT_THAT(OverlappingPeakLabels(Display()), testing::IsEmpty());
    ASSERT_FALSE(left.GetLabelledFrequencies().empty());
    EXPECT_NEAR(left.GetLabelledFrequencies().front(), kMiddleC, 6.0) << "the highest peak";
    // The right curve still finds its peaks; only their labels are left out. Without this check, a
    // right curve with no peaks at all would pass the next one.
    EXPECT_EQ(right.GetPeakFrequencies(), left.GetPeakFrequencies());
    EXPECT_THAT(right.GetLabelledFrequencies(), testing::IsEmpty()) << "each would read as a label of the left's";
    SavePage("drovik-pink-noise-and-tone", Editor());
}

TEST_P(DrovikEditorGallery, SineSweepWithTheSonogram)
{
    ShowSonogram();
    PlayWithEditor(LogSweep(40.0, 16000.0, kRate, Frames(7.0, kRate), 0.5));
    EXPECT_GT(Display().GetSonogram().GetRowCount(), 100);
    SavePage("drovik-sweep-sonogram", Editor());
}

TEST_P(DrovikEditorGallery, TwoTonesWithTheSonogram)
{
    ShowSonogram();
    const int frames = Frames(7.0, kRate);
    // The amplitudes 0.4 and 0.1 lie 12 dB apart. The tone at 440 Hz is both the lower and the
    // louder, so it is expected first whether peaks are ordered by frequency or by level.
    PlayWithEditor(Mix(Sine(440.0, kRate, frames, 0.4), Sine(3000.0, kRate, frames, 0.1)));
    const std::vector<double>& peaks =
        Display().GetGraph(BlockProcessor::kAverage, YSpectralAnalyzerAdvanced::kChannelA).GetPeakFrequencies();
    // An assertion rather than an expectation, because the lines below index the first two peaks.
    ASSERT_GE(peaks.size(), 2u);
    EXPECT_NEAR(peaks[0], 440.0, 12.0);
    EXPECT_NEAR(peaks[1], 3000.0, 12.0);
    SavePage("drovik-two-tones-sonogram", Editor());
}

TEST_P(DrovikEditorGallery, SettingsWindowOverPinkNoise)
{
    ShowSonogram();
    {
        YSpectralAnalyzerAdvanced& analyzer = Analyzer();
        const YLockGuard guard(analyzer.GetLock());
        YEnvelope& prefilter = analyzer.settings.prefilter;
        prefilter.points.Clear();
        prefilter.SetLine(-30.0, -6.0); // a weighting that falls towards both ends
        // Index 1 puts the point between the two ends of the line, and its 0.0 lies above both of
        // them.
        prefilter.InsertPoint(1, {.x = 3.0, .y = 0.0});
        analyzer.settings.processors[BlockProcessor::kMaximum].enabled = true;
        analyzer.ApplySettings(YSpectralAnalyzerAdvanced::Rebuild::Always);
    }
    PlayWithEditor(PinkNoise(Frames(2.0, kRate), 0.5f));
    // Set by the handler alone, so that the test fails if the window never opened and the checks
    // inside were skipped.
    bool shown = false;
    // Handed over before the click on Settings below, as `shown` is checked right after that
    // click. The handler has to close the window itself, here by its OK button.
    WhenWaiting([&] {
        YControl& settings = ActiveWindow();
        EXPECT_EQ(settings.name, "AnalyzerSettings");
        SavePage("drovik-settings", settings);
        Find<YTabSet>(settings, "Header").SetValue(1, true);
        SavePage("drovik-settings-prefilter", settings);
        shown = true;
        Click(Find<YButton>(settings, "okbutton"));
    });
    Click(Find<YButton>(Editor(), "Settings"));
    EXPECT_TRUE(shown);
}

TEST_P(DrovikEditorGallery, ThePeakReadsSilenceForSilenceAfterAReset)
{
    YButton& readOut = *Find<YPeakMeter::PeakMeter>(Editor(), "Peak").GetReadOut();
    // Reads the text anew at each call, so that one lambda serves before and after the resets.
    const auto shown = [&readOut] { return readOut.GetContentCopy().GetText(); };
    PlayWithEditor(Sine(1000.0, kRate, Frames(0.5, kRate), 0.5));
    // A sine of amplitude 0.5 peaks at 20 * log10(0.5) = -6.02 dB.
    EXPECT_EQ(shown(), "-6.02");

    // Silence reaches the effect with the offset that keeps its filters off denormal numbers, which the upsampling
    // filters add again.
    for (const int factor : {1, 2})
    {
        rig->SetUpsamplingFactor(factor);
        // The click is the reset: it comes after the factor is set and before the silence, so that
        // neither the sine nor the round before counts towards the reading.
        Click(readOut);
        PlayWithEditor(Silence(Frames(0.5, kRate)));
        EXPECT_EQ(shown(), "silence") << factor;
    }
}

// The editor is destroyed while its settings window is still open, and no button of the window is
// pressed: the window has to go by itself for the click that opened it to return.
TEST_P(DrovikEditorGallery, TheSettingsWindowGoesWithTheEditor)
{
    bool closed = false;
    WhenWaiting([&] {
        EXPECT_EQ(ActiveWindow().name, "AnalyzerSettings");
        rig->DestroyEditor();
        closed = true;
    });
    Click(Find<YButton>(Editor(), "Settings"));
    EXPECT_TRUE(closed);
    // Checked before a new editor is created, which shows that the old one is really gone from the
    // rig.
    EXPECT_EQ(rig->GetEditor(), nullptr);
    EXPECT_TRUE(rig->CreateEditor()) << "a new editor opens as before";
}

// Edits the settings in the open window and closes it without pressing OK. The checks afterwards
// show that the edits reached the analyzer and that closing did not take them back.
TEST_P(DrovikEditorGallery, TheSettingsWindowChangesTheRunningAnalysisAndClosingKeepsIt)
{
    PlayWithEditor(PinkNoise(Frames(0.5, kRate), 0.5f));
    WhenWaiting([&] {
        YControl& settings = ActiveWindow();
        // This one press is what brings the FFT size to the 8192 expected below.
        Click(Find<YButton>(Find<YControl>(settings, "FFTSize"), "Up"));
        for (YControl* child : Find<YControl>(settings, "Appearance").GetChildren())
        {
            // The button is found by its text among all the children. For a child that is no
            // button the cast gives null, and the condition ends before the text is asked for.
            if (auto* button = dynamic_cast<YButton*>(child); button && button->GetContentCopy().GetText() == "Maximum")
                Click(*button);
        }
        settings.RequestClose(); // as its close button does
    });
    Click(Find<YButton>(Editor(), "Settings"));

    YSpectralAnalyzerAdvanced& analyzer = Analyzer();
    {
        const YLockGuard guard(analyzer.GetLock());
        // Asks the analyzer's core and its applied settings, not the editable ones, so that a
        // change which was stored but never applied would fail.
        EXPECT_EQ(analyzer.GetCore().GetFormat().fftSize, 8192);
        EXPECT_TRUE(analyzer.GetApplied().processors[BlockProcessor::kMaximum]);
    }
    // Played again after the change, so that the maximum curve has a signal to show.
    PlayWithEditor(PinkNoise(Frames(1.0, kRate), 0.5f));
    EXPECT_TRUE(Display().GetGraph(BlockProcessor::kMaximum, YSpectralAnalyzerAdvanced::kChannelA).visible);
}
} // namespace
