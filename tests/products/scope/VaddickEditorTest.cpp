#include "core/threads/YLock.h"
#include "gui/meters/LoudnessMeter.h"
#include "gui/meters/PeakMeters.h"
#include "gui/meters/YBarMeter.h"
#include "plugin/core/editor/YEditor.h"
#include "plugin/core/processing/ChannelTable.h"
#include "products/scope/VaddickTraits.h"
#include "products/scope/YAudioPhaseScope.h"
#include "support/SoundMeasurement.h"
#include "support/TestSignals.h"
#include "support/gui/styles/GalleryTest.h"
#include "support/gui/styles/StyledTest.h"
#include "support/plugin/shell/ProductEditorRig.h"

namespace
{
using namespace sound;
constexpr int kCentre = PhaseScopeGrid::kCentre;

class ScopeEditor : public ProductEditorRig<GalleryTest>
{
protected:
    ScopeEditor() : ProductEditorRig(kVaddickTraits) {}

    YAudioPhaseScope& Open()
    {
        OpenEditor();
        return Find<YAudioPhaseScope>(Editor(), "scope");
    }

    /// Plays a 440 Hz sine on the left and the same times `rightFactor` on the right, then lets the editor paint.
    void Play(double rightFactor, double seconds = 0.5)
    {
        Feed(rightFactor, seconds);
        rig->ProcessUpdate();
        Wait(100);
    }

    void Feed(double rightFactor, double seconds)
    {
        const Signal left = Sine(440.0, ProductRig::kSampleRate, Frames(seconds, ProductRig::kSampleRate), 0.5);
        Signal right = left;
        for (float& sample : right)
            sample = static_cast<float>(sample * rightFactor);
        Feed(left, right);
    }

    void Feed(const Signal& left, const Signal& right)
    {
        Signal outLeft(left.size()), outRight(left.size());
        for (std::size_t start = 0; start < left.size(); start += ProductRig::kBlockLength)
        {
            const int frames = static_cast<int>(std::min<std::size_t>(ProductRig::kBlockLength, left.size() - start));
            std::array<const float*, kChannelSlotCount> inputs{left.data() + start, right.data() + start};
            const YChannelTable outputs{outLeft.data() + start, outRight.data() + start};
            rig->ProcessAudio(inputs.data(), outputs.data(), frames);
        }
    }

