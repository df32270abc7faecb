/*
 * Checks the scope's sound path, its meters and the grid behind its picture, without an editor.
 * Most tests start measuring on an effect or feed a grid directly, play signals and read the
 * results from the live measurements. The loudness and the spread are held against a second
 * calculation: a separate measurer fed channel by channel, and a plain three-pass version of the
 * spread. Measuring has to be started before the block whose readings are wanted, and the grid's
 * cells build up and fade from block to block, so the order of the calls matters.
 */
#include "products/scope/VaddickAudioEffectPlugin.h"

#include "data/xml/YXMLArchive.h"
#include "dsp/primitives/DenormalGuard.h"
#include "support/SoundMeasurement.h"
#include "support/TestSignals.h"
#include "support/plugin/core/EffectRig.h"

#include <cmath>
#include <cstring>
#include <numeric>

namespace
{
using namespace sound;
using Rig = EffectRig<VaddickAudioEffectPlugin>;
constexpr double kRate = 48000.0;

TEST(StereoScope, PlaysTheChosenSignalAndMetersItBeforeTheGain)
{
    // What each mode makes of 0.5 on the left and -0.25 on the right: both channels as they are,
    // left alone, right alone, half the sum (0.125) and half the difference (0.375).
    const std::pair<float, float> outputs[] = {
        {0.5f, -0.25f}, {0.5f, 0.5f}, {-0.25f, -0.25f}, {0.125f, 0.125f}, {0.375f, 0.375f}};
    for (const int mode : {0, 1, 2, 3, 4})
    {
        Rig rig;
        rig.Set("Mode", mode);
        // 20 dB is a factor of 10, which the outputs must show and the peaks must not.
        rig.Set("GainOut", 20.0);
        rig.Prepare();
        ScopeMeasurements& readings = rig->StartMeasuring();
        const auto output = rig.Process({Constant(8, 0.5f), Constant(8, -0.25f)});
        EXPECT_FLOAT_EQ(output[0][7], 10.0f * outputs[mode].first);
        EXPECT_FLOAT_EQ(output[1][7], 10.0f * outputs[mode].second);
        EXPECT_EQ(readings.peaks.samplePeaks.Take(1), std::abs(outputs[mode].second));
        // Half the difference of the inputs, (0.5 + 0.25) / 2 = 0.375, in every mode. Taken from
        // the chosen signal it would be 0 in the modes that play the same on both sides.
        EXPECT_EQ(readings.midSidePeaks.Take(1), 0.375f);
    }
}

TEST(StereoScope, MetersGuardedSilenceAsSilence)
{
    Rig rig;
    rig.Prepare();
    ScopeMeasurements& readings = rig->StartMeasuring();
    // In a host the effect gets its input with the denormal guard's offset in it.
    rig.Process({Constant(4800, kDenormalGuard), Constant(4800, kDenormalGuard)});
    for (std::size_t channel = 0; channel < 2; ++channel)
    {
        // Compared with exactly 0, since a reading as small as the offset would still not be
        // silence.
        EXPECT_EQ(readings.peaks.samplePeaks.Take(channel), 0.0f) << channel;
        EXPECT_EQ(readings.peaks.truePeaks.Take(channel), 0.0f) << channel;
        EXPECT_EQ(readings.midSidePeaks.Take(channel), 0.0f) << channel;
    }
}

TEST(StereoScope, WeighsBothChannelsAtOnceAndReadsTheLoudnessOfItsOwnWeighting)
{
    const Signal left = Noise(Frames(1.0, kRate), 0.3f, 3);
    const Signal right = Noise(Frames(1.0, kRate), 0.2f, 4);
    ScopeMeasurements readings;
    readings.Prepare(2, kRate);
    YLoudnessMeasurer alone{YLoudnessMeasurer::Mode::Momentary, true};
    alone.Prepare(kRate, 2);
    // Uneven lengths, used in turn, put the block borders at irregular places. The last block is
    // cut to what is left: it starts at 43559 and has 48000 - 43559 = 4441 frames instead of 9000.
    constexpr int kLengths[] = {512, 9000, 37, 4800};
    for (int start = 0, block = 0; start < std::ssize(left); ++block)
    {
        const int frames = std::min<int>(kLengths[block % std::size(kLengths)], std::ssize(left) - start);
        const std::array channels{left.data() + start, right.data() + start};
        // Block 5 takes the length at 5 % 4 = 1, so 9000 frames of the noise are replaced by
        // silence in both measurers.
        if (block == 5)
        {
            // Silence lets both weightings start afresh.
            readings.MeasureSilence(frames);
            for (std::size_t channel = 0; channel < 2; ++channel)
                alone.ProcessSilence(channel, frames);
        }
        else
        {
            readings.MeasureOutput(channels, frames);
            for (std::size_t channel = 0; channel < 2; ++channel)
                alone.ProcessChannel(channel, std::span(channels[channel], frames));
        }
        // Exact equality after every block: weighing both channels together may not change even
        // the rounding.
        ASSERT_EQ(readings.loudness.GetPower(), alone.GetPower()) << start;
        start += frames;
    }
    // The mode changes after the sound has been measured, so the short-term power has to come from
    // what was already gathered.
    readings.loudness.SetMode(YLoudnessMeasurer::Mode::ShortTerm);
    alone.SetMode(YLoudnessMeasurer::Mode::ShortTerm);
    EXPECT_EQ(readings.loudness.GetPower(), alone.GetPower());
    // Keeps the comparison above from passing on two zeros.
    EXPECT_GT(alone.GetPower(), 0.0);
}

TEST(StereoScope, DrawsEachSourceAlongItsAxis)
{
    const struct
    {
        double left;
        double right;
        double degrees; ///< from the right towards the bottom
    } cases[] = {{0.5, 0.5, 90.0}, {0.01, 0.0, 45.0}, {0.0, 3.0, 135.0}};
    for (const auto& [left, right, degrees] : cases)
    {
        Rig rig;
        rig.Prepare();
        // Refers to the grid that the effect fills, so the same reference shows the cells before
        // and after the sound.
        const PhaseScopeGrid& grid = rig->StartMeasuring().grid;
        // With no bright cell there is no spread, and the result is empty.
        EXPECT_FALSE(PhaseScopeGrid::MeasureSpread(grid.GetCells()));

        Signal leftInput = Sine(997.0, kRate, 8192, left);
        // An infinite sample and one that is not a number must not spoil the picture: the line
        // still has to come out at its angle and length.
        leftInput[5] = INFINITY;
        leftInput[6] = NAN;
        rig.Process({leftInput, Sine(997.0, kRate, 8192, right)});
        const auto spread = PhaseScopeGrid::MeasureSpread(grid.GetCells()).value();
        EXPECT_NEAR(spread.angle * 180.0 / std::acos(-1.0), degrees, 1.0);
        EXPECT_NEAR(spread.centreY, 128.0, 1.0);
        // The radius depends on the line's shape and not on its level, so inputs of 0.01 and 3.0
        // are held to the same length.
        EXPECT_NEAR(spread.radiusAlong, 128.0, 1.5);
        EXPECT_LT(spread.radiusAcross, 5.0);
    }
}
/// The spread as its definition reads, in three passes over every bright cell, in long double.
PhaseScopeGrid::Spread MeasureSpreadPlainly(const PhaseScopeGrid::Cells& cells)
{
    constexpr int kSize = PhaseScopeGrid::kSize;
    const auto forEachBright = [&](auto visit) {
        for (int y = 0; y < kSize; ++y)
        {
            for (int x = 0; x < kSize; ++x)
            {
                // The limit itself counts as bright, so a cell of exactly 0.1f is visited.
                if (const float cell = cells[y * kSize + x]; cell >= 0.1f)
                    visit(x, y, static_cast<long double>(cell));
            }
        }
    };
    long double weight = 0.0L;
    long double sumX = 0.0L;
    long double sumY = 0.0L;
    forEachBright([&](int x, int y, long double intensity) {
        weight += intensity;
        sumX += x * intensity;
        sumY += y * intensity;
    });
    // The centre is the mean position weighted by intensity. At least one cell must be bright, or
    // this divides by zero.
    const long double centreX = sumX / weight;
    const long double centreY = sumY / weight;
    // Cells above the centre are mirrored through it, so that the two arms of a line add up
    // instead of cancelling. A cell 3 to the left and 3 above counts as 3 to the right and 3
    // below, which gives 45 degrees. As foldedY is never negative, the angle stays between 0 and
    // 180 degrees.
    long double foldedX = 0.0L;
    long double foldedY = 0.0L;
    forEachBright([&](int x, int y, long double intensity) {
        foldedY += std::abs(y - centreY) * intensity;
        foldedX += (y < centreY ? centreX - x : x - centreX) * intensity;
    });
    const long double angle = std::atan2(foldedY, foldedX);
    long double squaresAlong = 0.0L;
    long double squaresAcross = 0.0L;
    forEachBright([&](int x, int y, long double intensity) {
        // Turns the offset from the centre into the line's own axes. At 90 degrees, along is the
        // vertical offset and across the horizontal one.
        const long double along = (x - centreX) * std::cos(angle) + (y - centreY) * std::sin(angle);
        const long double across = (x - centreX) * std::sin(angle) - (y - centreY) * std::cos(angle);
        squaresAlong += along * along * intensity;
        squaresAcross += across * across * intensity;
    });
    // The sums are not divided by the weight, because only the ratios to their common total are
    // used and the factor would cancel out. The bright cells must not all lie at one point, where
    // that total would be 0.
    const long double along = std::sqrt(squaresAlong);
    const long double across = std::sqrt(squaresAcross);
    const long double total = std::hypot(along, across);
    constexpr long double kCentre = PhaseScopeGrid::kCentre;
    // Each radius is a share of the room between the centre and the nearer edge. An upright line
    // in the middle has along equal to total and across 0, so it gets kCentre and 0; a centre 100
    // columns off the middle leaves kCentre - 100 for the radius along the line.
    return {.centreX = static_cast<double>(centreX),
            .centreY = static_cast<double>(centreY),
            .angle = static_cast<double>(angle),
            .radiusAlong = static_cast<double>((kCentre - std::abs(centreX - kCentre)) * along / total),
            .radiusAcross = static_cast<double>((kCentre - std::abs(centreY - kCentre)) * across / total)};
}

TEST(StereoScope, MeasuresTheSpreadAsItsDefinitionReadsWellBelowAPixel)
{
    // The grid's own pictures of sine pairs and of noise, and two clouds of cells far off the middle.
    std::vector<PhaseScopeGrid::Cells> pictures;
    const std::pair<Signal, Signal> inputs[] = {
        {Sine(997.0, kRate, 16384, 0.5), Sine(997.0, kRate, 16384, 0.5)},
        {Sine(997.0, kRate, 16384, 0.5), Sine(997.0, kRate, 16384, -0.5)},
        {Sine(997.0, kRate, 16384, 0.5), Sine(997.0, kRate, 16384, 0.5, 1.0)},
        {Noise(16384, 0.3f, 3), Noise(16384, 0.2f, 4)},
    };
    for (const auto& [left, right] : inputs)
    {
        PhaseScopeGrid grid;
        grid.FeedSamples(left.data(), right.data(), std::ssize(left));
        pictures.push_back(grid.GetCells());
    }
    PhaseScopeGrid::Cells corner{};
    // Exactly at the limit, so this cell has to count. With the next one it puts the centre at
    // column (0.1 * 3 + 1.0 * 4) / 1.1, about 3.91.
    corner[250 * PhaseScopeGrid::kSize + 3] = 0.1f;
    corner[251 * PhaseScopeGrid::kSize + 4] = 1.0f;
    corner[251 * PhaseScopeGrid::kSize + 5] = 0.05f; // too dim to count
    pictures.push_back(corner);
    PhaseScopeGrid::Cells line{};
    // A slightly jagged upright line, alternating between columns 240 and 241, with uneven
    // intensities from 0.123 to 0.183 that are all bright enough to count.
    for (int row = 10; row < 60; ++row)
        line[row * PhaseScopeGrid::kSize + 240 + row % 2] = 0.123f + 0.01f * static_cast<float>(row % 7);
    pictures.push_back(line);

    // A millionth of a cell is far below what a line drawn at any scale can show.
    constexpr double kBound = 1e-6;
    for (std::size_t index = 0; index < pictures.size(); ++index)
    {
        const auto spread = PhaseScopeGrid::MeasureSpread(pictures[index]).value();
        const auto plain = MeasureSpreadPlainly(pictures[index]);
        EXPECT_NEAR(spread.centreX, plain.centreX, kBound) << index;
        EXPECT_NEAR(spread.centreY, plain.centreY, kBound) << index;
        // A turn moves the end of a line by the angle times its length, so the bound is divided by
        // the grid's size to keep that shift below kBound as well.
        EXPECT_NEAR(spread.angle, plain.angle, kBound / PhaseScopeGrid::kSize) << index;
        EXPECT_NEAR(spread.radiusAlong, plain.radiusAlong, kBound) << index;
        EXPECT_NEAR(spread.radiusAcross, plain.radiusAcross, kBound) << index;
    }
}

TEST(StereoScope, CopiesEveryCellThatCanShowAndMeasuresTheCopyAsTheWholeGrid)
{
    // Noise over much of the square, then a sine in both channels alike, while the settings change.
    constexpr int kBlock = 2048;
    // In the last stage, cells that the sine misses keep 0.9 of their value per block. After 150
    // blocks that is 0.9^150, about 0.00000014 of the start, so the noise is gone by the end.
    const struct
    {
        Signal left;
        Signal right;
        double attack;
        double release;
    } stages[] = {
        {Noise(20 * kBlock, 0.3f, 5), Noise(20 * kBlock, 0.2f, 6), 0.5, 1.0},
        {Noise(10 * kBlock, 0.5f, 7), Sine(997.0, kRate, 10 * kBlock, 0.2), 1.0, 0.5},
        {Sine(997.0, kRate, 150 * kBlock, 0.5), Sine(997.0, kRate, 150 * kBlock, 0.5), 0.0, 0.0},
    };
    PhaseScopeGrid grid;
    // The same copy is filled again for every block, so spans left over from an earlier block
    // would be noticed.
    PhaseScopeGrid::Visible copy;
    for (const auto& [left, right, attack, release] : stages)
    {
        grid.attack = attack;
        grid.release = release;
        for (int start = 0; start < std::ssize(left); start += kBlock)
        {
            // Reads a full block from each signal, so the lengths above have to be whole multiples
            // of kBlock.
            grid.FeedSamples(&left[start], &right[start], kBlock);
            grid.CopyVisible(copy);
            const PhaseScopeGrid::Cells& cells = grid.GetCells();
            for (int row = 0; row < PhaseScopeGrid::kSize; ++row)
            {
                const PhaseScopeGrid::RowSpan span = copy.spans[row];
                for (int column = 0; column < PhaseScopeGrid::kSize; ++column)
                {
                    const auto cell = static_cast<std::size_t>(row * PhaseScopeGrid::kSize + column);
                    if (column >= span.first && column <= span.last)
                    {
                        ASSERT_EQ(copy.cells[cell], cells[cell]) << row << ", " << column;
                    }
                    else
                    {
                        // A cell may be left out of the span only if it is too faint to show.
                        ASSERT_LT(cells[cell], PhaseScopeGrid::kFaintestShown) << row << ", " << column;
                    }
                }
            }
            const auto whole = PhaseScopeGrid::MeasureSpread(cells);
            const auto copied = PhaseScopeGrid::MeasureSpread(copy);
            // Has to come before the comparison below, which reads both results once the first is
            // known to exist.
            ASSERT_EQ(whole.has_value(), copied.has_value()) << start;
            if (whole)
            {
                // Compares the bytes, so the copy must give the very same bits; even 0.0 and -0.0
                // would count as different.
                ASSERT_EQ(std::memcmp(&*whole, &*copied, sizeof *whole), 0) << start;
            }
        }
    }
    // Once the noise has faded out, only the middle column is left to copy.
    for (const PhaseScopeGrid::RowSpan span : copy.spans)
        EXPECT_TRUE(span.IsEmpty() || (span.first == PhaseScopeGrid::kCentre && span.last == PhaseScopeGrid::kCentre));
}

TEST(StereoScope, GathersSilenceInTheCentreAndFadesByItsRelease)
{
    // Silence puts all 2048 points of a block into the centre cell, at 0.21 a point with the attack at 50 %.
    Rig rig;
    rig.Prepare();
    PhaseScopeGrid& grid = rig->StartMeasuring().grid;
    rig.Process(Silence(2048));
    const auto centre = PhaseScopeGrid::kCentre * PhaseScopeGrid::kSize + PhaseScopeGrid::kCentre;
    // Five points would already make 5 * 0.21 = 1.05, so the cell stops at its upper limit of 1.
    EXPECT_EQ(grid.GetCells()[centre], 1.0f);
    // The whole grid adds up to that one cell, so no point has landed anywhere else.
    EXPECT_NEAR(std::accumulate(grid.GetCells().begin(), grid.GetCells().end(), 0.0), 1.0, 1e-9);

    // A block whose points lie elsewhere keeps 0.9 + 0.1 * release of each cell; at 100 % nothing fades.
    for (const auto& [release, kept] : {std::pair{0.0, 0.9f}, {1.0, 1.0f}})
    {
        grid.release = release;
        // Read anew in each round, as the first one has already faded the cell from 1.0 to 0.9 and
        // the second must leave it at 0.9.
        const float before = grid.GetCells()[centre];
        // Sound on the left alone has equal mid and side parts, which keeps its points off the
        // centre cell, so that nothing is added to it while it fades.
        rig.Process({Constant(2048, 0.5f), Silence(2048)});
        EXPECT_NEAR(grid.GetCells()[centre], before * kept, 1e-6) << release;
    }
}
} // namespace
