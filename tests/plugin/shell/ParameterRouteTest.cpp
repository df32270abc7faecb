#include "core/threads/YLockGuard.h"
#include "data/streams/YMemoryStream.h"
#include "data/xml/YXMLArchive.h"
#include "dsp/signal/generator/ShapeTables.h"
#include "dsp/signal/generator/YSignalGenerator.h"
#include "gui/controls/buttons/YButton.h"
#include "gui/controls/values/YControlValue.h"
#include "gui/controls/values/YKnob.h"
#include "gui/controls/values/YTracker.h"
#include "gui/dialogs/InstallDialogs.h"
#include "gui/editors/signal/YSignalGeneratorEditor.h"
#include "gui/presets/YPresetWindow.h"
#include "gui/window/control/YCaptionButton.h"
#include "gui/window/control/YControlPointer.h"
#include "plugin/core/editor/YEditor.h"
#include "plugin/core/editor/YEditorContext.h"
#include "plugin/core/editor/YParameterHandle.h"
#include "plugin/core/editor/YPluginParameters.h"
#include "plugin/core/editor/YSpecialParameterHandle.h"
#include "plugin/core/effect/YAudioEffectPlugin.h"
#include "plugin/core/effect/YAudioPluginHostSync.h"
#include "plugin/effect/YEffectRandomizer.h"
#include "plugin/equalizer/editor/YBandWindow.h"
#include "plugin/modulation/YModulationPluginBase.h"
#include "plugin/modulators/YModulatorSet.h"
#include "plugin/modulators/YMultiParameterSet.h"
#include "plugin/shell/YSettingsSlots.h"
#include "plugin/shell/morph/ABCDEditor.h"
#include "products/equalizer/TolvanetDisplay.h"
#include "products/equalizer/TolvanetTraits.h"
#include "products/oscillator/BrindossTraits.h"
#include "products/phaser/YelvaroTraits.h"
#include "support/SoundMeasurement.h"
#include "support/gui/styles/StyledTest.h"
#include "support/plugin/shell/HostedProduct.h"
#include "support/plugin/shell/ProductEditorRig.h"
#include "support/plugin/shell/ProductRig.h"

#include <gmock/gmock.h>

namespace
{
/// A plug-in's editor shown while the host processes no audio.
class ShownEditorTest : public StyledTest
{
protected:
    bool OpenEditor(ProductRig& rig)
    {
        InstallDialogs(windows.popups);
        const bool created = rig->CreateEditor();
        rig->SetEditorOpen(true);
        Show(*rig->GetEditor());
        return created;
    }

    /// After four blocks, in which a change may glide, the next block of `rig` sounds as it does in another instance
    /// of the product that loaded `state`, and not as in one that kept its defaults.
    static void ExpectTheSoundOf(ProductRig& rig, const std::string& state)
    {
        ProductRig reference(rig->GetTraits());
        ProductRig unchanged(rig->GetTraits());
        reference.Load(state);
        const sound::Signal noise = sound::Noise(4 * ProductRig::kBlockLength, 0.5f);
        for (ProductRig* const each : {&rig, &reference, &unchanged})
            each->Process(noise);
        const sound::Signal heard = rig.Process(noise);
        EXPECT_TRUE(sound::SignalsMatch(heard, reference.Process(noise), 1e-6)) << "the sound follows";
        EXPECT_FALSE(sound::SignalsMatch(heard, unchanged.Process(noise), 1e-3));
    }
};

/// One change of the phaser's "Saturation" to 25 %, from each place that changes a parameter, in an editor that is
/// shown while the host processes no audio.
class ParameterRoute : public ShownEditorTest
{
protected:
    static constexpr double kValue = 0.25;

    ParameterRoute()
    {
        handle.onChange.Connect(&follower, [this] { ++followed; });
    }

    ~ParameterRoute() override { rig->DestroyEditor(); }

    int HostNotices() const
    {
        return static_cast<int>(std::ranges::count(rig.host.automation, hostId, &std::pair<int, double>::first));
    }

