/*
 * Registers a signal generator, an ADSR and an envelope as host parameters and checks that
 * positions from 0 to 1, texts and automation messages agree with the fields of the objects. The
 * fixture owns the effect, a generator and the automation object. A test registers an object under
 * a name and has the parameters numbered before it looks one up, since lookups go by that
 * numbering. Writes then go either through a parameter, to check scale and limits, or straight
 * into the object, to check what the next block or the host makes of them.
 */
#include "core/random/YRandomGenerator.h"
#include "core/threads/YLockGuard.h"
#include "dsp/signal/envelope/YADSR.h"
#include "dsp/signal/envelope/YEnvelope.h"
#include "dsp/signal/generator/YSignalGenerator.h"
#include "plugin/core/automation/YAudioPluginAutomation.h"
#include "plugin/core/parameters/YSpecialParameterDescription.h"
#include "plugin/core/special/ParameterSignalGenerator.h"
#include "plugin/core/special/SpecialParameterAdapters.h"
#include "plugin/core/special/YSpecialParameterBlocks.h"
#include "support/Allocations.h"

#include <gmock/gmock.h>

namespace
{
// Members are destroyed in reverse order, so the automation, declared last, goes first, while the
// effect and generator its adapters were given still exist.
struct SpecialParametersTest : testing::Test
{
    struct Effect : YPlugin
    {
        void OnParameterChanged(int) override { ++changes; }
        int changes = 0;
    };

    void Expose(YSpecialParameterKind kind, auto& object)
    {
        // The name "X" becomes the head of each parameter's name, which Find() puts in front
        // again.
        AddSpecialParameterAdapters(plugin, effect, {.kind = kind, .name = "X", .object = &object}, false);
        plugin.NumberParameters();
    }

    // An unknown name gives -1, and setting parameter -1 does nothing, so a misspelled name in
    // Set() shows only in a later expectation.
    int Find(const YString& name) const { return plugin.GetParameterIndexByName("X - " + name); }
    void Set(const YString& name, double value01) { plugin.SetParameter(Find(name), value01); }
    YString Text(const YString& name) const { return plugin.GetParameterValueName(Find(name)); }

    /// Runs blocks by hand, and notes what the host is told.
    struct Automation : YAudioPluginAutomation
    {
        // Keeps the numbers in order and with repeats, so a test sees a parameter that is sent
        // twice.
        void SendAutomationToHost(int id, double /*value01*/) override { sent.push_back(id); }
        // Reads the parameter at the moment of the call, because InterpolationPrepare() moves it
        // back to the start of its ramp before it returns.
        void OnRampTargets() override { targets.push_back(GetParameter(watched)); }
        std::vector<int> sent;
        int watched = 0;
        std::vector<double> targets; ///< what OnRampTargets() found the watched parameter at

        using YAudioPluginAutomation::InterpolationEndBlock;
        using YAudioPluginAutomation::InterpolationFinish;
        using YAudioPluginAutomation::InterpolationPrepare;
        using YAudioPluginAutomation::InterpolationProcess;
    };

