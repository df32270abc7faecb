#include "products/noise/FelzarinAudioEffectPlugin.h"

#include "support/SoundMeasurement.h"
#include "support/TestSignals.h"
#include "support/plugin/core/EffectRig.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <span>

namespace
{
using namespace sound;
using Rig = EffectRig<FelzarinAudioEffectPlugin>;
constexpr double kRate = 48000.0;

Signal Render(int mode)
{
    Rig rig;
    rig.Set("Mode", mode);
    rig.Prepare();
    return rig.Process(Constant(200000, 1.0f))[1];
}

/// The mean power of many short stretches at one frequency, in decibels.
double Density(const Signal& signal, double frequency)
{
    constexpr std::size_t kLength = 500;
    double power = 0.0;
    for (std::size_t start = 0; start + kLength <= signal.size(); start += kLength)
        power += std::norm(MeasureTone(std::span(signal).subspan(start, kLength), frequency, kRate));
    return 10.0 * std::log10(power);
}

// The generator is seeded from the clock: every tolerance here is more than six standard deviations wide.

TEST(NoiseGenerator, WhiteNoiseIsFlatAndPinkFallsThreeDecibelsAnOctave)
{
    const Signal white = Render(0);
    EXPECT_LE(Peak(white), 0.5);
    EXPECT_NEAR(Rms(white), 0.5 / std::sqrt(3.0), 0.003);
    EXPECT_NEAR(Density(white, 1000.0) - Density(white, 16000.0), 0.0, 2.0);

    // The pinking filter's impulse response has a power of 9.318 (summed over 200,000 samples in double precision),
    // and its output is taken down by 17 dB: 0.5 * 10^-0.85 * sqrt(9.318 / 3). Its slow poles widen the tolerance.
    const Signal pink = Render(1);
    EXPECT_NEAR(Density(pink, 1000.0) - Density(pink, 16000.0), 12.0, 2.0);
    EXPECT_NEAR(Rms(pink), 0.1245, 0.015);
}

TEST(NoiseGenerator, ClicksAndStairsChangeWithTheGivenProbability)
{
    EXPECT_NEAR(std::ranges::count_if(Render(2), [](float sample) { return std::abs(sample) > 1e-10f; }), 20000, 1000);

    Signal stairs = Render(3);
    EXPECT_NEAR(std::unique(stairs.begin(), stairs.end()) - stairs.begin(), 20000, 1000);
}

/// Both channels of `frames` frames of `rig` in blocks of the given lengths, taken in turn.
Rig::Channels PlayInBlocks(Rig& rig, int frames, std::span<const int> lengths)
{
    Rig::Channels played(2);
    for (std::size_t block = 0; frames > 0; ++block)
    {
        const int length = std::min(lengths[block % lengths.size()], frames);
        const Rig::Channels output = rig.Process(Rig::Channels(2, Constant(length, 0.25f)), length);
        for (std::size_t channel = 0; channel < played.size(); ++channel)
            played[channel].insert(played[channel].end(), output[channel].begin(), output[channel].end());
        frames -= length;
    }
    return played;
}

// Every channel hears the same noise wherever a host cuts the blocks, as a move cuts its block into pieces: two
// instances that start from one sequence play the same samples in blocks of 4,096 and in ragged pieces, in every mode.
TEST(NoiseGenerator, PlaysTheSameSamplesWhereverABlockIsCut)
{
    constexpr int kFrames = 20000;
    constexpr std::array kWhole{4096};
    constexpr std::array kPieces{1, 7, 32, 511, 3, 2000};
    for (int mode = 0; mode < 4; ++mode)
    {
        Rig whole;
        Rig cut;
        for (Rig* rig : {&whole, &cut})
        {
            rig->Set("Mode", mode);
            rig->Set("Dry", 0.5);
            rig->Prepare();
        }
        cut->CopyRunningState(*whole);
        const Rig::Channels expected = PlayInBlocks(whole, kFrames, kWhole);
        const Rig::Channels played = PlayInBlocks(cut, kFrames, kPieces);
        EXPECT_NE(expected[0], expected[1]) << "mode " << mode;
        EXPECT_EQ(played, expected) << "mode " << mode;
    }
}
} // namespace
