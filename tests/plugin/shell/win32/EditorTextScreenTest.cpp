// What editors write over their graphs, in real windows: labels that lie clear of each other.

#include "EditorOnTheScreen.h"
#include "gui/controls/buttons/YButton.h"
#include "plugin/analyzer/display/YAnalyzerDisplay.h"
#include "products/analyzer/DrovikTraits.h"
#include "support/TestSignals.h"
#include "support/plugin/analyzer/PeakLabels.h"

namespace
{
using namespace sound;

/// The analyzer's editor at a scale.
class PeakLabelsOnTheScreen : public EditorOnTheScreen, public testing::WithParamInterface<int>
{
protected:
    PeakLabelsOnTheScreen() : EditorOnTheScreen(kDrovikTraits, GetParam() / 100.0) {}
};

TEST_P(PeakLabelsOnTheScreen, OfTheLeftAndTheRightChannelLieClearOfEachOther)
{
    // The user shows both channels: Settings, the channel mode up from the mix to "Left and right", Ok.
    const ModalScript script({
        [&] {
            YControl* const settings = ShownWindow("AnalyzerSettings");
            if (settings == nullptr || !TakesClicks())
                return false;
            Click(FindShown(FindShown(*settings, "ChannelMode"), "Up"));
            return true;
        },
        [&] {
            Click(FindShown(*ShownWindow("AnalyzerSettings"), "okbutton"));
            return true;
        },
    });
    AwaitClicks();
    Click(FindShown(editor, "Settings"));
    windows.GetSystem().ProcessMessages();
    EXPECT_TRUE(script.IsDone());

    // Pink noise and a tone, as a host plays them, with the editor's idle and painting between its blocks.
    constexpr double kMiddleC = 261.63;
    const int frames = Frames(3.0, ProductRig::kSampleRate);
    PlayWithEditor(rig, Mix(PinkNoise(frames, 0.3f), Sine(kMiddleC, ProductRig::kSampleRate, frames, 0.3)),
                   [this](int) { windows.GetSystem().ProcessMessages(); });

    auto& display = dynamic_cast<YAnalyzerDisplay&>(const_cast<YControl&>(FindShown(editor, "Graph")));
    const YSpectrumGraph& right = display.GetGraph(BlockProcessor::kAverage, YSpectralAnalyzerAdvanced::kChannelB);
    ASSERT_TRUE(right.visible);
    EXPECT_THAT(OverlappingPeakLabels(display), testing::IsEmpty());
    for (const auto channel : {YSpectralAnalyzerAdvanced::kChannelA, YSpectralAnalyzerAdvanced::kChannelB})
    {
        const std::vector<double>& labelled =
            display.GetGraph(BlockProcessor::kAverage, channel).GetLabelledFrequencies();
        ASSERT_FALSE(labelled.empty()) << channel;
        EXPECT_NEAR(labelled.front(), kMiddleC, 6.0) << "the highest peak of channel " << channel;
    }
}

INSTANTIATE_TEST_SUITE_P(Scales, PeakLabelsOnTheScreen, testing::Values(100, 150), testing::PrintToStringParamName());
} // namespace