    /// The alpha of the last picture's pixel at the centre of a cell.
    static int Intensity(const YAudioPhaseScope& scope, int column, int row)
    {
        const YBitmap& picture = scope.GetPicture();
        const auto pixelOf = [](int cell, int length) { return (2 * cell + 1) * length / (2 * PhaseScopeGrid::kSize); };
        return picture.GetColorAt(pixelOf(column, picture.GetWidth()), pixelOf(row, picture.GetHeight())).alpha;
    }
};
INSTANTIATE_GALLERY(ScopeEditor);

TEST_P(ScopeEditor, DrawsASinePairInPhaseUprightAndOutOfPhaseAcross)
{
    YAudioPhaseScope& scope = Open();
    Play(1.0);
    // Drawn at the size it is shown, which at 100 % is a cell to a pixel.
    ASSERT_EQ(scope.GetPicture().GetSize(), scope.clientRect.GetSize());
    if (GetParam() == 100)
    {
        ASSERT_EQ(scope.GetPicture().GetWidth(), PhaseScopeGrid::kSize);
    }
    // In phase there is no side signal: every point lies on the middle column, up to 0.9 of the half size.
    EXPECT_GT(Intensity(scope, kCentre, kCentre - 100), 0);
    EXPECT_GT(Intensity(scope, kCentre, kCentre + 100), 0);
    EXPECT_EQ(Intensity(scope, kCentre + 60, kCentre), 0);
    EXPECT_EQ(Intensity(scope, kCentre, kCentre - 120), 0);

    // Out of phase there is no mid signal, and the upright line fades while the level one builds up.
    Play(-1.0, 2.0);
    EXPECT_GT(Intensity(scope, kCentre - 100, kCentre), 0);
    EXPECT_GT(Intensity(scope, kCentre + 100, kCentre), 0);
    EXPECT_LT(Intensity(scope, kCentre, kCentre - 100), Intensity(scope, kCentre - 100, kCentre) / 4);
}

TEST_P(ScopeEditor, RedrawsThePictureOnlyWhenSoundHasChangedIt)
{
    YAudioPhaseScope& scope = Open();
    const YRect picture = scope.clientRect.Translated(scope.positionInWindow);
    const auto paintsOverPicture = [&] {
        return std::ranges::count_if(screen.paintedAreas, [&](const YRect& area) { return area.Intersects(picture); });
    };
    Play(1.0);
    screen.paintedAreas.clear();
    for (int tick = 0; tick < 5; ++tick)
    {
        rig->ProcessUpdate();
        Wait(100);
    }
    EXPECT_EQ(paintsOverPicture(), 0);

    Play(1.0, 0.1);
    EXPECT_GT(paintsOverPicture(), 0);
}

TEST_P(ScopeEditor, RepaintsThePointsOverTheGuidesThatItKeptAsItFirstDrewThem)
{
    // The points are there before the first painting, which draws the guides: noise, whose points show in every
    // shade, beside and between each other.
    YControl& editor = rig.OpenEditor();
    Feed(Noise(24000, 0.3f, 1), Noise(24000, 0.2f, 2));
    Show(editor);
    auto& scope = Find<YAudioPhaseScope>(editor, "scope");
    const YBitmap first = screen.CaptureWindow(editor);
    ASSERT_TRUE(std::ranges::any_of(scope.GetPicture().GetPixels(), [](YColor pixel) { return pixel.alpha > 0; }));
    EXPECT_TRUE(scope.CoversBackground(scope.clientRect)) << "the guide layer is kept";

    // The same points once more, this time over the kept layer.
    scope.InvalidateRect(scope.clientRect);
    const YBitmap again = screen.CaptureWindow(editor);
    ASSERT_EQ(again.GetSize(), first.GetSize());
    EXPECT_TRUE(std::ranges::equal(again.GetPixels(), first.GetPixels(), [](YColor a, YColor b) { return a == b; }));
}

TEST_P(ScopeEditor, MetersTheOutputOnlyWhileOpen)
{
    Open();
    Play(0.5);
    const auto& peak = Find<YPeakMeter::PeakMeter>(Editor(), "Peak");
    EXPECT_NEAR(peak.GetHeld(0), 0.5, 1e-3);
    EXPECT_NEAR(peak.GetHeld(1), 0.25, 1e-3);
    SavePage("editor-Vaddick", Editor());

    rig->DestroyEditor();
    Play(1.0);
    Open();
    rig->ProcessUpdate();
    EXPECT_EQ(Find<YPeakMeter::PeakMeter>(Editor(), "Peak").GetHeld(0), 0.0);
}
TEST_P(ScopeEditor, FitsItsWindowToTheTwoChannelsItShows)
{
    for (const bool prepared : {true, false})
    {
        ProductRig product(kVaddickTraits, ProductRig::kSampleRate, prepared);
        Show(product.OpenEditor());
        // Before the first idle, which the window's size does not wait for.
        auto& editor = static_cast<YControl&>(*product->GetEditor());
        for (const char* name : {"Peak", "True", "M/S"})
            EXPECT_EQ(Find<YPeakMeter::PeakMeter>(editor, name).GetChannelCount(), 2) << name;
        const auto& loudness = Find<YPeakMeter::LoudnessMeterITU1770>(editor, "LU");
        const YControl& container = *loudness.GetParent();
        EXPECT_LE(container.size.width - loudness.GetRectInParent().right, 16) << "prepared: " << prepared;
        product->SetEditorOpen(false);
        product->DestroyEditor();
    }
}

/// The goniometer alone, fed by the test, with a client area of the size that the parameter gives.
class ScopeControl : public StyledTest, public testing::WithParamInterface<YSize>
{
protected:
    ScopeControl()
    {
        Show();
        scope.size = {scope.size.width + GetParam().width - scope.clientRect.GetWidth(),
                      scope.size.height + GetParam().height - scope.clientRect.GetHeight()};
        scope.UpdateLayout();
        Wait(50);
    }

    /// Plays the signals through the grid and lets the scope paint, as an idle of the editor does.
    void Play(const Signal& left, const Signal& right)
    {
        grid.FeedSamples(left.data(), right.data(), std::ssize(left));
        scope.Refresh();
        Wait(50);
    }

