#include "support/SoundMeasurement.h"
#include "support/TestSignals.h"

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
