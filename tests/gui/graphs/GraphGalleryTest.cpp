/*
 * Fills windows with graph editors, standalone axes and audio images made from computed data and
 * saves them as pictures for the gallery's parameters. The structs and functions at the top supply
 * the data: two curves for function graphs, two label callbacks, and a chord that passes through a
 * WAV file. AddEditor puts a captioned editor into a test's grid, and the test then attaches
 * renderers and graphs to it. Editors take graphs by reference and renderers by address, and these
 * are locals of the test, so pictures have to be saved before its body ends.
 */
#include "GraphTest.h"
#include "dsp/audiofiles/YAudioData.h"
#include "dsp/audiofiles/YAudioFile.h"
#include "gui/graphs/areas/YAreasGraph.h"
#include "gui/graphs/audio/YAudioImageGraph.h"
#include "gui/graphs/axes/YStaticAxis.h"
#include "gui/graphs/bars/YBarGraph.h"
#include "gui/graphs/function/YFunctionGraph.h"
#include "gui/graphs/ranges/YLineGraphVertical.h"
#include "gui/graphs/ranges/YVerticalLineGraph.h"
#include "gui/window/layouts/YLayoutGrid.h"
#include "gui/window/layouts/YLayoutOccupyBorder.h"
#include "gui/window/layouts/YLayoutSide.h"
#include "support/data/TestFiles.h"
#include "support/gui/styles/GalleryTest.h"
#include "values/text/ValueText.h"

#include <cmath>
#include <complex>
#include <numbers>

namespace
{
// Decimal logarithms of 20 and 20000 Hz, the ends of the frequency axis. They lie three decades
// apart.
constexpr double kLog20 = 1.3010299956639813;
constexpr double kLog20k = 4.301029995663981;
constexpr double kSampleRate = 48000.0;

/// The level of a peaking filter and a high shelf, as an equalizer computes them, in dB at a log10 frequency.
struct EqualizerResponse
{
    // One second-order filter, its coefficients divided by a0, so that the denominator begins with
    // 1.
    struct Section
    {
        double b0, b1, b2, a1, a2;
    };

    static Section Peak(double hertz, double gainDecibels, double quality)
    {
        // The root of the linear gain, hence 40 and not 20. For 9 dB it is 1.679; at the centre
        // the numerator gains this factor and the denominator loses it, so the magnitude there is
        // 1.679² = 2.82, which is 9 dB.
        const double amplitude = std::pow(10.0, gainDecibels / 40.0);
        const double omega = 2.0 * std::numbers::pi * hertz / kSampleRate;
        // A higher quality makes alpha smaller and the peak narrower.
        const double alpha = std::sin(omega) / (2.0 * quality);
        const double a0 = 1.0 + alpha / amplitude;
        return {(1.0 + alpha * amplitude) / a0, -2.0 * std::cos(omega) / a0, (1.0 - alpha * amplitude) / a0,
                -2.0 * std::cos(omega) / a0, (1.0 - alpha / amplitude) / a0};
    }

    double operator()(double logHertz) const
    {
        // The argument is a position on the axis, not hertz: 3.0 means 1000 Hz, which is 0.131
        // radians per sample at 48 kHz.
        const double omega = 2.0 * std::numbers::pi * std::pow(10.0, logHertz) / kSampleRate;
        // Delays of one and two samples, as points on the unit circle at this frequency.
        const std::complex<double> z1 = std::polar(1.0, -omega);
        const std::complex<double> z2 = std::polar(1.0, -2.0 * omega);
        double magnitude = 1.0;
        // The filters run in series, so their magnitudes multiply and only the product is turned
        // into decibels.
        for (const Section& section : sections)
            magnitude *=
                std::abs((section.b0 + section.b1 * z1 + section.b2 * z2) / (1.0 + section.a1 * z1 + section.a2 * z2));
        return 20.0 * std::log10(magnitude);
    }

