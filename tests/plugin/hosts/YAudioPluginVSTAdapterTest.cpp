/*
 * Drives the VST2 adapter through its entry function, dispatcher and processReplacing, either with
 * Vst2Plugin as the host or with bare callbacks that the tests write themselves. Answers go both
 * ways: the tests check what the effect returns, and also which requests it makes of the host and
 * in which order. As with the other adapter, shape has to be set before an effect is created, and
 * plugin shows what arrived.
 */
#include "data/module/YModule.h"
#include "plugin/hosts/AdapterTest.h"

#include <gmock/gmock.h>

#include <array>
#include <cstring>

using namespace Vst2;
using host::Vst2Plugin;
using testing::Each;

namespace
{
using VSTAdapter = AdapterTest;

/// A host that says nothing but its version.
template <intptr_t version>
intptr_t HostOfVersion(AEffect*, int32_t opcode, int32_t, intptr_t, void*, float)
{
    // The version is a template argument because the callback is a plain function pointer and has
    // no room for a state of its own.
    return opcode == static_cast<int32_t>(HostOpcode::Version) ? version : 0;
}

/// A host whose answers the test supplies.
class ScriptedHost : public Vst2Plugin
{
public:
    using Vst2Plugin::Vst2Plugin;

    std::function<intptr_t(HostOpcode opcode, intptr_t value)> answer = [](HostOpcode, intptr_t) { return 0; };

private:
    // Requests made while the Vst2Plugin constructor runs cannot reach this override, so answer
    // sees only those that come after it.
    intptr_t Answer(HostOpcode opcode, int32_t, intptr_t value, void*, float) override { return answer(opcode, value); }
};

TEST_F(VSTAdapter, DescribesThePlugin)
{
    Vst2Plugin hosted(Vst2Entry);
    const AEffect& effect = hosted.GetEffect();
    EXPECT_EQ(effect.uniqueID, 0x4761696E);
    EXPECT_EQ(effect.flags, 1 | 16 | 32);
    EXPECT_EQ(std::tuple(effect.numPrograms, effect.numParams, effect.version), std::tuple(0, 4, 1));
    EXPECT_EQ(hosted.GetText(Opcode::GetVendorString), "Quillfern");
    EXPECT_EQ(hosted.Dispatch(Opcode::GetVstVersion), 2400);
    EXPECT_EQ(hosted.Dispatch(Opcode::GetCategory), 0);
    EXPECT_EQ(plugin->hostInterfaceKind, "VST");

    plugin->midiOutput = false;
    // 1 means yes, -1 no and 0 unknown. Names are compared with their case, so the capital R makes
    // the second one unknown, and sendVstEvents follows the midiOutput that was switched off after
    // creation.
    for (const auto& [capability, answer] : {std::pair{"receiveVstMidiEvent", 1},
                                             {"ReceiveVstMidiEvent", 0},
                                             {"sendVstEvents", -1},
                                             {"canMono", 1},
                                             {"bypass", -1}})
        EXPECT_EQ(hosted.CanDo(capability), answer) << capability;

    VstPinProperties pin{};
    EXPECT_EQ(hosted.Dispatch(Opcode::GetOutputProperties, 1, 0, &pin), 1);
    EXPECT_EQ(std::tuple(std::string(pin.label), pin.flags, pin.arrangementType), std::tuple("Out 1", 3, 1));
    EXPECT_EQ(hosted.Dispatch(Opcode::GetInputProperties, 2, 0, &pin), 0);

    plugin->productName = YString::FromNarrow(std::string(100, 'x'));
    // The texts are cut to leave room for the terminating zero: 31 characters of 32, and 63 of 64.
    EXPECT_EQ(hosted.GetText(Opcode::GetEffectName).size(), 31u);
    EXPECT_EQ(hosted.GetText(Opcode::GetProductString).size(), 63u);

    // A parameter's texts, however long, end within the room that every host gives them.
    static constexpr const char* kLongSources[] = {"An input with a name far longer than any host's room for it"};
    YParameterDescription& source = plugin->effect.parameters[GainEffect::kSource];
    source.name = "The source of the sound, with a name far longer than any host's room";
    source.list.names = kLongSources;
    for (const Opcode opcode : {Opcode::GetParameterName, Opcode::GetParameterDisplay, Opcode::GetParameterLabel})
    {
        // The filling shows each byte that was written. With at most 24 characters the terminating
        // zero lands at index 24 at the latest, so everything from index 25 on must still be '#'.
        std::array<char, 64> text;
        text.fill('#');
        hosted.Dispatch(opcode, GainEffect::kSource, 0, text.data());
        EXPECT_LE(std::strlen(text.data()), 24u) << static_cast<int>(opcode);
        EXPECT_THAT(std::span(text).subspan(25), Each('#')) << static_cast<int>(opcode);
    }
    // Exactly 24 characters: the longer name is cut there.
    EXPECT_EQ(hosted.GetText(Opcode::GetParameterDisplay, GainEffect::kSource), "An input with a name far");
}

TEST_F(VSTAdapter, GivesNoEffectThatCannotPrepareItsProcessing)
{
    // A plug-in whose buffers do not fit into memory.
    shape.failingPreparation = true;
    EXPECT_EQ(Vst2Entry(HostOfVersion<2400>), nullptr);
    EXPECT_EQ(YModule::TryGet(), nullptr) << "nothing is left of it";

    shape.failingPreparation = false;
    Vst2Plugin hosted(Vst2Entry);
    hosted.Start(48000, 8);
    const auto render = [&] { return Render(hosted, {std::vector(8, 0.5f), std::vector(8, 0.5f)}, 8)[0]; };
    EXPECT_THAT(render(), Each(0.5f));

    // Only a speaker arrangement can refuse later; the other calls leave the plug-in silent until one succeeds.
    plugin->effect.failingPreparation = true;
    VstSpeakerArrangement mono{.numChannels = 1};
    // A refused arrangement is answered with 0, while Start has no answer to check; there the
    // silence of the next render is the sign.
    EXPECT_EQ(hosted.Dispatch(Opcode::SetSpeakerArrangement, 0, reinterpret_cast<intptr_t>(&mono), &mono), 0);
    hosted.Start(96000, 8);
    EXPECT_THAT(render(), Each(0.0f));
    plugin->effect.failingPreparation = false;
    // The rate is the same as in the failed attempt, so the preparation must be tried again even
    // though the setup has not changed.
    hosted.Start(96000, 8);
    EXPECT_THAT(render(), Each(0.5f));
}

TEST_F(VSTAdapter, FitsItsChannelsToTheHost)
{
    const auto describe = [](Shape wanted, HostCallback host) {
        shape = wanted;
        AEffect* const effect = Vst2Entry(host);
        // The fields are copied before Close, because the effect must not be used after it.
        const std::tuple result(effect->numInputs, effect->numOutputs, (effect->flags & kIsSynth) != 0);
        effect->dispatcher(effect, static_cast<int32_t>(Opcode::Close), 0, 0, nullptr, 0);
        return result;
    };

    // Two input groups as wide as the eight outputs make 16 inputs. For the host of version 2200
    // the same shape shrinks to stereo, with 4 inputs and 2 outputs.
    EXPECT_EQ(describe({2, 8}, HostOfVersion<2400>), std::tuple(16, 8, false));
    EXPECT_EQ(describe({2, 8}, HostOfVersion<2200>), std::tuple(4, 2, false));
    // No inputs but MIDI makes a synth. The host of version 1 is given two inputs all the same,
    // and without MIDI the flag is absent.
    EXPECT_EQ(describe({0, 2}, HostOfVersion<2400>), std::tuple(0, 2, true));
    EXPECT_EQ(describe({0, 2}, HostOfVersion<1>), std::tuple(2, 2, true));
    EXPECT_EQ(describe({.inputGroups = 0, .midi = false}, HostOfVersion<2400>), std::tuple(0, 2, false));
    EXPECT_EQ(Vst2Entry(HostOfVersion<0>), nullptr);
    EXPECT_EQ(Vst2Entry(nullptr), nullptr);
}

TEST_F(VSTAdapter, TakesASpeakerArrangementThatFits)
{
    Vst2Plugin hosted(Vst2Entry);
    const auto arrange = [&](int inputs, int outputs) {
        VstSpeakerArrangement input{.numChannels = inputs};
        VstSpeakerArrangement output{.numChannels = outputs};
        // The input arrangement travels as an integer in the value argument and the output
        // arrangement in the pointer.
        return hosted.Dispatch(Opcode::SetSpeakerArrangement, 0, reinterpret_cast<intptr_t>(&input), &output);
    };

    EXPECT_EQ(arrange(1, 1), 1);
    EXPECT_EQ(plugin->GetChannelCounts().outputs, 1);
    EXPECT_EQ(arrange(3, 2), 0);
    // The refused arrangement leaves the mono of the call before in place.
    EXPECT_EQ(plugin->GetChannelCounts().outputs, 1);
    EXPECT_EQ(arrange(1, 2), 1);
    EXPECT_EQ(plugin->GetChannelCounts().outputs, 2);
}

TEST_F(VSTAdapter, BearsEveryOpcodeWithWildIndicesAndNoPointer)
{
    Vst2Plugin hosted(Vst2Entry);
    const std::vector<uint8_t> state = hosted.GetState();
    for (const int32_t index : {INT32_MIN, -1, 4, INT32_MAX})
    {
        // Starts at 2 because 0 and 1 open and close the effect, and nothing may be called after a
        // close. The 50 reaches the opcode for the sample rate as well, which must not take it:
        // the rate is still 44100 at the end.
        for (int32_t opcode = 2; opcode < 100; ++opcode)
            hosted.Dispatch(static_cast<Opcode>(opcode), index, 0, nullptr, 50.0f);
        hosted.SetParameter(index, 1.0);
        EXPECT_EQ(hosted.GetParameter(index), 0.0);
        hosted.GetParameterText(index);
    }
    hosted.GetEffect().processReplacing(&hosted.GetEffect(), nullptr, nullptr, 10);
    EXPECT_EQ(hosted.GetState(), state);
    EXPECT_EQ(plugin->GetHostSampleRate(), 44100);
}

TEST_F(VSTAdapter, IgnoresOnlyTheEchoOfTheParameterThatItSends)
{
    ScriptedHost hosted(Vst2Entry);
    hosted.answer = [&](HostOpcode, intptr_t) {
        // Runs inside the plug-in's own call to the host. The 1.0 for gain is dropped as an echo
        // of the 0.5 being sent, while Invert is taken.
        hosted.SetParameter(GainEffect::kGain, 1.0);
        hosted.SetParameter(GainEffect::kInvert, 1.0);
        return 0;
    };
    plugin->SendAutomationToHost(GainEffect::kGain, 0.5);
    EXPECT_EQ(hosted.GetParameter(GainEffect::kGain), 0.5);
    EXPECT_EQ(hosted.GetParameter(GainEffect::kInvert), 1.0);
}

TEST_F(VSTAdapter, ReadsOnlyTheFlaggedTimeFieldsAndOnlyShortMessages)
{
    // The tempo of 33 has no flag, so the plug-in must keep its 120; position and cycle are
    // flagged and must arrive.
    VstTimeInfo time{.ppqPos = 1.5, .tempo = 33, .cycleEndPos = 4, .flags = kPpqPosValid | kCyclePosValid};
    std::vector<intptr_t> filters;
    ScriptedHost hosted(Vst2Entry);
    hosted.Start(44100);
    hosted.answer = [&](HostOpcode, intptr_t filter) {
        // Notes the value of any request, so a list of two filters also shows that nothing else
        // was asked after Start.
        filters.push_back(filter);
        return reinterpret_cast<intptr_t>(&time);
    };

    constexpr int32_t kSystemExclusiveType = 6;
    // The bytes look like a note, but the type says otherwise, so key 1 must not arrive.
    std::array events{VstMidiEvent{.type = kSystemExclusiveType, .midiData = {0x90, 1, 1}},
                      VstMidiEvent{.midiData = {0x90, 2, 1}}};
    // The temporary block lives until the end of this statement, which keeps the pointer valid for
    // the whole dispatch.
    EXPECT_EQ(hosted.Dispatch(Opcode::ProcessEvents, 0, 0, YVstEventBlock().Describe(events)), 1);
    EXPECT_THAT(plugin->notes, testing::ElementsAre(testing::Field(&YMIDINoteEvent::key, 2)));
    EXPECT_EQ(plugin->transport.loopEnd, -1);

    Render(hosted, {}, 1);
    // The events ask first, then the block, whose filter contains the bits of the first and more.
    EXPECT_THAT(filters, testing::ElementsAre(0x2E00, 0x3EC7));
    EXPECT_NEAR(plugin->transport.position, 1.5, 1e-3);
    EXPECT_EQ(plugin->transport.tempo, 120);
    EXPECT_EQ(plugin->transport.loopEnd, 4);
}
TEST_F(VSTAdapter, AsksOnceWhetherTheHostKeepsTimeBeforeAskingForIt)
{
    struct Calls
    {
        std::vector<HostOpcode> order;
        std::vector<std::string> questions;
    };
    // These are static because a lambda that captures anything cannot become a HostCallback. They
    // outlast each pass, hence the reset at the start of the loop.
    static Calls calls;
    static intptr_t timeAnswer;
    static VstTimeInfo time{.ppqPos = 3, .tempo = 90, .flags = kPpqPosValid | kTempoValid};
    const HostCallback host = [](AEffect*, int32_t opcode, int32_t, intptr_t, void* pointer, float) -> intptr_t {
        const auto request = static_cast<HostOpcode>(opcode);
        calls.order.push_back(request);
        switch (request)
        {
        case HostOpcode::Version:
            return kVersion;
        case HostOpcode::CanDo:
            calls.questions.emplace_back(static_cast<const char*>(pointer));
            return timeAnswer;
        case HostOpcode::GetTime:
            return reinterpret_cast<intptr_t>(&time);
        default:
            return 0;
        }
    };

    // Only a plain no stops the requests for time. Otherwise each of the two rounds asks once for
    // the events and once for the block, 4 in all.
    for (const auto& [answer, timeRequests, tempo] :
         {std::tuple{kCanDoYes, 4, 90.0}, {kCanDoUnknown, 4, 90.0}, {kCanDoNo, 0, 120.0}})
    {
        calls = {};
        timeAnswer = answer;
        AEffect* const effect = Vst2Entry(host);
        const auto dispatch = [&](Opcode opcode, intptr_t value = 0, void* pointer = nullptr) {
            return effect->dispatcher(effect, static_cast<int32_t>(opcode), 0, value, pointer, 0.0f);
        };
        std::array<float, 64> left{}, right{};
        std::array<float*, 2> channels{left.data(), right.data()};
        std::array notes{VstMidiEvent{.midiData = {0x90, 60, 100}}};
        for (int round = 0; round < 2; ++round)
        {
            dispatch(Opcode::MainsChanged, 1);
            dispatch(Opcode::ProcessEvents, 0, YVstEventBlock().Describe(notes));
            effect->processReplacing(effect, channels.data(), channels.data(), std::ssize(left));
            dispatch(Opcode::MainsChanged, 0);
        }
        EXPECT_EQ(plugin->transport.tempo, tempo) << answer;
        dispatch(Opcode::Close);

        const auto count = [](HostOpcode opcode) { return std::ranges::count(calls.order, opcode); };
        EXPECT_THAT(calls.questions, testing::ElementsAre("sendVstTimeInfo")) << answer;
        EXPECT_EQ(count(HostOpcode::GetTime), timeRequests) << answer;
        // With the answer no there is no GetTime; find then gives the end, and the comparison
        // still holds.
        EXPECT_LT(std::ranges::find(calls.order, HostOpcode::CanDo),
                  std::ranges::find(calls.order, HostOpcode::GetTime))
            << answer;
        // The wish for MIDI goes with every resume, the one at construction included.
        EXPECT_EQ(count(HostOpcode::WantMidi), 3) << answer;
    }
}

TEST_F(VSTAdapter, AsksWhetherTheHostKeepsTimeEvenIfItIsNeverResumed)
{
    static std::vector<HostOpcode> order;
    const HostCallback host = [](AEffect*, int32_t opcode, int32_t, intptr_t, void*, float) -> intptr_t {
        order.push_back(static_cast<HostOpcode>(opcode));
        return opcode == static_cast<int32_t>(HostOpcode::Version) ? kVersion : 0;
    };
    AEffect* const effect = Vst2Entry(host);
    std::array<float, 16> samples{};
    std::array<float*, 2> channels{samples.data(), samples.data()};
    // Drops the requests made during construction, so the list begins with the first block.
    order.clear();
    for (int block = 0; block < 3; ++block)
        effect->processReplacing(effect, channels.data(), channels.data(), std::ssize(samples));
    effect->dispatcher(effect, static_cast<int32_t>(Opcode::Close), 0, 0, nullptr, 0.0f);
    // The first block has to put the question itself, as no resume came before it. The host's 0
    // means unknown, so each of the three blocks still asks for the time once.
    EXPECT_THAT(order,
                testing::ElementsAre(HostOpcode::CanDo, HostOpcode::GetTime, HostOpcode::GetTime, HostOpcode::GetTime));
}
} // namespace
