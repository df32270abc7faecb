// What editors write into their fields and over their graphs, in real windows: names that show whole on request, and
// labels that lie clear of each other.

#include "EditorOnTheScreen.h"
#include "core/threads/YLockGuard.h"
#include "dsp/signal/generator/YSignalGenerator.h"
#include "dsp/signal/generator/YValueSignalGeneratorShape.h"
#include "gui/controls/buttons/YButton.h"
#include "gui/controls/values/YControlValue.h"
#include "gui/editors/signal/YSignalGeneratorEditor.h"
#include "gui/window/style/YDrawerUsingStyle.h"
#include "plugin/analyzer/display/YAnalyzerDisplay.h"
#include "products/analyzer/DrovikTraits.h"
#include "products/flanger/SperrowTraits.h"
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
    ASSERT_TRUE(AwaitClicks());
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
    // The channels carry the same signal: the left one's curve labels each peak, once.
    const std::vector<double>& labelled =
        display.GetGraph(BlockProcessor::kAverage, YSpectralAnalyzerAdvanced::kChannelA).GetLabelledFrequencies();
    ASSERT_FALSE(labelled.empty());
    EXPECT_NEAR(labelled.front(), kMiddleC, 6.0) << "the highest peak";
    EXPECT_THAT(right.GetLabelledFrequencies(), testing::IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Scales, PeakLabelsOnTheScreen, testing::Values(100, 150), testing::PrintToStringParamName());

/// The flanger's editor at a scale, whose shape's row is a field too narrow for the name of many a blend.
class ShapeNameOnTheScreen : public EditorOnTheScreen, public testing::WithParamInterface<int>
{
protected:
    ShapeNameOnTheScreen() : EditorOnTheScreen(kSperrowTraits, GetParam() / 100.0) {}
};

TEST_P(ShapeNameOnTheScreen, ABlendCutAtItsEndShowsWholeInATipWhereThePointerRests)
{
    std::vector<const YControl*> found;
    CollectShown(editor, found, [](const YControl& control) {
        return dynamic_cast<const YSignalGeneratorEditor*>(&control) != nullptr;
    });
    ASSERT_EQ(found.size(), 1u);
    auto& shapes = dynamic_cast<YSignalGeneratorEditor&>(const_cast<YControl&>(*found.front()));
    const auto& shape = dynamic_cast<const YControlValue&>(FindShown(shapes, "Shape"));
    const HWND editorWindow = HandleOf(shape.GetWindow());
    const YSize editorSize = editor.GetWindow().GetCurrentSize();

    // Blends of two long names, as random settings bring them.
    for (const double position : {1.16, 3.08})
    {
        {
            const YLockGuard lock(shapes.GetGenerator().GetLock());
            shapes.GetGenerator().shape = position;
        }
        shapes.Actualise();
        windows.GetSystem().ProcessMessages();
        const YString name = YValueSignalGeneratorShape::FormatShape(position);
        ASSERT_EQ(shape.GetContentCopy().GetText(), name);
        const YString shown = shape.GetContentCopy().GetShownText(YControlDrawer(shape), shape.GetContentRect());
        EXPECT_TRUE(shown.EndsWith(YString(u'\u2026'))) << shown.ToUtf8();
        EXPECT_TRUE(name.StartsWith(shown.Left(shown.GetLength() - 1))) << shown.ToUtf8();

        // The pointer comes onto the field and rests there.
        const YRect field = ScreenRectOf(shape);
        const YPoint middle{(field.left + field.right) / 2, (field.top + field.bottom) / 2};
        for (const YPoint at : {middle - YPoint{field.GetWidth() / 4, 0}, middle})
        {
            SetCursorPos(at.x, at.y);
            POINT client{at.x, at.y};
            ScreenToClient(editorWindow, &client);
            SendMessageW(editorWindow, WM_MOUSEMOVE, 0, MAKELPARAM(client.x, client.y));
        }
        const YTextTip& tip = windows.GetSystem().GetTextTip();
        ASSERT_TRUE(PumpHostLoopUntil([&] { return tip.GetShownWindow() != nullptr; })) << name.ToUtf8();

        EXPECT_EQ(tip.GetShownText(), name);
        const HWND tipWindow = HandleOf(*tip.GetShownWindow());
        EXPECT_TRUE(IsWindowVisible(tipWindow));
        EXPECT_NE(GetActiveWindow(), tipWindow);
        const YRect shownAt = ScreenRectOf(*tip.GetShownWindow());
        EXPECT_GT(shownAt.GetWidth(), field.GetWidth());
        EXPECT_TRUE(windows.GetSystem().GetWorkArea(middle).Contains(shownAt.GetTopLeft()));

        // A turn of the wheel hides it, as it changes the blend.
        SendMessageW(editorWindow, WM_MOUSEWHEEL, MAKEWPARAM(0, -WHEEL_DELTA), MAKELPARAM(middle.x, middle.y));
        windows.GetSystem().ProcessMessages();
        EXPECT_EQ(tip.GetShownWindow(), nullptr);
        EXPECT_FALSE(IsWindowVisible(tipWindow));
    }
    EXPECT_EQ(editor.GetWindow().GetCurrentSize(), editorSize);
}

INSTANTIATE_TEST_SUITE_P(Scales, ShapeNameOnTheScreen, testing::Values(100, 150), testing::PrintToStringParamName());
} // namespace