    std::vector<Section> sections{Peak(120.0, 9.0, 0.9), Peak(900.0, -7.5, 2.5), Peak(6000.0, 5.0, 0.7)};
};

/// A compressor's transfer curve, 4:1 above -18 dB, on the square roots of amplitudes as its axes show them.
struct TransferCurve
{
    // Squares the root to get the amplitude, compresses in decibels and takes the root again. For
    // a root of 1 the input lies 18 dB over the threshold, of which 4.5 dB remain: -13.5 dB, an
    // amplitude of 0.211 and a root of 0.46.
    double operator()(double root) const
    {
        const double threshold = std::pow(10.0, -18.0 / 20.0);
        const double input = root * root;
        // Silence also returns here, so the logarithm below never gets a zero.
        if (input <= threshold)
            return root;
        const double over = 20.0 * std::log10(input / threshold);
        return std::sqrt(threshold * std::pow(10.0, over / 4.0 / 20.0));
    }
};

YString FrequencyText(const YGraphEditor& /*editor*/, double logarithm)
{
    return FormatFrequencyFromLog10(logarithm);
}

YString DecibelText(const YGraphEditor& /*editor*/, double decibels)
{
    return FormatDecibelValue(decibels);
}

/// Little-endian bytes of a 16-bit stereo WAV file.
std::string MakeWav(const std::vector<float>& left, const std::vector<float>& right)
{
    std::string bytes;
    // Appends the lowest bytes of a number, least significant first, whatever the byte order of
    // the machine: put(1, 2) gives 01 00.
    const auto put = [&bytes](std::uint32_t value, int size) {
        for (int index = 0; index < size; ++index)
            bytes.push_back(static_cast<char>((value >> (8 * index)) & 0xFF));
    };
    const auto frames = static_cast<std::uint32_t>(left.size());
    bytes += "RIFF";
    // The RIFF size leaves out its own first 8 bytes: 4 for "WAVE", 24 for the format chunk and 8
    // for the data header make 36, and each frame adds two samples of two bytes.
    put(36 + frames * 4, 4);
    bytes += "WAVEfmt ";
    put(16, 4);
    // Uncompressed PCM, then the channel count.
    put(1, 2);
    put(2, 2);
    put(static_cast<std::uint32_t>(kSampleRate), 4);
    // Bytes per second, then below it bytes per frame and bits per sample. These have to agree
    // with each other: 48000 * 4 = 192000.
    put(static_cast<std::uint32_t>(kSampleRate) * 4, 4);
    put(4, 2);
    put(16, 2);
    bytes += "data";
    put(frames * 4, 4);
    // The left channel sets the length, so the right one needs at least as many samples.
    for (std::size_t frame = 0; frame < left.size(); ++frame)
    {
        // The step through 16 signed bits keeps the two's complement of negative samples: -0.5
        // becomes -16384, stored as 00 C0. Samples have to stay within -1 to 1 to fit.
        put(static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(left[frame] * 32767.0f))), 2);
        put(static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(right[frame] * 32767.0f))), 2);
    }
    return bytes;
}

/// Two seconds of a plucked chord, whose right channel lags and rings less, written as a file and read back.
YAudioData LoadPluckedChord()
{
    const int frames = static_cast<int>(2.0 * kSampleRate);
    std::vector<float> left(frames), right(frames);
    for (int frame = 0; frame < frames; ++frame)
    {
        const double time = frame / kSampleRate;
        double l = 0.0, r = 0.0;
        for (const double hertz : {110.0, 164.8, 220.0, 277.2})
        {
            l += std::sin(2.0 * std::numbers::pi * hertz * time) * std::exp(-2.5 * time);
            // The right channel stays silent for its first 0.4 seconds, or 19200 frames, and then
            // sounds a fifth higher and dies away twice as fast. This makes the two channels easy
            // to tell apart in a picture.
            const double late = std::max(0.0, time - 0.4);
            r += time < 0.4 ? 0.0 : std::sin(2.0 * std::numbers::pi * hertz * 1.5 * late) * std::exp(-5.0 * late);
        }
        // Four sines add up to at most 4, so the factors keep the peaks below 0.96 and 0.8 and the
        // 16-bit samples cannot overflow.
        left[frame] = static_cast<float>(0.24 * l);
        right[frame] = static_cast<float>(0.2 * r);
    }
    WriteTestFile(TestPath("chord.wav"), MakeWav(left, right));
    YAudioData data;
    YAudioFile::Load(data, TestPath("chord.wav"));
    return data;
}

