/*
 * Drives the window that generates harmonics by clicks and value changes, and checks the generator
 * behind it. The fixture puts the generator into harmonics mode and opens the window, so the tests
 * start with it on screen. A changed parameter, a new seed or a loaded sample goes from the window
 * into the shared generator, and the tests read the result back under the generator's lock. File
 * dialogs are answered by a callback that is queued before the click.
 */
#include "core/random/YRandomGenerator.h"
#include "core/threads/YLockGuard.h"
#include "data/files/YFile.h"
#include "dsp/signal/generator/YSignalGenerator.h"
#include "gui/controls/buttons/YButton.h"
#include "gui/controls/edit/YEdit.h"
#include "gui/controls/values/YControlValue.h"
#include "gui/dialogs/files/YFileDialog.h"
#include "gui/editors/signal/YSignalGeneratorEditor.h"
#include "gui/editors/signal/YSignalGeneratorEditorHarmonicsGenerator.h"
#include "gui/graphs/bars/YBarGraph.h"
#include "gui/graphs/editor/YGraphEditor.h"
#include "support/data/TestFiles.h"
#include "support/gui/styles/StyledTest.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace
{
/// A file of a sine.
void WriteSineWave(const YString& path, double cycles, int frames)
{
    // With 100 cycles in 44100 frames a period takes 441 frames, and the wave ends where it began.
    // The peak is 0.6, not full scale.
    std::vector<float> samples(static_cast<std::size_t>(frames));
    for (int frame = 0; frame < frames; ++frame)
        samples[static_cast<std::size_t>(frame)] =
            static_cast<float>(0.6 * std::sin(2 * std::numbers::pi * cycles * frame / frames));
    WriteTestWave(path, samples);
}

class HarmonicsGeneratorTest : public StyledTest
{
protected:
    HarmonicsGeneratorTest()
    {
        generator->mode = YSignalGeneratorMode::Harmonics;
        window.autoDetectMinimalSize = true;
        window.SetClientControl(&editor);
        editor.Actualise();
        editor.onHarmonicsGeneratorChange.Connect(&window, [this] { ++changes; });
        Show();
        // The signal was connected before this click, yet the first test counts exactly three
        // changes for its three parameters, so opening the window must not count as one.
        Click(Find(editor, "Generator"));
    }

    // Valid because the constructor has already opened the window; the pointer is not checked
    // here.
    YSignalGeneratorEditorHarmonicsGenerator& Window() const { return *editor.GetHarmonicsGenerator(); }

    YHarmonics::Values Magnitudes() const
    {
        // The values are copied into the result before the guard releases the lock.
        const YLockGuard lock(generator->GetLock());
        return generator->harmonics.magnitudes;
    }

    /// Accepts the next file dialog with that file.
    void WillChoose(const YString& fileName)
    {
        // Call this before the click on "File", because that click waits until the dialog is
        // closed. The file name is captured by value, as the callback runs after this method has
        // returned.
        WhenWaiting([this, fileName] {
            auto& dialog = dynamic_cast<YFileDialog&>(ActiveWindow());
            EXPECT_EQ(dialog.SetPath(TestPath()), YModalValue::Ok);
            dialog.SetFileName(fileName);
            Click(Find(dialog, "ok"));
        });
    }

    // Members are initialised in the order of declaration, so the generator must stand above the
    // editor that receives its pointer.
    std::unique_ptr<YSignalGenerator> generator = std::make_unique<YSignalGenerator>();
    YSignalGeneratorEditor& editor = window.AddChild<YSignalGeneratorEditor>("shape", generator.get());
    int changes = 0;
};

TEST_F(HarmonicsGeneratorTest, OpensOnceAndEachParameterMakesTheHarmonicsAnew)
{
    YSignalGeneratorEditorHarmonicsGenerator* const first = editor.GetHarmonicsGenerator();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->shown);
    // A second click must not open a second window: the count stays at the main window and this
    // one.
    Click(Find(editor, "Generator"));
    EXPECT_EQ(windows.GetWindowList().GetCount(), 2);

    for (const char* name : {"Fullness", "Slope", "Harmonize"})
    {
        const YHarmonics::Values before = Magnitudes();
        Find<YControlValue>(Window(), name).SetNormalized(1.0);
        screen.Settle();
        EXPECT_NE(Magnitudes(), before) << name;
    }
    // The editor's own graph shows what the window generated.
    using Bars = YBarGraphArrayWithCountBase<float, YHarmonics::kMaxCount>;
    const auto& bars = dynamic_cast<const Bars&>(*Find<YGraphEditor>(editor, "Magnitudes").GetGraphs()[0]);
    // `count` is a pointer, so the comparison covers just the bars in use and not the whole array.
    EXPECT_TRUE(std::equal(bars.values, bars.values + *bars.count, Magnitudes().begin()));
    EXPECT_DOUBLE_EQ(generator->harmonicsGenerator.fullness, 1.0);
    EXPECT_EQ(changes, 3);
}

TEST_F(HarmonicsGeneratorTest, ARandomSeedFollowsTheLibrarysRecurrence)
{
    YRandomGenerator::Seed64(7);
    // For seed 7 this is 1498091 + 2531011 = 4029102. The second click below applies the same step
    // to that result.
    const std::uint64_t expected = 7 * 214013ull + 2531011ull;
    Click(Find(Window(), "NewSeed"));
    EXPECT_EQ(generator->harmonicsGenerator.seed, expected);
    const YHarmonics::Values first = Magnitudes();
    Click(Find(Window(), "NewSeed"));
    EXPECT_EQ(generator->harmonicsGenerator.seed, expected * 214013ull + 2531011ull);
    EXPECT_NE(Magnitudes(), first);
}

TEST_F(HarmonicsGeneratorTest, AnalysesALoadedSampleAndShowsWhatWentWrong)
{
    // A new seed also runs the generation, and without a sample the log has to say so.
    Click(Find(Window(), "NewSeed"));
    EXPECT_EQ(Find<YEdit>(Window(), "Log").GetText(), "Sample not loaded or too short.");

    WriteSineWave(TestPath("tone.wav"), 100.0, 44100);
    WillChoose("tone.wav");
    Click(Find(Window(), "File"));
    EXPECT_EQ(generator->sample.filePath, TestPath("tone.wav"));
    EXPECT_NE(Find<YEdit>(Window(), "Log").GetText(), "Sample not loaded or too short.");
    EXPECT_EQ(Window().GetShownPeriod().GetLength(), kWaveLength);
    // A sine has nothing but its fundamental.
    const YHarmonics::Values magnitudes = Magnitudes();
    // The fundamental comes out near 1.0 although the wave peaks at 0.6, so the levels are
    // relative to the strongest harmonic and not to full scale.
    EXPECT_NEAR(magnitudes[0], 1.0, 0.01);
    EXPECT_LT(magnitudes[1], 0.05);

    // The file starts with the right letters but holds no wave. Loading it must report one error
    // and leave the path of the earlier sample in place.
    WriteTestFile(TestPath("broken.wav"), "RIFF and nothing more");
    WillChoose("broken.wav");
    Click(Find(Window(), "File"));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(generator->sample.filePath, TestPath("tone.wav"));
}
} // namespace