    ProductRig rig{kYelvaroTraits};
    const bool opened = OpenEditor(rig);
    const int index = static_cast<int>(
        std::ranges::find(rig->GetEffect().GetDescription().parameters, "Saturation", &YParameterDescription::name) -
        rig->GetEffect().GetDescription().parameters.begin());
    const int hostId = rig.Find("Saturation");
    YParameterDescription& record = rig->GetEffect().GetDescription().parameters[index];
    YParameterHandle& handle = *rig->GetEditorContext()->FindParameter(index);
    YKnob& knob = dynamic_cast<YKnob&>(*rig.FindControl(index));
    YEventTarget follower;
    int followed = 0;
};

/// One row of a route table: where a change comes from, and how often the host hears of it.
template <class Test>
struct RouteSource
{
    const char* name;
    void (*change)(Test& test);
    int hostNotices; ///< a host hears of what it has not done itself
};

class EachSource;
using Source = RouteSource<EachSource>;

class EachSource : public ParameterRoute, public testing::WithParamInterface<Source>
{
public:
    void SetFromHost() { rig->SetParameter(hostId, kValue); }
    void SetFromHandle() { handle.SetValue(kValue); }
    void LoadState() { rig.Load("<settings parameterSaturation='0.25'/>"); }

    void TypeIntoKnob()
    {
        knob.OpenTextEntry();
        Type("25");
        PressKey(YKey::Enter);
        Wait(100);
    }

    /// Moves the morph window's point from slot A to slot B, which holds the new value, and keeps the result in A.
    void MorphInTheWindow()
    {
        YSettingsSlots& slots = *rig->GetSlots();
        slots.Select(1);
        rig->SetParameter(hostId, kValue);
        slots.Select(0);
        rig.host.automation.clear();
        WhenWaiting([this] {
            auto& editor = dynamic_cast<YQuillfernAudioEffectPlugin::ABCDEditor&>(ActiveWindow());
            editor.MoveTo(1.0, 0.0);
            Click(Find(editor, "okbutton"));
        });
        WhenWaiting([this] { PressKey(YKey::Escape); });
        EXPECT_EQ(RunPresetMorph(*rig, rig->GetEditor()), YModalValue::Ok);
    }

    /// Keeps the new value as a preset and loads it back with a double click in the preset window.
    void LoadInThePresetWindow()
    {
        rig->SetParameter(hostId, kValue);
        EXPECT_TRUE(rig->GetPresets()->AddPreset([](const YString&) { return YString("Quarter"); }));
        rig->SetParameter(hostId, 0.0);
        rig->ProcessUpdate();
        rig.host.automation.clear();
        for (YCaptionButton& button : rig->GetEditor()->GetCaptionButtons())
        {
            if (button.name == "presetbutton")
                Click(*style.GetCaptionButtonControl(button));
        }
        auto& list = dynamic_cast<YPresetWindow&>(ActiveWindow()).GetList();
        DoubleClick(list, list.GetItemRect(0).GetTopLeft() + YPoint{4, 4});
    }
};

TEST_P(EachSource, ReachesTheRecordTheSoundTheHostAndEveryControl)
{
    const Source& source = GetParam();
    ASSERT_EQ(record.real.value, 0.0);
    source.change(*this);
    rig->DeliverEditorUpdates();
    Wait(100);

    EXPECT_EQ(record.real.value, kValue);
    EXPECT_EQ(handle.GetValue(), kValue);
    EXPECT_EQ(handle.GetText(), "25.0%");
    EXPECT_EQ(knob.GetValueObject()->GetText(), handle.GetText()) << "the panel follows";
    EXPECT_GE(followed, 1) << "so does every other control";
    EXPECT_EQ(HostNotices(), source.hostNotices);

    // The first block glides to the new value, where a loaded one takes over at once.
    ExpectTheSoundOf(rig, "<settings parameterSaturation='0.25'/>");
}

// The host stands for both interfaces, which reach the plug-in alike (ThroughInterface below takes each adapter); the
// handle for every control beside the panel's: a graph, a meter's threshold, a modulator window. The morph window
// between the settings slots sets parameters as the host does and tells the host of them itself; so does the preset
// window when it loads a preset. The equalizer's bands, which hosts see through an adapter of their own, take the
// same route through the handle of their special parameter (EachBandSource below).
INSTANTIATE_TEST_SUITE_P(ParameterRoute, EachSource,
                         testing::Values(Source{"Host", [](EachSource& test) { test.SetFromHost(); }, 0},
                                         Source{"Panel", [](EachSource& test) { test.TypeIntoKnob(); }, 1},
                                         Source{"OtherControl", [](EachSource& test) { test.SetFromHandle(); }, 1},
                                         Source{"LoadedState", [](EachSource& test) { test.LoadState(); }, 0},
                                         Source{"MorphWindow", [](EachSource& test) { test.MorphInTheWindow(); }, 1},
                                         Source{"PresetWindow", [](EachSource& test) { test.LoadInThePresetWindow(); },
                                                1}),
                         [](const testing::TestParamInfo<Source>& each) { return std::string(each.param.name); });

class EachBandSource;

struct BandSource
{
    const char* name;
    void (*change)(EachBandSource& test);
    int hostNotices;
    double tolerance; ///< dB that the gain may miss -12 dB by, where the mouse sets it
};

/// One change of the equalizer's fourth band to -12 dB, from each place that changes its bands, in an editor that is
/// shown while the host processes no audio.
class EachBandSource : public ShownEditorTest, public testing::WithParamInterface<BandSource>
{
public:
    static constexpr int kBand = 3;
    static constexpr double kGain = -12.0;
    static constexpr double kGain01 = 0.25; ///< on the host's scale, -24 to +24 dB

