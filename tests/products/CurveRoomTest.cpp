// The blocks of a product whose drawn curve its twin copies, and those in which that twin joins a switch, allocate
// nothing for a curve that the editor or a loaded state gave more points than the last one: the effect made room off
// the audio thread, for itself and for its twin.

#include "CountedAllocations.h"
#include "DrawnCurves.h"

#include "core/threads/YLockGuard.h"
#include "support/plugin/core/TestModule.h"
#include "support/plugin/shell/ProductRig.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <utility>

namespace
{
constexpr double kRate = 48000.0;

class CurveRoom : public testing::TestWithParam<DrawnCurve>
{
protected:
    /// A rig of the product in which the curve is heard.
    std::unique_ptr<ProductRig> MakeRig() const
    {
        auto rig = std::make_unique<ProductRig>(GetParam().traits, kRate);
        if (GetParam().heardBy != nullptr)
            rig->Set(GetParam().heardBy, 1.0);
        return rig;
    }

    /// The allocations of `blocks` blocks of a tone.
    int Play(ProductRig& rig, int blocks) { return blocks_.Play(rig, blocks); }

    /// The allocations of the blocks that join a move of the switch on and back off.
    int JoinSwitch(ProductRig& rig)
    {
        int allocations = 0;
        for (const double on : {1.0, 0.0})
        {
            rig.Set(GetParam().joined, on);
            allocations += Play(rig, 2);
        }
        return allocations;
    }

    TestModule module_;
    CountedBlocks blocks_{kRate, 0.9};
};

TEST_P(CurveRoom, BlocksAllocateNothingForACurveDrawnLongerWhileTheyPlay)
{
    // Within the room made when the plug-in was prepared and beyond it, drawn between blocks that play, and one point
    // more than that; the twin copies each at the switch.
    for (const int count : {40, 100, 200, 1000})
    {
        const std::unique_ptr<ProductRig> rig = MakeRig();
        for (const int drawn : {count, count + 1})
        {
            Play(*rig, 4);
            GetParam().Draw((*rig)->GetEffect(), drawn);
            EXPECT_EQ(Play(*rig, 2), 0) << "the blocks that build a curve of " << drawn << " points";
            EXPECT_EQ(JoinSwitch(*rig), 0) << "the blocks that join a switch to a curve of " << drawn << " points";
        }
    }
}

TEST_P(CurveRoom, BlocksAllocateNothingForALongCurvePreparedAgain)
{
    // A curve longer than the room made at first, drawn while the processing stood still and told to the effect as a
    // host's change: the twin, prepared anew with its effect, makes room for that curve as the effect does.
    const std::unique_ptr<ProductRig> rig = MakeRig();
    {
        YAudioEffectPlugin& effect = (*rig)->GetEffect();
        const YLockGuard guard(effect.GetLock());
        DrawnCurve::DrawSteps(GetParam().shape(effect), 300);
    }
    (*rig)->GetEffectHost().SendParameterChange(-1);
    rig->Prepare(kRate);
    Play(*rig, 2);
    EXPECT_EQ(JoinSwitch(*rig), 0) << "the blocks that join a switch";
}

INSTANTIATE_TEST_SUITE_P(Products, CurveRoom, testing::ValuesIn(kDrawnCurves),
                         [](const auto& test) { return std::string(test.param.name); });
} // namespace
