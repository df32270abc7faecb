/*
 * Feeds GetPoleLeap the coefficients of high-pass sections that differ only in frequency, and
 * checks that the leap is zero for equal ones, small for 1 Hz and large for an octave.
 */
#include "dsp/filters/iir/Poles.h"

#include <gtest/gtest.h>

using namespace YAudioFilters;

namespace
{
constexpr double kRate = 48000.0;

// A leap counts in bandwidths of the narrower pole, in full within its time constant and in proportion beyond it.
TEST(Poles, MeasureALeapInTheBandwidthsOfTheNarrowerPole)
{
    Filter<double> sharp;
    sharp.Design(FilterType::HighPass, 0.0, 1000.0, kRate, 20.0);
    Filter<double> nearby;
    nearby.Design(FilterType::HighPass, 0.0, 1001.0, kRate, 20.0);
    Filter<double> far;
    far.Design(FilterType::HighPass, 0.0, 2000.0, kRate, 20.0);
    const double decay = sharp.GetDecayFrames();
    EXPECT_EQ(GetPoleLeap(sharp.GetCoefficients(), sharp.GetCoefficients(), 32), 0.0);
    EXPECT_LT(GetPoleLeap(sharp.GetCoefficients(), nearby.GetCoefficients(), 32), 0.1);
    const double leap = GetPoleLeap(sharp.GetCoefficients(), far.GetCoefficients(), 32);
    EXPECT_GT(leap, 10.0);
    EXPECT_EQ(GetPoleLeap(sharp.GetCoefficients(), far.GetCoefficients(), 64), leap);
    const auto slow = static_cast<int>(10.0 * decay);
    // At ten times the decay the expected leap is a tenth of the full one, so the tolerance is 5
    // percent of that tenth.
    EXPECT_NEAR(GetPoleLeap(sharp.GetCoefficients(), far.GetCoefficients(), slow), leap * decay / slow,
                0.05 * leap / 10);
}
} // namespace