    void SetFromHost()
    {
        rig->SetParameter(gainId, kGain01);
        rig->ProcessUpdate();
    }

    void LoadState()
    {
        ProductRig other(kTolvanetTraits);
        other->SetParameter(gainId, kGain01);
        EXPECT_TRUE(rig->LoadState(other->SaveState()));
    }

    void DragInTheGraph()
    {
        const YBandGraph& graph = Display().GetEqualizerGraphs().GetBandGraph();
        const YPoint point = graph.GetPointPosition(kBand);
        const auto target = static_cast<int>(std::lround(graph.GetMapping().y.ToPixel(kGain)));
        Drag(Display(), point, {0, target - point.y});
    }

    void SlideInTheTable() { Edit(Find<YTracker>(*rig->GetEditor(), "gain4")); }

    void SetInTheBandWindow()
    {
        RightClick(Display(), Display().GetEqualizerGraphs().GetBandGraph().GetPointPosition(kBand));
        Edit(Find<YControlValue>(ActiveWindow(), "Gain"));
    }

protected:
    EachBandSource()
    {
        bands.onChange.Connect(&follower, [this] { ++followed; });
        rig.host.automation.clear();
    }

    ~EachBandSource() override { rig->DestroyEditor(); }

    TolvanetDisplay& Display() const { return Find<TolvanetDisplay>(*rig->GetEditor(), "Graph"); }
    BandPoint& Band() const
    {
        return static_cast<TolvanetAudioEffectPlugin&>(rig->GetEffect()).GetEqualizer().bands[kBand];
    }

    static void Edit(YControlValue& control)
    {
        control.SetNormalized(kGain01);
        control.PostChangeEvent();
    }

    /// How often the host heard of the band's gain, and of anything else.
    std::pair<int, int> HostNotices() const
    {
        const auto gain = std::ranges::count(rig.host.automation, gainId, &std::pair<int, double>::first);
        return {static_cast<int>(gain), static_cast<int>(std::ssize(rig.host.automation) - gain)};
    }

    /// The level of a sine through the plug-in, in dB of its own.
    double GainAt(ProductRig& through, double hertz)
    {
        const sound::Signal input =
            sound::Sine(hertz, ProductRig::kSampleRate, sound::Frames(0.5, ProductRig::kSampleRate), 0.1);
        const sound::Signal output = through.Process(input);
        return sound::ToneLevel(sound::Settled(output), hertz, ProductRig::kSampleRate) + 20.0;
    }

    ProductRig rig{kTolvanetTraits};
    const bool opened = OpenEditor(rig);
    const int gainId = rig.Find("Equalizer band 4 - Gain 4");
    YSpecialParameterHandle& bands =
        *rig->GetEditorContext()->FindSpecialParameter(TolvanetAudioEffectPlugin::kBandsSpecialParameter);
    YEventTarget follower;
    int followed = 0;
};

TEST_P(EachBandSource, ReachesTheBandTheSoundTheHostAndEveryControl)
{
    const BandSource& source = GetParam();
    ASSERT_EQ(Band().y, 0.0);
    const double hertz = Band().GetFrequency();
    source.change(*this);
    rig->DeliverEditorUpdates();
    Wait(100);

    EXPECT_NEAR(Band().y, kGain, source.tolerance);
    const double gain01 = (Band().y + 24.0) / 48.0;
    EXPECT_DOUBLE_EQ(rig->GetParameter(gainId), gain01) << "the host reads the band";
    EXPECT_DOUBLE_EQ(Find<YTracker>(*rig->GetEditor(), "gain4").GetNormalized(), gain01) << "the table follows";
    EXPECT_GE(followed, 1) << "as every control that follows the bands' handle does";
    EXPECT_EQ(HostNotices(), std::pair(source.hostNotices, 0)) << "once of the gain, and of nothing else";
    if (source.hostNotices > 0)
    {
        EXPECT_DOUBLE_EQ(rig.host.automation.back().second, gain01);
    }
    EXPECT_NEAR(GainAt(rig, hertz), Band().y, 0.5) << "the sound follows";
}

INSTANTIATE_TEST_SUITE_P(
    ParameterRoute, EachBandSource,
    testing::Values(BandSource{"Host", [](EachBandSource& test) { test.SetFromHost(); }, 0, 0.0},
                    BandSource{"LoadedState", [](EachBandSource& test) { test.LoadState(); }, 0, 0.0},
                    BandSource{"BandGraph", [](EachBandSource& test) { test.DragInTheGraph(); }, 1, 0.25},
                    BandSource{"BandTable", [](EachBandSource& test) { test.SlideInTheTable(); }, 1, 0.0},
                    BandSource{"BandWindow", [](EachBandSource& test) { test.SetInTheBandWindow(); }, 1, 0.0}),
    [](const testing::TestParamInfo<BandSource>& each) { return std::string(each.param.name); });

TEST_F(ParameterRoute, AHandleKeepsItsRangeAndTellsNoOneOfNoChange)
{
    handle.SetValue(7.0);
    EXPECT_EQ(handle.GetValue(), 1.0);
    EXPECT_EQ(HostNotices(), 1);
    handle.SetValue(1.0);
    handle.SetValue(std::nan(""));
    EXPECT_EQ(HostNotices(), 1);
    EXPECT_EQ(followed, 1);
    EXPECT_EQ(handle.FormatValue(0.5), "50.0%");
    EXPECT_EQ(handle.GetText(), "100.0%") << "formatting leaves the value as it was";
}
} // namespace