class GraphGallery : public GalleryTest
{
protected:
    // Creates an editor with its title as name and caption. The minimal size is set before the
    // grid receives the editor.
    YGraphEditor& AddEditor(YLayoutGrid& grid, const YString& title, YSize size = {300, 150})
    {
        auto& editor = window.AddChild<YGraphEditor>(title);
        editor.SetCaption(title, YCaptionType::Small);
        editor.minimalClientSize = size;
        grid.AddLoaded(editor);
        return editor;
    }
};
} // namespace

// Without this the TEST_P bodies below would have no parameters to run with.
INSTANTIATE_GALLERY(GraphGallery);

TEST_P(GraphGallery, Graphs)
{
    auto& grid = window.AddLayout<YLayoutGrid>(2);
    grid.space = 6;

    // An equalizer's response over its frequency areas, with its two cut lines. The highest area keeps a row free
    // below it, so that its name stays clear of the curve.
    YAxisRendererFrequencyLog frequencies(kLog20, kLog20k);
    YAxisRendererVolumedBValues decibels;
    decibels.SetDecibelMarks(-24, 24, 6, true);
    YFunctionGraphT<EqualizerResponse> response;
    // In the order x from, x to, y from, y to. The x range is in log10 of hertz, which is what
    // EqualizerResponse expects.
    response.range = {kLog20, kLog20k, -24.0, 24.0};
    YAreasGraphT<YValueFrequencyLog> areas;
    const std::tuple<const char*, double, double, int, YColor> areaRows[] = {
        {"Bass", 40, 250, 0, YColor::FromRGB(230, 120, 40, 255)},
        {"Voice", 300, 3400, 0, YColor::FromRGB(40, 170, 90, 255)},
        {"Air", 8000, 20000, 2, YColor::FromRGB(60, 120, 230, 255)},
    };
    for (const auto& [name, from, to, row, color] : areaRows)
    {
        auto& area = areas.areas.Add(std::make_unique<YAreasGraphT<YValueFrequencyLog>::Item>());
        area.name = name;
        // Areas are given in hertz above but hold logarithms like the axis: 40 Hz becomes 1.602.
        area.from.SetValue(std::log10(from));
        area.to.SetValue(std::log10(to));
        area.row = row;
        area.color = color;
    }
    double lowCut = std::log10(30.0), highCut = std::log10(16000.0);
    YLineGraphVerticalLogFrequency lowCutLine, highCutLine;
    lowCutLine.value = &lowCut;
    highCutLine.value = &highCut;
    lowCutLine.wide = true;

    YGraphEditor& equalizer = AddEditor(grid, "Equalizer", {420, 190});
    equalizer.xAxisRenderer = &frequencies;
    equalizer.yAxisRenderer = &decibels;
    equalizer.SetXTextCallback(&FrequencyText);
    equalizer.SetYTextCallback(&DecibelText);
    // The flag makes the editor take its range from this graph, which works for the graph added
    // first. Among ordinary graphs the first is also painted last, so the curve comes over the
    // areas.
    equalizer.AddGraph(response, true);
    equalizer.AddGraph(lowCutLine);
    equalizer.AddGraph(highCutLine);
    equalizer.AddGraph(areas);

    // Harmonics as bars.
    std::array<float, 256> harmonics{};
    int harmonicCount = 24;
    // Index 0 is the first harmonic, so the even indices are the odd harmonics and stand out: the
    // first three bars are 1.0, 0.33 and 0.59.
    for (int index = 0; index < harmonicCount; ++index)
        harmonics[index] = static_cast<float>((index % 2 == 0 ? 1.0 : 0.45) / (1.0 + 0.35 * index));
    YBarGraph<YBarGraphArrayWithCountBase<float, 256>> bars;
    bars.values = harmonics.data();
    bars.count = &harmonicCount;
    YAxisRendererIntegers harmonicNumbers;
    harmonicNumbers.SetIntegerMarks(1, 24, 1);
    YAxisRendererPercents percents;
    percents.SetPercentMarks(0, 100, 25);
    YGraphEditor& harmonicsEditor = AddEditor(grid, "Harmonics", {420, 190});
    harmonicsEditor.xAxisRenderer = &harmonicNumbers;
    harmonicsEditor.yAxisRenderer = &percents;
    harmonicsEditor.AddGraph(bars, true);

    // A compressor's transfer curve with the input level on an overlay.
    YAxisRendererVolumedB levels(0);
    YFunctionGraphT<TransferCurve> transfer;
    transfer.fillOpacity = 60;
    YVerticalLineGraph<1> level;
    // A root like the axes: 0.42 is an amplitude of 0.176, about -15 dB, a little above the
    // curve's threshold.
    level.values = {0.42};
    level.overlay = true;
    level.glowLeft = level.glowRight = 2;
    level.colorIndex = YStdColor::Red;
    YGraphEditor& compressor = AddEditor(grid, "Compressor", {420, 190});
    // One renderer serves both axes, so that input and output share a scale.
    compressor.xAxisRenderer = compressor.yAxisRenderer = &levels;
    compressor.AddGraph(transfer, true);
    compressor.AddGraph(level);

    // Evenly spaced fallback labels, a right axis, and the hint of a value under the mouse.
    double position = 0.62;
    YLineGraphVertical marker;
    marker.value = &position;
    YGraphEditor& plain = AddEditor(grid, "Fallback axes and hint", {420, 190});
    plain.rightLabels = true;
    plain.rightAxisMinimum = -1.0;
    plain.mouseValue = true;
    plain.AddGraph(marker, true);

    // Saved before the mouse moves, since the hint belongs in the second picture only.
    SavePage("graphs");

    // A hint beside the mouse, as the editor draws it.
    MoveTo(plain, plain.ToLocal(plain.positionInWindow) +
                      YPoint{plain.GetDrawingArea().left + 90, plain.GetDrawingArea().top + 60});
    // The parameter in the name keeps the runs from overwriting each other's picture.
    SaveWindow(window, "gallery-graphs-hint-" + std::to_string(GetParam()));
}