    /// The alpha that a pixel's centre takes from the cells around it, mixed bilinearly in double precision.
    int ExpectedAlpha(int x, int y) const
    {
        constexpr int kSize = PhaseScopeGrid::kSize;
        const YSize size = scope.GetPicture().GetSize();
        const auto tap = [](int pixel, int length) {
            const double position = std::clamp((pixel + 0.5) * kSize / length - 0.5, 0.0, kSize - 1.0);
            const int index = std::min(static_cast<int>(position), kSize - 2);
            return std::pair{index, position - index};
        };
        const auto cell = [&](int column, int row) {
            return static_cast<double>(std::clamp(grid.GetCells()[row * kSize + column], 0.0f, 1.0f));
        };
        if (size == YSize{kSize, kSize})
            return static_cast<int>(static_cast<float>(cell(x, y)) * 255.0f);
        const auto [column, right] = tap(x, size.width);
        const auto [row, down] = tap(y, size.height);
        const auto across = [&](int r) { return cell(column, r) + (cell(column + 1, r) - cell(column, r)) * right; };
        return static_cast<int>((across(row) + (across(row + 1) - across(row)) * down) * 255.0);
    }

    YLock lock;
    PhaseScopeGrid grid;
    YAudioPhaseScope& scope = Place<YAudioPhaseScope>({0, 0, 299, 329}, "scope", grid, lock);
};

TEST_P(ScopeControl, InksEveryPixelFromTheCellsAroundItAndClearsWhatHasFadedOut)
{
    // Noise over much of the square, then a sine in both channels alike, whose upright line is all that stays. A cell
    // is a pixel at the grid's size; elsewhere the cells that show nothing are taken as empty, which is less than 1 of
    // alpha away.
    constexpr int kFrames = 2400;
    const int tolerance = GetParam() == YSize{PhaseScopeGrid::kSize, PhaseScopeGrid::kSize} ? 0 : 1;
    grid.release = 0.0;
    const auto expectPictureOfGrid = [&](int tick) {
        const YColor ink = scope.GetColor(YStdColor::Text);
        const YBitmap& picture = scope.GetPicture();
        ASSERT_EQ(picture.GetSize(), GetParam());
        for (int y = 0; y < picture.GetHeight(); ++y)
        {
            for (int x = 0; x < picture.GetWidth(); ++x)
            {
                const YColor pixel = picture.GetColorAt(x, y);
                ASSERT_EQ(pixel.WithAlpha(0), ink.WithAlpha(0));
                ASSERT_NEAR(pixel.alpha, ExpectedAlpha(x, y), tolerance) << "tick " << tick << " at " << x << ", " << y;
            }
        }
    };
    for (int tick = 0; tick < 20; ++tick)
    {
        Play(Noise(kFrames, 0.4f, 10 + tick), Noise(kFrames, 0.3f, 50 + tick));
        expectPictureOfGrid(tick);
    }
    // With no painting meanwhile, the next one comes after the noise has faded out.
    const Signal sine = Sine(997.0, ProductRig::kSampleRate, 150 * kFrames, 0.5);
    grid.FeedSamples(sine.data(), sine.data(), std::ssize(sine));
    Play(Signal(sine.begin(), sine.begin() + kFrames), Signal(sine.begin(), sine.begin() + kFrames));
    expectPictureOfGrid(20);
    const YBitmap& picture = scope.GetPicture();
    const auto pixelOf = [](int cell, int length) { return (2 * cell + 1) * length / (2 * PhaseScopeGrid::kSize); };
    const int centreX = pixelOf(kCentre, picture.GetWidth());
    const int centreY = pixelOf(kCentre, picture.GetHeight());
    EXPECT_GT(picture.GetColorAt(centreX, centreY).alpha, 0);
    EXPECT_EQ(picture.GetColorAt(pixelOf(kCentre + 30, picture.GetWidth()), centreY).alpha, 0);
}

// The grid's own size, what 150 % makes of it and a smaller area than the grid.
INSTANTIATE_TEST_SUITE_P(Sizes, ScopeControl,
                         testing::Values(YSize{PhaseScopeGrid::kSize, PhaseScopeGrid::kSize}, YSize{386, 386},
                                         YSize{298, 200}));
} // namespace