namespace
{
/// One change of the phaser's LFO shape, a signal generator that hosts see as a block of parameters, from the fifth
/// basic shape to the blend at 60 % of the way from the first to the last, from each place that changes it, in an
/// editor that is shown while the host processes no audio.
class SpecialRoute : public ShownEditorTest
{
protected:
    static constexpr double kValue = 0.6;

    SpecialRoute()
    {
        handle.onChange.Connect(&follower, [this] { ++followed; });
    }

    YModulationPluginBase& Effect() const { return dynamic_cast<YModulationPluginBase&>(rig->GetEffect()); }

    double Shape() const
    {
        const YLockGuard guard(Effect().GetLock());
        return Effect().GetShape().shape;
    }

    /// The state of another instance whose shape has changed so.
    static std::string SavedWithChange()
    {
        ProductRig other(kYelvaroTraits);
        other.Set("Shape - Shape", kValue);
        YMemoryStream stream;
        other.Save().Save(stream, YXMLLayout::Compact);
        return std::string(stream.GetChars());
    }

    ProductRig rig{kYelvaroTraits};
    const bool opened = OpenEditor(rig);
    const int hostId = rig.Find("Shape - Shape");
    YSpecialParameterHandle& handle =
        *rig->GetEditorContext()->FindSpecialParameter(YModulationPluginBase::kShapeIndex);
    YSignalGeneratorEditor& editor = dynamic_cast<YSignalGeneratorEditor&>(
        *rig->GetEditorContext()->GetParameterPanel().GetSpecialControl(YModulationPluginBase::kShapeIndex));
    YControlValue& control = Find<YControlValue>(editor, "Shape");
    YEventTarget follower;
    int followed = 0;
};

class EachSpecialSource;
using SpecialSource = RouteSource<EachSpecialSource>;

class EachSpecialSource : public SpecialRoute, public testing::WithParamInterface<SpecialSource>
{
public:
    void SetFromHost() { rig->SetParameter(hostId, kValue); }
    void LoadState() { rig.Load(SavedWithChange()); }

    void DragInTheEditor()
    {
        control.SetNormalized(kValue);
        screen.Settle();
    }
};

TEST_P(EachSpecialSource, ReachesTheValueTheSoundTheHostAndTheControl)
{
    const SpecialSource& source = GetParam();
    ASSERT_EQ(Shape(), 5.0);
    source.change(*this);
    rig->DeliverEditorUpdates();
    Wait(100);

    EXPECT_NEAR(Shape(), kValue * kLastShape, 1e-12);
    EXPECT_NEAR(rig->GetParameter(hostId), kValue, 1e-12) << "the host reads it back";
    EXPECT_NEAR(control.GetNormalized(), kValue, 1e-12) << "the shape's editor follows";
    EXPECT_GE(followed, 1) << "every control that follows the shape hears of it";
    EXPECT_EQ(std::ranges::count(rig.host.automation, hostId, &std::pair<int, double>::first), source.hostNotices);
    ExpectTheSoundOf(rig, SavedWithChange());
}

INSTANTIATE_TEST_SUITE_P(
    ParameterRoute, EachSpecialSource,
    testing::Values(SpecialSource{"ShapeFromHost", [](EachSpecialSource& test) { test.SetFromHost(); }, 0},
                    SpecialSource{"ShapeFromLoadedState", [](EachSpecialSource& test) { test.LoadState(); }, 0},
                    SpecialSource{"ShapeFromItsEditor", [](EachSpecialSource& test) { test.DragInTheEditor(); }, 1}),
    [](const testing::TestParamInfo<SpecialSource>& each) { return std::string(each.param.name); });

// Random settings and their undo bring a new shape without a word from its host parameters.
TEST_F(SpecialRoute, RandomSettingsAndTheirUndoReachTheShapesEditor)
{
    const auto shown = [this] {
        rig->DeliverEditorUpdates();
        Wait(100);
        return control.GetNormalized();
    };
    for (int round = 0; round < 3; ++round)
    {
        rig->GetRandomizer().Randomize(YEffectRandomizer::Method::Completely);
        EXPECT_NEAR(shown(), Shape() / kLastShape, 1e-12);
        ASSERT_TRUE(rig->GetRandomizer().Undo());
        EXPECT_NEAR(shown(), 5.0 / kLastShape, 1e-12);
    }
}
} // namespace