TEST_P(GraphGallery, AudioImages)
{
    const YAudioData chord = LoadPluckedChord();
    // Stops the test here if the file did not come back as stereo, before an image is built from
    // it.
    ASSERT_EQ(chord.GetChannelCount(), 2);
    auto& grid = window.AddLayout<YLayoutGrid>(2);
    grid.space = 6;

    const std::pair<const char*, YSignalScale> modes[] = {
        {"Linear", YSignalScale::Linear},          {"Magnitude", YSignalScale::Magnitude},
        {"Square", YSignalScale::Square},          {"Level, 90 dB", YSignalScale::Level90},
        {"Level, 120 dB", YSignalScale::Level120},
    };
    // Editors refer to the graphs, so each graph is allocated on its own: its address stays the
    // same while the vector grows.
    std::vector<std::unique_ptr<YAudioImageGraph>> graphs;
    for (const auto& [title, scale] : modes)
    {
        auto& graph = *graphs.emplace_back(std::make_unique<YAudioImageGraph>());
        graph.scale = scale;
        graph.SetAudio(&chord);
        YGraphEditor& editor = AddEditor(grid, title, {300, 120});
        editor.xLabels = editor.yLabels = false;
        editor.AddGraph(graph);
    }
    // Upright, as a time axis along y.
    auto& upright = *graphs.emplace_back(std::make_unique<YAudioImageGraph>());
    upright.vertical = true;
    upright.SetAudio(&chord);
    YGraphEditor& editor = AddEditor(grid, "Linear, time upwards", {300, 120});
    editor.xLabels = editor.yLabels = false;
    editor.AddGraph(upright);

    SavePage("audio-images");
}

TEST_P(GraphGallery, StaticAxes)
{
    YAxisRendererFrequencyLog frequencies(kLog20, kLog20k);
    YAxisRendererVolumedBValues decibels;
    decibels.SetDecibelMarks(-36, 18, 6, true);
    // The same kinds of renderer that serve an editor drive axes that stand alone, without any
    // graph.
    auto& across = window.AddChild<YStaticAxis>("Across", &frequencies);
    across.minimalClientSize = {440, 16};
    auto& down = window.AddChild<YStaticAxis>("Down", &decibels);
    down.minimalClientSize = {40, 220};
    // A margin, so that the labels pinned to the ends keep clear of the window's frame.
    window.AddLayout<YLayoutOccupyBorder>(6, 6, 6, 6);
    auto& row = window.AddLayout<YLayoutTop>();
    row.AddLoaded(across);
    auto& column = window.AddLayout<YLayoutLeft>();
    column.AddLoaded(down);
    SavePage("static-axes");
}