    Effect effect;
    std::unique_ptr<YSignalGenerator> generator = std::make_unique<YSignalGenerator>();
    Automation plugin;
};

TEST_F(SpecialParametersTest, GeneratorSettingsHaveTheirPlacesAndScales)
{
    Expose(YSpecialParameterKind::SignalGeneratorWithHarmonics, *generator);
    // The last place in the table below is 223, counted from 0.
    ASSERT_EQ(plugin.GetParameterCount(), 224);
    // The order key differs between 3 and 4, so one adapter ends there and another begins.
    EXPECT_EQ(plugin.FindParameter(3).adapter->orderKey, 0);
    EXPECT_EQ(plugin.FindParameter(4).adapter->orderKey, 78);

    // Changing the order in which the settings are registered, or adding one in between, moves
    // these numbers.
    const std::pair<const char*, int> places[] = {
        {"Shape", 0},
        {"Step sequencer", 2},
        {"Step sequencer - Value 32", 35},
        {"Step sequencer - Shape 1", 36},
        {"Transformations - Full skew", 70},
        {"Shape harmonics - Level 2", 74},
        {"Shape harmonics - Phase 7", 85},
        {"Generator - Slope", 87},
        {"Post-processor - Clean", 93},
        {"Harmonics - Phase 64", 223},
    };
    for (const auto& [name, id] : places)
    {
        EXPECT_EQ(Find(name), id) << name;
        Set(name, 0.25);
    }

    const YSignalGenerator& g = *generator;
    // Position 0.25 shows the scale of each setting: 0.25 * 15 = 3.75 for the shape, 2 * 0.25 - 1
    // = -0.5 for those that run from -1 to 1, and 0.25 * 37 = 9.25, cut to 9, for the step type.
    // The factor 1.0 turns the step type into a double, as a braced list refuses the narrowing
    // conversion from an integer.
    EXPECT_THAT(
        (std::vector<double>{g.shape, g.steps.depth, g.steps.items[31], 1.0 * g.steps.types[0], g.operations.fullSkew,
                             g.operations.harmonic[1], g.operations.harmonicPhase[6], g.harmonicsGenerator.slope,
                             g.harmonicsGenerator.postProcess.clean, g.harmonics.phases[63]}),
        testing::ElementsAre(3.75, 0.25, -0.5, 9, -0.5, -0.5, 0.25, -0.5, 0.25, 0.25));
    EXPECT_EQ(effect.changes, 10);
    EXPECT_EQ(Text("Generator - Slope"), "-50.0%");
    // The text is read as percent: 50 % is 0.5 on a scale from -1 to 1, which lies at (0.5 + 1) /
    // 2 = 0.75.
    EXPECT_EQ(plugin.ParseParameterValueName(Find("Transformations - Skew"), "50"), 0.75);

    // The top position picks the last of 37 types, index 36, and reads back as the lower edge of
    // that type's share, not as 1.
    plugin.SetParameter(36, 1.0);
    EXPECT_EQ(plugin.GetParameter(36), 36.0 / 37.0);
}

// Names that begin with a number ("4th up", "1/4th down") are names first. Of a name given twice the first is read.
TEST_F(SpecialParametersTest, AGeneratorsTextsReadBackAsTheirOwnSettings)
{
    Expose(YSpecialParameterKind::SignalGenerator, *generator);
    const int shape = Find("Shape");
    const int stepType = Find("Step sequencer - Shape 1");
    for (int type = 0; type < kStepTypeCount; ++type)
    {
        // A quarter into the type's share, so that rounding cannot tip the position into a
        // neighbouring type.
        const YString text = plugin.GetParameterValueNameFrom01(stepType, (type + 0.25) / kStepTypeCount);
        // Two types may have the same name, and then the text can lead back only to the first of
        // them.
        const auto first = std::ranges::find(kStepTypeNames, kStepTypeNames[type],
                                             [](const char* name) { return std::string_view(name); });
        EXPECT_DOUBLE_EQ(plugin.ParseParameterValueName(stepType, text) * kStepTypeCount,
                         static_cast<double>(first - kStepTypeNames.begin()))
            << text;
    }
    // A parser that tried numbers first would read 4 here instead of the type at index 5.
    EXPECT_DOUBLE_EQ(plugin.ParseParameterValueName(stepType, "4th up") * kStepTypeCount, 5.0);
    EXPECT_DOUBLE_EQ(plugin.ParseParameterValueName(stepType, "sine SAW") * kStepTypeCount, 19.0);
    // Text that is no name counts as an index: 12 is taken as it is, while 50 lies beyond the last
    // type and ends at the top.
    EXPECT_DOUBLE_EQ(plugin.ParseParameterValueName(stepType, "12") * kStepTypeCount, 12.0);
    EXPECT_EQ(plugin.ParseParameterValueName(stepType, "50"), 1.0);

    for (const double value : {0.0, 0.2, 0.5, 0.8, 1.0})
    {
        const YString text = plugin.GetParameterValueNameFrom01(shape, value);
        // The shape is continuous, so its text has to carry enough digits to give the position
        // back.
        EXPECT_NEAR(plugin.ParseParameterValueName(shape, text), value, 1e-12) << text;
    }
}

// An editor, a preset or the effect itself may write a setting without its adapter: the next block still ramps it.
// An editor's edit of a generator tells the host of the settings in the part that it names, and of no others.
TEST_F(SpecialParametersTest, AnEditReachesTheHostAsTheSettingsOfItsPart)
{
    using enum YSpecialEdit::Part;
    const YSpecialParameterBlocks blocks = AddSpecialParameterAdapters(
        plugin, effect,
        {.kind = YSpecialParameterKind::SignalGeneratorWithHarmonics, .name = "X", .object = &*generator}, false);
    plugin.NumberParameters();

    // Items count from 0 and names from 1, so item 31 is "Value 32". The cases with no names are
    // items just outside a part, which must send nothing rather than a neighbour's setting.
    const struct
    {
        YSpecialEdit edit;
        std::vector<const char*> sent; ///< in order
    } cases[] = {
        {{Shape}, {"Shape", "Custom morph", "Step sequencer", "Smoothness"}},
        {{Phase}, {"Transformations - Phase"}},
        {{StepLevel, 31}, {"Step sequencer - Value 32"}},
        {{StepLevel, 32}, {}},
        {{StepType, 0}, {"Step sequencer - Shape 1", "Step sequencer - Shape 1"}}, // nudged, then the value
        {{ShapeHarmonicLevel, 0}, {"Shape harmonics - Level 1"}},
        {{ShapeHarmonicPhase, 6}, {"Shape harmonics - Phase 7"}},
        {{ShapeHarmonicPhase, 7}, {}},
        {{HarmonicLevel, 63}, {"Harmonics - Level 64"}},
        {{HarmonicPhase, 0}, {"Harmonics - Phase 1"}},
        {{HarmonicLevel, -1}, {}},
        {{HarmonicLevel, 64}, {}},
    };
    for (const auto& each : cases)
    {
        plugin.sent.clear();
        blocks.SendEdits(each.edit);
        std::vector<int> expected;
        for (const char* name : each.sent)
            expected.push_back(Find(name));
        EXPECT_EQ(plugin.sent, expected) << static_cast<int>(each.edit.part) << " " << each.edit.item;
    }

    const auto count = [&](YSpecialEdit edit) {
        plugin.sent.clear();
        blocks.SendEdits(edit);
        return plugin.sent.size();
    };
    EXPECT_EQ(count({Transformations}), 4u);
    // Ten settings of the generator itself, then a level and a phase for each of 64 harmonics: 138
    // messages.
    EXPECT_EQ(count({HarmonicsGenerator}), 10u + 2 * 64) << "every harmonic is made anew";
    EXPECT_EQ(count({Everything}), 224u);
}

TEST_F(SpecialParametersTest, ABlockRampsASettingWhoeverWroteIt)
{
    YEnvelope envelope;
    envelope.SetLine(0.0, 1.0);
    AddSpecialParameterAdapters(plugin, effect,
                                {.kind = YSpecialParameterKind::Envelope, .name = "E", .object = &envelope}, false);
    Expose(YSpecialParameterKind::SignalGeneratorWithHarmonics, *generator);
    EXPECT_FALSE(plugin.InterpolationPrepare(1024)) << "the first block takes the values as they are";
    // Each InterpolationPrepare() is paired with an end of block, also when it found nothing to
    // ramp.
    plugin.InterpolationEndBlock();

    // These write the fields directly, past SetParameter(), so the block has to notice the move by
    // itself.
    const std::pair<const char*, std::function<void()>> writes[] = {
        {"X - Shape", [&] { generator->shape = 2.0; }},
        {"X - Step sequencer - Value 4", [&] { generator->steps.items[3] = 0.5f; }},
        {"X - Harmonics - Phase 11", [&] { generator->harmonics.phases[10] = 0.75f; }},
        {"E - Point 1 curvature", [&] { envelope.points[0].c = 0.5; }},
    };
    for (const auto& [name, write] : writes)
    {
        const int id = plugin.GetParameterIndexByName(name);
        ASSERT_GE(id, 0) << name;
        const double before = plugin.GetParameter(id);
        {
            // As an editor writes a model in place: under the lock, which counts a change.
            const YLockGuard guard(plugin.GetProcessingLock());
            write();
        }
        // Outside a block the parameter reads the new value at once; the ramp starts with
        // InterpolationPrepare().
        const double after = plugin.GetParameter(id);

        plugin.watched = id;
        plugin.targets.clear();
        ASSERT_TRUE(plugin.InterpolationPrepare(1024)) << name;
        EXPECT_THAT(plugin.targets, testing::ElementsAre(after)) << name << ": offered where the ramp ends";
        // Preparing puts the parameter back to where it was before the write, so that the block
        // can start there.
        EXPECT_NEAR(plugin.GetParameter(id), before, 1e-7) << name;
        // Only 512 of the 1024 are processed, yet finishing must land exactly on the written
        // value, with no remainder of the ramp.
        plugin.InterpolationProcess(512);
        plugin.InterpolationFinish();
        EXPECT_EQ(plugin.GetParameter(id), after) << name;
        plugin.InterpolationEndBlock();
        EXPECT_FALSE(plugin.InterpolationPrepare(1024)) << name << " has not moved since";
        plugin.InterpolationEndBlock();
    }
}

TEST_F(SpecialParametersTest, OnlySettingAHarmonicCancelsTheirGeneration)
{
    Expose(YSpecialParameterKind::SignalGeneratorWithHarmonics, *generator);
    Set("Generator - Slope", 0.9);
    Set("Smoothness", 0.1);
    EXPECT_TRUE(generator->generateHarmonicsFlag);
    // A harmonic set by hand takes the request for generation back, while the generator still
    // counts as changed.
    Set("Harmonics - Level 3", 0.5);
    EXPECT_FALSE(generator->generateHarmonicsFlag);
    EXPECT_TRUE(generator->changedFlag);
}

TEST_F(SpecialParametersTest, ModulatorsGeneratorCallsBackAndRandomizesWithinItsRanges)
{
    auto& adapter = plugin.AddAutomationAdapter(
        std::make_unique<ParameterSignalGeneratorT<ParameterCustomGeneratorBase>>(*generator));
    adapter.changeCallback.Connect(&effect, [this] { ++effect.changes; });

    YRandomGenerator::Seed(7);
    for (int round = 0; round < 20; ++round)
    {
        // Starts from 0 and 1 in turn, the ends of the range, where a random move of up to 0.9
        // leaves it most easily if it is not limited.
        generator->steps.depth = round % 2;
        adapter.Randomize(0.9);
        EXPECT_EQ(generator->steps.depth, ClampTo01(generator->steps.depth));
    }
    EXPECT_EQ(effect.changes, 20);
}

TEST_F(SpecialParametersTest, ADSRTimesFollowAFourthPower)
{
    YADSR adsr;
    Expose(YSpecialParameterKind::ADSR, adsr);
    EXPECT_EQ(Find("Release"), 4);

    Set("Attack", 0.5);
    // 0.5 to the fourth power is 0.0625, and times 10 gives 0.625 seconds before the time scale.
    // Reading "625 ms" goes back through the fourth root to 0.5, and a negative time ends at 0.
    EXPECT_EQ(adsr.GetSegmentTimes().attack, 0.625 * adsr.timeScale);
    EXPECT_EQ(Text("Attack"), "625 ms");
    EXPECT_EQ(plugin.ParseParameterValueName(1, "625 ms"), 0.5);
    EXPECT_EQ(plugin.ParseParameterValueName(1, "-3 ms"), 0.0);
    EXPECT_TRUE(DoesNotAllocate([this] { plugin.SetParameter(8, 0.0); }));
    EXPECT_EQ(Text("Decay shape"), "-100.0%");

    Set("Reserved", 0.25);
    EXPECT_EQ(Text("Reserved"), "0.250000");
    // Three values have been set by now, but the effect hears of two changes.
    EXPECT_EQ(effect.changes, 2);
}

TEST_F(SpecialParametersTest, RandomizingAnADSRKeepsItsDelayAndAShortAttack)
{
    YADSR adsr;
    Expose(YSpecialParameterKind::ADSR, adsr);
    adsr.delay = 2.0;
    adsr.attack = adsr.hold = adsr.decay = 5.0;

    // An amount of 0 still brings the attack, hold and decay of 5 down to their limits, and the
    // effect is told once for the whole ADSR, not once per field.
    plugin.FindParameter(0).adapter->Randomize(0.0);
    EXPECT_EQ(adsr.delay, 2.0);
    EXPECT_LE(adsr.attack, 0.1);
    EXPECT_LE(adsr.hold, 0.01);
    EXPECT_LE(adsr.decay, 0.1);
    EXPECT_EQ(effect.changes, 1);
}

TEST_F(SpecialParametersTest, EnvelopePointsKeepTheirOrderAndTheirLocks)
{
    YEnvelope envelope;
    envelope.minY = -1.0;
    envelope.SetLine(0.0, 1.0);
    YEnvelopePoint& middle = envelope.InsertPoint(1, {.x = 0.5});
    Expose(YSpecialParameterKind::Envelope, envelope);

    Set("Point 1 X", 0.3);
    Set("Point 2 X", 0.0);
    Set("Point 2 Y", 0.25);
    Set("Point 2 smoothness", 0.5);
    middle.SetFlags(YEnvelopePoint::Locked);
    Set("Point 2 curvature", 1.0);
    Set("Point 4 curvature", 1.0);

    ASSERT_EQ(envelope.points.GetCount(), 3);
    // The first point stays at 0 though 0.3 was asked for, and the second stops one spacing after
    // it. Y at 0.25 between -1 and 1 is -0.5. The curvature stays 0 because the point was locked
    // before it was set.
    EXPECT_THAT((std::vector{envelope.points[0].x, middle.x, middle.y, middle.smoothX2, middle.c}),
                testing::ElementsAre(0.0, YEnvelope::kPointSpacing, -0.5, 0.5, 0.0));
    EXPECT_EQ(effect.changes, 5);
    // The text shows the position within the range, not the stored -0.5.
    EXPECT_EQ(Text("Point 2 Y"), "25.0%");
    EXPECT_EQ(Text("Point 4 curvature"), "");
    EXPECT_EQ(plugin.GetParameter(Find("Point 4 curvature")), 0.0);
}
} // namespace
