/*
 * Tests the plugin layer from an effect's parameters up to the host that drives it. A small effect
 * with two gains in parallel is stored, loaded, randomised and played, either directly or through
 * YPluginHost, whose commands reach the same object that the test inspects. Played directly, it
 * needs PrepareForProcessing first and then TakeHostBlockPiece ahead of each Process, because the
 * gains glide by what that call says of the host's block. The remaining tests cover parameter
 * texts, ramps shared by passes, and synchronisation to the host's tempo.
 */
#include "plugin/core/effect/YAudioEffectPlugin.h"

#include "core/object/YException.h"
#include "core/random/YRandomGenerator.h"
#include "data/xml/YXMLArchive.h"
#include "plugin/core/effect/YAudioPluginHostSync.h"
#include "plugin/core/effect/YPluginHost.h"
#include "plugin/core/parameters/ParameterText.h"

#include <gmock/gmock.h>

#include <memory>
#include <vector>

namespace
{
constexpr std::array kShapes{"Sine", "Saw", "Square"};

class TwoBands : public YAudioEffectPlugin
{
public:
    // These values index the parameters array, and a group's own parameters follow its entry, so
    // the order here decides what StoreGroup and LoadGroup cover.
    enum Parameter
    {
        kBand1,
        kGain1,
        kBand2,
        kGain2,
        kSteps,
        kShape,
        kInvert,
        kParameterCount
    };

    TwoBands()
    {
        // The group's switch is the effect's own bandOn element, reached by pointer, so loading a
        // group shows up there directly.
        parameters[kBand1].SetGroup({.identifier = "Band 1", .enabled = &bandOn[0]});
        parameters[kGain1].SetReal({.identifier = "Gain 1", .minimum = -24.0, .maximum = 24.0});
        parameters[kBand2].SetGroup({.identifier = "Band 2", .enabled = &bandOn[1]});
        // Unlike Gain 1, whose value is in decibels, this one is a volume that is squared: the
        // default 0.5 gives a gain of 0.25.
        parameters[kGain2].SetReal({.identifier = "Gain 2",
                                    .defaultValue = 0.5,
                                    .text = ParameterTextVolumeSquared,
                                    .flags = {.updatesAll = false, .randomizable = false}});
        parameters[kSteps].SetInteger({.identifier = "Steps", .minimum = -12, .maximum = 12, .defaultValue = 3});
        parameters[kShape].SetList({.identifier = "Shape", .names = kShapes});
        parameters[kInvert].SetSwitch({.identifier = "Invert", .defaultValue = true});
        // The description refers to this array, so values that a test writes into it later are the
        // ones that Store sees.
        description_.parameters = parameters;
    }

    void OnParametersChanged() override { ++updates; }

    void Process(const YBlockTime&, const float* const* inputs, float* const* outputs, int frames) override
    {
        // Gain 2 adds its share on top of what Gain 1 put into the outputs, so the order matters;
        // the result is the input times the sum of both gains.
        ApplyGain(parameters[kGain1], inputs, outputs, frames);
        AddWithGain(parameters[kGain2], inputs, outputs, frames);
    }

