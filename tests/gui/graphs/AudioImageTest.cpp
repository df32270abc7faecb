#include "GraphTest.h"
#include "core/object/YException.h"
#include "dsp/audiofiles/SampleValueTransforms.h"
#include "dsp/audiofiles/YAudioData.h"
#include "gui/controls/scrolling/YZoomer.h"
#include "gui/graphics/bitmaps/YBitmap.h"
#include "gui/graphs/audio/YAudioImageGraph.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
constexpr YColor kClear = YColor::FromRGB(255, 255, 255, 0);

YAudioData MakeAudio(int channels, std::vector<float> samples)
{
    YAudioData data;
    data.Create(channels, static_cast<int>(samples.size()), 44100.0, true);
    for (int channel = 0; channel < channels; ++channel)
        std::ranges::copy(samples, data.GetChannel(channel).begin());
    return data;
}

YBitmap MakeClearBitmap(YSize size)
{
    YBitmap bitmap(size);
    std::ranges::fill(bitmap.GetPixels(), kClear);
    return bitmap;
}

TEST(SampleValueTransformsTest, MapLevelsOntoZeroToOne)
{
    EXPECT_EQ(ValueAbs(-0.5), 0.5);
    EXPECT_EQ(ValueSquare(-0.5), 0.25);
    EXPECT_EQ(ValueToLevel90(1.0), 1.0);
    EXPECT_EQ(ValueToLevel90(-1.0), 1.0);
    EXPECT_EQ(ValueToLevel90(3e-5), 0.0);
    EXPECT_NEAR(ValueToLevel90(0.1), 1.0 - 20.0 / 90.0, 1e-15);
    EXPECT_EQ(ValueToLevel120(0.9e-6), 0.0);
    EXPECT_NEAR(ValueToLevel120(0.001), 0.5, 1e-15);
}

TEST(AudioImageRendererTest, DrawsSilenceAsOneRowAcrossInTheFirstChannelsColour)
{
    const YAudioData silence = MakeAudio(1, std::vector<float>(1000, 0.0f));
    YBitmap bitmap = MakeClearBitmap({100, 50});
    DrawSignalToBitmap(silence, bitmap, false, 0, 999, -1.0f, 1.0f, kOpaqueWhite, kOpaqueBlack, YSignalScale::Linear);
    for (int x = 1; x < 99; ++x)
    {
        const YColor trace = bitmap.GetColorAt(x, 25);
        EXPECT_LT(trace.red, 40) << x;
        EXPECT_GT(trace.alpha, 150) << x;
        EXPECT_EQ(bitmap.GetColorAt(x, 10).alpha, 0) << x;
    }
}

TEST(AudioImageRendererTest, UsesEverySampleOnceAndGivesChannelsTheirColours)
{
    // 1,001 samples on 100 columns; the last one alone reaches full scale.
    std::vector<float> samples(1001, 0.5f);
    samples.back() = 1.0f;
    const YAudioData stereo = MakeAudio(2, samples);
    YBitmap bitmap = MakeClearBitmap({100, 50});
    const YColor red = YColor::FromRGB(255, 0, 0), blue = YColor::FromRGB(0, 0, 255);
    DrawSignalToBitmap(stereo, bitmap, false, 0, 1000, 0.0f, 1.0f, red, blue, YSignalScale::Magnitude);
    // The last column shows it, at the top.
    EXPECT_GT(bitmap.GetColorAt(99, 1).alpha, 150);
    EXPECT_EQ(bitmap.GetColorAt(97, 1).alpha, 0);
    // Channel 0 is drawn with the second colour, channel 1 over it with the first: blue times red is black.
    const YColor trace = bitmap.GetColorAt(50, 25);
    EXPECT_LT(trace.red, 40);
    EXPECT_LT(trace.blue, 40);

    YBitmap once = MakeClearBitmap({100, 50});
    const YAudioData left = MakeAudio(1, samples);
    DrawSignalToBitmap(stereo, once, false, 0, 1000, 0.0f, 1.0f, red, red, YSignalScale::Magnitude);
    EXPECT_GT(once.GetColorAt(50, 25).red, 200);

    // One channel has the colour of a first one, which a dark graph shows as well as a light one.
    YBitmap single = MakeClearBitmap({100, 50});
    DrawSignalToBitmap(left, single, false, 0, 1000, 0.0f, 1.0f, red, blue, YSignalScale::Magnitude);
    EXPECT_GT(single.GetColorAt(50, 25).blue, 200);
    EXPECT_LT(single.GetColorAt(50, 25).red, 40);
}