namespace
{
/// One gain, which counts how often the effect recomputes.
class CountingGain : public YAudioEffectPlugin
{
public:
    CountingGain()
    {
        gain_.SetReal({.name = "Gain", .identifier = "gain", .defaultValue = 0.5});
        description_.parameters = std::span(&gain_, 1);
    }

    void OnParametersChanged() override { ++recomputed; }

    void Process(const YBlockTime&, const float* const* inputs, float* const* outputs, int frames) override
    {
        ApplyGain(gain_, inputs, outputs, frames);
    }

    int recomputed = 0;

private:
    YParameterDescription gain_;
};

constexpr YProductTraits kCountingTraits{
    .name = "Counting", .effectInterface = PluginInterface<CountingGain>, .vst2Code = FourCharacterCode("YCnt")};

class Recomputing : public StyledTest
{
protected:
    Recomputing()
    {
        InstallDialogs(windows.popups);
        EXPECT_TRUE(rig->CreateEditor());
        rig->SetEditorOpen(true);
        Show(*rig->GetEditor());
    }

    ~Recomputing() override { rig->DestroyEditor(); }

    /// How often the effect has recomputed since the last call, after the editor has heard of everything and a block
    /// has played.
    int TakeRecomputed()
    {
        rig->DeliverEditorUpdates();
        Wait(100);
        rig.Process(sound::Silence(ProductRig::kBlockLength));
        return std::exchange(Effect().recomputed, 0);
    }

    CountingGain& Effect() { return dynamic_cast<CountingGain&>(rig->GetEffect()); }

    ProductRig rig{kCountingTraits};
};

// Each change, from wherever it comes, makes the effect recompute once: at once for an editor's, before the next block
// for a host's.
TEST_F(Recomputing, OnceForEachChangeFromEverySource)
{
    TakeRecomputed();
    rig->SetParameter(0, 0.25);
    EXPECT_EQ(TakeRecomputed(), 1) << "the host";

    rig->GetEditorContext()->FindParameter(0)->SetValue(0.75);
    EXPECT_EQ(TakeRecomputed(), 1) << "a handle";

    auto& control = dynamic_cast<YControlValue&>(*rig.FindControl(0));
    control.SetNormalized(0.5);
    EXPECT_EQ(TakeRecomputed(), 1) << "the panel";
}
} // namespace

namespace
{
enum class Change
{
    Host,
    Panel,
    Handle,
    State,
};

/// One source of a change through one of the interfaces, and how often the host hears of it.
struct InterfaceSource
{
    const char* name;
    host::Format format;
    Change change;
    int hostNotices;
};

/// The phaser as a host has it, through the VST 2.4 or the VST 3 adapter, with its editor shown while the host
/// processes no audio.
class ThroughInterface : public StyledTest, public testing::WithParamInterface<InterfaceSource>
{
protected:
    static constexpr double kValue = 0.25;
    static constexpr int kBlockLength = ProductRig::kBlockLength;

    ThroughInterface()
    {
        InstallDialogs(windows.popups);
        state = SavedWithChange();
        hosted = Create();
        plugin = product.GetNewest();
        hosted->Start(ProductRig::kSampleRate, kBlockLength);
        EXPECT_TRUE(plugin->CreateEditor());
        plugin->SetEditorOpen(true);
        Show(*plugin->GetEditor());
        index = static_cast<int>(std::ranges::find(Records(), "Saturation", &YParameterDescription::name) -
                                 Records().begin());
        hostId = hosted->FindParameter("Saturation");
        handle = plugin->GetEditorContext()->FindParameter(index);
        handle->onChange.Connect(&follower, [this] { ++followed; });
    }

