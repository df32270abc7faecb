/*
 * Tests the equalizer's editor while sound runs through it, for its pictures and for its
 * behaviour. The usual path is to set the bands, switch the analyzer on, play a signal with
 * PlayWithEditor and then look at the graph or drag in it. That order matters, because the
 * spectrum behind the bands comes from the audio played after the analyzer was enabled. The bands
 * and the analyzer settings are shared with audio processing, so the code that writes them
 * directly takes the owner's lock. The last test drags on one thread while another processes
 * audio.
 */
#include "core/math/Rounding.h"
#include "core/threads/YLockGuard.h"
#include "gui/controls/buttons/YButton.h"
#include "plugin/core/editor/YEditor.h"
#include "products/equalizer/TolvanetDisplay.h"
#include "products/equalizer/TolvanetTraits.h"
#include "support/TestSignals.h"
#include "support/gui/styles/GalleryTest.h"
#include "support/plugin/shell/ProductEditorRig.h"
#include "support/plugin/shell/ProductRig.h"
#include "values/numbers/YValueFrequencyLog.h"

#include <atomic>
#include <cmath>
#include <thread>

namespace
{
using namespace sound;
using YAudioFilters::FilterType;

/// Six bands of six types, as a mix engineer might leave them.
void SetMixBands(YEqualizerProcessorPlugin& equalizer)
{
    struct Band
    {
        FilterType type;
        double hertz;
        double gain;
        double q;
    };
    constexpr Band kBands[] = {
        {FilterType::HighPass, 40.0, 0.0, 0.9}, {FilterType::LowShelf, 120.0, 4.0, 0.7},
        {FilterType::Peak, 420.0, -5.5, 1.6},   {FilterType::Notch, 1800.0, 0.0, 6.0},
        {FilterType::Peak, 3600.0, 6.0, 1.1},   {FilterType::HighShelf, 9000.0, -4.0, 0.7},
    };
    {
        // Holds the lock for the whole set, so that processing cannot see half of the bands
        // changed. It is released before the filters are updated.
        const YLockGuard guard(equalizer.GetLock());
        for (std::size_t index = 0; index < std::size(kBands); ++index)
        {
            BandPoint& band = equalizer.bands[index];
            // Fields are set one at a time, so whatever is not listed, such as the harmonics,
            // keeps its value.
            band.enabled = true;
            band.type = kBands[index].type;
            band.x = std::log10(kBands[index].hertz);
            band.y = kBands[index].gain;
            band.width = QToBandWidth(kBands[index].q);
        }
    }
    equalizer.UpdateFilters();
}

/// The equalizer's editor in its frame, while a host plays through it.
class TolvanetEditorGallery : public ProductEditorRig<GalleryTest>
{
protected:
    static constexpr double kRate = ProductRig::kSampleRate;

    TolvanetEditorGallery() : ProductEditorRig(kTolvanetTraits) { OpenEditor(); }

    TolvanetAudioEffectPlugin& Effect() const { return static_cast<TolvanetAudioEffectPlugin&>(rig->GetEffect()); }
    TolvanetDisplay& Display() const { return Find<TolvanetDisplay>(Editor(), "Graph"); }