TEST(AudioImageRendererTest, FoldsSignedSpansOfScalesWithoutSign)
{
    // A span from -0.5 to 0.25 shows as 0.5 down to the floor.
    std::vector<float> samples(400, 0.0f);
    for (std::size_t index = 0; index < samples.size(); index += 2)
    {
        samples[index] = -0.5f;
        samples[index + 1] = 0.25f;
    }
    const YAudioData data = MakeAudio(1, samples);
    YBitmap bitmap = MakeClearBitmap({40, 40});
    DrawSignalToBitmap(data, bitmap, false, 0, 399, 0.0f, 1.0f, {}, {}, YSignalScale::Magnitude);
    EXPECT_EQ(bitmap.GetColorAt(20, 10).alpha, 0);
    EXPECT_GT(bitmap.GetColorAt(20, 22).alpha, 150);
    EXPECT_GT(bitmap.GetColorAt(20, 38).alpha, 150);
}

TEST(AudioImageRendererTest, JoinsFewSamplesByLinesFromTheMiddle)
{
    const YAudioData data = MakeAudio(1, {1.0f, 1.0f});
    YBitmap bitmap = MakeClearBitmap({10, 21});
    DrawSignalToBitmap(data, bitmap, false, 0, 1, -1.0f, 1.0f, {}, {}, YSignalScale::Linear);
    // From the middle of the left edge up to the first sample, then along the top to the last column.
    EXPECT_GT(bitmap.GetColorAt(0, 5).alpha, 100);
    EXPECT_GT(bitmap.GetColorAt(5, 0).alpha, 100);
    EXPECT_GT(bitmap.GetColorAt(9, 0).alpha, 100);
    EXPECT_EQ(bitmap.GetColorAt(5, 15).alpha, 0);

    // Running upwards, a vertical trace puts its first sample at the bottom.
    const YAudioData ramp = MakeAudio(1, {-1.0f, 1.0f});
    YBitmap upright = MakeClearBitmap({21, 10});
    DrawSignalToBitmap(ramp, upright, true, 0, 1, -1.0f, 1.0f, {}, {}, YSignalScale::Linear);
    // The first sample lies at the right edge of the bottom, the second at the left of the top.
    EXPECT_GT(std::max(upright.GetColorAt(10, 5).alpha, upright.GetColorAt(11, 5).alpha), 100);
    EXPECT_GT(upright.GetColorAt(0, 0).alpha, 100);
}

TEST(AudioImageRendererTest, SoftensOnlyTheInterior)
{
    YBitmap bitmap = MakeClearBitmap({5, 5});
    bitmap.GetRow(2)[2] = kOpaqueBlack;
    bitmap.GetRow(0)[2] = kOpaqueBlack;
    SoftenBitmap(bitmap, 0.2f);
    EXPECT_EQ(bitmap.GetColorAt(2, 0), kOpaqueBlack);
    EXPECT_EQ(bitmap.GetColorAt(0, 2), kClear);
    // The centre is mixed a fifth of the way towards its neighbours' average, and spreads down and right.
    EXPECT_LT(bitmap.GetColorAt(2, 2).alpha, 255);
    EXPECT_GT(bitmap.GetColorAt(2, 3).alpha, 0);
    EXPECT_GT(bitmap.GetColorAt(2, 1).alpha, 0);

    YBitmap flat = MakeClearBitmap({5, 2});
    flat.GetRow(0)[2] = kOpaqueBlack;
    SoftenBitmap(flat, 0.2f);
    EXPECT_EQ(flat.GetColorAt(2, 1), kClear);
}