    ~ThroughInterface() override { plugin->DestroyEditor(); }

    std::unique_ptr<host::HostedPlugin> Create() { return product.Create(GetParam().format); }

    /// The state of another instance after the change, in the interface's own bytes.
    std::vector<uint8_t> SavedWithChange()
    {
        const std::unique_ptr<host::HostedPlugin> other = Create();
        other->SetParameter(other->FindParameter("Saturation"), kValue);
        return other->GetState();
    }

    std::span<YParameterDescription> Records() const { return plugin->GetEffect().GetDescription().parameters; }

    int HostNotices() const
    {
        return static_cast<int>(
            std::ranges::count(hosted->notifications.edits, hostId, &host::Notifications::Edit::parameter));
    }

    void MakeChange()
    {
        switch (GetParam().change)
        {
        case Change::Host:
            hosted->SetParameter(hostId, kValue);
            break;
        case Change::Panel:
            Knob().OpenTextEntry();
            Type("25");
            PressKey(YKey::Enter);
            Wait(100);
            break;
        case Change::Handle:
            handle->SetValue(kValue);
            break;
        case Change::State:
            EXPECT_TRUE(hosted->SetState(state));
            break;
        }
        plugin->DeliverEditorUpdates();
        Wait(100);
    }

    YKnob& Knob() const
    {
        return dynamic_cast<YKnob&>(*plugin->GetEditorContext()->GetParameterPanel().GetControl(index));
    }

    /// The left output, with the input on every channel.
    sound::Signal Process(const sound::Signal& input)
    {
        const auto channels = [](int count) { return std::vector<sound::Signal>(count, sound::Signal(kBlockLength)); };
        std::vector<sound::Signal> inputs = channels(hosted->GetInputCount());
        std::vector<sound::Signal> outputs = channels(hosted->GetOutputCount());
        const auto pointers = [](std::vector<sound::Signal>& signals) {
            std::vector<float*> each;
            for (sound::Signal& signal : signals)
                each.push_back(signal.data());
            return each;
        };
        std::vector<float*> inputPointers = pointers(inputs);
        std::vector<float*> outputPointers = pointers(outputs);

        sound::Signal left;
        for (std::size_t start = 0; start + kBlockLength <= input.size(); start += kBlockLength)
        {
            for (sound::Signal& channel : inputs)
                std::copy_n(input.begin() + static_cast<std::ptrdiff_t>(start), kBlockLength, channel.begin());
            hosted->Process(inputPointers.data(), outputPointers.data(), kBlockLength);
            left.insert(left.end(), outputs.front().begin(), outputs.front().end());
        }
        return left;
    }

    HostedProduct product{kYelvaroTraits};
    std::vector<uint8_t> state;
    std::unique_ptr<host::HostedPlugin> hosted;
    YQuillfernAudioEffectPlugin* plugin = nullptr;
    int index = 0;
    int hostId = 0;
    YParameterHandle* handle = nullptr;
    YEventTarget follower;
    int followed = 0;
};

TEST_P(ThroughInterface, AChangeReachesTheRecordTheSoundTheHostAndEveryControl)
{
    ASSERT_EQ(Records()[index].real.value, 0.0);
    MakeChange();

    EXPECT_EQ(Records()[index].real.value, kValue);
    EXPECT_EQ(handle->GetText(), "25.0%");
    EXPECT_EQ(Knob().GetValueObject()->GetText(), handle->GetText()) << "the panel follows";
    EXPECT_GE(followed, 1) << "so does every other control";
    EXPECT_EQ(HostNotices(), GetParam().hostNotices);
    EXPECT_NEAR(hosted->GetParameter(hostId), kValue, 1e-6) << "the host reads it back";

    // Once a glide has settled, the sound is that of the loaded value.
    ProductRig reference(kYelvaroTraits);
    reference.Load("<settings parameterSaturation='0.25'/>");
    const sound::Signal noise = sound::Noise(4 * kBlockLength, 0.5f);
    Process(noise);
    reference.Process(noise);
    EXPECT_TRUE(sound::SignalsMatch(Process(noise), reference.Process(noise), 1e-6)) << "the sound follows";
}

INSTANTIATE_TEST_SUITE_P(ParameterRoute, ThroughInterface,
                         testing::Values(InterfaceSource{"Vst2Host", host::Format::Vst2, Change::Host, 0},
                                         InterfaceSource{"Vst2Panel", host::Format::Vst2, Change::Panel, 1},
                                         InterfaceSource{"Vst2OtherControl", host::Format::Vst2, Change::Handle, 1},
                                         InterfaceSource{"Vst2LoadedState", host::Format::Vst2, Change::State, 0},
                                         InterfaceSource{"Vst3Host", host::Format::Vst3, Change::Host, 0},
                                         InterfaceSource{"Vst3Panel", host::Format::Vst3, Change::Panel, 1},
                                         InterfaceSource{"Vst3OtherControl", host::Format::Vst3, Change::Handle, 1},
                                         InterfaceSource{"Vst3LoadedState", host::Format::Vst3, Change::State, 0}),
                         [](const testing::TestParamInfo<InterfaceSource>& each) {
                             return std::string(each.param.name);
                         });
} // namespace

