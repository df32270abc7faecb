/*
 * Drives the VST3 adapter the way a host does: Vst3Plugin creates the plug-in from the factory,
 * and the tests then call its component, processor and controller interfaces and look at the
 * results. The tests share shape, factory and plugin with their fixture. What shape describes is
 * set before the plug-in is created, while later changes go straight to plugin. Parameter changes
 * reach the processor in queues that come with a block, or through SendChange.
 */
#include "data/module/YModule.h"
#include "plugin/hosts/AdapterTest.h"

#include <gmock/gmock.h>

using namespace Vst3;
using host::Vst3Plugin;
using testing::Each;
using testing::ElementsAre;

namespace
{
using VST3Adapter = AdapterTest;

// Has to stay clear of the plug-in's own IDs, 0 to 3 here, and of the controllers' IDs, 10000 to
// 10129.
constexpr ParamID kBypass = 32767;
// One bit stands for one speaker, so the six bits of 0x3F make six channels, more than the adapter
// takes for a bus.
constexpr SpeakerArrangement k51 = 0x3F;

/// "name channels type flags" for each bus.
std::vector<std::string> DescribeBuses(IComponent& component)
{
    std::vector<std::string> descriptions;
    for (const MediaType media : {kAudio, kEvent})
    {
        for (const BusDirection direction : {kInput, kOutput})
        {
            BusInfo bus{};
            int32_t index = 0;
            // Counts up until the component refuses an index, so index ends as the number of
            // buses: with two inputs, 0 and 1 succeed and the loop stops at 2.
            for (; component.getBusInfo(media, direction, index, &bus) == kResultOk; ++index)
                descriptions.push_back(YString(bus.name).ToUtf8() +
                                       YString::Format(" %d %d %u", bus.channelCount, bus.busType, bus.flags).ToUtf8());

            // The index that stopped the loop must equal the reported count, and as the first one
            // past the end it must be refused by activateBus too.
            EXPECT_EQ(component.getBusCount(media, direction), index);
            EXPECT_EQ(component.activateBus(media, direction, index, true), kInvalidArgument);
            EXPECT_EQ(component.getBusInfo(media, direction, -1, &bus), kInvalidArgument);
        }
    }
    return descriptions;
}

// Takes the block by value, so that a test can pass a braced list with just the fields it needs
// and process() still gets an address.
void Process(Vst3Plugin& hosted, ProcessData data)
{
    EXPECT_EQ(hosted.GetProcessor().process(&data), kResultOk);
}

TEST_F(VST3Adapter, TheFactoryDescribesOneClassWithoutCreatingTheModule)
{
    PFactoryInfo maker{};
    ASSERT_EQ(factory.getFactoryInfo(&maker), kResultOk);
    EXPECT_EQ(std::pair(std::string(maker.vendor), maker.flags), std::pair(std::string("Quillfern"), 16));

    PClassInfoW info{};
    ASSERT_EQ(Query<IPluginFactory3>(&factory)->getClassInfoUnicode(0, &info), kResultOk);
    EXPECT_EQ(std::string(info.cid.bytes.begin(), info.cid.bytes.end()), "nrvQkDtsGn+3Gn+3");
    EXPECT_STREQ(info.subCategories, "Fx|Tools");
    // The class leaves its own vendor empty, hence the two slashes in a row; the vendor stands in
    // the factory's info.
    EXPECT_EQ(YString(info.name) + u'/' + info.vendor + u'/' + info.version + u'/' + info.sdkVersion,
              "Test Gain//7.10/VST 3.5.2");
    EXPECT_EQ(factory.getClassInfoUnicode(1, &info), kInvalidArgument);
    // Everything asked so far must work from static descriptions, so that a host can scan the
    // plug-in without starting it.
    EXPECT_EQ(YModule::TryGet(), nullptr);

    // Starts out non-null, so that the last check shows that a refusal clears the pointer. The
    // first call names an unknown class, the second a known class with an interface that it cannot
    // be created as.
    void* object = &info;
    EXPECT_EQ(factory.createInstance(&IComponent::iid, &IComponent::iid, &object), kNoInterface);
    EXPECT_EQ(factory.createInstance(&info.cid, &IPlugView::iid, &object), kNoInterface);
    EXPECT_EQ(object, nullptr);
}

TEST_F(VST3Adapter, IsOneObjectBehindAllItsFaces)
{
    Vst3Plugin hosted(factory);
    // As in COM, two interfaces belong to the same object if both give the same FUnknown pointer.
    EXPECT_EQ(Query<FUnknown>(&hosted.GetController()), Query<FUnknown>(&hosted.GetProcessor()));
    EXPECT_NE(Query<IPluginBase>(&hosted.GetProcessor()), nullptr);

    const auto point = Query<IConnectionPoint>(&hosted.GetComponent());
    EXPECT_EQ(point->connect(point.get()), kResultOk);
    EXPECT_EQ(point->disconnect(point.get()), kResultOk);
    // The first disconnect has already dropped the peer, so there is nothing left to part from.
    EXPECT_EQ(point->disconnect(point.get()), kResultFalse);
}

TEST_F(VST3Adapter, ListsItsBusesOnceHoweverOftenItIsInitialised)
{
    shape.inputGroups = 2;
    Vst3Plugin hosted(factory);
    // The order is that of the loops in DescribeBuses: audio in, audio out, events in, events out.
    // Main buses have type 0 and flag 1, which makes them active by default; the sidechain has
    // type 1 and no flag.
    const auto expected =
        ElementsAre("Stereo In 2 0 1", "Sidechain 2 1 0", "Stereo Out 2 0 1", "Midi In 16 0 1", "Midi Out 16 0 1");
    // Controller and component are one object, so a host that initialises both reaches the same
    // bus lists twice. The second call must succeed without adding the buses again.
    EXPECT_EQ(hosted.GetController().initialize(nullptr), kResultOk);
    EXPECT_THAT(DescribeBuses(hosted.GetComponent()), expected);

    // A single terminate empties the lists, however many calls of initialize came before.
    hosted.GetComponent().terminate();
    EXPECT_THAT(DescribeBuses(hosted.GetComponent()), ElementsAre());
    hosted.GetComponent().initialize(nullptr);
    EXPECT_THAT(DescribeBuses(hosted.GetComponent()), expected);

    hosted.GetComponent().terminate();
    plugin->midiInput = plugin->midiOutput = false;
    // The names are changed between terminate and initialize because initialize builds the buses
    // from them. Four outputs become two numbered stereo buses, and six inputs beside them give no
    // input bus.
    plugin->buses.inputNames.resize(6);
    plugin->buses.outputNames.resize(4);
    hosted.GetComponent().initialize(nullptr);
    EXPECT_THAT(DescribeBuses(hosted.GetComponent()), ElementsAre("Stereo Out 1 2 0 1", "Stereo Out 2 2 0 1"));
}

TEST_F(VST3Adapter, AcceptsAnArrangementOnlyIfItIsWhatWasSet)
{
    struct Case
    {
        std::vector<SpeakerArrangement> inputs;
        SpeakerArrangement output;
        Result result;
        // What the adapter holds after the call, accepted or not; the input is read from the
        // second bus, index 1.
        SpeakerArrangement setInput;
        SpeakerArrangement setOutput;
        int channels;
    };

    shape.inputGroups = 2;
    Vst3Plugin hosted(factory);
    IAudioProcessor& processor = hosted.GetProcessor();
    // The cases run in order on one processor, each starting from what the last one left. A
    // refusal can still change the arrangement: after mono, the refused 5.1 leaves stereo, which
    // the host learns by reading it back. A list shorter than the buses is accepted, and the
    // second bus then follows with mono.
    for (Case test :
         {Case{{kMono, kMono}, kStereo, kResultOk, kMono, kStereo, 2}, Case{{kMono}, kMono, kResultOk, kMono, kMono, 1},
          Case{{0, 0}, 0, kResultFalse, kMono, kMono, 1}, Case{{k51, k51}, k51, kResultFalse, kStereo, kStereo, 2},
          Case{{kStereo, kMono}, kStereo, kResultFalse, kStereo, kStereo, 2},
          Case{{kStereo, kStereo, kStereo}, kStereo, kResultFalse, kStereo, kStereo, 2}})
    {
        EXPECT_EQ(processor.setBusArrangements(test.inputs.data(), std::ssize(test.inputs), &test.output, 1),
                  test.result);
        SpeakerArrangement input = 0;
        SpeakerArrangement output = 0;
        processor.getBusArrangement(kInput, 1, &input);
        processor.getBusArrangement(kOutput, 0, &output);
        EXPECT_EQ(std::pair(input, output), std::pair(test.setInput, test.setOutput));
        EXPECT_EQ(hosted.GetOutputCount(), test.channels);
        EXPECT_EQ(plugin->GetChannelCounts().outputs, test.channels);
    }
    EXPECT_EQ(processor.setBusArrangements(nullptr, 1, nullptr, -1), kInvalidArgument);
}

TEST_F(VST3Adapter, ListsParametersThenBypassThenControllers)
{
    Vst3Plugin hosted(factory);
    IEditController& controller = hosted.GetController();
    const auto describe = [&](int32_t index) {
        ParameterInfo info{};
        EXPECT_EQ(controller.getParameterInfo(index, &info), kResultOk);
        // ID, title, step count, default and flags, the last in hexadecimal: 10001 is the bypass
        // bit, 1 << 16, plus the bit for automation, 1.
        return YString::Format("%u %s %d %g %x", info.id, YString(info.title).ToUtf8().c_str(), info.stepCount,
                               info.defaultNormalizedValue, info.flags);
    };

    // 4 parameters of the plug-in, 1 bypass and 130 controllers. Controller n therefore sits at
    // index 5 + n and has ID 10000 + n, so the last one, 129, is at index 134 with ID 10129.
    EXPECT_EQ(controller.getParameterCount(), 135);
    EXPECT_EQ(describe(0), "0 Gain 0 0.5 1");
    EXPECT_EQ(describe(2), "2 Source 0 0 1");
    EXPECT_EQ(describe(3), "3 Invert 1 0 1");
    EXPECT_EQ(describe(4), "32767 Bypass 1 0 10001");
    EXPECT_EQ(describe(5), "10000 Controller 1 0 0 0");
    EXPECT_EQ(describe(134), "10129 Controller 130 0 0 0");

    ParameterInfo info{};
    EXPECT_NE(controller.getParameterInfo(135, &info), kResultOk);
    EXPECT_NE(controller.getParameterInfo(-1, &info), kResultOk);

    ParamID id = 0;
    const auto mapping = Query<IMidiMapping>(&controller);
    // The arguments are bus, channel and controller. The ID is 10000 + 129 with no share for
    // channel 5, and 130 is the first controller that has no parameter.
    EXPECT_EQ(mapping->getMidiControllerAssignment(0, 5, 129, &id), kResultTrue);
    EXPECT_EQ(id, 10129u);
    EXPECT_EQ(mapping->getMidiControllerAssignment(0, 0, 130, &id), kResultFalse);
}

TEST_F(VST3Adapter, ReadsBackTheTextsOfValues)
{
    Vst3Plugin hosted(factory);
    String128 text{};
    for (const ParamID id : {0u, 1u, 2u, 3u, kBypass, 10007u})
    {
        for (const double value : {0.0, 1.0})
        {
            // Lies outside 0..1, so a call that reports success without writing a value fails the
            // comparison.
            double parsed = -1.0;
            EXPECT_EQ(hosted.GetController().getParamStringByValue(id, value, text), kResultOk);
            EXPECT_EQ(hosted.GetController().getParamValueByString(id, text, &parsed), kResultOk);
            EXPECT_NEAR(parsed, value, 1e-6) << id;
        }
    }
    EXPECT_EQ(hosted.GetController().getParamStringByValue(10130, 0.0, text), kResultFalse);
}

TEST_F(VST3Adapter, AppliesTheLastPointOfEachQueueEvenIfItHasToWait)
{
    Vst3Plugin hosted(factory);
    host::ParameterChanges changes;
    // Two points for one parameter in the same block: 0.75 at sample 400 has to win over 0.1 at
    // sample 0.
    changes.Add(GainEffect::kGain, 0.1, 0);
    changes.Add(GainEffect::kGain, 0.75, 400);
    changes.Add(kBypass, 0.51);
    changes.Add(10128, 0.5);
    // An ID that no parameter has must not keep the rest of the queues from being applied.
    changes.Add(0xFFFFFFFF, 1.0);
    // A queue without points has no last point to apply and must be passed over.
    const ParamID withoutPoints = GainEffect::kInvert;
    changes.addParameterData(&withoutPoints, nullptr);

    // The changes come in while the plug-in is busy. The empty block after it gives those that had
    // to wait a chance to be applied, so the checks must follow both calls.
    WhileBusy([&] { Process(hosted, {.inputParameterChanges = &changes}); });
    Process(hosted, {});
    EXPECT_EQ(hosted.GetParameter(GainEffect::kGain), 0.75);
    EXPECT_EQ(hosted.GetController().getParamNormalized(kBypass), 1.0);
    EXPECT_THAT(plugin->controllers, ElementsAre(std::pair(128, 0.5)));

    // Bypass is on only above one half: 0.51 has just switched it on, and 0.5 switches it off.
    hosted.SendChange(kBypass, 0.5);
    EXPECT_FALSE(plugin->IsBypassed());
}

// The queue comes in under the processing lock, and a change from it must still ramp as any other does.
TEST_F(VST3Adapter, AChangeInTheQueueOfABlockRampsAcrossIt)
{
    Vst3Plugin hosted(factory);
    std::vector<float> left(1024);
    std::vector<float> right(1024);
    std::array channels{left.data(), right.data()};
    AudioBusBuffers buses{2, 0, channels.data()};
    std::vector<double> gains;
    // Notes the gain in real terms, twice the normalized value, at each sub-block, so the list
    // shows both the steps and how often the block was split.
    plugin->onSubBlock = [&](int) { gains.push_back(plugin->effect.parameters[GainEffect::kGain].GetReal()); };
    const auto process = [&](double gain) {
        host::ParameterChanges changes;
        changes.Add(GainEffect::kGain, gain);
        gains.clear();
        Process(hosted, {.numSamples = 1024,
                         .numInputs = 1,
                         .numOutputs = 1,
                         .inputs = &buses,
                         .outputs = &buses,
                         .inputParameterChanges = &changes});
        return gains;
    };

    // The first block takes its gain at once, without a ramp and in one piece.
    EXPECT_THAT(process(0.25), ElementsAre(0.5));
    // From 0.5 to 1.5 in four sub-blocks makes steps of 0.25, each noted before the next step is
    // added. The target 1.5 itself is therefore first seen in the following block, which needs no
    // ramp.
    EXPECT_THAT(process(0.75), ElementsAre(0.5, 0.75, 1.0, 1.25));
    EXPECT_THAT(process(0.75), ElementsAre(1.5));
    // The callback refers to gains, which is destroyed before hosted, so it must not outlive this
    // test body.
    plugin->onSubBlock = nullptr;
}

TEST_F(VST3Adapter, TheControllerAnswersWhatTheHostSetUntilTheProcessorHasTakenItIn)
{
    Vst3Plugin hosted(factory);
    IEditController& controller = hosted.GetController();
    constexpr ParamID kController = 10005;
    // The value set below must differ from the present one, or the checks could not tell the
    // controller's view from the processor's.
    ASSERT_NE(plugin->GetParameter(GainEffect::kGain), 0.25);
    for (const auto& [id, value] : {std::pair(ParamID{GainEffect::kGain}, 0.25), std::pair(kBypass, 1.0),
                                    std::pair(kController, 0.5), std::pair(ParamID{GainEffect::kInvert}, 7.0)})
        EXPECT_EQ(controller.setParamNormalized(id, value), kResultOk);
    EXPECT_EQ(controller.setParamNormalized(0xFFFF, 0.5), kResultFalse);

    // A host that is not processing reads back what it set, while the processor keeps its own values.
    EXPECT_EQ(controller.getParamNormalized(GainEffect::kGain), 0.25);
    EXPECT_EQ(controller.getParamNormalized(kBypass), 1.0);
    EXPECT_EQ(controller.getParamNormalized(kController), 0.5);
    EXPECT_EQ(controller.getParamNormalized(GainEffect::kInvert), 1.0) << "limited to 0..1";
    EXPECT_NE(plugin->GetParameter(GainEffect::kGain), 0.25);
    EXPECT_FALSE(plugin->IsBypassed());

    // The queue of the next block brings the gain and the bypass, and from then on both sides agree.
    host::ParameterChanges changes;
    changes.Add(GainEffect::kGain, 0.25);
    changes.Add(kBypass, 1.0);
    // The block ends the controller's separate view for all parameters, not just for those in the
    // queue: Invert, set to 1.0 above, falls back to the processor's value.
    Process(hosted, {.inputParameterChanges = &changes});
    EXPECT_EQ(plugin->GetParameter(GainEffect::kGain), 0.25);
    EXPECT_TRUE(plugin->IsBypassed());
    EXPECT_EQ(controller.getParamNormalized(GainEffect::kGain), 0.25);
    EXPECT_EQ(controller.getParamNormalized(GainEffect::kInvert), plugin->GetParameter(GainEffect::kInvert))
        << "a value that no queue brought gives way to the processor's";
    EXPECT_EQ(controller.getParamNormalized(kController), 0.5) << "the processor keeps no value of a controller";

    // What the plug-in changes itself holds at once.
    EXPECT_EQ(controller.setParamNormalized(GainEffect::kGain, 0.75), kResultOk);
    // The host's 0.75 is still waiting for a block at this point. The plug-in's own 0.5 replaces
    // it without any call of Process.
    plugin->SetParameter(GainEffect::kGain, 0.5);
    plugin->SendAutomationToHost(GainEffect::kGain, 0.5);
    EXPECT_EQ(controller.getParamNormalized(GainEffect::kGain), 0.5);
}

TEST_F(VST3Adapter, IgnoresOnlyTheEchoOfTheParameterThatItSends)
{
    struct EchoingHost : Vst3Plugin
    {
        using Vst3Plugin::Vst3Plugin;

        Result performEdit(ParamID, double) override
        {
            // Both changes arrive while the plug-in is still inside its own notification. Gain is
            // the parameter being sent, so this 1.0 is an echo and is dropped; Invert is a change
            // in its own right and is taken.
            SendChange(GainEffect::kGain, 1.0);
            SendChange(GainEffect::kInvert, 1.0);
            return kResultOk;
        }
    } hosted(factory);

    plugin->SendAutomationToHost(GainEffect::kGain, 0.5);
    EXPECT_EQ(hosted.GetParameter(GainEffect::kGain), 0.5);
    EXPECT_EQ(hosted.GetParameter(GainEffect::kInvert), 1.0);
}

TEST_F(VST3Adapter, DropsImpossibleEvents)
{
    Vst3Plugin hosted(factory);
    const std::vector<uint8_t> shortMessage{0xC0};
    const std::vector<uint8_t> note{0x90, 64, 1};
    host::EventList list;
    // Each entry but the last breaks one rule: channel 16 lies past 15, pitch 316 would turn into
    // 60 if cut to a byte, the note-off is negative, one message has a size but no bytes, one
    // lacks its data byte, and one has an unknown type. The valid note 64 comes last to show that
    // the others do not end the reading.
    list.events = {{.noteOn = {.channel = 16, .pitch = 60, .velocity = 1}},
                   {.noteOn = {.channel = 0, .pitch = 256 + 60, .velocity = 1}},
                   {.type = kNoteOffEvent, .noteOff = {.channel = -1, .pitch = -1}},
                   {.type = kDataEvent, .data = {.size = 4}},
                   {.type = kDataEvent, .data = {.size = 1, .bytes = shortMessage.data()}},
                   {.type = static_cast<EventType>(99)},
                   {.type = kDataEvent, .data = {.size = 3, .bytes = note.data()}}};
    Process(hosted, {.inputEvents = &list});
    EXPECT_THAT(plugin->notes, ElementsAre(testing::Field(&YMIDINoteEvent::key, 64)));
}

TEST_F(VST3Adapter, BearsMissingBuffersAndClearsSilenceFlags)
{
    shape.inputGroups = 2;
    Vst3Plugin hosted(factory);
    std::array<float, 8> left{};
    std::array<float, 8> right{};
    std::array channels{left.data(), right.data()};
    // The second input bus has no channel pointers and must count as silence. The output shares
    // its buffers with the first input, so the sound is processed in place.
    std::array inputs{AudioBusBuffers{2, 0, channels.data()}, AudioBusBuffers{2, 3, nullptr}};
    AudioBusBuffers output{2, 3, channels.data()};

    left.fill(0.5f);
    Process(hosted, {.numSamples = 8, .numInputs = 2, .numOutputs = 1, .inputs = inputs.data(), .outputs = &output});
    EXPECT_THAT(left, Each(0.5f));
    // One bit per channel marks silence. The host set both, and leaving them would declare the
    // sound just written to be silent.
    EXPECT_EQ(output.silenceFlags, 0u);

    // Two inputs are announced without any bus array. The buffers still hold 0.5 from the last
    // block, so the output has to be overwritten, not left alone.
    Process(hosted, {.numSamples = 8, .numInputs = 2, .numOutputs = 1, .outputs = &output});
    EXPECT_THAT(left, Each(testing::FloatNear(0.0f, 1e-9f)));
    // The last two blocks, one without output buses and one with a negative length, only have to
    // be survived and answered with kResultOk.
    Process(hosted, {.numSamples = 8, .numInputs = 1, .numOutputs = 1, .inputs = inputs.data()});
    Process(hosted, {.numSamples = -1, .numOutputs = 1, .outputs = &output});
}

TEST_F(VST3Adapter, SetsUpProcessing)
{
    Vst3Plugin hosted(factory);
    IAudioProcessor& processor = hosted.GetProcessor();
    struct Setup
    {
        double rate;
        double taken;
        Result answer;
    };
    // The rates are set one after another. 44100.5 is rounded to 44101, and the rates after it
    // leave that in place: 96 and NaN are answered with success but not taken, and 1e9 is refused.
    for (const auto& [rate, taken, answer] : {Setup{44100.5, 44101.0, kResultOk},
                                              {96.0, 44101.0, kResultOk},
                                              {std::nan(""), 44101.0, kResultOk},
                                              {1e9, 44101.0, kResultFalse}})
    {
        ProcessSetup setup{.sampleRate = rate};
        EXPECT_EQ(processor.setupProcessing(&setup), answer) << rate;
        EXPECT_EQ(plugin->GetHostSampleRate(), taken);
    }
    EXPECT_EQ(processor.canProcessSampleSize(kSample64), kResultFalse);

    plugin->processing.oversamplingFactor = 4;
    hosted.GetComponent().setActive(true);
    EXPECT_EQ(processor.getLatencySamples(), 384u);
    // The latency changed within setActive, and that must not be announced to the host as a
    // change.
    EXPECT_EQ(hosted.notifications.latencyChanges, 0);

    plugin->effect.tailLength = 1000;
    // The effect counts its tail in oversampled samples: 1000 at factor 4 are 250 of the host's,
    // to which 16384 are added. A negative length stands for a tail without end.
    EXPECT_EQ(processor.getTailSamples(), 250u + 16384u);
    plugin->effect.tailLength = -1;
    EXPECT_EQ(processor.getTailSamples(), kInfiniteTail);
}

TEST_F(VST3Adapter, SaysWhenItCannotPrepareItsProcessingAndPlaysOnceItCan)
{
    // A plug-in whose buffers do not fit into memory at first.
    shape.failingPreparation = true;
    // The component is created by hand, because the test needs to see the answer of an initialize
    // that fails.
    PClassInfo info{};
    ASSERT_EQ(factory.getClassInfo(0, &info), kResultOk);
    void* object = nullptr;
    ASSERT_EQ(factory.createInstance(&info.cid, &IComponent::iid, &object), kResultOk);
    const YReference<IComponent> component(static_cast<IComponent*>(object));
    EXPECT_EQ(component->initialize(nullptr), kResultFalse);
    EXPECT_EQ(component->getBusCount(kAudio, kOutput), 0) << "no half-made buses";
    // Both have to be reset: the effect's flag for the plug-in that already exists, shape for the
    // one created further down.
    shape.failingPreparation = plugin->effect.failingPreparation = false;
    EXPECT_EQ(component->initialize(nullptr), kResultOk);
    EXPECT_EQ(component->getBusCount(kAudio, kOutput), 1);
    component->terminate();

    Vst3Plugin hosted(factory);
    hosted.Start(48000, 8);
    std::array<float, 8> left{};
    std::array<float, 8> right{};
    std::array channels{left.data(), right.data()};
    AudioBusBuffers input{2, 0, channels.data()};
    AudioBusBuffers output{2, 0, channels.data()};
    const auto process = [&] {
        // Input and output share these buffers, so without refilling them a block would start from
        // the output of the one before.
        left.fill(0.5f);
        right.fill(0.5f);
        Process(hosted, {.numSamples = 8, .numInputs = 1, .numOutputs = 1, .inputs = &input, .outputs = &output});
    };

    plugin->effect.failingPreparation = true;
    SpeakerArrangement mono = kMono;
    EXPECT_EQ(hosted.GetProcessor().setBusArrangements(&mono, 1, &mono, 1), kResultFalse);
    ProcessSetup setup{.maxSamplesPerBlock = 8, .sampleRate = 96000.0};
    EXPECT_EQ(hosted.GetProcessor().setupProcessing(&setup), kResultFalse);
    EXPECT_EQ(hosted.GetComponent().setActive(true), kResultFalse);
    process();
    EXPECT_THAT(left, Each(0.0f)) << "an unprepared plug-in plays silence";

    plugin->effect.failingPreparation = false;
    // Activating again is enough to recover. The rate from the refused setupProcessing was kept,
    // as the 96000 below shows.
    EXPECT_EQ(hosted.GetComponent().setActive(true), kResultOk);
    process();
    EXPECT_THAT(left, Each(0.5f));
    EXPECT_EQ(plugin->GetHostSampleRate(), 96000.0);
}

TEST_F(VST3Adapter, BearsSlowAndFullStreams)
{
    struct Trickle : host::Stream
    {
        // Passes on one byte whatever the count, so the reader has to go on until the stream gives
        // nothing more.
        Result read(void* buffer, int32_t, int32_t* done) override { return Stream::read(buffer, 1, done); }
        Result write(const void* buffer, int32_t, int32_t* done) override { return Stream::write(buffer, 1, done); }
    } stream;

    Vst3Plugin hosted(factory);
    stream.bytes = hosted.GetState();
    // Moves the parameter away from the saved 0.0, so that the restored value can be told from an
    // untouched one.
    hosted.SetParameter(GainEffect::kInvert, 1.0);
    EXPECT_EQ(hosted.GetController().setState(&stream), kResultOk);
    EXPECT_EQ(hosted.GetParameter(GainEffect::kInvert), 0.0);
    // A stream that takes one byte at a time must not lead getState to report a saved state.
    EXPECT_NE(hosted.GetComponent().getState(&stream), kResultOk);
}

TEST_F(VST3Adapter, ReadsNoMoreOfAStateThanAnyStateMayHold)
{
    struct Endless : host::Stream
    {
        Result read(void* buffer, int32_t count, int32_t* done) override
        {
            // Each read is answered in full and no end ever comes, so setState has to stop at a
            // limit of its own.
            std::fill_n(static_cast<char*>(buffer), count, ' ');
            delivered += count;
            *done = count;
            return kResultOk;
        }
        int64_t delivered = 0;
    } stream;

    Vst3Plugin hosted(factory);
    hosted.SetParameter(GainEffect::kInvert, 1.0);
    EXPECT_EQ(hosted.GetComponent().setState(&stream), kResultFalse);
    // The 1024 bytes leave room for the read that goes past the limit and so reveals that the
    // state is too long.
    EXPECT_LE(stream.delivered, xml_limits::kMaxStateBytes + 1024);
    EXPECT_EQ(hosted.GetParameter(GainEffect::kInvert), 1.0);
}
} // namespace
