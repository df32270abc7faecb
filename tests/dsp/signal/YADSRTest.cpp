/*
 * Checks the envelope that the stage settings produce, and the levels that Step returns as a note
 * starts, holds, ends and starts again. Settings are plain fields, so the tests call
 * UpdateEnvelope after changing them, before they look at the curve or step on. The playing
 * position lives in a separate State, which is how a note can go on while its envelope is rebuilt.
 * With the scale of 10,000 samples per second used here, most expected levels can be worked out by
 * hand.
 */
#include "dsp/signal/envelope/YADSR.h"
#include "SignalTestSupport.h"
#include "support/Allocations.h"

#include <gmock/gmock.h>

namespace
{

using Point = YEnvelope::Point;
using testing::ElementsAre;

/// Attack and decay take 100 samples each, and the release 500.
YADSR MakeAdsr()
{
    YADSR adsr;
    // Turns seconds into samples: an attack of 0.01 becomes 100 samples.
    adsr.timeScale = 10000.0;
    adsr.UpdateEnvelope();
    return adsr;
}

TEST(YADSR, HasAPointForEachStageInUse)
{
    YADSR adsr = MakeAdsr();
    adsr.delay = 0.1;
    adsr.hold = 0.02;
    adsr.attackShape = 1.0;
    adsr.UpdateEnvelope();
    // The running sum of delay 1000, attack 100, hold 200, decay 100, a sustain stretch of 500 and
    // release 500.
    EXPECT_THAT(Column(adsr.GetEnvelope(), &Point::x), ElementsAre(0, 1000, 1100, 1300, 1400, 1900, 2400));
    EXPECT_THAT(Column(adsr.GetEnvelope(), &Point::y), ElementsAre(0, 0, 1, 1, 0.5, 0.5, 0));
    // Halfway up the attack, with full curvature: 1 - 0.5^4 = 0.9375.
    EXPECT_NEAR(adsr.GetComputer().GetValue(1050.0), 0.9375, 1e-12);

    adsr.delay = -1.0;
    adsr.hold = 0.0;
    adsr.sustain = 1.0;
    adsr.UpdateEnvelope();
    // A negative delay counts as none, and a hold of zero adds no point. At full sustain the decay
    // needs no point of its own, yet its 100 samples still count: 100 + 100 + 500 = 700.
    EXPECT_THAT(Column(adsr.GetEnvelope(), &Point::x), ElementsAre(0, 100, 700, 1200));
}

TEST(YADSR, JoinsTheDrawnReleaseToTheDrawnAttack)
{
    YADSR adsr = MakeAdsr();
    adsr.customShape = true;
    adsr.delay = 1.0;
    adsr.envelopeAttack.points.Last().y = 0.75;
    adsr.envelopeRelease.InsertPoint(1, {.x = 0.5, .y = 0.5});
    adsr.UpdateEnvelope();
    // The delay of a second shifts nothing while the drawn curves play. The drawn attack fills 100
    // samples, and the release point at 0.5 lands at 600 + 250.
    EXPECT_THAT(Column(adsr.GetEnvelope(), &Point::x), ElementsAre(0, 50, 100, 600, 850, 1100));
    // The release is scaled to start where the attack ended: 0.5 * 0.75 = 0.375.
    EXPECT_THAT(Column(adsr.GetEnvelope(), &Point::y), ElementsAre(0, 1, 0.75, 0.75, 0.375, 0));
}

TEST(YADSR, SustainsUntilTheNoteEnds)
{
    YADSR adsr = MakeAdsr();
    YADSR::State state;
    EXPECT_EQ(adsr.Step(state, 50.0), 0.0);

    adsr.NoteOn(state, 0.0);
    // Step returns the level at the start of its block and then moves on, so the first block of an
    // attack reads 0.
    for (const double level : {0.0, 0.5, 1.0, 0.75})
        EXPECT_NEAR(adsr.Step(state, 50.0), level, 1e-12);
    for (int block = 0; block < 100; ++block)
        ASSERT_EQ(adsr.Step(state, 50.0), 0.5);

    adsr.NoteOff(state, 0.0);
    // The first block still reports the sustain; the release then falls by 0.25 for every 250 of
    // its 500 samples and stays at zero.
    for (const double level : {0.5, 0.5, 0.25, 0.0, 0.0})
        EXPECT_NEAR(adsr.Step(state, 250.0), level, 1e-12);

    adsr.NoteOn(state, 20.0);
    EXPECT_EQ(adsr.Step(state, 50.0), 0.0);
    // The note began 20 samples into the block, so only 30 of the attack's 100 samples have
    // passed.
    EXPECT_NEAR(adsr.Step(state, 50.0), 0.3, 1e-12);
}

TEST(YADSR, AReleaseWithinABlockStartsWithTheNextBlock)
{
    // A gate that closes `frame` samples into a block of 50; the release starts from its first point, at 0.5.
    const std::pair<double, std::vector<double>> cases[] = {
        {0.0, {0.5, 0.5, 0.45, 0.4}}, {30.0, {0.5, 0.5, 0.5, 0.45}}, {49.0, {0.5, 0.5, 0.5, 0.45}}};
    for (const auto& [frame, levels] : cases)
    {
        YADSR adsr = MakeAdsr();
        YADSR::State state;
        adsr.NoteOn(state, 0.0);
        // 500 samples, well past the end of the decay at 200, so the note is being held.
        for (int block = 0; block < 10; ++block)
            adsr.Step(state, 50.0);

        // A gate at frame 0 delays the fall by one block, any later frame in the block by two.
        // After that each block loses 50 / 500 of the 0.5.
        adsr.NoteOff(state, frame);
        for (const double level : levels)
            EXPECT_NEAR(adsr.Step(state, 50.0), level, 1e-12) << frame;
    }
}

TEST(YADSR, RetriggersFromItsPresentLevel)
{
    for (const bool isCustom : {false, true})
    {
        YADSR adsr = MakeAdsr();
        adsr.customShape = isCustom;
        adsr.delay = 0.5;
        adsr.attackShape = 0.7;
        adsr.UpdateEnvelope();

        // Places the note 100 samples into its release, where the level has come down from 0.5 to
        // 0.4.
        YADSR::State state{.position = adsr.GetSegmentTimes().sustain + 100.0};
        adsr.NoteOn(state, 7.0);
        EXPECT_NEAR(adsr.Step(state, 1.0), 0.4, 1e-6);
        // The level climbs at once from 0.4, without dropping to zero or waiting for the delay.
        EXPECT_GT(adsr.Step(state, 1.0), 0.401);
    }
}

TEST(YADSR, GoesOnFromItsLevelAtTheNewPaceWhereAStageTimeChanges)
{
    struct Case
    {
        const char* stage;
        // A pointer to member, so that one loop can change a different stage in each case.
        double YADSR::*setting;
        double from; ///< seconds
        double to;
        int heldBlocks;     ///< of 50 samples, before the change
        int releasedBlocks; ///< after the note ended, before the change; -1 while it is held
        std::vector<double> levels;
    };
    // The share of the stage already done is kept, not the number of samples. For the delay, 50 of
    // 100 samples become 100 of 200, so the attack begins two blocks later and the fourth level is
    // 0.5. For the attack, the level stays at 0.5 and then gains 50 / 1000 a block.
    const Case cases[] = {
        {"delay", &YADSR::delay, 0.01, 0.02, 1, -1, {0.0, 0.0, 0.0, 0.5}},
        {"attack", &YADSR::attack, 0.01, 0.1, 1, -1, {0.5, 0.55, 0.6}},
        {"hold", &YADSR::hold, 0.01, 0.02, 3, -1, {1.0, 1.0, 1.0, 0.75}},
        {"decay", &YADSR::decay, 0.01, 0.1, 3, -1, {0.75, 0.725, 0.7}},
        {"release", &YADSR::release, 0.05, 0.1, 10, 6, {0.25, 0.225, 0.2}},
        {"release at rest", &YADSR::release, 0.05, 1.0, 10, 30, {0.0, 0.0}},
    };
    for (const Case& test : cases)
    {
        YADSR adsr = MakeAdsr();
        adsr.*test.setting = test.from;
        adsr.UpdateEnvelope();
        YADSR::State state;
        adsr.NoteOn(state, 0.0);
        for (int block = 0; block < test.heldBlocks; ++block)
            adsr.Step(state, 50.0);
        if (test.releasedBlocks >= 0)
            adsr.NoteOff(state, 0.0);
        // Runs no times for -1, the value for a note still held.
        for (int block = 0; block < test.releasedBlocks; ++block)
            adsr.Step(state, 50.0);

        adsr.*test.setting = test.to;
        adsr.UpdateEnvelope();
        for (const double level : test.levels)
            EXPECT_NEAR(adsr.Step(state, 50.0), level, 1e-12) << test.stage;
    }
}

TEST(YADSR, AHeldNoteSustainsWhereTheStagesBeforeItShorten)
{
    // Each stage first takes 2,000 samples, which puts the sustain beyond the end of the release once it is gone.
    for (double YADSR::*stage : {&YADSR::delay, &YADSR::attack, &YADSR::hold, &YADSR::decay})
    {
        YADSR adsr = MakeAdsr();
        adsr.*stage = 0.2;
        adsr.UpdateEnvelope();
        YADSR::State state;
        adsr.NoteOn(state, 0.0);
        // 5,000 samples, enough to pass the long stage and reach the sustain. With the long delay
        // it begins at 2,200, while without it the whole envelope ends at 1,200.
        for (int block = 0; block < 100; ++block)
            adsr.Step(state, 50.0);

        adsr.*stage = 0.0;
        adsr.UpdateEnvelope();
        for (int block = 0; block < 100; ++block)
            ASSERT_EQ(adsr.Step(state, 50.0), 0.5) << block;
        adsr.NoteOff(state, 0.0);
        for (const double level : {0.5, 0.5, 0.45, 0.4})
            EXPECT_NEAR(adsr.Step(state, 50.0), level, 1e-12);
    }
}

TEST(YADSR, AutomationDoesNotAllocate)
{
    for (const bool isCustom : {false, true})
    {
        YADSR adsr;
        adsr.customShape = isCustom;
        adsr.UpdateEnvelope();
        // With the stages in use, delay and hold add points that the first build didn't have, and
        // even this growth must not allocate.
        adsr.delay = adsr.hold = adsr.attack = adsr.smoothing = 0.5;
        EXPECT_TRUE(DoesNotAllocate([&] { adsr.UpdateEnvelope(); }));
    }
}

TEST(YADSR, StoresTheStagesAndTheDrawnCurves)
{
    YADSR adsr = MakeAdsr();
    adsr.sustain = 0.25;
    YXMLItem stages;
    adsr.Serialize(YXMLArchive::Storing(stages));
    // The drawn curves are the sub-items, and they are written only while they are in use.
    EXPECT_EQ(stages.GetSubItemCount(), 0);
    EXPECT_FALSE(stages.HasAttribute("CustomShape"));

    adsr.customShape = true;
    adsr.envelopeAttack.points.Last().y = 0.75;
    YXMLItem drawn;
    adsr.Serialize(YXMLArchive::Storing(drawn));
    EXPECT_EQ(drawn.GetAttribute("Sustain"), "0.25") << "which hosts see while the drawn curves play";

    YADSR loaded = MakeAdsr();
    loaded.Serialize(YXMLArchive::Loading(drawn));
    // Loading rebuilds the curve without a call to UpdateEnvelope. Sample 300 lies in the sustain
    // either way: it starts at 100 with the drawn attack and at 200 with the stages.
    EXPECT_EQ(loaded.GetComputer().GetValue(300.0), 0.75);
    EXPECT_EQ(loaded.sustain, 0.25);
    loaded.Serialize(YXMLArchive::Loading(stages));
    // The item has no CustomShape attribute, and loading it turns the drawn curves off again.
    EXPECT_EQ(loaded.GetComputer().GetValue(300.0), 0.25);
}

} // namespace