    std::array<YParameterDescription, kParameterCount> parameters;
    std::array<bool, 2> bandOn{true, false};
    int updates = 0;
};

TEST(YPlugin, StoresEveryKindUnderItsIdentifier)
{
    TwoBands effect;
    effect.parameters[TwoBands::kGain1].real.value = 1.0 / 3.0;
    effect.parameters[TwoBands::kShape].list.index = 1;
    YXMLItem item;
    effect.Store(item);
    // Reals keep twelve digits. A list is stored by its item's name, under the identifier with
    // "Enum" appended.
    EXPECT_EQ(item.GetAttribute("parameterGain 1"), "0.333333333333");
    EXPECT_EQ(item.GetAttribute("parameterBand 2"), "0");
    EXPECT_EQ(item.GetAttribute("parameterSteps"), "3");
    EXPECT_EQ(item.GetAttribute("parameterShapeEnum"), "Saw");
    EXPECT_EQ(item.GetAttribute("parameterInvert"), "1");
}

TEST(YPlugin, LoadsAnythingIntoRange)
{
    const auto load = [](const YString& name, const YString& text) {
        auto effect = std::make_unique<TwoBands>();
        // Starting from random values shows that loading sets parameters the item doesn't mention
        // back to their defaults, as Steps returns to 3 below.
        effect->Randomize(1.0);
        YXMLItem item;
        item.SetAttribute(name, text);
        effect->Load(item);
        return effect;
    };
    // Too large a number stops at the maximum, text without a number gives the default, "nan"
    // gives the minimum, and a trailing unit is ignored. The ramp's origin moves along with the
    // value, so a loaded setting doesn't glide in.
    for (const auto& [text, value] : {std::pair{"250", 24.0}, {"abc", 0.0}, {"nan", -24.0}, {"-6.5dB", -6.5}})
        EXPECT_EQ(load("parameterGain 1", text)->parameters[TwoBands::kGain1].real.rampOrigin, value) << text;
    EXPECT_EQ(load("parameterSteps", "-7x")->parameters[TwoBands::kSteps].GetInteger(), -7);
    EXPECT_EQ(load("other", "")->parameters[TwoBands::kSteps].GetInteger(), 3);
    // Item names match whatever their case, and an unknown one gives the first item. A plain
    // index, without the "Enum" suffix, is accepted too and limited to the last item, here from 5
    // to 2.
    EXPECT_EQ(load("parameterShapeEnum", "saw")->parameters[TwoBands::kShape].GetItem(), 1);
    EXPECT_EQ(load("parameterShapeEnum", "Noise")->parameters[TwoBands::kShape].GetItem(), 0);
    EXPECT_EQ(load("parameterShape", "5")->parameters[TwoBands::kShape].GetItem(), 2);
    EXPECT_FALSE(load("parameterInvert", "256")->parameters[TwoBands::kInvert].IsOn());
}

TEST(YPlugin, CarriesOneGroupsSettingsToAnotherAndTellsItsHost)
{
    YPluginHost host("Two bands", PluginInterface<TwoBands>);
    auto& effect = static_cast<TwoBands&>(host.GetPluginObject());
    int requests = 0;
    host.On(YHostRequest::AllParametersChanged).Connect(&effect, [&] { ++requests; });

    effect.parameters[TwoBands::kGain1].real.value = 0.75;
    YXMLItem item;
    effect.StoreGroup(TwoBands::kBand1, item);
    EXPECT_EQ(item.FindAttribute("parameterSteps"), nullptr);
    // Settings are matched by their place in the group, not by identifier: Gain 1's value lands in
    // Gain 2, and Band 1's switch turns Band 2 on.
    effect.LoadGroup(TwoBands::kBand2, item);
    EXPECT_TRUE(effect.bandOn[1]);
    EXPECT_EQ(effect.parameters[TwoBands::kGain2].GetReal(), 0.75);
    // The whole group makes one request, not one for each parameter.
    EXPECT_EQ(requests, 1);
}

TEST(YPlugin, RandomisesWithinTheAmountAndLeavesProtectedParametersAlone)
{
    // A fixed seed keeps the widest value found below the same in each run.
    YRandomGenerator::Seed(1);
    double widest = 0.0;
    for (int round = 0; round < 200; ++round)
    {
        TwoBands effect;
        effect.Randomize(0.25);
        widest = std::max(widest, std::abs(effect.parameters[TwoBands::kGain1].GetReal()));
        // The amount is a share of the whole range to either side of the default: a quarter of 24
        // steps is 6 around 3, and a quarter of Gain 1's 48 dB is 12 around 0, which 200 rounds
        // come close to.
        EXPECT_NEAR(effect.parameters[TwoBands::kSteps].GetInteger(), 3, 6);
        EXPECT_EQ(effect.parameters[TwoBands::kGain2].GetReal(), 0.5);
        EXPECT_TRUE(effect.parameters[TwoBands::kInvert].IsOn());
    }
    EXPECT_NEAR(widest, 11.5, 0.5);
}

TEST(EffectProtocol, DrivesAnEffectAndRampsItsGains)
{
    YPluginHost host("Two bands", PluginInterface<TwoBands>);
    auto& effect = static_cast<TwoBands&>(host.GetPluginObject());
    const double sampleRate = 48000.0;
    // The sample rate travels as a pointer, so the variable has to live until the call returns.
    host.Call(YPluginCommand::Prepare, {YVariant::FromInt(1), YVariant::FromPointer(&sampleRate)});
    host.SendParameterChange(TwoBands::kGain2);
    EXPECT_EQ(effect.updates, 1);
    // An index of -1 names no single parameter, and still leads to one more update.
    host.SendParameterChange(-1);
    EXPECT_EQ(effect.updates, 2);
    for (const std::uint64_t unknown : {8, 14, 20, 108})
        EXPECT_EQ(host.Call(YPluginCommand{unknown}), kUnknownCommand);

    const auto process = [&] {
        const YBlockTime time;
        std::array<float, 4> input{1.0f, 1.0f, 1.0f, 1.0f};
        std::array<float, 4> output{};
        // Each element serves as a channel list of length one, the first for the inputs and the
        // second for the outputs.
        const std::array buffers{input.data(), output.data()};
        host.Call(YPluginCommand::Process, {YVariant::FromPointer(&time), YVariant::FromPointer(&buffers[0]),
                                            YVariant::FromPointer(&buffers[1]), YVariant::FromInt(4)});
        return output;
    };
    effect.parameters[TwoBands::kGain1].real.value = -20.0;
    // Gain 1 glides linearly in gain, not in decibels, from 1.0 towards 0.1 in four steps of
    // 0.225: 1.0, 0.775, 0.55, 0.325. Gain 2 adds a steady 0.25. The first frame still has the old
    // gain, and the target itself is first heard in the next block, as 0.1 + 0.25.
    EXPECT_THAT(process(), testing::Pointwise(testing::FloatNear(1e-6f), {1.25f, 1.025f, 0.8f, 0.575f}));
    EXPECT_THAT(process(), testing::Each(testing::FloatEq(0.35f)));
}

// A host's change before a block that the adapter passes on in pieces glides across the whole block, each piece
// taking its share of the way; a value that moves on meanwhile is reached from where the glide got to, within a piece.
TEST(EffectProtocol, GlidesAChangeAcrossTheBlockThatComesInPieces)
{
    constexpr int kBlock = 64;
    constexpr int kPiece = 16;
    // As the adapter passes a host's block on: the first piece says how long the block is.
    const auto play = [](TwoBands& effect, int from, int frames) {
        std::array<float, kBlock> input{};
        input.fill(1.0f);
        std::array<float, kBlock> output{};
        const std::array inputs{input.data() + from};
        const std::array outputs{output.data() + from};
        // Later pieces pass 0, which continues the block already announced; passing a length again
        // would begin a new one.
        effect.TakeHostBlockPiece(frames, from == 0 ? kBlock : 0);
        effect.Process(YBlockTime(), inputs.data(), outputs.data(), frames);
        return std::vector<float>(output.begin() + from, output.begin() + from + frames);
    };
    const auto prepared = [] {
        auto effect = std::make_unique<TwoBands>();
        effect->PrepareForProcessing(1, 48000.0);
        // The values change after preparing, so that the first block has something to glide to.
        effect->parameters[TwoBands::kGain1].real.value = -20.0;
        effect->parameters[TwoBands::kGain2].real.value = 0.9;
        return effect;
    };
    const std::vector<float> whole = play(*prepared(), 0, kBlock);

    const auto pieces = prepared();
    std::vector<float> played;
    for (int from = 0; from < kBlock; from += kPiece)
    {
        const std::vector<float> piece = play(*pieces, from, kPiece);
        played.insert(played.end(), piece.begin(), piece.end());
    }
    EXPECT_THAT(played, testing::Pointwise(testing::FloatNear(1e-6f), whole));

    const auto movedOn = prepared();
    play(*movedOn, 0, kPiece);
    movedOn->parameters[TwoBands::kGain1].real.value = 6.0;
    movedOn->parameters[TwoBands::kGain2].real.value = 1.0;
    // A quarter of the way through, Gain 1 has got to 1.0 - 0.9 / 4 = 0.775, and the new glide
    // sets out from there without a jump.
    EXPECT_NEAR(play(*movedOn, kPiece, kPiece).front(), whole[kPiece], 1e-6f);
    // The new glide took one piece of 16 frames, not the rest of the block, so this piece holds at
    // 6 dB, a gain of 1.995262, plus 1.0 squared.
    EXPECT_THAT(play(*movedOn, 2 * kPiece, kPiece), testing::Each(testing::FloatNear(1.995262f + 1.0f, 1e-5f)));

    // A glide that the effect took no ramp of in the last piece of its block got to its end all the same, and the
    // next block, whole, holds there.
    const auto skipped = prepared();
    for (int from = 0; from < kBlock - kPiece; from += kPiece)
        play(*skipped, from, kPiece);
    // Announces the last 16 frames without a Process call, so no ramp is taken for them.
    skipped->TakeHostBlockPiece(kPiece, 0);
    EXPECT_THAT(play(*skipped, 0, kBlock), testing::Each(testing::FloatNear(0.1f + 0.81f, 1e-6f)));
}

TEST(EffectProtocol, RefusesAnInterfaceThatGivesNoEffect)
{
    EXPECT_THROW(YPluginHost("", nullptr), YException);
    // This interface answers every command with 0 and so hands over no effect object; the
    // constructor throws just as it does for a null function.
    EXPECT_THROW(YPluginHost("", [](void*, std::uint64_t, YCommandArguments*) { return std::int64_t{0}; }), YException);
}

TEST(ParameterText, ReadsBackWhatItShows)
{
    const struct
    {
        // Works both ways: with an empty text it returns the value as text, and with any other it
        // reads that text into the value.
        YParameterTextFunction function;
        double value;
        // For degrees the value has to be read from the percentage: 0.005 cycles are 1.8 degrees,
        // shown as 2, which would read back as 0.0056. Wet and dry share one number: up to 1
        // either way it is the wet part beside full dry, and beyond that wet stays full while dry
        // falls, so 1.5 leaves 50% dry.
        YString text;
    } cases[] = {
        {ParameterTextPercent, 0.4, "40.0%"},
        {ParameterTextDegrees, 0.25, u"90\u00B0 (25.0%)"},
        {ParameterTextFrequency, 12000.0, "12.0 kHz"},
        {ParameterTextFrequencyLog, 3.0, "1000 Hz"},
        {ParameterTextVolume, 0.1, "-20.0 dB"},
        {ParameterTextVolumeSquared, 0.1, "-40.0 dB"},
        {ParameterTextVolumeSquared, 0.0, "silence"},
        {ParameterTextDegrees, 0.005, u"2\u00B0 (0.5%)"},
        {ParameterTextPanorama, -0.5, "50% left"},
        {ParameterTextPanorama, -0.58, "58% left"},
        {ParameterTextMs, 0.25, "250 ms"},
        {ParameterTextWetDry, -2.0, "-100% wet, 0% dry"},
        {ParameterTextWetDry, -1.0, "-100% wet, 100% dry"},
        {ParameterTextWetDry, -0.25, "-25% wet, 100% dry"},
        {ParameterTextWetDry, 1.5, "100% wet, 50% dry"},
        {ParameterTextWetDry, 2.0, "100% wet, 0% dry"},
    };
    for (const auto& [function, value, text] : cases)
    {
        const YParameterDescription parameter;
        double shown = value;
        EXPECT_EQ(function(parameter, shown, {}), text);
        // A value that no case uses, so that reading has to write the right one; "nan" afterwards
        // must leave that value alone.
        shown = 7.0;
        function(parameter, shown, text);
        EXPECT_NEAR(shown, value, 1e-12) << text;
        function(parameter, shown, "nan");
        EXPECT_NEAR(shown, value, 1e-12) << text;
    }
}

TEST(YRampSet, GivesEveryPassOfABlockThePhaseOfTheFirst)
{
    YRampSet ramps;
    double phase = 0.25;
    double increment = 0.01;
    ramps.Advance(0, phase, increment, 10);
    // 0.35 is where ten frames at 0.01 lead from 0.25, as a first pass would leave the phase for
    // the next one. The second call puts both variables back to what the first was given.
    phase = 0.35;
    increment = 0.02;
    EXPECT_TRUE(ramps.Advance(0, phase, increment, 10));
    EXPECT_EQ(phase, 0.25);
    EXPECT_EQ(increment, 0.01);
}

TEST(YAudioPluginHostSync, FollowsTempoAndPositionAndStoresOnlyWhatDiffers)
{
    std::array<YParameterDescription, 4> parameters;
    YAudioPluginHostSync sync;
    sync.Initialize(parameters);
    YXMLItem item;
    sync.Serialize(YXMLArchive::Storing(item));
    EXPECT_EQ(item.GetAttribute("Length"), "2");
    EXPECT_EQ(item.FindAttribute("Phase"), nullptr);

    // Without the attribute the length is a whole note: at 120 a quarter takes 24000 frames at 48
    // kHz, and four of them 96000.
    item.RemoveAttribute("Length");
    item.SetAttribute("Enabled", "1");
    sync.Serialize(YXMLArchive::Loading(item));
    double phase = 0.1;
    double increment = 0.0;
    sync.ComputeRateAndPhase({.tempo = 120.0}, phase, increment, 48000.0);
    EXPECT_DOUBLE_EQ(increment, 1.0 / 96000.0);
    EXPECT_EQ(phase, 0.1);
    // A known position sets the phase outright, whereas the call above, given none, left it at
    // 0.1.
    sync.ComputeRateAndPhase({.tempo = 120.0, .position = 6.0}, phase, increment, 48000.0);
    EXPECT_EQ(phase, 0.75);
    EXPECT_EQ(sync.GetNoteLengthSamples(120.0, 48000.0), 96000.0);
    // Between blocks the speed comes from the tempo told last, also where synchronisation was off then, and from none
    // once the owner starts anew.
    const auto enable = [&](bool on) {
        item.SetAttribute("Enabled", on ? "1" : "0");
        sync.Serialize(YXMLArchive::Loading(item));
    };
    enable(false);
    // While switched off, this leaves the increment alone but still notes the tempo: at 60 a whole
    // note takes 192000 frames, the speed that ComputeRate gives once enabled.
    sync.ComputeRateAndPhase({.tempo = 60.0}, phase, increment, 48000.0);
    EXPECT_DOUBLE_EQ(increment, 1.0 / 96000.0);
    enable(true);
    sync.ComputeRate(increment, 48000.0);
    EXPECT_DOUBLE_EQ(increment, 1.0 / 192000.0);
    sync.ForgetPlayed();
    // Cleared so that the check can tell an untouched increment from one computed out of a
    // remembered tempo.
    increment = 0.0;
    sync.ComputeRate(increment, 48000.0);
    EXPECT_EQ(increment, 0.0);

    item.SetAttribute("Length", "2147483647");
    item.SetAttribute("Type", "9");
    sync.Serialize(YXMLArchive::Loading(item));
    // Values far out of range are limited on loading, and the factor ends at 160.
    EXPECT_EQ(sync.GetLengthFactor(), 128.0 * 1.25);
}
} // namespace
