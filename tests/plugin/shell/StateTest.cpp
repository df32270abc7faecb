/*
 * Checks what a plugin instance writes into its state and what it does with one that it is given.
 * A typical case sets up an instance, saves it as bytes or as XML, loads the result into the same
 * or a second instance, and compares host values, slots or the text of another save. Where a load
 * must be refused, the values and the text are taken beforehand and must be the same afterwards.
 * Slot changes by MIDI and the closing of windows take effect only once the test runs the global
 * event processor, so the order of those calls matters. GoogleTest builds a new fixture for each
 * test, but the cases inside one test share its instance and see what earlier cases left.
 */
#include "ProductTest.h"

#include "EveryProduct.h"
#include "core/object/YException.h"
#include "core/random/YRandomGenerator.h"
#include "core/threads/YRisingCount.h"
#include "data/streams/YMemoryStream.h"
#include "plugin/core/settings/YPluginConfiguration.h"
#include "products/scope/VaddickTraits.h"
#include "support/data/CompressedRepetition.h"
#include "support/plugin/core/GainEffect.h"

#include <atomic>
#include <fstream>
#include <thread>

namespace
{
using State = ProductTest;

TEST_F(State, OfANewPlugin)
{
    const YXMLItem state = rig.Save();
    // "none" is the fallback given to GetAttribute below, so an entry with that value expects the
    // attribute to be absent: a new instance writes no Bypass at all, rather than a Bypass of 0.
    const std::pair<const char*, const char*> expected[] = {
        {"Version", "461312"},          {"ChannelMode", "Left + Right"},
        {"MaxLFOBlockSize", "32"},      {"upsampling", "1"},
        {"hqupsampling", "1"},          {"AGC", "0"},
        {"PresetIndex", "0"},           {"Bypass", "none"},
        {"ControllersEnabled", "none"}, {"Sinc", "none"},
        {"AuditionDifference", "none"}};
    for (const auto& [name, value] : expected)
        EXPECT_EQ(state.GetAttribute(name, "none"), value) << name;

    for (const char* name : {"Preset1", "Preset7", "PreviousNextPresetController", "LFOs", "MultiParameters"})
        EXPECT_TRUE(state.HasSubItem(name)) << name;
    // PresetIndex is 0 in this state, yet no item goes by that number; Preset1 to Preset7 are the
    // ones to look for.
    EXPECT_FALSE(state.HasSubItem("Preset0"));
}

// The cases run in order on one instance, so an empty load shows what becomes of the value before
// it. Some settings go back to a default: hqupsampling returns from 0 to 1 and Bypass vanishes.
// Others stay: upsampling remains 16 and ChannelMode remains Mono. Moving a case can therefore
// change its expected result.
TEST_F(State, MissingAndWildValues)
{
    const struct
    {
        // Attributes as they would stand in the settings element; empty text gives an element
        // without any. Numbers out of range are brought to the nearest limit: upsampling 999 is
        // stored as 16 and -1 as 1, PresetIndex 99 as 7 and -5 as 0.
        const char* loaded;
        const char* attribute;
        const char* stored;
    } cases[] = {
        {"", "Version", "328448"},
        {"", "MaxLFOBlockSize", "none"},
        {"hqupsampling='0'", "hqupsampling", "0"},
        {"", "hqupsampling", "1"},
        {"upsampling='999'", "upsampling", "16"},
        {"", "upsampling", "16"},
        {"upsampling='-1'", "upsampling", "1"},
        {"PresetIndex='99'", "PresetIndex", "7"},
        {"PresetIndex='-5'", "PresetIndex", "0"},
        {"Bypass='1'", "Bypass", "1"},
        {"", "Bypass", "none"},
        {"ChannelMode='mono'", "ChannelMode", "Mono"},
        {"", "ChannelMode", "Mono"},
        {"EnableSurroundProcessing='1'", "ChannelMode", "Left + Right"},
    };
    for (const auto& [loaded, attribute, stored] : cases)
    {
        rig.Load(std::string("<settings ") + loaded + "/>");
        EXPECT_EQ(rig.Save().GetAttribute(attribute, "none"), stored) << loaded << " gives " << attribute;
    }
}

TEST_F(State, SurroundNeedsSurroundBuses)
{
    // Set before the instance is built, so that it is constructed with surround already on.
    YPluginConfiguration::SetSurround(true);
    ProductRig surround(kBrindossTraits);
    surround.Load("<settings ChannelMode='Surround' SurroundChannelsEnable='1001'/>");
    // Four flags were loaded and eight are saved: the given 1001 comes first, and each channel
    // that the text did not mention counts as 1.
    EXPECT_EQ(surround.Save().GetAttribute("SurroundChannelsEnable"), "10011111");
    EXPECT_EQ(surround->GetEffect().GetChannelCount(), 6);
}

TEST_F(State, UpsamplingKeepsTheToneAndTellsTheLatency)
{
    // Note 69 is the A of 440 Hz. The effect runs at four times the host's rate, and the output is
    // measured at the host's rate: an oscillator that took its step from the host's rate while
    // running four times as often would be heard at 1760 Hz.
    rig.Load("<settings upsampling='4' NoteIndex='69'/>");
    EXPECT_EQ(rig->GetEffect().GetSampleRate(), 4 * kRate);
    // Exactly one report is expected for the load, neither none nor one for each setting that it
    // touches.
    EXPECT_EQ(rig.host.latencyReports, 1);
    const sound::Signal tone = rig.Render(0.5);
    EXPECT_NEAR(sound::DominantFrequency(sound::Settled(tone), kRate), 440.0, 0.1);
    EXPECT_NEAR(sound::Peak(sound::Settled(tone)), 0.5, 0.01);
}

TEST_F(State, SlotsKeepTheirSettingsAndTravelWithIt)
{
    YSettingsSlots& slots = *rig->GetSlots();
    const double initial = rig.Get("Wet");
    rig.Set("Wet", 0.25);
    // Slot 0 is already the current one, so this is no switch and the host must hear of no changed
    // parameter.
    slots.Select(0);
    EXPECT_TRUE(rig.host.automation.empty());

    // No other slot has been visited yet, so there is none to go back to, and slot 1 is taken.
    slots.SelectPrevious();
    EXPECT_EQ(slots.GetCurrent(), 1);
    EXPECT_NEAR(rig.Get("Wet"), initial, 1e-9);
    // A real switch announces as many changes as there are visible parameters, those whose value
    // is the same in both slots included.
    EXPECT_EQ(std::ssize(rig.host.automation), rig->GetNumberOfVisibleParameters());
    rig.Set("Wet", 0.5);
    slots.Select(5);
    rig.Set("Wet", 1.0);

    ProductRig other(kBrindossTraits);
    // Saved while slot 5 is current, so the state has to carry its live settings as well as those
    // stored for slots 0 and 1.
    ASSERT_TRUE(other->LoadState(rig->SaveState()));
    EXPECT_EQ(other->GetSlots()->GetCurrent(), 5);
    // The order matters for the check after the loop: going from 1 to 5 last makes 1 the slot that
    // SelectPrevious returns to. The values are exact in binary, so they can be compared without a
    // tolerance.
    for (const auto& [slot, wet] : {std::pair{0, 0.25}, {1, 0.5}, {5, 1.0}})
    {
        other->GetSlots()->Select(slot);
        EXPECT_EQ(other.Get("Wet"), wet);
    }
    other->GetSlots()->SelectPrevious();
    EXPECT_EQ(other->GetSlots()->GetCurrent(), 1);
}

TEST_F(State, ABSwitchesAfterAStateThatLeftNoOtherSlotToGoBackTo)
{
    YSettingsSlots& slots = *rig->GetSlots();
    slots.Select(1);
    ProductRig fresh(kBrindossTraits);
    ASSERT_TRUE(fresh->LoadState(rig->SaveState()));
    // The new instance stood on slot 0 until the load moved it to 1, and going back must lead to
    // 0.
    fresh->GetSlots()->SelectPrevious();
    EXPECT_EQ(fresh->GetSlots()->GetCurrent(), 0) << "a project saved on B, in a new instance";

    slots.Select(0);
    const std::vector<std::uint8_t> onA = rig->SaveState();
    // Leaving 0 for 2 makes 0 the slot to go back to. The load then makes 0 current as well, so if
    // that memory were kept, SelectPrevious would switch from 0 to 0 and seem dead; slot 1 is
    // expected instead.
    slots.Select(2);
    ASSERT_TRUE(rig->LoadState(onA));
    slots.SelectPrevious();
    EXPECT_EQ(slots.GetCurrent(), 1) << "a project saved on A, after A was left for C";
}

TEST_F(State, ProgramChangePicksASlotOnlyWithAnEditorAndOffTheAudioThread)
{
    rig.SendMIDI(kProgramChange, 3);
    // Without this call the next check would prove nothing, because a slot change that was merely
    // waiting would not show yet.
    YEventProcessor::Global().ProcessEvents();
    EXPECT_EQ(rig->GetSlots()->GetCurrent(), 0);

    rig->SetEditorOpen(true);
    // Program 9 lies beyond the eight slots and wraps around: 9 modulo 8 is 1, where clamping
    // would give slot 7. The first check after it shows that the message alone changes nothing;
    // the switch comes with ProcessEvents.
    rig.SendMIDI(kProgramChange, 9);
    EXPECT_EQ(rig->GetSlots()->GetCurrent(), 0);
    YEventProcessor::Global().ProcessEvents();
    EXPECT_EQ(rig->GetSlots()->GetCurrent(), 1);
}

TEST_F(State, AFailureReachesTheHostAndTheRestStillLoads)
{
    // Throws whenever its custom part is serialised, which happens in saving and in loading alike.
    struct FailingEffect : GainEffect
    {
        void SerializeCustom(YXMLArchive) override { ThrowError("Failed."); }
    };
    ProductRig failing({.name = "Failing", .effectInterface = PluginInterface<FailingEffect>, .sincOption = true});
    // A failed save passes the exception on to the caller, whereas the failed load below reports
    // false.
    EXPECT_THROW(failing->SaveState(), YException);

    const std::string_view xml = R"(<settings Sinc="1" parametergain="1"/>)";
    // The state is plain XML text, which LoadState takes as well as the bytes of SaveState. The
    // result is false, yet the settings around the failing part are applied. So false does not by
    // itself mean that the instance is unchanged, as it does for another product's state.
    EXPECT_FALSE(failing->LoadState({reinterpret_cast<const std::uint8_t*>(xml.data()), xml.size()}));
    EXPECT_TRUE(failing->GetRampSet().sinc);
    EXPECT_NEAR(failing.Process(sound::Impulse(10))[0], 1.0, 1e-6);
}

TEST_F(State, ALoadOnTheHostsThreadClosesTheMultiparameterWindowsOnTheUserInterfaceThread)
{
    // Records each request to close a window with the thread that made it, so the test can tell
    // where the call ran and not just that it came.
    struct Watching final : YAudioEffectPluginToAudioPluginAdapter
    {
        using YAudioEffectPluginToAudioPluginAdapter::YAudioEffectPluginToAudioPluginAdapter;
        void CloseMultiParameterEditor(int index) override { closed.emplace_back(index, std::this_thread::get_id()); }

        std::vector<std::pair<int, std::thread::id>> closed;
    } plugin(kBrindossTraits);
    plugin.SetEditorOpen(true);

    const std::vector<std::uint8_t> state = plugin.SaveState();
    // The join ends the loading thread before `closed` is read, so the vector needs no lock. It
    // must still be empty then: an entry would mean that a window was closed from the host's
    // thread.
    std::thread([&] { EXPECT_TRUE(plugin.LoadState(state)); }).join();
    EXPECT_TRUE(plugin.closed.empty());

    YEventProcessor::Global().ProcessEvents();
    const std::thread::id here = std::this_thread::get_id();
    using testing::Pair;
    // One call for each of the indices 0 to 3, in that order, all made on the thread that ran
    // ProcessEvents.
    EXPECT_THAT(plugin.closed, testing::ElementsAre(Pair(0, here), Pair(1, here), Pair(2, here), Pair(3, here)));
}

TEST_F(State, SavesWhileBlocksPlayWithoutSilencingAny)
{
    // Blocks of noise through the scope, which passes them on, beside a host saving again and again. Each save waits
    // for a block played since the one before, so that however the two threads are scheduled, every save falls
    // among blocks.
    constexpr int kSaves = 100;
    ProductRig scope(kVaddickTraits);
    const sound::Signal input = sound::Noise(ProductRig::kBlockLength, 0.5f);
    sound::Signal output(input.size());
    YRisingCount blocks;
    std::atomic<bool> saving = true;
    std::thread host([&] {
        for (int save = 0; save < kSaves; ++save)
        {
            // The target is worked out from the count at this moment, so blocks that played during
            // the previous save do not satisfy it. The wait always ends, since the loop below goes
            // on playing until `saving` is cleared.
            blocks.WaitUntilReaches(blocks.Get() + 1); // until one more block has played
            // This has to stay an EXPECT. A failed ASSERT would return from the lambda before
            // `saving` is cleared, and the playing loop would never end.
            EXPECT_FALSE(scope->SaveState().empty());
        }
        saving = false;
    });
    int silent = 0;
    while (saving)
    {
        scope.ProcessBlock(input, output);
        // Raised only after the block is finished, so the host's thread starts its save while this
        // loop goes on to the next block.
        blocks.Raise();
        // The input is noise that the scope passes on, so a block of nothing but zeros is one that
        // was silenced, not a quiet passage.
        silent += std::ranges::all_of(output, [](float sample) { return sample == 0.0f; }) ? 1 : 0;
    }
    host.join();
    EXPECT_EQ(silent, 0) << "of " << blocks.Get() << " blocks";
}

TEST_F(State, EveryProductHasOnlyTheKeysAndParametersOfItsFeatures)
{
    // Every feature's keys, and no parameter that would show which product wrote them.
    YXMLItem every = rig.Save();
    const YAttributeList attributes = every.GetAttributes();
    for (const YAttribute& attribute : attributes)
    {
        if (attribute.name.StartsWith("parameter"))
            every.RemoveAttribute(attribute.name);
    }
    const std::string foreign = ToText(every);
    for (const YProductTraits* traits : kEveryProduct)
    {
        SCOPED_TRACE(traits->name);
        ProductRig product(*traits);
        product.Load(foreign);
        const YXMLItem state = product.Save();
        // What counts is the save after the load: a key of a feature that the product lacks must
        // not come back out, although it was in the state loaded.
        EXPECT_EQ(state.HasAttribute("upsampling"), traits->upsampling);
        EXPECT_EQ(state.HasAttribute("AGC"), traits->automaticGain);
        EXPECT_EQ(state.HasAttribute("AuditionDifference"), traits->auditionDifference);
        EXPECT_EQ(state.HasAttribute("Sinc"), traits->sincOption);
        EXPECT_EQ(state.HasSubItem("Preset1"), traits->slots);
        EXPECT_EQ(state.HasSubItem("LFOs"), traits->modulatorCount > 0);
        EXPECT_EQ(state.HasSubItem("MultiParameters"), traits->multiparameterCount > 0);
        EXPECT_EQ(state.HasSubItem("Controllers"), traits->midiControllers);
        EXPECT_EQ(state.HasSubItem("ActivePreset"), traits->activePresets);
        EXPECT_EQ(state.HasSubItem("PreviousNextPresetController"), traits->presets);

        // An unknown name gives a negative index. The second and third modulator or multiparameter
        // are looked up against the count, so a modulatorCount of 1 must give LFO 1 and no LFO 2.
        const auto has = [&](const char* parameter) { return product->GetParameterIndexByName(parameter) >= 0; };
        EXPECT_EQ(has("LFO 1 - Enabled"), traits->modulatorCount > 0);
        EXPECT_EQ(has("LFO 2 - Enabled"), traits->modulatorCount > 1);
        EXPECT_EQ(has("MultiParameter 2"), traits->multiparameterCount > 1);
        EXPECT_EQ(has("MultiParameter 3"), traits->multiparameterCount > 2);
        EXPECT_EQ(has("MIDI note controllers - Note controller 32 MaxValue"), traits->midiControllers);
        EXPECT_EQ(has("Preset trigger - next"), traits->presets);
    }
}

TEST_F(State, EveryProductPlaysAndRestoresRandomSettings)
{
    // A fixed seed gives the same settings in every run, so a failure can be repeated; adding or
    // reordering products changes what the later ones receive.
    YRandomGenerator::Seed(1);
    for (const YProductTraits* traits : kEveryProduct)
    {
        SCOPED_TRACE(traits->name);
        ProductRig product(*traits);
        product->GetRandomizer().GenerateRandomSettings(1.0);
        for (const YChannelMode mode : {YChannelMode::Left, YChannelMode::Side, YChannelMode::LeftRight})
        {
            product->SetChannelMode(mode);
            EXPECT_TRUE(sound::IsFinite(product.Process(sound::Noise(4096, 0.5f))));
        }

        // Numbers are rounded the first time that they are stored.
        ASSERT_TRUE(product->LoadState(product->SaveState()));
        ProductRig other(*traits);
        ASSERT_TRUE(other->LoadState(product->SaveState()));
        // Comparing the text of both saves also covers what is stored but is not a parameter.
        EXPECT_EQ(ToText(other.Save()), ToText(product.Save()));
    }
}

/// Every value that the host sees.
std::vector<double> HostParameters(const YAudioPlugin& plugin)
{
    std::vector<double> values;
    for (int index = 0; index < plugin.GetParameterCount(); ++index)
        values.push_back(plugin.GetParameter(index));
    return values;
}

std::vector<std::uint8_t> Bytes(const std::string& text)
{
    return {text.begin(), text.end()};
}

TEST_F(State, AnotherProductsStateChangesNothing)
{
    ProductRig limiter(kSebboltTraits);
    limiter->GetRandomizer().GenerateRandomSettings(1.0);
    ProductRig equalizer(kTolvanetTraits);
    // A tuner's only parameter goes under the bare key under which older states of the utility held a list's index.
    ProductRig tuner(kPelgrandTraits);
    const struct
    {
        std::vector<std::uint8_t> bytes;
        // The one product that must accept the bytes, or null where they hold no parameter and so
        // name no product. The element's name does not decide: `<foo parameterratio="16"/>` has to
        // load into the product of kHaldeenTraits.
        const YProductTraits* owner;
    } states[] = {
        {limiter->SaveState(), &kSebboltTraits}, {equalizer->SaveState(), &kTolvanetTraits},
        {tuner->SaveState(), &kPelgrandTraits},  {Bytes(R"(<foo parameterratio="16"/>)"), &kHaldeenTraits},
        {Bytes(R"(<settings/>)"), nullptr},      {Bytes(R"(<settings upsampling="4" PresetIndex="3"/>)"), nullptr},
    };
    YRandomGenerator::Seed(3);
    for (const YProductTraits* traits : kEveryProduct)
    {
        SCOPED_TRACE(traits->name);
        ProductRig product(*traits);
        product->GetRandomizer().GenerateRandomSettings(1.0);
        // A state without parameters cannot show that it is not one of a product that has none.
        const YAttributeList keys = product.Save().GetAttributes();
        const bool hasParameters = std::ranges::any_of(
            keys, [](const YAttribute& attribute) { return attribute.name.StartsWith("parameter"); });
        for (int index = 0; index < std::ssize(states); ++index)
        {
            const auto& [bytes, owner] = states[index];
            // A state without parameters is accepted only by a product that saves none itself. For
            // example, `<settings/>` must be refused by each product whose own save has a key
            // beginning with "parameter".
            const bool own = owner == traits || (owner == nullptr && !hasParameters);
            // Taken anew for each state, because one that the product accepts changes the values
            // against which the next refusal is compared.
            const std::string before = ToText(product.Save());
            const std::vector<double> parameters = HostParameters(*product);
            EXPECT_EQ(product->LoadState(bytes), own) << index;
            if (!own)
            {
                EXPECT_TRUE(HostParameters(*product) == parameters);
                EXPECT_TRUE(ToText(product.Save()) == before);
            }
        }
    }
}

YXMLItem Unpack(const std::vector<std::uint8_t>& bytes)
{
    // The stream takes a 32-bit size, so this serves for states below 2 GiB.
    YMemoryStream stream(bytes.data(), static_cast<std::int32_t>(bytes.size()));
    YXMLItem state;
    state.Load(stream, YXMLCutShort::Refuse, xml_limits::kPluginState);
    return state;
}

TEST_F(State, AMarkedStateOfThisProductLoadsWhatItKnowsAndPassesOverTheRest)
{
    ProductRig limiter(kSebboltTraits);
    limiter.Set("Dry/wet", 0.9);
    YXMLItem later = Unpack(limiter->SaveState());
    EXPECT_EQ(later.GetAttribute("Product"), "Sebbolt");
    // As a later build that adds a parameter would write it.
    later.SetAttribute("parameterNewInV2", "0.5");
    const std::vector<std::uint8_t> bytes = Bytes(ToText(later));

    ProductRig fresh(kSebboltTraits);
    ASSERT_TRUE(fresh->LoadState(bytes));
    EXPECT_NEAR(fresh.Get("Dry/wet"), 0.9, 1e-9);
    // The saves are equal, so the unknown parameterNewInV2 is passed over and not carried along
    // into the next save.
    EXPECT_EQ(ToText(fresh.Save()), ToText(limiter.Save()));

    // By its mark, however few of another product's keys it holds; unmarked, by its keys, as before.
    YXMLItem unmarked = later;
    unmarked.RemoveAttribute("Product");
    for (const YXMLItem* state : {&later, &unmarked})
    {
        ProductRig compressor(kHaldeenTraits);
        const std::string before = ToText(compressor.Save());
        EXPECT_FALSE(compressor->LoadState(Bytes(ToText(*state))));
        EXPECT_EQ(ToText(compressor.Save()), before);
    }
    // The same content loaded above while it bore the mark. Without it, the one unknown key is
    // enough for refusal, even by the product that wrote the rest.
    EXPECT_FALSE(fresh->LoadState(Bytes(ToText(unmarked))));

    // The reverse case: the keys fit this product, but the mark names another, and the mark wins.
    YXMLItem haldeens = later;
    haldeens.SetAttribute("Product", "Haldeen");
    EXPECT_FALSE(fresh->LoadState(Bytes(ToText(haldeens))));
    EXPECT_NEAR(fresh.Get("Dry/wet"), 0.9, 1e-9);
}

TEST_F(State, StatesThatOlderVersionsWroteStillLoad)
{
    const struct
    {
        const YProductTraits& traits;
        const char* formerKeys;
    } cases[] = {
        {kGulvaneTraits, "parameterresonance='0.25'"},
        {kSperrowTraits, "parameterRange='0.5'"},
        {kWendrixTraits, "parameterpanlaw='-3'"},
        {kKestlinTraits, "parametersynclength='2' parametersynclength_='3'"},
        {kTolvanetTraits, "parameterlowfreq='100' parameterlowgain='3' parameterlowq='1' parameterlowshelf='1' "
                          "parametermidfreq='1000' parametermiddlegain='0' parametermiddleq='1' "
                          "parameterhighfreq='8000' parameterhighgain='-3' parameterhighq='1' parameterhighshelf='0'"},
        {kOrvanelTraits, "parameterBaseEnum='10' parameterBase='1'"},
    };
    for (const auto& [traits, formerKeys] : cases)
    {
        SCOPED_TRACE(traits.name);
        ProductRig product(traits);
        product.Load(std::string("<settings ") + formerKeys + "/>");
        YXMLItem own = product.Save();
        // One key that the product does not know is enough: its own save, complete but for this
        // addition, is refused.
        own.SetAttribute("parameterunknown", "1");
        EXPECT_FALSE(product->LoadState(Bytes(ToText(own))));
    }
}

TEST_F(State, AStateThatWouldBuildAHugeTreeChangesNothing)
{
    // 128 MB of empty elements, which would take gigabytes as a tree, in a state of a few hundred kilobytes.
    const std::vector<std::uint8_t> state =
        CompressedRepetition(R"(<settings parameterRatio="8">)", "<a/>\n", std::int64_t{128} << 20, "</settings>");
    // parameterRatio is a key of this product, so the refusal cannot be put down to a state that
    // belongs to another one.
    ProductRig compressor(kHaldeenTraits);
    const std::vector<double> parameters = HostParameters(*compressor);
    // The bytes handed over are under 1 MiB, so a limit on their size alone would let them
    // through; the load has to stop on what they expand to.
    EXPECT_LT(state.size(), 1u << 20);
    EXPECT_FALSE(compressor->LoadState(state));
    EXPECT_TRUE(HostParameters(*compressor) == parameters);
}

/// States keep numbers to 12 significant digits.
constexpr double kStoredPrecision = 1e-11;

TEST(StateOfSectionsNotInUse, KeepsWhatTheHostSees)
{
    // A multiparameter without targets, and a modulator that is switched on but drives nothing.
    const TestModule module;
    const struct
    {
        const YProductTraits& traits;
        const char* parameter;
        // Text as a user would enter it, beside the text that the parameter must then show: "14.4"
        // becomes "+14.40 dB".
        const char* typed;
        const char* shown;
    } cases[] = {
        {kHaldeenTraits, "MultiParameter 1", "80", "80.0%"},
        {kHaldeenTraits, "MultiParameter 1 - Value", "14.4", "+14.40 dB"},
        {kFelzarinTraits, "LFO 1 - Enabled", "On", "On"},
        {kFelzarinTraits, "LFO 1 - Value", "-7.75", "-7.75 dB"},
    };
    for (const auto& [traits, parameter, typed, shown] : cases)
    {
        SCOPED_TRACE(parameter);
        ProductRig moved(traits);
        const int id = moved.Find(parameter);
        moved->SetParameter(id, moved->ParseParameterValueName(id, typed));
        // Stops here if the typed value did not arrive; otherwise two instances at their defaults
        // would agree and the reload would prove nothing.
        ASSERT_EQ(moved->GetParameterValueName(id), shown);

        ProductRig reloaded(traits);
        ASSERT_TRUE(reloaded->LoadState(moved->SaveState()));
        // Both instances are of the same product, so the id found in the first serves for the
        // second.
        EXPECT_NEAR(reloaded->GetParameter(id), moved->GetParameter(id), kStoredPrecision);
        EXPECT_EQ(reloaded->GetParameterValueName(id), shown);
    }
}

std::vector<std::uint8_t> ReadFixture(const std::string& name)
{
    // The path is relative, so the tests must run from the directory that holds `tests`. A file
    // that cannot be opened gives an empty vector and no error of its own.
    std::ifstream file("tests/plugin/shell/fixtures/" + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), {}};
}

