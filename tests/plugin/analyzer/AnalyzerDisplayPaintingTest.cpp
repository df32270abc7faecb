/*
 * Compares pictures of the analyzer's display pixel by pixel, to show that axes kept between
 * paintings are redrawn when something they depend on changes. The fixture measures a sine first;
 * then Open makes a display, Idle updates and paints it, and Shown copies its pixels. The first
 * test changes a display that has already kept its axes and compares it with one opened after the
 * same change. The second hides a curve and looks for a change of colour at one pixel over the
 * sonogram.
 */
#include "plugin/analyzer/display/YAnalyzerDisplay.h"

#include "core/threads/YLock.h"
#include "data/xml/YXMLItem.h"
#include "gui/graphics/bitmaps/YBitmap.h"
#include "gui/graphics/kernels/Blits.h"
#include "support/TestSignals.h"
#include "support/gui/styles/StyledTest.h"
#include "support/plugin/analyzer/AnalyzerProbes.h"

#include <functional>

namespace
{
using namespace sound;
using Analyzer = YSpectralAnalyzerAdvanced;

constexpr int kPoints = 4096;
constexpr double kRate = 48000.0;
constexpr YRect kPlace{10, 10, 389, 249};

/// The display in the real look, over an analyzer that has measured a sine: what it shows after a change of what
/// its axes show must be what a display made after the change shows.
class AnalyzerDisplayPaintingTest : public StyledTest
{
protected:
    using Change = std::function<void(YAnalyzerDisplay&)>;

    AnalyzerDisplayPaintingTest()
    {
        analyzer.SetLock(&lock);
        analyzer.settings.normalize = false;
        analyzer.Prepare(kRate);
        const Signal sine = Sine(1000.0, kRate, 16384, 0.5);
        const std::array<const float*, 2> inputs{sine.data(), sine.data()};
        analyzer.ProcessInput(inputs, static_cast<int>(sine.size()));
        Show();
    }

    // Runs before the members are destroyed, so the display goes while the analyzer and its lock
    // still exist.
    ~AnalyzerDisplayPaintingTest() override { delete display; }

    /// A new display in place of the one before, with the change made before it is first painted.
    YAnalyzerDisplay& Open(const YRect& place, const Change& change = {})
    {
        // References to the previous display, and to its graphs, end here.
        delete display;
        display = &Place<YAnalyzerDisplay>(place, analyzer);
        window.UpdateLayout();
        if (change)
            change(*display);
        Idle();
        return *display;
    }

    /// An idle of the editor, and the painting that it asks for, which comes without waiting for any other thread.
    void Idle()
    {
        display->Update();
        screen.Settle();
    }

    /// What the screen shows of the display.
    YBitmap Shown() const
    {
        // The result is a copy, cut out of the screen's picture at the display's place, so it
        // outlives the display that Open deletes.
        const YBitmap& screenPicture = screen.GetScreenPicture(*display);
        YBitmap picture(display->GetCurrentSize());
        CopyBitmapRect(picture, picture.GetRect(), screenPicture, display->positionInWindow);
        return picture;
    }

    static int CountDifferences(const YBitmap& a, const YBitmap& b)
    {
        // A negative answer instead of a count, so pictures of different sizes cannot pass for
        // equal.
        if (a.GetSize() != b.GetSize())
            return -1;
        int count = 0;
        for (std::size_t index = 0; index < a.GetPixels().size(); ++index)
            count += a.GetPixels()[index] != b.GetPixels()[index] ? 1 : 0;
        return count;
    }

