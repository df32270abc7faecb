// The wave shaper's own automatic gain control, through the whole plug-in as a host drives it, while a host moves the
// curve: no block after the move plays louder than the louder of the two settings, each at the gain it settles on.

#include "products/waveshaper/OndrevelTraits.h"
#include "support/SoundMeasurement.h"
#include "support/TestSignals.h"
#include "support/plugin/core/TestModule.h"
#include "support/plugin/shell/ProductRig.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

namespace
{
using namespace sound;

constexpr double kRate = ProductRig::kSampleRate;

// With the control and the DC blocker on, under a 100 Hz tone, the host lifts the curve's first point from 0 to 0.4:
// the output jumps at every zero crossing, 4 dB louder against its input. The control's windows take 0.4 s to fill with
// it, and a gain that followed them alone played the jumps at up to 1.6 times the louder setting settled all that
// while. It follows the output as it has become from the host's block of the move on: that block glides to the new
// curve, and the measure of the blocks since needs a wave of the tone to tell how much louder the jumps made it. At
// 96 kHz in blocks of 32 frames the blocker settles on the new curve over the blocks after the move, and the control
// takes up what that replay gives before the fade into it.
TEST(WaveShaperAutomaticGain, PlaysACurveThatTheHostLiftsNoLouderThanEitherSettingSettled)
{
    TestModule module;
    for (const auto& [rate, frames] : {std::pair{kRate, 32}, {kRate, 512}, {kRate, 4096}, {96000.0, 32}})
    {
        SCOPED_TRACE(testing::Message() << frames << " frames at " << rate << " Hz");
        const int wave = static_cast<int>(rate) / 100;
        const int settled = 3 * static_cast<int>(rate) / frames * frames;
        const Signal input = Sine(100.0, rate, 2 * settled, 0.35);
        ProductRig rig(kOndrevelTraits, rate);
        rig.Set("Automatic gain control", 1.0);
        rig.Set("DC blocker", 1.0);
        const Signal before = rig.Process(Signal(input.begin(), input.begin() + settled), frames);
        rig.Set("Shape - Point 1 Y", 0.4);
        const Signal after = rig.Process(Signal(input.begin() + settled, input.end()), frames);
        const int tenth = static_cast<int>(rate) / 10;
        const double louder = std::max(Peak(std::span(before).last(tenth)), Peak(std::span(after).last(tenth)));
        EXPECT_LE(Peak(std::span(after).first(frames + wave)), louder * 1.3) << "the move, against " << louder;
        EXPECT_LE(Peak(std::span(after).subspan(frames + wave)), louder * 1.01) << "after it, against " << louder;
    }
}

// Settings that a host gives before the first block, with the control on: an instance that the host stops and starts
// again plays as a fresh one, from the first sample. A fresh one took its first block for a change of settings that it
// had to follow, which a started one, whose settings had not moved since, did not.
TEST(WaveShaperAutomaticGain, StartsAgainAsAFreshInstance)
{
    TestModule module;
    const Signal input = Sine(100.0, kRate, static_cast<int>(kRate) / 2, 0.2);
    const auto make = [] {
        auto rig = std::make_unique<ProductRig>(kOndrevelTraits);
        rig->Set("Automatic gain control", 1.0);
        rig->Set("Input gain", 0.8);
        rig->Set("Dry/wet", 0.3);
        return rig;
    };
    const Signal fresh = make()->Process(input);
    const auto restarted = make();
    restarted->Process(input);
    restarted->Prepare();
    EXPECT_EQ(restarted->Process(input), fresh);
}
} // namespace
