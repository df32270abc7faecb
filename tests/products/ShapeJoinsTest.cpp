#include "products/freqshifter/PirrowenTraits.h"
#include "products/oscillator/BrindossTraits.h"
#include "products/ringmodulator/TassebryTraits.h"
#include "support/SoundMeasurement.h"
#include "support/TestSignals.h"
#include "support/plugin/core/TestModule.h"
#include "support/plugin/shell/ProductRig.h"

#include <algorithm>
#include <ostream>
#include <random>
#include <vector>

namespace
{
using namespace sound;

// The products whose oscillator shape follows their settings, and a join of a changed shape with it: once, the join
// continued the old slope of the sound and carried a loud state on for a second.

constexpr double kRate = 44100.0;
constexpr float kInputPeak = 0.35f; // -14 dBFS RMS

struct JoinCase
{
    const YProductTraits* traits;
    /// How much louder than an untouched instance the sound may be while the old shape fades out: where the old shape
    /// meets the loudest input at a larger value than the new one does, a few per cent. The shifter's oscillator
    /// stands wherever the automation left it when the shift is back at 0 Hz, and its shape's values there weigh the
    /// two parts of its input otherwise.
    double headroom = 1.05;

    friend void PrintTo(const JoinCase& join, std::ostream* out) { *out << join.traits->name; }
};

class ShapeJoins : public testing::TestWithParam<JoinCase>
{
protected:
    TestModule module;
};

/// By the name that a host shows: the first that has it.
int FindShown(ProductRig& rig, const YString& name)
{
    int index = 0;
    while (index < rig->GetParameterCount() && rig->GetParameterName(index) != name)
        ++index;
    return index;
}

TEST_P(ShapeJoins, SoundAsTheDefaultsAllowWithinABlockOfTheirReturn)
{
    const JoinCase& join = GetParam();
    for (unsigned seed = 1; seed <= 2; ++seed)
    {
        ProductRig rig(*join.traits, kRate);
        ProductRig untouched(*join.traits, kRate);
        const int ownCount = FindShown(rig, "MultiParameter 1"); // the product's own come first
        std::vector<double> defaults;
        for (int index = 0; index < ownCount; ++index)
            defaults.push_back(rig->GetParameter(index));

        // Every parameter of its own drawn afresh for every block, for half a second.
        std::mt19937 random(seed);
        std::uniform_real_distribution<double> draw(0.0, 1.0);
        Signal output(ProductRig::kBlockLength);
        const int blocks = Frames(0.5, kRate) / ProductRig::kBlockLength;
        for (int block = 0; block < blocks; ++block)
        {
            for (int index = 0; index < ownCount; ++index)
                rig->SetParameter(index, draw(random));
            rig.ProcessBlock(Noise(ProductRig::kBlockLength, kInputPeak, block), output);
        }

        // Set on both, since a host's scale may not hold a default exactly. The block that takes them up may ramp.
        for (int index = 0; index < ownCount; ++index)
        {
            rig->SetParameter(index, defaults[index]);
            untouched->SetParameter(index, defaults[index]);
        }
        const Signal returning = Noise(ProductRig::kBlockLength, kInputPeak, 7);
        rig.Process(returning);
        untouched.Process(returning);

        // For as long as the longest join, and a block.
        const Signal input = Noise(Frames(1.1, kRate), kInputPeak, 8);
        const Signal joined = rig.Process(input);
        const Signal expected = untouched.Process(input);
        EXPECT_TRUE(IsFinite(joined));
        EXPECT_LE(Peak(joined), join.headroom * Peak(expected)) << "seed " << seed;
        EXPECT_LE(Rms(joined), join.headroom * Rms(expected)) << "seed " << seed;
    }
}

INSTANTIATE_TEST_SUITE_P(Products, ShapeJoins,
                         testing::Values(JoinCase{&kPirrowenTraits, 1.5}, JoinCase{&kBrindossTraits},
                                         JoinCase{&kTassebryTraits}),
                         [](const auto& tested) { return std::string(tested.param.traits->name); });

TEST(ShapeJoin, LeavesAShifterSilentWithinABlockOfItsLoopAndShapeComingBack)
{
    // Feedback and Step sequencer at 100 % make a loop of about +30 dBFS. Back at 0 as the input stops, only the
    // shifter's filters ring on once the block that ramps the feedback down has passed, and they fall silent soon.
    TestModule module;
    ProductRig rig(kPirrowenTraits, kRate);
    const int feedback = FindShown(rig, "Feedback");
    const int steps = FindShown(rig, "Step sequencer");
    rig->SetParameter(feedback, 1.0);
    rig->SetParameter(steps, 1.0);
    rig.Process(Noise(Frames(3.0, kRate), kInputPeak));

    rig->SetParameter(feedback, 0.0);
    rig->SetParameter(steps, 0.0);
    rig.Process(Silence(ProductRig::kBlockLength));
    const Signal after = rig.Render(1.0);
    EXPECT_LT(Peak(after), 0.01);
    EXPECT_LT(Peak(std::span(after).subspan(Frames(0.2, kRate))), 1e-9);
}
} // namespace
