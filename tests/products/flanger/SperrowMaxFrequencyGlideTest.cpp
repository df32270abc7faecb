// A host moves the flanger's highest frequency between blocks, down from 20 kHz and back: the low-pass glides across
// the host's block and bends a tone far below it no more than a fade between the two settings over the block does,
// at a high rate too, where the tone's own bend no longer hides what the glide adds.

#include "products/HeldParameterTest.h"
#include "products/flanger/SperrowTraits.h"
#include "support/SoundMeasurement.h"
#include "support/TestSignals.h"

#include <utility>

namespace
{
constexpr int kSettleFrames = 18432;
constexpr int kHeardFrames = 8192; ///< past the move, until the glide and its last join have played out
constexpr int kBlockSize = 512;
constexpr double kLeeway = 1.05;

class SperrowMaxFrequencyGlide : public HeldParameterTest
{
protected:
    SperrowMaxFrequencyGlide() : HeldParameterTest(kSperrowTraits, "Max frequency") {}
};

TEST_F(SperrowMaxFrequencyGlide, BendsAToneNoMoreThanAFadeAtEveryRate)
{
    // 20 kHz and 1.26 kHz, of 20 Hz to 20 kHz on a logarithmic scale, under a 100 Hz tone.
    constexpr double kHighest = 1.0;
    constexpr double kLower = 0.6;
    for (const double rate : {44100.0, 96000.0})
    {
        const int frames = kSettleFrames + 2 * kHeardFrames;
        const host::Channels tone{sound::Sine(100.0, rate, frames, 0.2), sound::Sine(100.0, rate, frames, 0.2, -0.25)};
        for (const auto& [from, to] : {std::pair{kHighest, kLower}, std::pair{kLower, kHighest}})
        {
            const MoveBesideAFade move = PlayMove(rate, kBlockSize, from, to, tone, kSettleFrames, kHeardFrames);
            EXPECT_LE(move.heard.largestBend, kLeeway * move.bendOfAFade)
                << "from " << from << " to " << to << " at " << rate << " Hz";
            EXPECT_LE(move.heard.largestStep, kLeeway * move.stepOfAFade)
                << "from " << from << " to " << to << " at " << rate << " Hz";
        }
    }
}
} // namespace