    void EnableAnalyzer()
    {
        YSpectralAnalyzerAdvanced& analyzer = Effect().GetAnalyzer();
        const YLockGuard guard(analyzer.GetLock());
        analyzer.settings.enabled = true;
        // Rebuilds the analysis under the same lock that covers the change of the setting.
        analyzer.ApplySettings(YSpectralAnalyzerAdvanced::Rebuild::Always);
    }
};
INSTANTIATE_GALLERY(TolvanetEditorGallery);

TEST_P(TolvanetEditorGallery, SixBandsOverPinkNoise)
{
    SetMixBands(Effect().GetEqualizer());
    EnableAnalyzer();
    PlayWithEditor(PinkNoise(Frames(3.0, kRate), 0.5f));
    SavePage("tolvanet-six-bands", Editor());
}

TEST_P(TolvanetEditorGallery, DraggingABandShowsWhereItGoes)
{
    SetMixBands(Effect().GetEqualizer());
    EnableAnalyzer();
    PlayWithEditor(PinkNoise(Frames(1.0, kRate), 0.5f));
    YBandGraph& bands = Display().GetEqualizerGraphs().GetBandGraph();
    const double before = Effect().GetEqualizer().bands[4].x;
    Press(Display(), bands.GetPointPosition(4));
    // Left and up: towards lower frequencies and above the 6 dB that SetMixBands gave this band.
    MoveBy({-40, -30});
    EXPECT_LT(Effect().GetEqualizer().bands[4].x, before);
    EXPECT_GT(Effect().GetEqualizer().bands[4].y, 6.0);
    // Plays while the mouse button is still down, so the page shows the graph in the middle of a
    // drag. The release therefore comes after the picture.
    PlayWithEditor(PinkNoise(Frames(0.2, kRate), 0.5f));
    SavePage("tolvanet-dragging", Editor());
    Release();
}

TEST_P(TolvanetEditorGallery, APeakLabelLeavesTheBandPointsToBeSeen)
{
    EnableAnalyzer();
    PlayWithEditor(Sine(1000.0, kRate, Frames(1.0, kRate), 0.5));
    const YSpectrumGraph& spectrum = Display().GetGraph(BlockProcessor::kAverage, YSpectralAnalyzerAdvanced::kChannelA);
    const YBandGraph& bands = Display().GetEqualizerGraphs().GetBandGraph();
    // A pure sine gives a single peak with a single label, which lets the rest of the test use
    // front() for both.
    ASSERT_EQ(spectrum.GetPeakFrequencies().size(), 1u);
    ASSERT_EQ(spectrum.GetLabelBoxes().size(), 1u);

    // A band point where the label lies, and then another where it went: the curve stays as it was.
    const auto putBandOn = [this](int band, const YRect& box) {
        // The box may be a reference into the spectrum's own list, which changes when the graph is
        // painted. Its centre is worked out first, and the box is not used after that.
        const YGraphPoint values = Display().ToValues({(box.left + box.right) / 2, (box.top + box.bottom) / 2});
        {
            BandPoint& point = Effect().GetEqualizer().bands[static_cast<std::size_t>(band)];
            const YLockGuard guard(Effect().GetEqualizer().GetLock());
            point.x = values.x;
            point.y = values.y;
            point.enabled = true;
        }
        Display().Invalidate();
        // Reading a pixel makes the graph paint, and painting is what places the labels anew. The
        // colour itself does not matter.
        PixelAt(Display(), {});
    };
    const auto expectClearOfBands = [&] {
        for (const YRect& box : spectrum.GetLabelBoxes())
        {
            for (const YRect& taken : bands.GetPaintedRects())
                EXPECT_FALSE(box.Intersects(taken));
        }
    };
    // The graph covers three decades from 20 Hz, so a peak at 1000 Hz lies at (3 - 1.301) / 3 =
    // 0.566 of its width, which the mapping turns into a pixel.
    const int peak = RoundHalfUpToInt(spectrum.GetMapping().x.ToPixel(
        (std::log10(spectrum.GetPeakFrequencies().front()) - YValueFrequencyLog::kLog20Hz) / 3.0));
    // The label starts out to the right of its peak; the next step relies on this when it expects
    // a move to the left.
    ASSERT_GT(spectrum.GetLabelBoxes().front().left, peak);

    putBandOn(3, spectrum.GetLabelBoxes().front());
    ASSERT_EQ(spectrum.GetLabelBoxes().size(), 1u) << "to the other side";
    EXPECT_LT(spectrum.GetLabelBoxes().front().right, peak);
    expectClearOfBands();

    // With both sides taken by band points there is no place left for the label. The peak itself
    // is still found.
    putBandOn(2, spectrum.GetLabelBoxes().front());
    EXPECT_EQ(spectrum.GetPeakFrequencies().size(), 1u);
    EXPECT_TRUE(spectrum.GetLabelBoxes().empty()) << "left out";
    expectClearOfBands();
}

TEST_P(TolvanetEditorGallery, TheAutoListenButtonShowsAndChangesTheStoredSetting)
{
    YEqualizerProcessorPlugin& equalizer = Effect().GetEqualizer();
    // The setting is changed while no editor exists, so the new button can know of it only by
    // reading the stored value when it is created.
    rig->DestroyEditor();
    {
        const YLockGuard guard(equalizer.GetLock());
        equalizer.listening.autoListen = true;
    }
    ASSERT_TRUE(rig->CreateEditor());
    Show(Editor());
    auto& button = Find<YButton>(Editor(), "AutoListen");
    EXPECT_TRUE(button.IsSwitched());
    Click(button);
    EXPECT_FALSE(button.IsSwitched());
    const YLockGuard guard(equalizer.GetLock());
    EXPECT_FALSE(equalizer.listening.autoListen);
}
TEST_P(TolvanetEditorGallery, SettingsShowsTheAnalyzersWholeSettings)
{
    // Shows that the callback ran. If no window opened, the expectations inside it would be
    // skipped without a failure.
    bool shown = false;
    WhenWaiting([&] {
        YControl& settings = ActiveWindow();
        EXPECT_EQ(settings.name, "AnalyzerSettings");
        // The equalizer has no parameters for these, so its window has them.
        for (const char* name : {"enabled", "Averaging", "Smoothness"})
            EXPECT_NO_THROW(Find<YControl>(settings, name)) << name;
        shown = true;
        // Closes the modal window, which lets the click on "Settings" return.
        Click(Find<YButton>(settings, "okbutton"));
    });
    Click(Find<YButton>(Editor(), "Settings"));
    EXPECT_TRUE(shown);
}
TEST_P(TolvanetEditorGallery, BandsAreDraggedWhileAudioPlaysOnItsOwnThread)
{
    SetMixBands(Effect().GetEqualizer());
    EnableAnalyzer();
    // Written by the test's thread and read by the audio thread, hence atomic.
    std::atomic<bool> playing = true;
    std::thread audio([&] {
        // Made once and then processed again and again, so the loop spends its time in the
        // plug-in.
        const Signal noise = PinkNoise(ProductRig::kBlockLength, 0.5f);
        while (playing)
            rig.Process(noise);
    });
    YBandGraph& bands = Display().GetEqualizerGraphs().GetBandGraph();
    const double before = Effect().GetEqualizer().bands[4].x;
    for (int step = 0; step < 20; ++step)
    {
        // The position is asked for anew at each step, because the point moved in the one before.
        // Twenty steps of 3 pixels take it about 60 pixels to the left.
        Drag(Display(), bands.GetPointPosition(4), {-3, 2});
        rig->ProcessUpdate();
        Wait(50);
    }
    playing = false;
    // The thread uses locals of this test by reference, so it has to end before they do. Joining
    // first also means that the band is read below with no audio running.
    audio.join();
    EXPECT_LT(Effect().GetEqualizer().bands[4].x, before);
}
} // namespace