namespace
{
enum class From
{
    Host,
    LoadedState,
    Window,
};

class EachSettingSource;

/// A setting that hosts see beside the effect's records: a modulator's or a multiparameter's.
struct Setting
{
    const char* hostName;
    const char* button;  ///< in the editor, which opens the window
    const char* window;  ///< the window's name; null for the plug-in's editor
    const char* section; ///< the window's panel that holds the control
    const char* control;
    YParameterDescription& (*record)(YQuillfernAudioEffectPlugin& plugin);
    void (*putInUse)(YQuillfernAudioEffectPlugin& plugin); ///< so that a state holds its owner's settings
};

/// One change of such a setting from each place that changes it.
struct SettingSource
{
    const char* name;
    Setting setting;
    From from;
    int hostNotices;
};

void PutFirstModulatorInUse(YQuillfernAudioEffectPlugin& plugin)
{
    YLFO& modulator = plugin.GetModulators()[0];
    const YLockGuard guard(modulator.GetLock());
    modulator.GetTarget(0).enabled = true;
}

const Setting kModulatorRate{
    "LFO 1 - Frequency",
    "lfo0",
    "ModulatorEditor1",
    "Frequency",
    "Frequency",
    [](YQuillfernAudioEffectPlugin& plugin) -> YParameterDescription& { return plugin.GetModulators()[0].frequency; },
    PutFirstModulatorInUse,
};

const Setting kModulatorSyncLength{
    "LFO 1 - Length",
    "lfo0",
    "ModulatorEditor1",
    "Sync",
    "synclength",
    [](YQuillfernAudioEffectPlugin& plugin) -> YParameterDescription& {
        return plugin.GetModulators()[0].sync.GetParameter(YAudioPluginHostSync::kLength);
    },
    PutFirstModulatorInUse,
};

/// The value of the modulator's first target, in its target list.
const Setting kModulatorTargetValue{
    "LFO 1 - Value",
    "lfo0",
    "ModulatorEditor1",
    "Targets",
    "Value",
    [](YQuillfernAudioEffectPlugin& plugin) -> YParameterDescription& {
        return plugin.GetModulators()[0].GetTarget(0).value;
    },
    PutFirstModulatorInUse,
};

void PutFirstMultiParameterInUse(YQuillfernAudioEffectPlugin& plugin)
{
    YMultiParameter& multiParameter = plugin.GetMultiParameters()[0];
    const YLockGuard guard(multiParameter.GetLock());
    multiParameter.GetTarget(0).enabled = true;
}

const Setting kMultiParameterSwitchTime{
    "MultiParameter 1 - Switch time",
    "multiparam0",
    "MultiParameterEditor1",
    "global",
    "SwitchTime",
    [](YQuillfernAudioEffectPlugin& plugin) -> YParameterDescription& {
        return plugin.GetMultiParameters()[0].switchTime;
    },
    PutFirstMultiParameterInUse,
};

/// The slider on the multiparameter's button in the editor's row.
const Setting kMultiParameterValue{
    "MultiParameter 1",
    "multiparam0",
    nullptr,
    "multiparam0",
    "value",
    [](YQuillfernAudioEffectPlugin& plugin) -> YParameterDescription& { return plugin.GetMultiParameters()[0].value; },
    PutFirstMultiParameterInUse,
};

/// The oscillator, which has modulators and multiparameters, with its full editor shown while the host processes no
/// audio, and the window of the setting open.
class EachSettingSource : public ProductEditorRig<StyledTest>, public testing::WithParamInterface<SettingSource>
{
protected:
    static constexpr double kValue01 = 0.25;

    EachSettingSource() : ProductEditorRig(kBrindossTraits)
    {
        rig->GetActivePresets().editMode = true;
        OpenEditor();
        Find<YButton>(Editor(), Row().button).Click();
        screen.Settle();
        window = Row().window != nullptr ? FindShownWindow(Row().window) : &Editor();
        handle = rig->GetEditorContext()->FindSetting(Row().record(*rig));
        if (handle != nullptr)
            handle->onChange.Connect(&follower, [this] { ++followed; });
        rig.host.automation.clear();
    }

