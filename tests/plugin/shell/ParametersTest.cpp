/*
 * Checks how a plugin numbers and names its host parameters, hands a gain factor to its effect,
 * delays sound in bypass and fails when it gets no effect. The tests drive either the fixture's
 * rig or one built around a small effect whose gain, latency and by-reference record they can
 * predict. Many expected ids are exact, so adding or moving a group of parameters shifts them. The
 * bus names are checked without a rig.
 */
#include "ProductTest.h"

#include "plugin/effect/BusNames.h"
#include "plugin/shell/CreateProductPlugin.h"
#include "support/ExpectError.h"
#include "support/plugin/core/GainEffect.h"

#include <set>

namespace
{
using Parameters = ProductTest;

/// Has an output gain and a latency that follows the sample rate, and gives a record by reference.
struct ChangingEffect : GainEffect
{
    ChangingEffect()
    {
        parameters[kGain].flags.outputGain = true;
        extra.SetReal({.name = "First"});
        description_.hasParametersByReference = true;
        // Points into this same object, so a copied or moved effect would still refer to the old
        // one's record.
        description_.parametersByReference = {&extra};
    }

    // Truncates to whole samples: 48000 Hz gives 48, 44100 Hz gives 44.
    int GetLatency() override { return static_cast<int>(GetSampleRate() / 1000.0); }

    YParameterDescription extra;
};

constexpr YProductTraits kChangingTraits{"Changing", PluginInterface<ChangingEffect>, 0};

TEST_F(Parameters, ComeInTheirOrderAndHaveNamesOfTheirOwn)
{
    EXPECT_EQ(rig.Find("Dry"), 0);
    EXPECT_EQ(rig.Find("Wet"), 1);
    EXPECT_LT(rig.Find("Frequency"), rig.Find("LFO 1 - Enabled"));
    EXPECT_LT(rig.Find("LFO 2 - Enabled"), rig.Find("MultiParameter 1"));

    const int first = rig.Find("MIDI controllers - Controller 1 Enabled");
    EXPECT_LT(rig.Find("MultiParameter 4"), first);
    // Five parameters for each of 32 controllers fill offsets 0 to 159, then three for each of 32
    // note controllers fill 160 to 255.
    EXPECT_EQ(rig.Find("MIDI controllers - Controller 32 Invert"), first + 159);
    EXPECT_EQ(rig.Find("MIDI note controllers - Note controller 32 MaxValue"), first + 255);
    EXPECT_EQ(rig.Find("Preset trigger - previous"), first + 256);
    EXPECT_EQ(rig.Find("Preset trigger - next"), first + 257);

    std::set<std::string> names;
    for (int id = 0; id < rig->GetNumberOfVisibleParameters(); ++id)
        EXPECT_TRUE(names.insert(rig->GetParameterID(id).ToUtf8()).second) << rig->GetParameterID(id).ToUtf8();
}

TEST_F(Parameters, OnlyThoseGivenByReferenceAreRebuilt)
{
    ProductRig changing(kChangingTraits);
    auto& effect = static_cast<ChangingEffect&>(changing->GetEffect());
    EXPECT_EQ(changing.Find("First"), 4);

    // The record is renamed between the two requests, while no host parameter stands for it; the
    // new one must take the same id, 4, just past the four visible ones.
    effect.SendHostRequest(YHostRequest::DestroyTemporaryParameters);
    effect.extra.name = "Second";
    effect.SendHostRequest(YHostRequest::RebuildParameters);
    EXPECT_EQ(changing.Find("Second"), 4);
    EXPECT_EQ(changing->GetParameterCount(), 5);
    EXPECT_EQ(changing->GetNumberOfVisibleParameters(), 4);
}

TEST_F(Parameters, GainFactorGoesToTheOutputGainInDecibels)
{
    EXPECT_FALSE(rig->ApplyGainFactor(2.0));

    ProductRig changing(kChangingTraits);
    EXPECT_TRUE(changing->ApplyGainFactor(sound::FromDecibels(0.5)));
    EXPECT_NEAR(changing.Get("Gain"), 1.5 / 2.0, 1e-9);
    // Zero has no finite value in decibels, yet it is accepted and puts the gain at the bottom of
    // its range.
    EXPECT_TRUE(changing->ApplyGainFactor(0.0));
    EXPECT_EQ(changing.Get("Gain"), 0.0);
}

TEST_F(Parameters, BypassHasTheLatencyThatTheEffectHasOnceItIsPrepared)
{
    ProductRig changing(kChangingTraits);
    changing->SetBypassAndTellHost(true);
    EXPECT_EQ(sound::PeakIndex(changing.Process(sound::Impulse(100))), 48);
    EXPECT_EQ(changing.host.latencyReports, 1);
    EXPECT_THAT(changing.host.bypasses, testing::ElementsAre(true));
}

TEST_F(Parameters, NoPluginIsMadeWithoutItsEffect)
{
    // Answers every call with 0, so no effect ever comes back.
    const auto noEffect = [](void*, std::uint64_t, YCommandArguments*) -> std::int64_t { return 0; };
    EXPECT_ERROR(CreateProductPlugin({"Broken", noEffect, 0}), "Error creating plugin.", General);
}

TEST(BusNames, CountTheSideChainsOnlyIfThereAreSeveral)
{
    using testing::ElementsAre;
    EXPECT_THAT(MakeBusLayout(1, false).outputNames, ElementsAre("Out L", "Out R"));
    EXPECT_THAT(MakeBusLayout(2, false).inputNames, ElementsAre("In L", "In R", "Sidechain L", "Sidechain R"));
    EXPECT_EQ(MakeBusLayout(3, false).inputNames.back(), "Sidechain R 2");
    EXPECT_EQ(MakeBusLayout(2, true).inputNames.back(), "Sidechain 7");
    // With eight channels a group, index 23 is 2 * 8 + 7, the last channel of the second side
    // chain.
    EXPECT_EQ(MakeBusLayout(3, true).inputNames.at(23), "Sidechain 2 7");
    EXPECT_EQ(MakeBusLayout(3, true).GetInputGroupCount(), 3);
}
} // namespace
