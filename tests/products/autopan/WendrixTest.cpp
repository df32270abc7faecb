#include "products/autopan/WendrixAudioEffectPlugin.h"

#include "data/xml/YXMLItem.h"
#include "dsp/signal/generator/ShapeTables.h"
#include "dsp/signal/generator/YSignalGenerator.h"
#include "support/SoundMeasurement.h"
#include "support/TestSignals.h"
#include "support/plugin/core/EffectRig.h"

#include <algorithm>
#include <string_view>

namespace
{
using namespace sound;
using Rig = EffectRig<WendrixAudioEffectPlugin>;
constexpr double kRate = 48000.0;

TEST(AutoPan, MovesEachSideIntoTheOtherAndAppliesThePanLaw)
{
    Rig rig;
    rig.Set("depth", 1.0);
    rig.Set("panlaw2", 0.0);
    rig.Prepare(3);
    const EffectDriver::Channels input{Constant(12000, 1.0f), Constant(12000, 0.5f), Noise(12000)};
    const auto output = rig.Process(input);

    // At 4 Hz these frames have the positions 0, 0.5, 1 and -1.
    const struct
    {
        int frame;
        double left;
        double right;
    } cases[] = {{0, 1.0, 0.5}, {1000, 0.5 * 0.7506, 0.7506}, {3000, 0.0, 1.5 * 0.5012}, {9000, 1.5 * 0.5012, 0.0}};
    for (const auto& [frame, left, right] : cases)
    {
        EXPECT_NEAR(output[0][frame], left, 1e-4) << frame;
        EXPECT_NEAR(output[1][frame], right, 1e-4) << frame;
    }
    EXPECT_EQ(output[2], input[2]);
}

TEST(AutoPan, RampsItsDepthAndLeavesMonoAlone)
{
    Rig rig;
    rig.Set("depth", 0.0);
    rig.Prepare(2, kRate);
    rig.Set("depth", 1.0);
    EXPECT_NEAR(rig.Process(Constant(12000, 1.0f), 12000)[0][3000], 0.75, 1e-5);
    rig.Prepare(1);
    EXPECT_EQ(rig.Process(Noise(500))[0], Noise(500));
    EXPECT_EQ(rig->GetPhase(), 0.0);
}

TEST(AutoPan, KeepsWithinItsPanLawWhenTheShapeChangesUnderWay)
{
    // The change is hidden by continuing the old shape and fading the difference out over a second, while the new shape
    // runs on beneath it: their sum may leave the full swing, but the positions may not, or a side would be raised
    // beyond the pan law. At +12 dB a full swing moves both channels onto one side at twice the level.
    constexpr float kLevel = 0.25f;
    constexpr double kLoudestAtFullSwing = 4.0 * kLevel;
    for (const std::string_view shape : {"Rectangle", "Saw", "Full saw", "Exponential"})
    {
        for (const int change : {3000, 9000})
        {
            Rig rig;
            rig.Set("depth", 1.0);
            rig.Set("panlaw2", 12.0);
            rig.Prepare(2, kRate);
            double loudest = Peak(rig.Process(Constant(change, kLevel))[1]);
            YSignalGenerator& generator =
                *std::get<YSignalGenerator*>(rig->GetDescription().specialParameters[0].object);
            generator.shape = static_cast<double>(std::ranges::find(kShapeNames, shape) - kShapeNames.begin());
            generator.changedFlag = true;
            for (const Signal& channel : rig.Process(Constant(Frames(1.5, kRate), kLevel)))
                loudest = std::max(loudest, Peak(channel));
            EXPECT_LE(loudest, kLoudestAtFullSwing * (1.0 + 1e-6)) << shape << " at " << change;
        }
    }
}

TEST(AutoPan, ConvertsTheFormerPanLawWithinItsRange)
{
    for (const auto& [former, expected] : {std::pair{"-3", 3.0}, {"0", 6.0}, {"12", 12.0}})
    {
        Rig rig;
        YXMLItem state;
        state.SetAttribute("parameterpanlaw2", "-12");
        state.SetAttribute("parameterpanlaw", former);
        rig->Load(state);
        EXPECT_EQ(rig.Parameter("panlaw2").real.value, expected);
    }
}
} // namespace