    YLock lock;
    Analyzer analyzer{kPoints};
    YAnalyzerDisplay* display = nullptr;
};

TEST_F(AnalyzerDisplayPaintingTest, EveryChangeOfWhatTheAxesShowDrawsThemAnew)
{
    struct Case
    {
        const char* name;
        std::function<void()> settings; ///< once, before the display changes
        Change change;                  ///< of the display, or of the fresh one
        // Where the fresh display opens, which has to match what the change did to the first one.
        // Edges are inclusive: 10 to 309 is the width of 300 that resize sets.
        YRect place = kPlace;
    };
    const auto mainColors = [this] {
        style.ApplyMainColors({YColor::FromRGB(160, 40, 40), YColor::FromRGB(40, 160, 40), YColor::FromRGB(40, 40, 160),
                               YColor::FromRGB(200, 200, 40)});
    };
    const auto scale = [this] {
        YXMLItem configuration("StyleConfiguration");
        configuration.SetAttribute("ResizeX", "1.5");
        configuration.SetAttribute("ResizeY", "1.5");
        style.LoadConfiguration(configuration);
        style.ApplyDefinition();
    };
    const auto zoom = [](YAnalyzerDisplay& shown) {
        const YRect& area = shown.GetDrawingArea();
        shown.ZoomInAt({(area.left + area.right) / 2, (area.top + area.bottom) / 2});
    };
    const auto resize = [](YAnalyzerDisplay& shown) {
        shown.size = {300, 180};
        shown.GetParent()->UpdateLayout();
    };
    // The cases share one fixture and nothing here undoes their settings, so the dB range, colours
    // and scale stay for the cases that follow. Both displays of a case are painted under the same
    // settings, which keeps the comparison fair.
    const std::vector<Case> cases{
        {"dB range", [this] { ChangeSettings(analyzer, [](YAnalyzerSettings& s) { s.resolution = -90.0; }); }},
        {"frequency range", {}, zoom},
        {"size", {}, resize, {10, 10, 309, 189}},
        {"focus", {}, [](YAnalyzerDisplay& shown) { shown.SetFocus(); }},
        {"colours", mainColors},
        {"scale", scale},
        {"processors and comparison",
         [this] {
             ChangeSettings(
                 analyzer,
                 [](YAnalyzerSettings& s) {
                     s.processors[BlockProcessor::kMaximum].enabled = true;
                     s.comparison.enabled = true;
                     s.comparisonSpectrum.assign(kPoints, 0.01f);
                 },
                 Analyzer::Rebuild::Always);
         }},
    };

    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.name);
        Open(kPlace);
        // Without kept axes there would be nothing stale to find, and the comparison below would
        // pass without testing anything.
        ASSERT_TRUE(display->CoversBackground(display->GetLocalRect())) << "the axes are kept";
        if (test.settings)
            test.settings();
        if (test.change)
            test.change(*display);
        Idle();
        Idle();
        EXPECT_TRUE(display->CoversBackground(display->GetLocalRect())) << "and kept again";
        const YBitmap changed = Shown();

        Open(test.place, test.change);
        EXPECT_EQ(CountDifferences(changed, Shown()), 0);
    }
}

TEST_F(AnalyzerDisplayPaintingTest, TheCurvesLieOverTheSonogram)
{
    ChangeSettings(
        analyzer, [](YAnalyzerSettings& s) { s.sonogramEnabled = true; }, Analyzer::Rebuild::Always);
    Open(kPlace);
    const Signal noise = Noise(4096, 0.5f);
    const std::array<const float*, 2> inputs{noise.data(), noise.data()};
    for (int tick = 0; tick < 4; ++tick)
    {
        analyzer.ProcessInput(inputs, 4096);
        Idle();
    }

    // Where the curve runs at 100 Hz, over rows of the sonogram that show its colours.
    YSpectrumGraph& curve = display->GetGraph(BlockProcessor::kAverage, Analyzer::kChannelA);
    ASSERT_TRUE(curve.visible);
    // The axis spans three decades from 20 Hz, so 100 Hz lies at 0.699 / 3 = 0.233 of its width,
    // which is point 954 of 0 to 4095.
    const double x = (std::log10(100.0) - std::log10(20.0)) / 3.0;
    const double y = curve.GetDisplay()[static_cast<std::size_t>(std::lround(x * (kPoints - 1)))];
    const YPoint onCurve{static_cast<int>(std::lround(curve.GetMapping().x.ToPixel(x))),
                         static_cast<int>(std::lround(curve.GetMapping().y.ToPixel(y)))};
    ASSERT_TRUE(display->GetDrawingArea().Contains(onCurve));
    const YColor withCurve = Shown().GetColorAt(onCurve.x, onCurve.y);

    // No block is fed between the two pictures, so no new row moves the sonogram under the pixel.
    // Were the curve painted beneath the rows, hiding it would leave the colour as it was.
    curve.visible = false;
    display->Invalidate();
    Wait(50);
    EXPECT_NE(Shown().GetColorAt(onCurve.x, onCurve.y), withCurve) << "the sonogram does not hide the curve";
}
} // namespace
