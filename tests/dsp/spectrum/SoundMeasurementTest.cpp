#include "support/SoundMeasurement.h"
#include "support/TestSignals.h"

#include <algorithm>
#include <cmath>
#include <numbers>

using namespace sound;

TEST(SoundMeasurement, ReadsAmplitudePhaseAndFrequencyOfOneToneAmongOthers)
{
    const Signal signal = Mix(Sine(1234.567, 48000.0, 9000, 0.5, 0.125), Sine(3000.0, 48000.0, 9000, 0.001));
    const std::complex<double> tone = MeasureTone(signal, 1234.567, 48000.0);
    EXPECT_NEAR(std::abs(tone), 0.5, 1e-6);
    EXPECT_NEAR(std::arg(tone), std::numbers::pi / 4.0, 1e-6);
    EXPECT_NEAR(ToneLevel(signal, 3000.0, 48000.0), -60.0, 0.01);
    EXPECT_NEAR(DominantFrequency(signal, 48000.0), 1234.567, 1e-3);
}

// A tone that jumps by 0.001, and one whose pitch glides up by half: both step more than the tone, since the slope
// grows with the pitch, but only the jump stands out in the second difference.
TEST(SoundMeasurement, TellsAStepFromABend)
{
    constexpr double kRate = 44100.0;
    constexpr int kPart = 256;
    constexpr double kAmplitude = 0.2;
    constexpr double kStep = 0.001;
    constexpr int kStepAt = 441; ///< a whole cycle in, where the tone rises fastest
    const Signal tone = Sine(100.0, kRate, 3 * kPart, kAmplitude);
    Signal stepped = tone;
    for (int i = kStepAt; i < 3 * kPart; ++i)
        stepped[i] += static_cast<float>(kStep);
    // 100 Hz, then a glide to 150 Hz, then 150 Hz.
    Signal bent;
    double phase = 0.0;
    for (int i = 0; i < 3 * kPart; ++i)
    {
        bent.push_back(static_cast<float>(kAmplitude * std::sin(2.0 * std::numbers::pi * phase)));
        phase += (100.0 + 50.0 * std::clamp(i - kPart, 0, kPart) / kPart) / kRate;
    }

    const double ownBend = LargestBend(tone);
    EXPECT_NEAR(ownBend, kAmplitude * std::pow(2.0 * std::numbers::pi * 100.0 / kRate, 2.0), 1e-6);
    EXPECT_GT(LargestStep(bent), 1.4 * LargestStep(tone));
    EXPECT_GT(LargestStep(stepped), 1.3 * LargestStep(tone));
    EXPECT_LT(LargestBend(bent), 3.0 * ownBend);
    EXPECT_NEAR(LargestBend(stepped), kStep, 2.0 * ownBend);
}
