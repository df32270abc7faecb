#include "HeardSettings.h"

#include "DrawnCurves.h"
#include "core/threads/YLockGuard.h"
#include "dsp/audiofiles/YAudioData.h"
#include "plugin/core/special/ParameterSpecialMainBase.h"
#include "plugin/effect/midi/YMIDIControllers.h"
#include "plugin/modulators/YModulatorSet.h"
#include "plugin/modulators/YMultiParameterSet.h"
#include "support/TestSignals.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <map>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace tone
{
namespace
{
/// A curve of three points, the middle one free.
constexpr int kPointInTheMiddle = 3;

/// Draws a rising curve of `count` points as the editor of a product that draws one does.
void DrawCurve(YQuillfernAudioEffectPlugin& plugin, int count)
{
    for (const DrawnCurve& curve : kDrawnCurves)
    {
        if (curve.traits.name == plugin.GetTraits().name)
            curve.Draw(plugin.GetEffect(), count);
    }
}

/// Gives the formula of a product that reads one, whose text no host parameter carries, as its editor does: under the
/// plug-in lock, then told to the effect.
void WriteFormula(YQuillfernAudioEffectPlugin& plugin, const char* formula)
{
    YAudioEffectPlugin& effect = plugin.GetEffect();
    {
        const YLockGuard guard(effect.GetLock());
        const auto found = std::ranges::find_if(effect.GetDescription().parameters, [](const auto& parameter) {
            return parameter.kind == YParameterKind::Text && parameter.identifier == "Expression";
        });
        if (found == effect.GetDescription().parameters.end())
            throw std::invalid_argument("no formula");
        found->text = formula;
    }
    effect.MarkParametersChanged();
}

/// Settings of a product under which more of its parameters are heard than under its defaults, by the names that the
/// host shows, in the host's 0..1.
struct ProductContext
{
    std::string_view product;
    std::vector<std::pair<std::string_view, double>> settings;
    /// Where set, only the parameters whose names start with one of these are heard under the settings.
    std::vector<std::string> heard = {};
    /// What the host's parameters do not reach, such as a curve that the editor draws; made before the settings.
    std::function<void(YQuillfernAudioEffectPlugin&)> wire = {};
    /// What `wire` makes, as a host's user would name it.
    std::string_view wired = "a curve drawn";
};

const ProductContext kProductContexts[] = {
    // The compressor working on the tone, so that its knee, its link and its shape are heard.
    {"Haldeen", {{"Threshold", 0.25}, {"Ratio", 0.6}}},
    // The compressor's knee made soft, so that its size is heard.
    {"Haldeen", {{"Threshold", 0.25}, {"Ratio", 0.6}, {"Knee mode", 1.0}}, {"Knee size"}},
    // The compressor working on each channel apart, so that its release acts: the two channels of the tone together
    // carry a steady power, and only each alone falls within every cycle.
    {"Haldeen", {{"Threshold", 0.25}, {"Ratio", 0.6}, {"Link channels", 0.0}}},
    // Every band of the equalizer raised, so that each band's switch and type are heard.
    {"Tolvanet",
     {{"Equalizer band 1 - Gain 1", 0.8},
      {"Equalizer band 2 - Gain 2", 0.8},
      {"Equalizer band 3 - Gain 3", 0.8},
      {"Equalizer band 4 - Gain 4", 0.8},
      {"Equalizer band 5 - Gain 5", 0.8},
      {"Equalizer band 6 - Gain 6", 0.8}}},
    // Each band switched on and raised, so that its frequency, its Q and its harmonics are heard.
    {"Tolvanet", {{"Equalizer band 1 - Enable 1", 1.0}, {"Equalizer band 1 - Gain 1", 0.8}}, {"Equalizer band 1 - "}},
    {"Tolvanet", {{"Equalizer band 2 - Enable 2", 1.0}, {"Equalizer band 2 - Gain 2", 0.8}}, {"Equalizer band 2 - "}},
    {"Tolvanet", {{"Equalizer band 3 - Enable 3", 1.0}, {"Equalizer band 3 - Gain 3", 0.8}}, {"Equalizer band 3 - "}},
    {"Tolvanet", {{"Equalizer band 4 - Enable 4", 1.0}, {"Equalizer band 4 - Gain 4", 0.8}}, {"Equalizer band 4 - "}},
    {"Tolvanet", {{"Equalizer band 5 - Enable 5", 1.0}, {"Equalizer band 5 - Gain 5", 0.8}}, {"Equalizer band 5 - "}},
    {"Tolvanet", {{"Equalizer band 6 - Enable 6", 1.0}, {"Equalizer band 6 - Gain 6", 0.8}}, {"Equalizer band 6 - "}},
    // Each band on with its repetitions at 60 % each, so that those at the top of the range leave and come back as its
    // frequency and their interval move, and so that its switch and its type start all of them anew.
    {"Tolvanet",
     {{"Equalizer band 1 - Enable 1", 1.0},
      {"Equalizer band 1 - Harmonics 1", 0.8},
      {"Equalizer band 1 - Gain 1", 0.8}},
     {"Equalizer band 1 - Enable 1", "Equalizer band 1 - Type 1", "Equalizer band 1 - Frequency 1",
      "Equalizer band 1 - Q 1", "Equalizer band 1 - Harmonics"}},
    {"Tolvanet",
     {{"Equalizer band 2 - Enable 2", 1.0},
      {"Equalizer band 2 - Harmonics 2", 0.8},
      {"Equalizer band 2 - Gain 2", 0.8}},
     {"Equalizer band 2 - Enable 2", "Equalizer band 2 - Type 2", "Equalizer band 2 - Frequency 2",
      "Equalizer band 2 - Q 2", "Equalizer band 2 - Harmonics"}},
    {"Tolvanet",
     {{"Equalizer band 3 - Enable 3", 1.0},
      {"Equalizer band 3 - Harmonics 3", 0.8},
      {"Equalizer band 3 - Gain 3", 0.8}},
     {"Equalizer band 3 - Enable 3", "Equalizer band 3 - Type 3", "Equalizer band 3 - Frequency 3",
      "Equalizer band 3 - Q 3", "Equalizer band 3 - Harmonics"}},
    {"Tolvanet",
     {{"Equalizer band 4 - Enable 4", 1.0},
      {"Equalizer band 4 - Harmonics 4", 0.8},
      {"Equalizer band 4 - Gain 4", 0.8}},
     {"Equalizer band 4 - Enable 4", "Equalizer band 4 - Type 4", "Equalizer band 4 - Frequency 4",
      "Equalizer band 4 - Q 4", "Equalizer band 4 - Harmonics"}},
    {"Tolvanet",
     {{"Equalizer band 5 - Enable 5", 1.0},
      {"Equalizer band 5 - Harmonics 5", 0.8},
      {"Equalizer band 5 - Gain 5", 0.8}},
     {"Equalizer band 5 - Enable 5", "Equalizer band 5 - Type 5", "Equalizer band 5 - Frequency 5",
      "Equalizer band 5 - Q 5", "Equalizer band 5 - Harmonics"}},
    {"Tolvanet",
     {{"Equalizer band 6 - Enable 6", 1.0},
      {"Equalizer band 6 - Harmonics 6", 0.8},
      {"Equalizer band 6 - Gain 6", 0.8}},
     {"Equalizer band 6 - Enable 6", "Equalizer band 6 - Type 6", "Equalizer band 6 - Frequency 6",
      "Equalizer band 6 - Q 6", "Equalizer band 6 - Harmonics"}},
    // Each filter of the band-pass on where the tone hears it.
    {"Quorvel", {{"Low-pass filter - Low-pass filter", 1.0}, {"Low-pass filter - Frequency", 0.3}}},
    {"Quorvel", {{"High-pass filter - High-pass filter", 1.0}, {"High-pass filter - Frequency", 0.3}}},
    // A shift, so that the frequency shifter's character, prefilter and width are heard.
    {"Pirrowen", {{"Shift", 0.52}}},
    // And half of the shifted sound fed back, so that its delay is heard.
    {"Pirrowen", {{"Shift", 0.52}, {"Feedback", 0.5}}},
    // The flanger's jet, so that its phase is heard.
    {"Sperrow", {{"Jet", 0.75}}, {"Jet phase"}},
    // The stereo expander's band moved off the whole range, so that its resonance is heard, and its delayed
    // difference added, so that its delay is.
    {"Gulvane", {{"High pass frequency", 0.3}}},
    {"Gulvane", {{"Delay depth", 0.5}}},
    // The pitch corrector held to C alone, so that it moves the tone by most of a fourth, far enough for the tone's
    // peak to leave its bin and for the formants that it keeps to be heard.
    {"Ilderock",
     {{"C#", 0.0},
      {"D", 0.0},
      {"D#", 0.0},
      {"E", 0.0},
      {"F", 0.0},
      {"F#", 0.0},
      {"G", 0.0},
      {"G#", 0.0},
      {"A", 0.0},
      {"A#", 0.0},
      {"B", 0.0},
      {"Automatic tuning - Speed", 1.0},
      {"Automatic tuning - Depth", 1.0}},
     {"Effects - Keep formants"}},
    // The second oscillator of the ring modulator, so that the first can modulate it.
    {"Tassebry", {{"Oscillator 2 - Enable", 1.0}}},
    // The limiter's harmonics, so that its switch is heard.
    {"Sebbolt", {{"Harmonics - 3rd", 0.8}}},
    // The vibrato's tremolo, so that its inversion is heard.
    {"Kestlin", {{"Tremolo", 0.5}}},
    // The wave shaper driven 12 dB harder, so that its automatic gain, its mode and its asymmetry are heard.
    {"Ondrevel", {{"Input gain", 0.75}}},
    // The wave shaper's curve bent through a point in the middle, as its editor draws one, and driven 12 dB harder
    // across it, so that its dry share is heard beside what it shapes, and the middle point's place, curvature and
    // smoothing are heard.
    {"Ondrevel",
     {{"Input gain", 0.75}},
     {},
     [](YQuillfernAudioEffectPlugin& plugin) { DrawCurve(plugin, kPointInTheMiddle); }},
    // The noise generator's clicks and its stairs, so that how often they come is heard.
    {"Felzarin", {{"Mode", 2.0 / 3.0}}, {"Probability"}},
    {"Felzarin", {{"Mode", 1.0}}, {"Probability"}},
    // A delay, an offset and an exponential, so that the utility's delay and math switches and its base are heard.
    {"Orvanel", {{"Delay - Samples", 0.01}, {"Math - Add", 0.6}, {"Math - Exp", 0.5}}},
    // A formula that scales the tone by both of the utility's expression parameters, so that each is heard.
    {"Orvanel",
     {{"Expression - Expression", 1.0}},
     {"Expression - Parameter"},
     [](YQuillfernAudioEffectPlugin& plugin) { WriteFormula(plugin, "x*(0.5 + p1 - p2)"); },
     "the formula x*(0.5 + p1 - p2)"},
};

/// Whether the parameter is the switch of its group that turns the group on: "Delay - Delay", "Oscillator 2 - Enable".
bool IsGroupsEnable(const YQuillfernAudioEffectPlugin& plugin, int id)
{
    const std::string name = plugin.GetParameterID(id).ToUtf8();
    const std::string group = GroupOf(name);
    if (group.empty() || !IsStepped(plugin, id))
        return false;
    const std::string own = name.substr(group.size() + 3);
    return own == group || own.starts_with("Enable");
}

Move Setting(const YQuillfernAudioEffectPlugin& plugin, int id, double value)
{
    return {id, plugin.GetParameterID(id).ToUtf8(), plugin.GetParameterDefaultValue(id), value};
}

int FindByName(const YQuillfernAudioEffectPlugin& plugin, std::string_view name)
{
    for (int id = 0; id < plugin.GetNumberOfVisibleParameters(); ++id)
    {
        if (plugin.GetParameterID(id).ToUtf8() == name)
            return id;
    }
    throw std::invalid_argument("no parameter " + std::string(name));
}

/// What the MIDI assignments and a modulator's envelope hear at the start of every block, on the first channel: the
/// modulation wheel half-way, which is each MIDI controller's default source, and a note A4.
constexpr std::uint8_t kControlChange = 0xB0;
constexpr std::uint8_t kNoteOn = 0x90;
constexpr std::uint8_t kNoteOff = 0x80;
constexpr int kNoteFrames = 384; ///< how long a note struck at the start of a block is held, within the shortest block
constexpr std::uint8_t kHalfWay = 64;
constexpr std::uint8_t kHeardKey = 69;
constexpr std::uint8_t kVelocity = 100;

using Wiring = std::function<void(YQuillfernAudioEffectPlugin&)>;

/// The parameters whose names start with one of `starts`, in the order in which hosts see them.
std::vector<int> NamedFrom(const YQuillfernAudioEffectPlugin& plugin, const std::vector<std::string>& starts)
{
    std::vector<int> ids;
    for (int id = 0; id < plugin.GetNumberOfVisibleParameters(); ++id)
    {
        const std::string name = plugin.GetParameterID(id).ToUtf8();
        if (std::ranges::any_of(starts, [&name](const std::string& start) { return name.starts_with(start); }))
            ids.push_back(id);
    }
    return ids;
}

/// The signal generator of the effect's special parameter at `index`.
YSignalGenerator& GeneratorAt(YQuillfernAudioEffectPlugin& plugin, std::size_t index)
{
    return *std::get<YSignalGenerator*>(plugin.GetEffect().GetDescription().specialParameters[index].object);
}

/// Where the effect's special parameters hold the signal generator that hosts see as `shape`, or none.
std::optional<std::size_t> FindGenerator(const YQuillfernAudioEffectPlugin& plugin, const std::string& shape)
{
    const std::span<YSpecialParameterDescription> specials = plugin.GetEffect().GetDescription().specialParameters;
    for (std::size_t index = 0; index < specials.size(); ++index)
    {
        if (std::holds_alternative<YSignalGenerator*>(specials[index].object) && specials[index].name.ToUtf8() == shape)
            return index;
    }
    return std::nullopt;
}

/// Plays every step of an effect's shape that hosts see, as its editor sets the sequence's length: a shorter sequence
/// plays none of the steps beyond it.
Wiring EveryStepPlayed(const YQuillfernAudioEffectPlugin& plugin, const std::string& shape)
{
    const std::optional<std::size_t> index = FindGenerator(plugin, shape);
    if (!index)
        return {};
    const auto steps = static_cast<std::int32_t>(NamedFrom(plugin, {shape + std::string(kStepLevel)}).size());
    return [index = *index, steps](YQuillfernAudioEffectPlugin& driving) {
        YSignalGenerator& generator = GeneratorAt(driving, index);
        const YLockGuard guard(generator.GetLock());
        generator.steps.count = steps;
    };
}

/// The step sequence of the shape that hosts see as `shape`, whose levels hosts see from "Value 1" on.
StepSequence StepsOf(const YQuillfernAudioEffectPlugin& plugin, const std::string& shape)
{
    StepSequence steps{Setting(plugin, FindByName(plugin, shape + " - Transformations - Phase"), 0.0), {}};
    for (const int id : NamedFrom(plugin, {shape + std::string(kStepLevel)}))
        steps.levels.push_back(plugin.GetParameterID(id).ToUtf8());
    return steps;
}

/// The switches, off by default, of the groups that hold a shape: "Oscillator 2 - Enable" for "Oscillator 2 shape",
/// turned on, so that the shape is heard.
std::vector<Move> EnablesOf(const YQuillfernAudioEffectPlugin& plugin, const std::string& shape)
{
    std::vector<Move> enables;
    for (int id = 0; id < plugin.GetNumberOfVisibleParameters(); ++id)
    {
        if (!IsGroupsEnable(plugin, id) || plugin.GetParameterDefaultValue(id) >= 0.5)
            continue;
        const std::string group = GroupOf(plugin.GetParameterID(id).ToUtf8());
        if (shape == group || shape.starts_with(group + " "))
            enables.push_back(Setting(plugin, id, 1.0));
    }
    return enables;
}

/// The settings of `first` with the shape's groups on.
std::vector<Move> WithEnables(const Context& first, const YQuillfernAudioEffectPlugin& plugin, const std::string& shape)
{
    std::vector<Move> settings = first.settings;
    std::ranges::move(EnablesOf(plugin, shape), std::back_inserter(settings));
    return settings;
}

/// Each shape's step sequence turned fully up, so that its steps and their smoothing are heard, and its harmonics, so
/// that their phases are, each with the groups that hold the shape on. A modulator's shape is heard only where the
/// modulator drives something: see AddModulators().
void AddShapes(std::vector<Context>& contexts, const YQuillfernAudioEffectPlugin& plugin)
{
    constexpr std::string_view kSteps = " - Step sequencer";
    constexpr std::string_view kHarmonicLevel = " - Shape harmonics - Level ";
    std::map<std::string, Context> harmonics; ///< by shape
    for (int id = 0; id < plugin.GetNumberOfVisibleParameters(); ++id)
    {
        const std::string name = plugin.GetParameterID(id).ToUtf8();
        if (name.starts_with("LFO ") || IsStepped(plugin, id))
            continue;
        if (name.ends_with(kSteps))
        {
            const std::string shape = name.substr(0, name.size() - kSteps.size());
            Context full{name + " full, every step played",
                         WithEnables(contexts.front(), plugin, shape),
                         {},
                         {shape + " - Step sequencer - ", shape + " - Smoothness"},
                         EveryStepPlayed(plugin, shape)};
            full.settings.push_back(Setting(plugin, id, 1.0));
            if (full.wire)
                full.steps = StepsOf(plugin, shape);
            contexts.push_back(std::move(full));
        }
        else if (const std::size_t at = name.find(kHarmonicLevel); at != std::string::npos)
        {
            const std::string shape = name.substr(0, at);
            Context full{shape + " with every harmonic full",
                         WithEnables(contexts.front(), plugin, shape),
                         {},
                         {shape + " - Shape harmonics - Phase "}};
            harmonics.try_emplace(shape, std::move(full)).first->second.settings.push_back(Setting(plugin, id, 1.0));
        }
    }
    for (auto& [shape, full] : harmonics)
        contexts.push_back(std::move(full));
}

/// A recording that a harmonics generator's analyzer finds one period in, as its editor loads one: a second of a tone
/// of 441 Hz, whose period of 100 samples rises through 0 once, with overtones of its own beside what the generator
/// invents.
YAudioData AnalysedSample()
{
    constexpr double kRate = 44100.0;
    constexpr double kPitch = 441.0;
    constexpr auto kFrames = static_cast<int>(kRate);
    static const sound::Signal kTone = sound::Harmonics(kPitch, kRate, kFrames, {0.5, 0.1, 0.15});
    YAudioData audio;
    audio.Create(1, kFrames, kRate, false);
    std::ranges::copy(kTone, audio.GetChannel(0).begin());
    return audio;
}

/// Each signal generator whose harmonics hosts see, in harmonics mode as its editor sets it, with every harmonic that
/// hosts see sounding and one seed for every instance, so that what the harmonics generator invents is the same in
/// each. Its harmonics and its generator's settings all stand at the middle of their scales, where a host that never
/// set them reads them, and are heard apart: the last of them written decides whether the generator invents the
/// harmonics or they sound as set. The generator's sample ratio shares the harmonics with an analysed sample, which
/// only the editor loads: it is heard where one is loaded, half of the harmonics then coming from its period.
void AddHarmonicsModes(std::vector<Context>& contexts, const YQuillfernAudioEffectPlugin& plugin)
{
    constexpr double kMiddle = 0.5;
    constexpr std::uint64_t kSeed = 1;
    const std::span<YSpecialParameterDescription> specials = plugin.GetEffect().GetDescription().specialParameters;
    for (std::size_t index = 0; index < specials.size(); ++index)
    {
        if (specials[index].kind != YSpecialParameterKind::SignalGeneratorWithHarmonics)
            continue;
        const std::string name = specials[index].name.ToUtf8();
        const std::vector<std::string> harmonics{name + " - Harmonics - "};
        const std::vector<std::string> generator{name + " - Generator - ", name + " - Post-processor - "};
        const int sounding = static_cast<int>(NamedFrom(plugin, {name + " - Harmonics - Level "}).size());
        const auto inHarmonicsMode = [=, &plugin](const std::vector<std::string>& first,
                                                  const std::vector<std::string>& last,
                                                  bool sampled = false) -> Wiring {
            std::vector<int> written = NamedFrom(plugin, first);
            std::ranges::copy(NamedFrom(plugin, last), std::back_inserter(written));
            return [=](YQuillfernAudioEffectPlugin& driving) {
                YSignalGenerator& shape = GeneratorAt(driving, index);
                {
                    const YLockGuard guard(shape.GetLock());
                    shape.mode = YSignalGeneratorMode::Harmonics;
                    shape.harmonics.count = sounding;
                    shape.harmonicsGenerator.seed = kSeed;
                    if (sampled)
                        shape.sample.SetAudio(AnalysedSample());
                }
                for (const int id : written)
                    driving.SetParameter(id, kMiddle);
            };
        };
        contexts.push_back({name + " in harmonics mode, as set",
                            contexts.front().settings,
                            {},
                            harmonics,
                            inHarmonicsMode(generator, harmonics),
                            {}});
        contexts.push_back({name + " in harmonics mode, as its generator invents them",
                            contexts.front().settings,
                            {},
                            generator,
                            inHarmonicsMode(harmonics, generator),
                            {}});
        contexts.push_back({name + " in harmonics mode, as its generator and an analysed sample share them",
                            contexts.front().settings,
                            {},
                            {name + " - Generator - Sample ratio"},
                            inHarmonicsMode(harmonics, generator, true),
                            {}});
    }
}

/// A context beside `first`, under which only the parameters whose names start with one of `heard` are heard.
Context Driving(const Context& first, const std::string& name, std::vector<std::string> heard, Wiring wire)
{
    return {first.name + ", " + name, first.settings, {}, std::move(heard), std::move(wire), {}};
}

/// Points a modulator's or a multiparameter's target at the parameter and enables it.
void Aim(YParameterToEdit& driven, const YAudioPluginAutomation& plugin, int target)
{
    driven.AssignParameter(plugin, target);
    driven.enabled = true;
}

/// What a multiparameter's target at `place` hears of its settings with `rangeMode`, by their names.
std::vector<std::string> TargetSettings(const std::string& prefix, int place, YRangeMode rangeMode)
{
    const bool interval = rangeMode == YRangeMode::Interval;
    if (place == 0)
        return interval ? std::vector{prefix + "MaxValue"} : std::vector{prefix + "Value", prefix + "Range"};
    const std::string target = prefix + "Parameter " + std::to_string(place + 1) + " ";
    return interval ? std::vector{target + "MaxValue"} : std::vector{target + "Value", target + "Range"};
}

/// Each multiparameter driving the target from its first place, at its present value from the start; and as a switch
/// turned on, whose stroke starts with the first block and is still on its way at every move, from each of the places
/// that hosts see, so that the settings of each are heard as the stroke drives it.
void AddMultiParameters(std::vector<Context>& contexts, YQuillfernAudioEffectPlugin& plugin, const std::string& what,
                        int target)
{
    const auto aiming = [target](int index, YMultiParameterMode mode, int place, YRangeMode rangeMode) {
        return [=](YQuillfernAudioEffectPlugin& driving) {
            YMultiParameter& multiParameter = driving.GetMultiParameters()[index];
            {
                const YLockGuard guard(multiParameter.GetLock());
                while (multiParameter.GetTargetCount() <= place)
                    multiParameter.AppendTarget(YMultiParameterParameter()).enabled = false;
                YMultiParameterParameter& driven = multiParameter.GetTarget(place);
                Aim(driven, driving, target);
                driven.rangeMode = rangeMode;
                multiParameter.mode = mode;
            }
            multiParameter.Apply(false);
        };
    };
    for (int index = 0; index < plugin.GetMultiParameters().GetCount(); ++index)
    {
        const std::string name = "MultiParameter " + std::to_string(index + 1);
        contexts.push_back(Driving(contexts.front(), name + " driving " + what, {name},
                                   aiming(index, YMultiParameterMode::Normal, 0, YRangeMode::UpAndDown)));
        for (int place = 0; place < YMultiParameter::kPublishedTargetCount; ++place)
        {
            for (const YRangeMode rangeMode : {YRangeMode::UpAndDown, YRangeMode::Interval})
            {
                std::vector<std::string> heard = TargetSettings(name + " - ", place, rangeMode);
                if (place == 0 && rangeMode == YRangeMode::UpAndDown)
                    heard.push_back(name + " - Switch time");
                Context context = Driving(
                    contexts.front(),
                    name + " driving " + what + " as a switch on its way on, from place " + std::to_string(place + 1) +
                        (rangeMode == YRangeMode::Interval ? " over an interval" : ""),
                    std::move(heard), aiming(index, YMultiParameterMode::Switch, place, rangeMode));
                context.settings.push_back(Setting(plugin, FindByName(plugin, name), 1.0));
                contexts.push_back(std::move(context));
            }
        }
    }
}

/// Each modulator on, driving the target in each mode, and through each of the places that hosts see, each with the
/// settings that only it hears.
void AddModulators(std::vector<Context>& contexts, YQuillfernAudioEffectPlugin& plugin, const std::string& what,
                   int target)
{
    using Detail = void (*)(YLFO&);
    struct Way
    {
        std::string_view name;
        std::vector<std::string_view> heard; ///< after the modulator's own prefix
        YLFOMode mode = YLFOMode::Normal;
        Detail detail = nullptr;
        int place = 0; ///< of the driving target in the list
        YRangeMode rangeMode = YRangeMode::UpAndDown;
        std::vector<std::pair<std::string_view, double>> settings{}; ///< after the prefix, in the host's 0..1
        bool notes = false; ///< a note is struck at the start of every block and let go within it
        Tone tone = Tone::Steady;
        bool everyStep = false; ///< the shape plays every step that hosts see
    };
    // The gate of an envelope that the input's level triggers opens as the swelling tone comes near its full level
    // and closes early in its fade: the mean square, summed over the channels, crosses 0.035 and 0.03 of its 0.04.
    static const std::vector<std::pair<std::string_view, double>> kGateAroundTheSwell = {
        {"Envelope - Threshold on", 0.187}, {"Envelope - Threshold off", 0.173}};
    // About 120 Hz, within the gliding tone's 71 to 141 Hz.
    constexpr double kHighestRecognisedInTheGlide = 0.26;
    // The follower's band ends at about 160 Hz, where its edge and its Q shape how loud it hears the tone.
    constexpr double kBandEndBesideTheTone = 0.3;
    static const Way kWays[] = {
        {"as an oscillator", {""}},
        {.name = "over an interval", .heard = {"MaxValue"}, .rangeMode = YRangeMode::Interval},
        // Every step that hosts see, as the editor sets the sequence's length, ten times as fast at half its highest
        // frequency, so that it passes from step to step within the blocks that tell whether a move is heard, where
        // the smoothness rounds the edges.
        {.name = "through its step sequence",
         .heard = {"Shape - Step sequencer - ", "Shape - Smoothness"},
         .detail =
             [](YLFO& lfo) {
                 lfo.hiSpeed = true;
                 lfo.shape.steps.count = YStepSequence::kMaxSteps;
             },
         .settings = {{"Shape - Step sequencer", 1.0}, {"Frequency", 0.5}},
         .everyStep = true},
        {"following the input's level", {"Follower - "}, YLFOMode::Follower},
        {"following the input's level through its shape",
         {"Follower - Phase", "Follower - Interval size"},
         YLFOMode::Follower,
         [](YLFO& lfo) { lfo.follower.projection.enabled = true; }},
        {"following whether the input's level passes the threshold",
         {"Follower - Threshold"},
         YLFOMode::Follower,
         [](YLFO& lfo) { lfo.follower.maximize = true; }},
        {.name = "following the level of a tone that swells and fades",
         .heard = {"Follower - Attack", "Follower - Release", "Follower - Hold", "Follower - RMS length"},
         .mode = YLFOMode::Follower,
         .tone = Tone::Swelling},
        {.name = "following the input's level through a band that ends beside the tone",
         .heard = {"Follower - Bandpass max", "Follower - Bandpass Q"},
         .mode = YLFOMode::Follower,
         .settings = {{"Follower - Bandpass max", kBandEndBesideTheTone}}},
        {.name = "as an envelope that a swelling tone triggers",
         .heard = {"Envelope - "},
         .mode = YLFOMode::Envelope,
         .settings = kGateAroundTheSwell,
         .tone = Tone::Swelling},
        {"as an envelope through its shape",
         {"Envelope - Phase", "Envelope - Interval size"},
         YLFOMode::Envelope,
         [](YLFO& lfo) { lfo.envelope.projection.enabled = true; }},
        {.name = "as an envelope that a swelling tone triggers, through its shape",
         .heard = {"Envelope - Phase", "Envelope - Interval size"},
         .mode = YLFOMode::Envelope,
         .detail = [](YLFO& lfo) { lfo.envelope.projection.enabled = true; },
         .settings = kGateAroundTheSwell,
         .tone = Tone::Swelling},
        {.name = "as an envelope that notes trigger",
         .heard = {"Envelope - "},
         .mode = YLFOMode::Envelope,
         .detail = [](YLFO& lfo) { lfo.envelope.trigger = YLFOEnvelopeMode::MIDI; },
         .notes = true},
        {"at random", {"Randomizer - "}, YLFOMode::Random},
        {"at random through its shape",
         {"Randomizer - Phase", "Randomizer - Interval size"},
         YLFOMode::Random,
         [](YLFO& lfo) { lfo.randomizer.projection.enabled = true; }},
        {"following the input's pitch", {"Pitch - "}, YLFOMode::Pitch},
        {"following the input's pitch tuned to semitones",
         {"Pitch - Auto-tune"},
         YLFOMode::Pitch,
         [](YLFO& lfo) { lfo.pitch.autoTune = true; }},
        {.name = "following the pitch of a gliding tone, above which it recognises none",
         .heard = {"Pitch - Speed", "Pitch - Detection accuracy", "Pitch - Max recognized frequency"},
         .mode = YLFOMode::Pitch,
         .settings = {{"Pitch - Max recognized frequency", kHighestRecognisedInTheGlide}},
         .tone = Tone::Gliding},
        {.name = "from the second place", .heard = {"Parameter 2 "}, .place = 1},
        {.name = "from the third place", .heard = {"Parameter 3 "}, .place = 2},
        {.name = "from the fourth place", .heard = {"Parameter 4 "}, .place = 3},
        {.name = "from the second place over an interval",
         .heard = {"Parameter 2 MaxValue"},
         .place = 1,
         .rangeMode = YRangeMode::Interval},
        {.name = "from the third place over an interval",
         .heard = {"Parameter 3 MaxValue"},
         .place = 2,
         .rangeMode = YRangeMode::Interval},
        {.name = "from the fourth place over an interval",
         .heard = {"Parameter 4 MaxValue"},
         .place = 3,
         .rangeMode = YRangeMode::Interval},
        {.name = "at its automated value",
         .heard = {"Automated value"},
         .detail = [](YLFO& lfo) { lfo.automationRead = true; }},
        // The host's transport plays on from the first block, so that the song's position sets the phase.
        {.name = "in step with the host's tempo",
         .heard = {"Phase"},
         .detail = [](YLFO& lfo) { *lfo.sync.GetParameter(YAudioPluginHostSync::kSwitch).group.enabled = true; }},
    };
    for (int index = 0; index < plugin.GetModulators().GetCount(); ++index)
    {
        const std::string prefix = "LFO " + std::to_string(index + 1) + " - ";
        for (const Way& way : kWays)
        {
            std::vector<std::string> heard;
            for (const std::string_view own : way.heard)
                heard.push_back(prefix + std::string(own));
            Context context = Driving(contexts.front(), prefix + "driving " + what + " " + std::string(way.name),
                                      std::move(heard), [index, target, &way](auto& driving) {
                                          YLFO& modulator = driving.GetModulators()[index];
                                          const YLockGuard guard(modulator.GetLock());
                                          while (modulator.GetTargetCount() <= way.place)
                                              modulator.AppendTarget(YLFOParameter()).enabled = false;
                                          YLFOParameter& driven = modulator.GetTarget(way.place);
                                          Aim(driven, driving, target);
                                          driven.rangeMode = way.rangeMode;
                                          modulator.mode = way.mode;
                                          if (way.detail != nullptr)
                                              way.detail(modulator);
                                      });
            for (const auto& [own, value] : way.settings)
                context.settings.push_back(Setting(plugin, FindByName(plugin, prefix + std::string(own)), value));
            context.settings.push_back(Setting(plugin, FindByName(plugin, prefix + "Enabled"), 1.0));
            if (way.notes)
                context.eachBlock = {{0, {kNoteOn, kHeardKey, kVelocity}}, {kNoteFrames, {kNoteOff, kHeardKey, 0}}};
            context.tone = way.tone;
            if (way.everyStep)
                context.steps = StepsOf(plugin, prefix + "Shape");
            contexts.push_back(std::move(context));
        }
    }
}

/// Each MIDI controller driving the target from the modulation wheel, over an interval and, for its range, from its
/// value up; and each note controller from the note's pitch.
void AddMIDIAssignments(std::vector<Context>& contexts, YQuillfernAudioEffectPlugin& plugin, const std::string& what,
                        int target)
{
    if (plugin.GetMIDIControllers() == nullptr)
        return;
    const YString targetName = plugin.GetParameterID(target);
    for (int index = 0; index < YMIDIControllers::kCount; ++index)
    {
        const std::string name = "Controller " + std::to_string(index + 1) + " ";
        for (const YRangeMode rangeMode : {YRangeMode::Interval, YRangeMode::UpOnly})
        {
            const bool interval = rangeMode == YRangeMode::Interval;
            Context context = Driving(
                contexts.front(), name + "driving " + what + (interval ? " over an interval" : " up from its value"),
                {"MIDI controllers - " + name + (interval ? "" : "Range")},
                [index, targetName, rangeMode](auto& driving) {
                    YMIDIControllers& controllers = *driving.GetMIDIControllers();
                    controllers.controllersEnabled = true;
                    YMIDIControllerRecord& record = controllers.controllers[index];
                    record.Assign(targetName, driving);
                    record.rangeMode = rangeMode;
                    record.enabled.toggle.value = true;
                });
            context.eachBlock.push_back({0, {kControlChange, YMIDIControllerRecord::kModulationWheel, kHalfWay}});
            contexts.push_back(std::move(context));
        }
    }
    for (int index = 0; index < YMIDIControllers::kCount; ++index)
    {
        const std::string name = "Note controller " + std::to_string(index + 1) + " ";
        Context context = Driving(contexts.front(), name + "driving " + what, {"MIDI note controllers - " + name},
                                  [index, targetName](auto& driving) {
                                      YMIDIControllers& controllers = *driving.GetMIDIControllers();
                                      controllers.noteControllersEnabled = true;
                                      YMIDINoteControllerRecord& record = controllers.noteControllers[index];
                                      record.parameterName = targetName;
                                      record.Resolve(driving);
                                      record.enabled.toggle.value = true;
                                  });
        context.eachBlock.push_back({0, {kNoteOn, kHeardKey, kVelocity}});
        contexts.push_back(std::move(context));
    }
}
} // namespace

bool Context::Hears(const Move& move) const
{
    if (heard.empty())
        return true;
    const bool named = std::ranges::any_of(heard, [this, &move](const std::string& name) {
        return heardWhole ? move.name == name : move.name.starts_with(name);
    });
    return named && (settings.empty() || settings.back().id != move.id);
}

void Context::SetUp(host::HostedPlugin& hosted, YQuillfernAudioEffectPlugin& plugin) const
{
    if (wire)
        wire(plugin);
    for (const Move& setting : settings)
        hosted.SetParameter(setting.id, setting.to);
    for (const Move& setting : earlier)
        hosted.SetParameter(setting.id, setting.to);
}

double Context::ValueOf(int id, double otherwise) const
{
    double value = otherwise;
    for (const Move& setting : settings)
    {
        if (setting.id == id)
            value = setting.to;
    }
    return value;
}

bool IsStepped(const YQuillfernAudioEffectPlugin& plugin, int id)
{
    const YParameterAddress address = plugin.FindParameter(id);
    return address.adapter->IsStepped(address.index);
}

bool IsOfComposite(const YQuillfernAudioEffectPlugin& plugin, int id)
{
    const YParameterAddress address = plugin.FindParameter(id);
    return dynamic_cast<const ParameterSpecialMainBase*>(address.adapter) != nullptr;
}

std::string GroupOf(const std::string& name)
{
    const std::size_t dash = name.find(" - ");
    return dash == std::string::npos ? std::string() : name.substr(0, dash);
}

std::vector<Context> HeardContexts(const YQuillfernAudioEffectPlugin& plugin, bool ownSoundOff)
{
    std::vector<Context> contexts{{"the defaults", {}, {}, {}}};
    Context& standard = contexts.front();
    if (ownSoundOff)
    {
        standard.settings.push_back(Setting(plugin, FindByName(plugin, "Wet"), 0.0));
        standard.name += ", its own sound off";
    }
    const std::string_view product = plugin.GetTraits().name;
    for (const ProductContext& record : kProductContexts)
    {
        if (record.product != product)
            continue;
        Context context{"", contexts.front().settings, {}, record.heard, record.wire};
        if (record.wire)
            context.name = record.wired;
        for (const auto& [name, value] : record.settings)
        {
            const int id = FindByName(plugin, name);
            context.settings.push_back(Setting(plugin, id, value));
            context.name += (context.name.empty() ? "" : ", ") + std::string(name) + " " +
                            plugin.GetParameterValueNameFrom01(id, value).ToUtf8();
        }
        contexts.push_back(std::move(context));
    }
    for (int id = 0; id < plugin.GetNumberOfVisibleParameters(); ++id)
    {
        if (!IsGroupsEnable(plugin, id) || plugin.GetParameterDefaultValue(id) >= 0.5)
            continue;
        Context on{plugin.GetParameterID(id).ToUtf8() + " on", contexts.front().settings, {}, {}};
        on.settings.push_back(Setting(plugin, id, 1.0));
        on.heard = {GroupOf(on.settings.back().name) + " - "};
        contexts.push_back(std::move(on));
    }
    AddShapes(contexts, plugin);
    AddHarmonicsModes(contexts, plugin);
    return contexts;
}

std::vector<Context> TurnedSteps(const Context& full, const std::vector<bool>& heardSteps)
{
    std::vector<Context> turned;
    const auto count = static_cast<int>(full.steps.levels.size());
    const auto firstHeard = static_cast<int>(std::ranges::find(heardSteps, true) - heardSteps.begin());
    if (firstHeard == count)
        return turned;
    std::vector<bool> left = heardSteps;
    left.flip();
    for (int step = 0; step < count; ++step)
    {
        if (!left[static_cast<std::size_t>(step)])
            continue;
        // Turned by `by` steps, this step plays where the first that was heard played, and each step as many behind
        // one that was heard plays where that one did.
        const int by = firstHeard - step;
        Context context{full.name + ", its shape turned by " + std::to_string(by) + " steps",
                        full.settings,
                        full.earlier,
                        {},
                        full.wire,
                        full.eachBlock,
                        full.tone,
                        true};
        for (int other = step; other < count; ++other)
        {
            const auto at = static_cast<std::size_t>(other);
            if (left[at] && heardSteps[static_cast<std::size_t>((other + by + count) % count)])
            {
                context.heard.push_back(full.steps.levels[at]);
                left[at] = false;
            }
        }
        // A bipolar setting of the phase, in cycles.
        Move phase = full.steps.phase;
        phase.to = 0.5 + 0.5 * static_cast<double>(by) / count;
        context.settings.push_back(std::move(phase));
        turned.push_back(std::move(context));
    }
    return turned;
}

std::vector<Context> DrivingContexts(YQuillfernAudioEffectPlugin& plugin, const Context& first, int target)
{
    std::vector<Context> contexts{first};
    const std::string what = plugin.GetParameterID(target).ToUtf8();
    AddMultiParameters(contexts, plugin, what, target);
    AddModulators(contexts, plugin, what, target);
    AddMIDIAssignments(contexts, plugin, what, target);
    contexts.erase(contexts.begin());
    return contexts;
}
} // namespace tone