    const Setting& Row() const { return GetParam().setting; }
    /// The value control of that name inside the section, which may share its name.
    YControlValue& Control() const
    {
        const std::function<YControlValue*(YControl&)> search = [&](YControl& parent) -> YControlValue* {
            for (YControl* child : parent.GetChildren())
            {
                auto* const control = dynamic_cast<YControlValue*>(child);
                if (control != nullptr && child->name == Row().control)
                    return control;
                if (YControlValue* const inner = search(*child))
                    return inner;
            }
            return nullptr;
        };
        YControlValue* const found = search(Find(*window, Row().section));
        if (found == nullptr)
            throw std::logic_error("The window has no such control.");
        return *found;
    }

    void Change()
    {
        switch (GetParam().from)
        {
        case From::Host:
            rig->SetParameter(hostId, kValue01);
            break;
        case From::LoadedState:
        {
            ProductRig other(kBrindossTraits);
            Row().putInUse(*other);
            other->SetParameter(hostId, kValue01);
            YMemoryStream stream;
            other.Save().Save(stream, YXMLLayout::Compact);
            rig.Load(std::string(stream.GetChars()));
            break;
        }
        case From::Window:
        {
            YControlValue& control = Control();
            control.SetNormalized(kValue01);
            control.PostChangeEvent();
            break;
        }
        }
        rig->DeliverEditorUpdates();
        Wait(100);
    }

    const int hostId = rig.Find(Row().hostName);
    YControlPointer window; ///< a loaded state closes a multiparameter's window
    YParameterHandle* handle = nullptr;
    YEventTarget follower;
    int followed = 0;
};

TEST_P(EachSettingSource, ReachesTheSettingTheHostAndEveryControl)
{
    ASSERT_TRUE(window);
    ASSERT_NE(handle, nullptr);
    const double before = handle->GetValue();
    Change();

    EXPECT_NE(handle->GetValue(), before) << "the setting has changed";
    if (window)
    {
        EXPECT_EQ(Control().GetValueObject()->GetText(), handle->GetText()) << "the window follows";
    }
    EXPECT_GE(followed, 1) << "so does every other control";
    EXPECT_EQ(std::ranges::count(rig.host.automation, hostId, &std::pair<int, double>::first), GetParam().hostNotices);
    if (GetParam().hostNotices > 0)
    {
        EXPECT_EQ(rig.host.automation.back().second, rig->GetParameter(hostId));
    }

    // The host reads back what the setting holds.
    ProductRig reference(kBrindossTraits);
    reference->SetParameter(hostId, rig->GetParameter(hostId));
    EXPECT_EQ(Row().record(*reference).GetEditorValue(), handle->GetValue());
}

INSTANTIATE_TEST_SUITE_P(
    ParameterRoute, EachSettingSource,
    testing::Values(SettingSource{"ModulatorRateFromHost", kModulatorRate, From::Host, 0},
                    SettingSource{"ModulatorRateFromLoadedState", kModulatorRate, From::LoadedState, 0},
                    SettingSource{"ModulatorRateFromItsWindow", kModulatorRate, From::Window, 1},
                    SettingSource{"ModulatorSyncFromHost", kModulatorSyncLength, From::Host, 0},
                    SettingSource{"ModulatorSyncFromLoadedState", kModulatorSyncLength, From::LoadedState, 0},
                    SettingSource{"ModulatorSyncFromItsWindow", kModulatorSyncLength, From::Window, 1},
                    SettingSource{"TargetValueFromHost", kModulatorTargetValue, From::Host, 0},
                    SettingSource{"TargetValueFromLoadedState", kModulatorTargetValue, From::LoadedState, 0},
                    SettingSource{"TargetValueFromItsWindow", kModulatorTargetValue, From::Window, 1},
                    SettingSource{"SwitchTimeFromHost", kMultiParameterSwitchTime, From::Host, 0},
                    SettingSource{"SwitchTimeFromLoadedState", kMultiParameterSwitchTime, From::LoadedState, 0},
                    SettingSource{"SwitchTimeFromItsWindow", kMultiParameterSwitchTime, From::Window, 1},
                    SettingSource{"MultiParameterFromHost", kMultiParameterValue, From::Host, 0},
                    SettingSource{"MultiParameterFromLoadedState", kMultiParameterValue, From::LoadedState, 0},
                    SettingSource{"MultiParameterFromItsSlider", kMultiParameterValue, From::Window, 1}),
    [](const testing::TestParamInfo<SettingSource>& each) { return std::string(each.param.name); });
} // namespace
