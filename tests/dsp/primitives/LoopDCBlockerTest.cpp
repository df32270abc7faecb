#include "dsp/primitives/LoopDCBlocker.h"

#include "support/SoundMeasurement.h"
#include "support/TestSignals.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
using namespace sound;

TEST(LoopDCBlocker, LeavesALoopNoGainAtDCAndRaisesNothing)
{
    constexpr double kRate = 44100.0;
    LoopDCBlocker blocker;
    blocker.Prepare(kRate);
    Signal response(Frames(4.0, kRate));
    for (std::size_t i = 0; i < response.size(); ++i)
        response[i] = static_cast<float>(blocker.Process(i == 0 ? 1.0 : 0.0));
    EXPECT_LT(ResponseLevel(response, 0.0, kRate), -60.0);
    EXPECT_NEAR(ResponseLevel(response, 100.0, kRate), 0.0, 0.05);
    for (const double frequency : {LoopDCBlocker::kCorner, 100.0, 1000.0, 22050.0})
        EXPECT_LE(ResponseLevel(response, frequency, kRate), 1e-6) << frequency;

    // From rest it joins a signal without a step, and an offset that reaches it has gone within a tenth of a second.
    blocker.Reset();
    EXPECT_NEAR(blocker.Process(0.7), 0.7, 1e-3);
    blocker.Prepare(kRate);
    double last = 0.0;
    for (int i = 0; i < Frames(0.1, kRate); ++i)
        last = blocker.Process(0.5);
    EXPECT_LT(std::abs(last), 1e-3);
}
} // namespace
