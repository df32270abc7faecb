#include "RandomSettingsSurvey.h"

#include "HeardSettings.h"
#include "core/threads/YLockGuard.h"
#include "data/module/YModule.h"
#include "host/hosting/Vst3Plugin.h"
#include "plugin/modulation/YModulationPluginBase.h"
#include "support/TestSignals.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <random>
#include <sstream>

std::span<const uint8_t> GetLibraryResources();

namespace survey
{
namespace
{
/// -14 dBFS, on every input channel alike: a centred tone, which a product's side path hears as silence.
const double kAmplitude = std::pow(10.0, -0.7);
/// How much later the channels after the first hear the tone where a product's side path hears it too, in cycles.
constexpr double kQuarterCycle = 0.25;

/// The switches under which a product's sound passes a function of its samples whose slope has no bound: a glide of a
/// setting ahead of it, or of its own amounts, plays that slope where it takes the function's steepest part, which
/// neither end need reach. The utility's RMS and envelope stages take the root of a level, which rises from 0 as
/// steeply as a level may, and its math stage takes a power of each sample and a logarithm floored at 1e-20, to which
/// an amount on its way can bring a sample that neither end brings there. Where one of them is on, a move's steps are
/// held to those of the settings on its way and of a fade into them taken at once after the same history, which pass
/// that part of the function as the move does, but not to a fade between its ends; a reset's likewise, the jump of its
/// switches into them included.
const ProductSwitches kUnboundedSlopes[] = {{"Orvanel", {"RMS - RMS", "Envelope - Envelope", "Math - Math"}}};

/// The parameters, by the names that the host shows, whose move an LFO takes at once and runs on at from the phase
/// where the old rate left it: the flanger's swept line, whose loop feeds back, then holds what the sweep at the old
/// rate wrote there, which no instance held at the new rate from the start holds, as it wrote its line at other reads.
/// A reset that moves one is also held to the loudness of the settings on its way heard after the same history, as a
/// move of kPhaseFollowed is. A reset from 0.84 Hz to 0.20 Hz under 53 % feedback and a range of 8.2 ms (seed 635)
/// played 1.0164 against the 0.9896 of those settings through VST 2.4 in 512-frame blocks, and 1.0118, 1.0185, 1.0238,
/// 1.0211 and 1.0006 against 0.9896, 0.9958, 0.9958, 0.9982 and 0.9744 through VST 3 in 32-frame blocks, at 96 kHz in
/// blocks of 32 and 512, at 192 kHz and at 22.05 kHz, where the settings on its way after the same history play
/// 1.0160, 1.0160, 1.0229, 1.0240, 1.0255 and 0.9998.
/// A move of one alone is not: taken at once after the same history, its new setting plays what the move itself
/// plays, sample for sample (0.39588 loud and steps of 0.005618 both, seed 0), and so would bound any fault of the
/// move. Held to the settings on its way from the start, the flanger's moves pass in every format surveyed.
const ProductSwitches kRatesTakenAtOnce[] = {{"Sperrow", {"Rate"}}};

/// The parameters, by the names that the host shows, whose glide a carrier follows from the phase that the old setting
/// left: the frequency shifter's shift that reaches 0 Hz stands still where the glide left it, and under a shape other
/// than a sine pair the tone's level depends on where it stands, while a fresh instance stands at phase 0. A reset
/// that moves one is also held to the loudness of the settings on its way heard after the same history, as a move of
/// kPhaseFollowed is.
const ProductSwitches kCarriersLeftStanding[] = {{"Pirrowen", {"Shift", "Width"}}};

/// How a continuous parameter goes from one setting to another where only what glides moves, in the order in which
/// each gets there.
enum class OwnWay
{
    AtOnce,    ///< at the block's start, where a glide has no meaning: a pitch that an oscillator follows in phase
    HostBlock, ///< over the host's block
    Longer,    ///< over a time of its own, far longer than a host's block and no longer than a second
    Joined,    ///< a composite's setting, whose new value the effect joins in over a second at least
};

/// The parameters of a product, by the names that the host shows, that go their own way.
struct OwnWays
{
    std::string_view product;
    OwnWay way;
    std::vector<std::string_view> names;
};

/// Those that do not glide over the host's block, beside the settings of a shape (tone::IsOfComposite()), whose new
/// table the effect joins to the one that it heard over a second at least, or a cycle of a slower LFO (YShapeJoin):
/// the oscillator's pitch, which its phase follows at once, and the depth of a modulation effect's sweep (the vibrato's
/// depth, the flanger's range), which glides at no more than a hundredth of a sample a sample (YDelaySweep): the
/// vibrato's 200 samples at the most in 0.45 s, the flanger's 10 ms in a second. A reset of only what glides passes
/// settings that one straight way for all never holds: the oscillator's old shape at the new pitch and level, or the
/// vibrato's new depth swept by much of its old shape. The phaser's feedback glides over as long as its loop's echoes
/// take to fall, up to 1.5 s (LoopGlide). And the rate of a modulation effect's LFO, whose phase step the effect takes
/// at once where the rate changes (YModulationPluginBase::OnParametersChanged) and whose sweep goes on from where the
/// old rate left it: over the host's block the shape sweeps at the new rate under depths still near their old ones.
const OwnWays kOwnWays[] = {
    {"Brindoss", OwnWay::AtOnce, {"Cents", "Pitch", "Width", "Frequency"}},
    {"Corvash", OwnWay::AtOnce, {"Rate"}},
    {"Kestlin", OwnWay::AtOnce, {"Rate"}},
    {"Kestlin", OwnWay::Longer, {"Depth"}},
    {"Sperrow", OwnWay::AtOnce, {"Rate"}},
    {"Sperrow", OwnWay::Longer, {"Range"}},
    {"Wendrix", OwnWay::AtOnce, {"Rate"}},
    {"Yelvaro", OwnWay::AtOnce, {"Rate"}},
    {"Yelvaro", OwnWay::Longer, {"Feedback"}},
};

/// How the parameter `id` of `plugin`'s product, which the host shows as `name`, goes its way.
OwnWay GetOwnWay(const YQuillfernAudioEffectPlugin& plugin, int id, std::string_view name)
{
    if (tone::IsOfComposite(plugin, id))
        return OwnWay::Joined;
    for (const OwnWays& own : kOwnWays)
    {
        if (own.product == plugin.GetTraits().name && std::ranges::find(own.names, name) != own.names.end())
            return own.way;
    }
    return OwnWay::HostBlock;
}

/// At how many places, evenly apart, in the tone's cycle an instance is heard starting on it where settings that ring
/// up by themselves may bound what a reset plays (kCarriersLeftStanding).
constexpr int kStartsInACycle = 9;

/// In seconds: how long what a setting sets going by itself may run on after it is taken, as a filter that opens at a
/// pace of its own, before it plays as it goes on.
constexpr double kOwnWaySettling = 1.0;

/// How many parts a reset's way is heard in, kWaySteps places each: over the host's block, then while the longer
/// glides end, then while the joins end.
constexpr int kOwnWayParts = 3;

/// How far a parameter that goes `way` has got at place `k` of a reset's way heard in kOwnWayParts of `steps` places
/// each: each way moves in its own part, and stands at its end once that is over.
double ShareOfOwnWay(OwnWay way, int k, int steps = kWaySteps)
{
    if (way == OwnWay::AtOnce)
        return 1.0;
    const int part = static_cast<int>(way) - static_cast<int>(OwnWay::HostBlock);
    return std::clamp(static_cast<double>(k - part * steps) / steps, 0.0, 1.0);
}
} // namespace

Settings DrawSettings(int count, unsigned seed)
{
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> uniform(0.0, 1.0);
    Settings settings;
    for (int id = 0; id < count; ++id)
        settings.emplace_back(id, uniform(random));
    return settings;
}

Settings With(Settings settings, int id, double value)
{
    settings.emplace_back(id, value);
    return settings;
}

bool Names(std::span<const ProductSwitches> table, std::string_view product, std::string_view name)
{
    return std::ranges::any_of(table, [&](const ProductSwitches& named) {
        return named.product == product && std::ranges::find(named.switches, name) != named.switches.end();
    });
}

bool HasAnyOn(std::span<const ProductSwitches> table, host::HostedPlugin& hosted,
              const YQuillfernAudioEffectPlugin& plugin)
{
    constexpr double kOn = 0.5;
    for (const ProductSwitches& product : table)
    {
        if (product.product != plugin.GetTraits().name)
            continue;
        for (int id = 0; id < hosted.GetParameterCount(); ++id)
        {
            if (std::ranges::find(product.switches, plugin.GetParameterID(id).ToUtf8()) != product.switches.end() &&
                hosted.GetParameter(id) >= kOn)
                return true;
        }
    }
    return false;
}

bool PlaysAnUnboundedSlope(host::HostedPlugin& hosted, const YQuillfernAudioEffectPlugin& plugin)
{
    return HasAnyOn(kUnboundedSlopes, hosted, plugin);
}

double LargestStepBesideTheChange(const tone::Heard& before, const tone::Heard& taken)
{
    std::size_t change = std::numeric_limits<std::size_t>::max();
    for (std::size_t channel = 0; channel < taken.channels.size(); ++channel)
    {
        const std::vector<float>& one = before.channels[channel];
        change = std::min(
            change, static_cast<std::size_t>(std::ranges::mismatch(one, taken.channels[channel]).in1 - one.begin()));
    }
    double step = 0.0;
    for (const std::vector<float>& channel : taken.channels)
    {
        for (std::size_t i = 1; i < channel.size(); ++i)
        {
            if (i != change)
                step = std::max(step, std::abs(static_cast<double>(channel[i]) - channel[i - 1]));
        }
    }
    return step;
}

double StepOfAFadeAfterHistory(const tone::Heard& before, const tone::Heard& taken, int frames, bool jumps)
{
    if (jumps)
        return tone::StepOfAFade(before, taken, frames);
    return std::max(before.largestStep, LargestStepBesideTheChange(before, taken)) +
           tone::Compare(before, taken).most / frames;
}

Survey::Survey(const YProductTraits& product, const HostFormat& host, bool playing, bool sided, double heardSeconds)
    : product_(product), host_(host), timeline_(host, heardSeconds), playing_(playing), sided_(sided)
{
    RegisterResourceBlob(GetLibraryResources());
}

Survey::~Survey()
{
    RegisterResourceBlob({});
}

template <typename Read>
std::optional<double> Survey::ReadLfoAfter(std::unique_ptr<host::HostedPlugin> hosted, int blocks, Read read)
{
    const auto* lfo = dynamic_cast<const YModulationPluginBase*>(&GetPlugin().GetEffect());
    if (lfo == nullptr)
        return std::nullopt;
    const host::Channels& played = GetTone(hosted->GetInputCount(), 0);
    tone::TonePlayer player(std::move(hosted), played, host_.blockSize);
    player.PlayUntil(blocks);
    return read(*lfo);
}

std::unique_ptr<host::HostedPlugin> Survey::Open(const Settings& settings)
{
    const std::optional<double> increment = lfoAtMove_ ? GetRunningIncrement(settings) : std::optional<double>();
    std::unique_ptr<host::HostedPlugin> hosted = Start(settings);
    if (lfoAtMove_ && increment)
        RestartLfo(*lfoAtMove_, *increment);
    return hosted;
}

std::optional<double> Survey::GetLfoPhaseAtMove(const Settings& settings)
{
    return ReadLfoAfter(Open(settings), timeline_.moveBlock,
                        [](const YModulationPluginBase& lfo) { return lfo.GetPhase(); });
}

tone::Heard Survey::Hear(std::unique_ptr<host::HostedPlugin> hosted, int place, std::vector<tone::Edit> edits)
{
    const host::Channels& played = GetTone(hosted->GetInputCount(), place);
    tone::TonePlayer player(std::move(hosted), played, host_.blockSize, std::move(edits));
    return player.Take(timeline_.GetFirst(), timeline_.GetLast());
}

tone::Heard Survey::HearAfterHistory(const Settings& from, const Settings& at, int ahead, int later)
{
    std::unique_ptr<host::HostedPlugin> hosted = Open(from);
    YAudioEffectPlugin& effect = GetPlugin().GetEffect();
    const host::Channels& played = GetTone(hosted->GetInputCount(), -ahead * kPlacesInASample, later);
    tone::TonePlayer player(std::move(hosted), played, host_.blockSize);
    player.PlayUntil(timeline_.moveBlock);
    for (const auto& [id, value] : at)
        player.GetHosted().SetParameter(id, value);
    {
        const YLockGuard guard(effect.GetLock());
        effect.ApplyPendingParameterChanges();
        effect.CommitParameterValues();
        // Nor does the host's move glide over the next block: what the effect reads on an update would move again,
        // as the utility's delay, whose line would fade from the new length to the shorter ones on the move's way.
        GetPlugin().RestartInterpolation();
    }
    return player.Take(timeline_.GetFirst() + later, timeline_.GetLast() + later);
}

tone::Heard Survey::HearStandingAfter(const Settings& ran, const Settings& at)
{
    return HearStandingAfter(Open(ran), {}, timeline_.moveBlock, at);
}

tone::Heard Survey::HearStandingAfterChange(const Settings& from, const Settings& to, const Settings& at)
{
    return HearStandingAfter(Open(from), EditsTo(to), timeline_.moveBlock + 1, at);
}

tone::Heard Survey::HearStandingAfter(std::unique_ptr<host::HostedPlugin> running, std::vector<tone::Edit> edits,
                                      int blocks, const Settings& at)
{
    const YAudioEffectPlugin& from = GetPlugin().GetEffect();
    const host::Channels& played = GetTone(running->GetInputCount(), 0);
    tone::TonePlayer history(std::move(running), played, host_.blockSize, std::move(edits));
    history.PlayUntil(blocks);
    std::unique_ptr<host::HostedPlugin> hosted = Open(at);
    YAudioEffectPlugin& effect = GetPlugin().GetEffect();
    tone::TonePlayer player(std::move(hosted), played, host_.blockSize);
    player.PlayUntil(blocks);
    {
        const YLockGuard guard(effect.GetLock());
        effect.CopyRunningState(from);
        effect.CommitParameterValues();
    }
    return player.Take(timeline_.GetFirst(), timeline_.GetLast());
}

tone::Heard Survey::HearChange(const Settings& from, const Settings& to)
{
    return Hear(Open(from), 0, EditsTo(to));
}

std::vector<tone::Edit> Survey::EditsTo(const Settings& to) const
{
    std::vector<tone::Edit> edits;
    for (const auto& [id, value] : to)
        edits.push_back({timeline_.moveBlock, id, value, host_.format == host::Format::Vst3});
    return edits;
}

void Survey::DrawOneSoundWhereRandom(const Settings& settings)
{
    const auto differsByInstance = [this](const Settings& heard) {
        return tone::Compare(Hear(heard), Hear(heard)).most > 0.0;
    };
    if (!differsByInstance(settings) && (settings.empty() || !differsByInstance({})))
        return;
    seeding_ = product_.Create(host_.format);
    seeding_->Start(host_.rate, host_.blockSize);
    seed_ = product_.GetNewest();
}

const host::Channels& Survey::GetTone(int inputs, int place, int later)
{
    auto [tone, made] = tones_.try_emplace({inputs, place, later});
    if (made)
    {
        const double delay = static_cast<double>(place) / kPlacesInASample; // samples
        const sound::Signal one =
            sound::Sine(kTone, host_.rate, timeline_.GetLast() + later, kAmplitude, -kTone * delay / host_.rate);
        tone->second.assign(static_cast<std::size_t>(std::max(inputs, 1)), one);
        for (std::size_t channel = 1; channel < tone->second.size() && sided_; ++channel)
        {
            tone->second[channel] = sound::Sine(kTone, host_.rate, timeline_.GetLast() + later, kAmplitude,
                                                -kQuarterCycle - kTone * delay / host_.rate);
        }
    }
    return tone->second;
}

std::unique_ptr<host::HostedPlugin> Survey::Start(const Settings& settings)
{
    std::unique_ptr<host::HostedPlugin> hosted = product_.Create(host_.format);
    hosted->transport.playing = playing_;
    hosted->Start(host_.rate, host_.blockSize);
    for (const auto& [id, value] : settings)
        hosted->SetParameter(id, value);
    if (seed_ != nullptr)
        product_.GetNewest()->GetEffect().CopyRunningState(seed_->GetEffect());
    return hosted;
}

std::optional<double> Survey::GetRunningIncrement(const Settings& settings)
{
    return ReadLfoAfter(Start(settings), 1, [](const YModulationPluginBase& lfo) { return lfo.GetIncrement(); });
}

void Survey::RestartLfo(double phase, double increment)
{
    auto* lfo = dynamic_cast<YModulationPluginBase*>(&GetPlugin().GetEffect());
    if (lfo == nullptr)
        return;
    YMIDIResetProcessor& reset = lfo->GetResetProcessor();
    const YMIDIResetSettings kept = reset.resetSettings;
    const double framesToMove = static_cast<double>(timeline_.moveBlock) * timeline_.blockSize;
    reset.resetSettings = {.enabled = true, .phase = phase - framesToMove * increment};
    reset.ProcessNote({.velocity = 1.0, .on = true});
    reset.resetSettings = kept;
}

std::string Describe(const HostFormat& host)
{
    std::ostringstream text;
    text << (host.format == host::Format::Vst3 ? "VST 3" : "VST 2.4") << " at " << host.rate << " Hz in "
         << host.blockSize << "-frame blocks";
    return text.str();
}

std::string DescribeBounds(const tone::Heard& heard, const Bounds& bounds)
{
    std::ostringstream text;
    text << "peak " << heard.peak << " against " << bounds.peak << ", step " << heard.largestStep << " against "
         << bounds.step;
    return text.str();
}

std::string NameOf(const YProductTraits& product, const HostFormat& host, std::span<const std::string_view> disabled)
{
    const bool off = std::ranges::find(disabled, std::string_view(product.name)) != disabled.end();
    return (off ? "DISABLED_" : "") + std::string(product.name) +
           (host.format == host::Format::Vst3 ? "_Vst3_" : "_Vst2_") + std::to_string(static_cast<int>(host.rate)) +
           "Hz_" + std::to_string(host.blockSize);
}

void PrintTo(const Hosting& hosting, std::ostream* out)
{
    *out << hosting.product->name << " " << Describe(hosting.host) << (hosting.sided ? ", on a sided tone" : "");
}

void RandomSettingsResets::HearResets(bool glidesOnly, bool toRandom)
{
    Settings defaults;
    std::vector<bool> stepped;
    std::vector<OwnWay> ownWays;
    std::vector<bool> phaseFollowed;
    std::vector<bool> oscillatorFollowed;
    std::vector<bool> leftStanding;
    {
        const std::unique_ptr<host::HostedPlugin> fresh = survey_.Open({});
        for (int id = 0; id < fresh->GetParameterCount(); ++id)
        {
            defaults.emplace_back(id, GetParam().host.format == host::Format::Vst3
                                          ? static_cast<host::Vst3Plugin&>(*fresh).GetParameterDefault(id)
                                          : fresh->GetParameter(id));
            stepped.push_back(tone::IsStepped(survey_.GetPlugin(), id));
            const std::string name = fresh->GetParameterName(id);
            ownWays.push_back(GetOwnWay(survey_.GetPlugin(), id, name));
            leftStanding.push_back(Names(kCarriersLeftStanding, GetParam().product->name, name));
            oscillatorFollowed.push_back(Names(kPhaseFollowed, GetParam().product->name, name));
            phaseFollowed.push_back(oscillatorFollowed.back() ||
                                    Names(kRatesTakenAtOnce, GetParam().product->name, name) || leftStanding.back());
        }
    }
    survey_.DrawOneSoundWhereRandom({});
    const int blockSize = survey_.GetHost().blockSize;
    const std::span<const unsigned> seeds =
        GetParam().seeds.empty() ? std::span<const unsigned>(kResetSeeds) : std::span<const unsigned>(GetParam().seeds);
    for (const unsigned seed : seeds)
    {
        Settings drawn = DrawSettings(static_cast<int>(defaults.size()), kFirstDrawing + seed);
        for (std::size_t id = 0; id < drawn.size() && glidesOnly; ++id)
        {
            if (stepped[id])
                drawn[id].second = defaults[id].second;
        }
        // The settings that the host goes to, and those that an instance holds from the start to hear them.
        const Settings to =
            toRandom ? DrawSettings(static_cast<int>(defaults.size()), kFirstDrawing + kOtherDrawing + seed) : defaults;
        const Settings held = toRandom ? to : Settings();
        bool unboundedSlope = false;
        if (toRandom)
        {
            const std::unique_ptr<host::HostedPlugin> other = survey_.Open(to);
            unboundedSlope = PlaysAnUnboundedSlope(*other, survey_.GetPlugin());
        }
        std::unique_ptr<host::HostedPlugin> random = survey_.Open(drawn);
        unboundedSlope = unboundedSlope || PlaysAnUnboundedSlope(*random, survey_.GetPlugin());
        Bounds bounds;
        const tone::Heard before = survey_.Hear(std::move(random));
        const tone::Heard heard = survey_.HearChange(drawn, to);
        // An LFO runs on through a reset from where the settings before left it, at its new rate: the settings held
        // from the start are heard with it standing there at the reset, since elsewhere in its sweep, as a flanger's
        // delay read elsewhere, they play otherwise loud.
        survey_.HoldLfoAtMove(survey_.GetLfoPhaseAtMove(drawn));
        const tone::Heard after = survey_.Hear(held);
        bounds.Take(before);
        bounds.Take(after);
        if (!unboundedSlope && bounds.Steps(heard))
            bounds.step = std::max(bounds.step, tone::StepOfAFade(before, after, blockSize));
        // On the way every continuous parameter glides, and every switch and choice has changed at once.
        const auto wayAt = [&](int k) {
            Settings way = to;
            for (std::size_t id = 0; id < way.size(); ++id)
            {
                if (!stepped[id])
                    way[id].second = drawn[id].second + (to[id].second - drawn[id].second) * k / kWaySteps;
            }
            return way;
        };
        for (int k = 1; k < kWaySteps && (bounds.IsLouder(heard) || bounds.Steps(heard)); ++k)
            bounds.Take(survey_.Hear(wayAt(k)));
        // Where the product's own sound is random, as a noise's, the settings held from the start draw theirs
        // elsewhere in its sequence than the change does once the settings before it have drawn as they do: clicks
        // draw a second number where one sounds, and a filter remembers other draws. Another draw of the same noise
        // peaks and steps otherwise by as much as a fault would. So the settings that it goes to, and those on its way,
        // are also heard taking over at the change the running state of the settings before it, drawing on from where
        // the change draws with the memory that it has: beside a twin the effect takes the new settings at once and
        // plays what they play so, sample for sample, while the twin plays on the settings before as held from the
        // start, and the change fades from the one into the other. Where the settings glide over the host's block
        // without a twin, a probability on its way draws otherwise than either end: there the settings that it goes
        // to take over the change's running state once its block has played, and play what it plays from there on.
        if (survey_.DrawsOneSound() && (bounds.IsLouder(heard) || bounds.Steps(heard)))
        {
            const tone::Heard standing = survey_.HearStandingAfter(drawn, held);
            bounds.Take(standing);
            if (!unboundedSlope && bounds.Steps(heard))
                bounds.step = std::max(bounds.step, tone::StepOfAFade(before, standing, blockSize));
            if (bounds.IsLouder(heard) || bounds.Steps(heard))
                bounds.Take(survey_.HearStandingAfterChange(drawn, to, held));
            for (int k = 1; k < kWaySteps && (bounds.IsLouder(heard) || bounds.Steps(heard)); ++k)
                bounds.Take(survey_.HearStandingAfter(drawn, wayAt(k)));
        }
        // Where the product plays a slope without bound, the reset steps no more than a fade over the host's block
        // from the old settings into those on its way taken at once after the same history, the jump into them
        // included, as a move does (RandomSettingsMoves).
        for (int k = 1; k <= kWaySteps && unboundedSlope && bounds.Steps(heard); ++k)
        {
            bounds.step = std::max(bounds.step,
                                   StepOfAFadeAfterHistory(survey_.HearAfterHistory(drawn, drawn),
                                                           survey_.HearAfterHistory(drawn, wayAt(k)), blockSize, true));
        }
        // Where only what glides moves, or the host goes to other random settings, under which the stages that the
        // defaults switch off still play what glides, each setting goes its own way: over the host's block, what glides
        // over a time of its own has hardly left where it was, and after the block it goes on alone from there; what
        // the effect takes at once stands at its new setting all the way, from the block's first sample on, where all
        // else still stands at its old one. Where a setting moves whose move the phase follows (kPhaseFollowed,
        // kRatesTakenAtOnce, kCarriersLeftStanding), each is also heard taken at once after the same history, from the
        // phase that it left. Where a carrier is left standing (kCarriersLeftStanding), what those settings play once
        // what they set going by itself has ended counts too, and only there: an LFO heard that much later stands
        // elsewhere in its sweep, where a flanger plays otherwise loud than anywhere the reset reaches. The frequency
        // shifter's filter against aliasing opens at a pace of its own where the shift falls towards 0 Hz
        // (ShifterPrefilter), for up to a second, while a reset whose shift leaps there passes 0 Hz unfiltered at once.
        // Through VST 3 at 96 kHz in 32-frame blocks, seed 208 (-9,349 Hz to 0 Hz under 41 %, a shape of harmonics and
        // steps) resets to 0.2283 against the 0.2235 of the settings on the way so taken, whose filter still lets
        // 0.2217 through at first and 0.2292 from half a second on, as the reset plays at once where the shape holds
        // its setting.
        const int settlingFrames =
            blockSize * static_cast<int>(std::ceil(kOwnWaySettling * survey_.GetHost().rate / blockSize));
        const bool eachItsOwnWay = glidesOnly || toRandom;
        const bool takesAnyAtOnce = std::ranges::find(ownWays, OwnWay::AtOnce) != ownWays.end();
        bool followsPhase = false;
        bool followsOscillator = false;
        bool leavesCarrierStanding = false;
        for (std::size_t id = 0; id < drawn.size() && eachItsOwnWay; ++id)
        {
            const bool moves = drawn[id].second != to[id].second;
            followsPhase = followsPhase || (phaseFollowed[id] && moves);
            followsOscillator = followsOscillator || (oscillatorFollowed[id] && moves);
            leavesCarrierStanding = leavesCarrierStanding || (leftStanding[id] && moves);
        }
        for (int k = takesAnyAtOnce ? 0 : 1;
             eachItsOwnWay && k < kOwnWayParts * kWaySteps && (bounds.IsLouder(heard) || bounds.Steps(heard)); ++k)
        {
            Settings way = to;
            for (std::size_t id = 0; id < way.size(); ++id)
            {
                const double share = ShareOfOwnWay(ownWays[id], k);
                if (!stepped[id])
                    way[id].second = drawn[id].second + (to[id].second - drawn[id].second) * share;
            }
            bounds.Take(survey_.Hear(way));
            if (followsPhase && bounds.IsLouder(heard))
                bounds.TakeLoudness(survey_.HearAfterHistory(drawn, way));
            if (leavesCarrierStanding && bounds.IsLouder(heard))
                bounds.TakeLoudness(survey_.HearAfterHistory(drawn, way, 0, settlingFrames));
        }
        // Where a switch moves with the rest, the effect takes every setting at once, and an oscillator that follows
        // its phase (kPhaseFollowed) plays the new ones on from where the old ones left it: how loud they play over
        // the frames heard hangs on where the oscillators stand against the tone and against each other, which
        // neither the settings held from the start nor those on the way after the same history, which keep some of
        // the old shapes, reach. The new settings taken at once after that history would not do: beside the switch a
        // twin fades into them just as it fades the change, and they play the change itself, sample for sample. So
        // the new settings are also heard held from the start, each taking over at the change the running state of
        // an instance that held the old settings with the new shapes until then: the copy carries where its
        // oscillators stand and the shapes that it heard. The ring modulator's change of seed 12, whose first
        // oscillator comes on where it stood still at phase 0 (0.0428 held from the start) and whose second stands at
        // 0.6787 (0.4610), played 0.2509 against the 0.2407 of every other reference, in 512-frame blocks and through
        // VST 3 in 32-frame blocks; the new settings standing so play 0.2509 at the change's loudest sample, and from
        // 1,024 samples on the change plays what they play, sample for sample. Seed 19 on the sided tone at 96 kHz
        // likewise: 0.1904 against 0.1862, and 0.1904 standing so.
        if (!glidesOnly && followsOscillator && bounds.IsLouder(heard))
        {
            Settings ran = drawn;
            for (std::size_t id = 0; id < ran.size(); ++id)
            {
                if (ownWays[id] == OwnWay::Joined)
                    ran[id].second = to[id].second;
            }
            bounds.TakeLoudness(survey_.HearStandingAfter(ran, held));
        }
        // Where the coarse places still do not bound its loudness, the way is heard on the fine grid (kFineWaySteps),
        // held from the start, as a move's is: a delay that glides under feedback passes whole numbers of the tone's
        // periods, where the echoes of a shift near 0 Hz add up. The frequency shifter's reset at 96 kHz in 512-frame
        // blocks (seed 658, 27.8 Hz under 76 %, the dry/wet from 14.5 % to full) plays 0.2732 against the
        // 0.2571 of the coarse places, and 0.3391 at the 13th of the fine grid's 32; at 22.05 kHz (519) 0.2665
        // against 0.2610, and 0.3152 at the 9th.
        for (int k = 1; eachItsOwnWay && k < kOwnWayParts * kFineWaySteps && bounds.IsLouder(heard); ++k)
        {
            Settings way = to;
            for (std::size_t id = 0; id < way.size(); ++id)
            {
                const double share = ShareOfOwnWay(ownWays[id], k, kFineWaySteps);
                if (!stepped[id])
                    way[id].second = drawn[id].second + (to[id].second - drawn[id].second) * share;
            }
            bounds.TakeLoudness(survey_.Hear(way));
        }
        for (int place = 1; place < kPlacesInASample && !unboundedSlope && bounds.Steps(heard); ++place)
        {
            bounds.step = std::max(bounds.step,
                                   tone::StepOfAFade(survey_.Hear(drawn, place), survey_.Hear(held, place), blockSize));
        }
        // Where a carrier is left standing (kCarriersLeftStanding) and nothing else bounds the reset, the settings
        // that it goes to are also heard held from the start on the tone starting elsewhere in its cycle: settings
        // whose loop's gain passes 1 ring up by themselves from what the tone first fed them, towards the loop's
        // ceiling, and how far they have got by the end of the window, and how much they step there, hangs on where
        // the tone started. The frequency shifter's change of seed 173 on the sided tone (74.9 % feedback round 229
        // samples, a shape with an offset of 0.68, the second channel at -1,033 Hz) plays what its new settings play
        // taken at once after the old ones' history, sample for sample, and steps 0.0364 in 512-frame blocks and
        // 0.0817 in 4,096-frame blocks against the 0.0265 and 0.0513 of those settings held from the start on the
        // tone starting at phase 0, and up to 0.0403 and 0.0714 on the tone starting at the eight other places.
        const int period = static_cast<int>(std::lround(survey_.GetHost().rate / kTone)); // samples
        for (int start = 1;
             start < kStartsInACycle && leavesCarrierStanding && (bounds.IsLouder(heard) || bounds.Steps(heard));
             ++start)
        {
            bounds.Take(survey_.Hear(held, -start * period / kStartsInACycle * kPlacesInASample));
        }
        survey_.HoldLfoAtMove(std::nullopt);
        EXPECT_FALSE(bounds.IsLouder(heard) || bounds.Steps(heard))
            << "the settings of seed " << seed << (toRandom ? " changed" : " reset") << ": "
            << DescribeBounds(heard, bounds);
    }
}
} // namespace survey
