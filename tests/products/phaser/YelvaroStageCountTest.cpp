// A host raises the phaser's count of stages between blocks: the stages that come in go on from the level that the
// chain gives, and the sound joins the new count without a step or a bend beyond a fade between the two counts.

#include "products/HeldParameterTest.h"
#include "products/phaser/YelvaroTraits.h"
#include "support/SoundMeasurement.h"
#include "support/TestSignals.h"

namespace
{
constexpr int kSettleFrames = 9216;
constexpr int kHeardFrames = 8192; ///< past the join, where the new stages' transient would arrive
constexpr double kLeeway = 1.05;

class YelvaroStageCount : public HeldParameterTest
{
protected:
    YelvaroStageCount() : HeldParameterTest(kYelvaroTraits, "Mode") {}
};

TEST_F(YelvaroStageCount, JoinsMoreStagesWithoutAStepOrABendBeyondAFade)
{
    // From 11 stages to 50, of 1 to 100.
    constexpr double kFewer = 10.0 / 99.0;
    constexpr double kMore = 49.0 / 99.0;
    for (const double rate : {44100.0, 48000.0, 96000.0})
    {
        const host::Channels tone{sound::Sine(100.0, rate, 2 * (kSettleFrames + kHeardFrames), 0.2),
                                  sound::Sine(100.0, rate, 2 * (kSettleFrames + kHeardFrames), 0.2, -0.25)};
        for (const int blockSize : {32, 512})
        {
            const MoveBesideAFade move = PlayMove(rate, blockSize, kFewer, kMore, tone, kSettleFrames, kHeardFrames);
            EXPECT_LE(move.heard.largestStep, kLeeway * move.stepOfAFade) << rate << " Hz in blocks of " << blockSize;
            EXPECT_LE(move.heard.largestBend, kLeeway * move.bendOfAFade) << rate << " Hz in blocks of " << blockSize;
        }
    }
}

TEST_F(YelvaroStageCount, JoinsTheMostStagesInShortBlocksWithoutAStepOrABendBeyondAFade)
{
    // From one stage to 100, whose replay of what the chain heard settles over the blocks after the move.
    constexpr double kRate = 48000.0;
    constexpr int kBlockSize = 32;
    const host::Channels tone{sound::Sine(100.0, kRate, 2 * (kSettleFrames + kHeardFrames), 0.2),
                              sound::Sine(100.0, kRate, 2 * (kSettleFrames + kHeardFrames), 0.2, -0.25)};
    const MoveBesideAFade move = PlayMove(kRate, kBlockSize, 0.0, 1.0, tone, kSettleFrames, kHeardFrames);
    EXPECT_LE(move.heard.largestStep, kLeeway * move.stepOfAFade);
    EXPECT_LE(move.heard.largestBend, kLeeway * move.bendOfAFade);
}
} // namespace