TEST(AudioImageRendererTest, ShowsNeitherNaNsNorInfinitiesOfADamagedFileBeyondTheScale)
{
    constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
    constexpr float kInfinity = std::numeric_limits<float>::infinity();

    // Ten samples a column: a column of NaNs joins its neighbours, an infinite sample reaches the top and no further.
    std::vector<float> samples(1000, 0.0f);
    std::fill_n(samples.begin() + 300, 10, kNaN);
    samples[600] = kInfinity;
    samples[700] = -kInfinity;
    YBitmap spans = MakeClearBitmap({100, 50});
    DrawSignalToBitmap(MakeAudio(1, samples), spans, false, 0, 999, -1.0f, 1.0f, {}, {}, YSignalScale::Linear);
    EXPECT_GT(spans.GetColorAt(30, 25).alpha, 150);
    EXPECT_EQ(spans.GetColorAt(30, 10).alpha, 0);
    EXPECT_GT(spans.GetColorAt(60, 1).alpha, 150);
    EXPECT_GT(spans.GetColorAt(70, 48).alpha, 150);

    // Fewer samples than pixels: the line skips a NaN and leaves the bitmap towards an infinite sample.
    for (const YSignalScale scale : {YSignalScale::Linear, YSignalScale::Square, YSignalScale::Level90})
    {
        YBitmap lines = MakeClearBitmap({40, 20});
        DrawSignalToBitmap(MakeAudio(1, {0.0f, kNaN, 0.0f, kInfinity, 0.0f}), lines, false, 0, 4, -1.0f, 1.0f, {}, {},
                           scale);
        EXPECT_TRUE(std::ranges::any_of(lines.GetPixels(), [](YColor pixel) { return pixel.alpha > 100; }));
        YBitmap single = MakeClearBitmap({40, 20});
        DrawSignalToBitmap(MakeAudio(1, {kNaN}), single, false, 0, 0, -1.0f, 1.0f, {}, {}, scale);
        EXPECT_TRUE(std::ranges::all_of(single.GetPixels(), [](YColor pixel) { return pixel.alpha == 0; }));
    }
}

TEST(AudioImageRendererTest, RefusesABitmapWithoutPixels)
{
    const YAudioData data = MakeAudio(1, {0.5f});
    YBitmap empty;
    EXPECT_THROW(DrawSignalToBitmap(data, empty, false, 0, 0, -1.0f, 1.0f, {}, {}, YSignalScale::Linear), YException);
}

using AudioImageGraphTest = GraphEditorTest;

TEST_F(AudioImageGraphTest, RendersTheVisiblePartAtTheDrawingAreasSize)
{
    YAudioImageGraph graph;
    editor.AddGraph(graph);
    Show();
    EXPECT_EQ(graph.GetImage().GetWidth(), 0);

    // Silence, then full scale.
    std::vector<float> samples(20000, 0.0f);
    std::fill(samples.begin() + 10000, samples.end(), 1.0f);
    const YAudioData data = MakeAudio(1, samples);
    graph.SetAudio(&data);
    editor.Redraw();
    const YBitmap& image = graph.GetImage();
    ASSERT_EQ(image.GetSize(), editor.GetDrawingArea().GetSize());
    const int middle = image.GetHeight() / 2;
    EXPECT_GT(image.GetColorAt(image.GetWidth() / 4, middle).alpha, 150);
    EXPECT_EQ(image.GetColorAt(image.GetWidth() / 4, 2).alpha, 0);

    // Zoomed in to the second half, it shows only full scale.
    editor.GetZoomerX().SetView(0.0, 1.0, 0.5, 0.5);
    editor.OnZoomerChanged();
    EXPECT_EQ(graph.GetImage().GetColorAt(image.GetWidth() / 4, middle).alpha, 0);
    EXPECT_GT(graph.GetImage().GetColorAt(image.GetWidth() / 4, 0).alpha, 150);

    // A new size renders again before the next painting.
    editor.Resize({300, 150});
    Wait(100);
    EXPECT_EQ(graph.GetImage().GetSize(), editor.GetDrawingArea().GetSize());

    graph.SetAudio(nullptr);
    EXPECT_EQ(graph.GetImage().GetWidth(), 0);
}
} // namespace
