#include "products/scope/VaddickAudioEffectPlugin.h"

#include "data/xml/YXMLArchive.h"
#include "support/SoundMeasurement.h"
#include "support/TestSignals.h"
#include "support/plugin/core/EffectRig.h"

#include <cmath>
#include <numeric>

namespace
{
using namespace sound;
using Rig = EffectRig<VaddickAudioEffectPlugin>;
constexpr double kRate = 48000.0;

TEST(StereoScope, PlaysTheChosenSignalAndMetersItBeforeTheGain)
{
    const std::pair<float, float> outputs[] = {
        {0.5f, -0.25f}, {0.5f, 0.5f}, {-0.25f, -0.25f}, {0.125f, 0.125f}, {0.375f, 0.375f}};
    for (const int mode : {0, 1, 2, 3, 4})
    {
        Rig rig;
        rig.Set("Mode", mode);
        rig.Set("GainOut", 20.0);
        rig.Prepare();
        ScopeMeasurements& readings = rig->StartMeasuring();
        const auto output = rig.Process({Constant(8, 0.5f), Constant(8, -0.25f)});
        EXPECT_FLOAT_EQ(output[0][7], 10.0f * outputs[mode].first);
        EXPECT_FLOAT_EQ(output[1][7], 10.0f * outputs[mode].second);
        EXPECT_EQ(readings.peaks.samplePeaks.Take(1), std::abs(outputs[mode].second));
        EXPECT_EQ(readings.midSidePeaks.Take(1), 0.375f);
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
    constexpr int kLengths[] = {512, 9000, 37, 4800};
    for (int start = 0, block = 0; start < std::ssize(left); ++block)
    {
        const int frames = std::min<int>(kLengths[block % std::size(kLengths)], std::ssize(left) - start);
        const std::array channels{left.data() + start, right.data() + start};
        if (block == 5)
        {
            // Silence lets both weightings start afresh.
            readings.MeasureSilence(frames);
            for (int channel = 0; channel < 2; ++channel)
                alone.ProcessSilence(channel, frames);
        }
        else
        {
            readings.MeasureOutput(channels, frames);
            for (int channel = 0; channel < 2; ++channel)
                alone.ProcessChannel(channel, std::span(channels[channel], frames));
        }
        ASSERT_EQ(readings.loudness.GetPower(), alone.GetPower()) << start;
        start += frames;
    }
    readings.loudness.SetMode(YLoudnessMeasurer::Mode::ShortTerm);
    alone.SetMode(YLoudnessMeasurer::Mode::ShortTerm);
    EXPECT_EQ(readings.loudness.GetPower(), alone.GetPower());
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
        const PhaseScopeGrid& grid = rig->StartMeasuring().grid;
        EXPECT_FALSE(PhaseScopeGrid::MeasureSpread(grid.GetCells()));

        Signal leftInput = Sine(997.0, kRate, 8192, left);
        leftInput[5] = INFINITY;
        leftInput[6] = NAN;
        rig.Process({leftInput, Sine(997.0, kRate, 8192, right)});
        const auto spread = PhaseScopeGrid::MeasureSpread(grid.GetCells()).value();
        EXPECT_NEAR(spread.angle * 180.0 / std::acos(-1.0), degrees, 1.0);
        EXPECT_NEAR(spread.centreY, 128.0, 1.0);
        EXPECT_NEAR(spread.radiusAlong, 128.0, 1.5);
        EXPECT_LT(spread.radiusAcross, 5.0);
    }
}
TEST(StereoScope, GathersSilenceInTheCentreAndFadesByItsRelease)
{
    // Silence puts all 2048 points of a block into the centre cell, at 0.21 a point with the attack at 50 %.
    Rig rig;
    rig.Prepare();
    PhaseScopeGrid& grid = rig->StartMeasuring().grid;
    rig.Process(Silence(2048));
    const auto centre = PhaseScopeGrid::kCentre * PhaseScopeGrid::kSize + PhaseScopeGrid::kCentre;
    EXPECT_EQ(grid.GetCells()[centre], 1.0f);
    EXPECT_NEAR(std::accumulate(grid.GetCells().begin(), grid.GetCells().end(), 0.0), 1.0, 1e-9);

    // A block whose points lie elsewhere keeps 0.9 + 0.1 * release of each cell; at 100 % nothing fades.
    for (const auto& [release, kept] : {std::pair{0.0, 0.9f}, {1.0, 1.0f}})
    {
        grid.release = release;
        const float before = grid.GetCells()[centre];
        rig.Process({Constant(2048, 0.5f), Silence(2048)});
        EXPECT_NEAR(grid.GetCells()[centre], before * kept, 1e-6) << release;
    }
}
} // namespace