// States saved through VST 3 after a host had moved every parameter, in the form that left out the sections not in
// use, and beside each what hosts saw of every parameter, to six decimals, as that form was loaded into a new instance.
TEST(StateOfSectionsNotInUse, LeftOutByTheFormerFormLoadsAsItDid)
{
    // Half a unit of the sixth decimal, the most that rounding can take away: 0.1234564 is listed
    // as 0.123456, which is 0.0000004 off.
    constexpr double kListedPrecision = 5e-7;
    const TestModule module;
    for (const YProductTraits* traits : {&kHaldeenTraits, &kFelzarinTraits, &kBrindossTraits})
    {
        const std::string name = traits->name;
        SCOPED_TRACE(name);
        ProductRig loaded(*traits);
        ASSERT_TRUE(loaded->LoadState(ReadFixture(name + "-former.state")));
        std::ifstream listed("tests/plugin/shell/fixtures/" + name + "-former.values");
        int id = 0;
        for (double value = 0.0; listed >> value; ++id)
            EXPECT_NEAR(loaded->GetParameter(id), value, kListedPrecision)
                << loaded->GetParameterHostTitle(id).ToUtf8();
        // The loop ends at the first value that it cannot read, so this count is what catches a
        // missing, shortened or overlong list; an absent file would leave `id` at 0.
        EXPECT_EQ(id, loaded->GetNumberOfVisibleParameters());
    }
}
} // namespace
