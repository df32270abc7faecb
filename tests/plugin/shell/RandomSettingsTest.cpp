#include "ProductTest.h"

#include "EveryProduct.h"
#include "core/random/YRandomGenerator.h"
#include "dsp/delay/Vibrato.h"
#include "dsp/levels/loudness/YGainCompensationMeter.h"
#include "dsp/primitives/LoopCeiling.h"
#include "plugin/equalizer/YEqualizerAutomation.h"
#include "products/bandpass/QuorvelTraits.h"
#include "products/equalizer/TolvanetTraits.h"
#include "products/flanger/SperrowTraits.h"
#include "products/limiter/SebboltTraits.h"
#include "products/scope/VaddickTraits.h"
#include "products/utility/OrvanelTraits.h"
#include "support/TestSignals.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <iostream>
#include <random>
#include <string_view>

namespace
{
using RandomSettings = ProductTest;

// Kept small for every run: with every parameter drawn, the modulators make some products slow. The fuzz target
// ProductSettings draws on for as long as it is given.
constexpr double kRates[] = {22050.0, 32000.0, 44100.0, 192000.0};
constexpr int kDraws = 2;
constexpr int kBlocks = 2;

bool IsFinite(std::span<const float> samples)
{
    return std::ranges::all_of(samples, [](float sample) { return std::isfinite(sample); });
}

// Every parameter drawn at once: a test that draws only one setting a rate misses the combinations that overflow.
TEST_F(RandomSettings, KeepEveryProductFiniteAtEveryRate)
{
    YRandomGenerator::Seed(11);
    const sound::Signal input = sound::Noise(ProductRig::kBlockLength, 0.5f);
    sound::Signal output(input.size());
    for (const YProductTraits* traits : kEveryProduct)
    {
        ProductRig product(*traits);
        for (const double rate : kRates)
        {
            product->SetSampleRate(rate);
            product->InitProcessing();
            for (int draw = 0; draw < kDraws; ++draw)
            {
                std::mt19937 random(static_cast<unsigned>(rate) + draw);
                for (int index = 0; index < product->GetParameterCount(); ++index)
                    product->SetParameter(index, random() % 1001 / 1000.0);
                bool finite = true;
                for (int block = 0; block < kBlocks; ++block)
                {
                    product.ProcessBlock(input, output);
                    finite = finite && IsFinite(output);
                }
                EXPECT_TRUE(finite) << traits->name << " at " << rate << " Hz, draw " << draw;
            }
        }
    }
}

// The stress below plays every product with its parameters drawn once and left alone, and then with all of them drawn
// afresh for every block, as automation of everything at once would, and last with the settings it started with put
// back. Each seed plays at one of the rates in turn. QUILLFERN_STRESS_SEEDS and QUILLFERN_STRESS_SECONDS, which
// `make fuzz` sets, make it longer.

constexpr double kStressRates[] = {44100.0, 48000.0, 8000.0, 22050.0};
constexpr float kInputPeak = 0.35f;      ///< white noise of -14 dBFS RMS
constexpr double kRecoverySeconds = 1.1; ///< a changed wave's join of about a second, and a block

/// The loudest output that a product's settings allow: `gain` times the input's peak plus what it adds itself, its
/// own signal or a feedback loop held at its ceiling, or `reached` where that is louder, a level that it may reach
/// whatever its input. Each figure follows from the product's largest gains.
struct LoudestOutput
{
    std::string_view product;
    double gain;
    double added;
    double reached = 0.0;
};

constexpr double kPlus24Db = 15.85;
constexpr double kPlus48Db = kPlus24Db * kPlus24Db;
// A resonance passes the peaks of noise at up to 4 / pi times its gain.
constexpr double kResonantPeaks = 2.0;
// An equalizer band with its harmonics stays within +48 dB, or within what a shelf of Q 20 gives alone, +49.5 dB; six
// of them may lie on one frequency, and a Gain of +24 dB follows.
constexpr double kBand = kResonantPeaks * 300.0;
constexpr double kEqualizer = kBand * kBand * kBand * kBand * kBand * kBand * kPlus24Db;
// The band-pass's sharpest section has a Q of up to 100 x sqrt 2 x 6.37, and the Butterworth sections beside it
// raise a corner by up to 2.2, 1.4 and 1.2 times more. A high-pass and a low-pass may share a corner, and a Gain of
// +24 dB follows.
constexpr double kBandPassStage = kResonantPeaks * 901.0 * 2.2 * 1.4 * 1.2;
constexpr double kBandPass = kBandPassStage * kBandPassStage * kPlus24Db;
// The expander's band is a low-pass of Q 10 and a high-pass of Q 50 at most.
constexpr double kExpanderBand = kResonantPeaks * 10.0 * kResonantPeaks * 50.0;
// The utility's DC blockers pass any signal at up to the sum of the magnitudes of their impulse response, which is
// largest for six stages at the lowest pole.
double GetDCBlockersGain()
{
    constexpr int kStages = 6;
    constexpr int kDecayed = 200000; ///< samples, after which the response of the highest pole lies below 1e-40
    double largest = 0.0;
    for (const double pole : {0.995, 0.999})
    {
        std::array<double, kStages> inputs{};
        std::array<double, kStages> outputs{};
        double sum = 0.0;
        for (int i = 0; i < kDecayed; ++i)
        {
            double sample = i == 0 ? 1.0 : 0.0;
            for (int stage = 0; stage < kStages; ++stage)
            {
                outputs[stage] = sample - inputs[stage] + pole * outputs[stage];
                inputs[stage] = sample;
                sample = outputs[stage];
            }
            sum += std::abs(sample);
        }
        largest = std::max(largest, sum);
    }
    return largest;
}

// The compressor's makeup lifts a 0 dB input back to 0 dB: 1 / t^(1 - 1/20) at most, for the lowest threshold t.
constexpr double kMakeup = 6310.0;
constexpr double kCompressor = kPlus48Db * kMakeup;

const double kDCBlockers = GetDCBlockersGain();

const LoudestOutput kLoudestOutputs[] = {
    {"Drovik", 1.0, 0.0},  // passes the sound on
    {"Wendrix", 4.0, 0.0}, // a pan law of up to +12 dB at a full swing, which moves both channels onto one side
    // Dry and flanged: a loop whose ceiling its feedback raises up to 16 times, read through the sinc kernel. It may be
    // that loud: at a feedback of 99.5 % a low tone of -6 dBFS resonates to +31 dBFS.
    {"Sperrow", 1.0,
     YAudioFilters::Vibrato<float>::kLargestSincGain* LoopCeiling::kCeiling* LoopCeiling::kLargestScale},
    // Dry and a shifted loop held at its ceiling, mixed. A changed wave is crossfaded in, which makes a join no louder.
    {"Pirrowen", 1.0, LoopCeiling::kCeiling},
    {"Krellum", 1.0, 0.0},  // measures
    {"Felzarin", 1.0, 1.0}, // noise of up to full scale added
    {"Hobrinth", 1.0, 0.0}, // a notepad
    {"Brindoss", 1.0, 1.0}, // dry and a full-scale tone, a changed wave crossfaded in
    // Dry and wet mixed: a chain whose ceiling its feedback raises up to 16 times, and whose saturation stays within
    // what a full swing gives.
    {"Yelvaro", 1.0, LoopCeiling::kCeiling* LoopCeiling::kLargestScale},
    {"Ilderock", 4.0, 0.0}, // overlapping resynthesised frames
    {"Tassebry", 2.0, 0.0}, // the sum of two full-scale carriers, crossfaded alike
    // The input, a channel, or its mid or side, times an output gain of up to +24 dB. It is exactly that, so a gain
    // drawn near +24 dB meets a peak of the noise within a few per cent of the bound.
    {"Vaddick", kPlus24Db, 0.0},
    {"Corvash", 1.0, 0.0},  // a tremolo gain of up to 1, kept while a changed shape is joined to the old one
    {"Pelgrand", 1.0, 0.0}, // measures
    {"Kestlin", 2.0, 0.0},  // an interpolated read, and a tremolo
    // Placement, panorama and Volume share the inputs out within their sum, 2, a Gain of up to +24 dB follows, then the
    // DC blockers and an offset of up to 1. The exponential's mix rises no further than +24 dB, and the logarithm's
    // to log2 of 1e-20, -66.4; each mix lies between its ends, the expression within 1, and the coder sums the two.
    {"Orvanel", 2.0 * kDCBlockers * 2.0 * kPlus24Db, 2.0, 2.0 * -std::log2(1e-20)},
    {"Ondrevel", kPlus48Db, kPlus24Db}, // input and output gains of up to +24 dB each, a shape of full scale
    {"Tolvanet", kEqualizer, 1.8},      // the soft saturation, whose shape reaches 1.8 at most
    {"Quorvel", kBandPass + 1.0, 0.0},  // and the dry signal
    // Each channel and the difference of two bands, at once and delayed.
    {"Gulvane", 1.0 + 4.0 * kExpanderBand, 0.0},
    // The clipper last, or the input passed on with the saturation off, and an Output gain of up to +24 dB.
    {"Sebbolt", kPlus24Db, kPlus24Db},
    // Gains of up to +24 dB each, and the makeup, for as long as the detector takes to hear a loud input.
    {"Haldeen", kCompressor, 0.0},
};

const LoudestOutput* FindLoudestOutput(std::string_view product)
{
    const auto found = std::ranges::find(kLoudestOutputs, product, &LoudestOutput::product);
    return found != std::end(kLoudestOutputs) ? found : nullptr;
}

int GetSetting(const char* name, int standard)
{
    const char* const text = std::getenv(name);
    return text != nullptr ? std::max(1, std::atoi(text)) : standard;
}

/// One product playing the stress input, a noise of its own on each channel, both channels watched.
class StressRig
{
public:
    using Settings = std::vector<double>;

    StressRig(const YProductTraits& traits, double rate) : rig_(traits, rate), rate_(rate)
    {
        for (int index = 0; index < rig_->GetParameterCount(); ++index)
            first_.push_back(rig_->GetParameter(index));
    }

    struct Played
    {
        double peak = 0.0;
        bool finite = true;
    };

    int Blocks(double seconds) const { return std::max(1, static_cast<int>(seconds * rate_) / kFrames); }

    /// A draw for every block, and the peak of the block that it began.
    struct Drawn
    {
        Settings settings;
        double peak = 0.0;
    };

    /// With `random`, every parameter is drawn afresh before each block, and `drawn` receives the draws.
    Played Play(int blocks, std::mt19937* random = nullptr, std::vector<Drawn>* drawn = nullptr)
    {
        Played played;
        for (int block = 0; block < blocks; ++block)
        {
            if (random != nullptr)
                Draw(*random);
            const double peakBefore = played.peak;
            played.peak = 0.0;
            const std::array<const float*, kChannelSlotCount> inputs{left_.data() + position_,
                                                                     right_.data() + position_};
            position_ = (position_ + kFrames) % (left_.size() - kFrames);
            const YChannelTable outputs{outLeft_.data(), outRight_.data()};
            rig_->ProcessAudio(inputs.data(), outputs.data(), kFrames);
            for (const auto* channel : {&outLeft_, &outRight_})
            {
                played.finite = played.finite && IsFinite(*channel);
                played.peak = std::max(played.peak, sound::Peak(*channel));
            }
            if (random != nullptr && drawn != nullptr)
                drawn->push_back({GetSettings(), played.peak});
            played.peak = std::max(played.peak, peakBefore);
        }
        return played;
    }

    void Draw(std::mt19937& random)
    {
        for (int index = 0; index < rig_->GetParameterCount(); ++index)
            rig_->SetParameter(index, random() % 1001 / 1000.0);
    }

    Settings GetSettings() const
    {
        Settings settings;
        for (int index = 0; index < rig_->GetParameterCount(); ++index)
            settings.push_back(rig_->GetParameter(index));
        return settings;
    }

    void Set(const Settings& settings)
    {
        for (int index = 0; index < static_cast<int>(settings.size()); ++index)
            rig_->SetParameter(index, settings[index]);
    }

    const Settings& GetFirstSettings() const { return first_; }

    /// How long an automatic gain control that the product's settings turn on takes to settle: it amplifies nothing
    /// for a while after the product was prepared, and then measures a window.
    double GetGainControlSeconds() const
    {
        const int index = rig_->GetParameterIndexByName("Automatic gain control");
        if (index < 0 || rig_->GetParameter(index) < 0.5)
            return 0.0;
        return YGainCompensationMeter::kSettlingSeconds + kMomentarySeconds;
    }

    /// Prepares the processing again, as a host's restart does: it starts from rest at the settings it has.
    void Restart() { rig_.Prepare(rate_); }

    YQuillfernAudioEffectPlugin* operator->() const { return rig_.operator->(); }

    /// The one block that a change joins in, and those that twice the product's latency spans: a latency is the middle
    /// of what a symmetric filter or an overlapped frame hears, so the old settings sound on for twice as long.
    int GetJoiningBlocks() const { return 1 + (2 * rig_->ComputeLatency() + kFrames - 1) / kFrames; }
    std::size_t GetPosition() const { return position_; }
    void SetPosition(std::size_t position) { position_ = position % (left_.size() - kFrames); }

private:
    static constexpr int kFrames = ProductRig::kBlockLength;

    ProductRig rig_;
    double rate_;
    Settings first_;
    sound::Signal left_ = sound::Noise(48000, kInputPeak, 1);
    sound::Signal right_ = sound::Noise(48000, kInputPeak, 2);
    std::size_t position_ = 0;
    std::array<float, kFrames> outLeft_{};
    std::array<float, kFrames> outRight_{};
};

/// What a product keeps that its settled places do not show, so that the model hears it as well.
struct Memory
{
    std::string_view product;
    /// Its stages, switched on, start from rest as in a fresh instance. A join may then play what the new settings
    /// make as they start, which a settled instance no longer does: the first level of a detector, and the logarithm
    /// of the silence that it gives before it has heard a sample above 0.
    bool startsFromRest = false;
    /// Its longest delay, in seconds and samples. A place that is still silent once settled may be one whose delay
    /// has not yet filled, and a join may play what such a delay holds: it is held for that long as well.
    double delaySeconds = 0.0;
    int delaySamples = 0;
    /// Unless null, the parameter that sets the gain of a feedback loop, from -1 to +1 across its host scale: what a
    /// draw leaves in the loop rings on in later blocks, scaled by that gain, and by at most `readGain` more, once for
    /// every round, which takes at most `roundSeconds` and `roundSamples`.
    const char* loopGain = nullptr;
    double readGain = 1.0;
    double roundSeconds = 0.0;
    int roundSamples = 0;
    /// Unless 0, the longest time of its level detectors, which `detectors` switches on. While a detector stays on its
    /// level runs on from one draw to the next, as it does while its settings move, and falls no faster than this lets
    /// it: a join may play what a level reached under earlier settings has fallen to, shown through the stages that
    /// the new settings put after it. A detector switched off and on again starts from rest. A detector that is on
    /// hears the level of one before it that is on as well, and keeps what it heard once that one goes off.
    double levelSeconds = 0.0;
    std::array<const char*, 2> detectors{}; ///< by name, in the order of the chain
    /// The parameters of the stages that follow its filters, by name. A resonance rings on with what the settings
    /// before a join built up, dying away no faster than the settings that the filter glides through let it, and is
    /// heard through these stages as they glide to their new values: each place on the way is held as well with all
    /// else where the glide begins.
    std::array<const char*, 2> afterFilters{};
};

constexpr Memory kMemories[] = {
    {.product = "Orvanel",
     .startsFromRest = true,
     .delaySeconds = 10.0,
     .delaySamples = 10000,
     .levelSeconds = 1.0,
     .detectors = {"RMS", "Envelope"}},
    // The swept line is the loop: a delay of up to twice the longest range, and the middle of the longer kernel.
    {.product = "Sperrow",
     .loopGain = "Feedback",
     .readGain = YAudioFilters::Vibrato<float>::kLargestCubicGain,
     .roundSeconds = 0.02,
     .roundSamples = 20},
    // Its output gain and the mix with the dry signal follow the high-pass and the low-pass, whose sharpest section
    // may ring with a Q of 900.
    {.product = "Quorvel", .afterFilters = {"Gain", "Dry/wet"}},
};

/// A product that glides only the parameters that it interpolates and takes every other at once, as the block begins,
/// or ramps it within the first step of the glide, while the rest stand where the glide begins. Unless null, its output
/// gain is one that it ramps so; an equalizer band that comes on or changes its type takes all its settings at once.
struct Steps
{
    std::string_view product;
    const char* outputGain = nullptr;
};

// The flanger glides its filters' frequencies and its pre-delay; it takes its saturation for each block and ramps its
// depth, feedback and jet within the first step, so its new saturation and feedback meet the filters it had.
// The limiter glides only its threshold; it fades from its old chain into the new within the first step, which plays
// nothing beyond what the two give.
constexpr Steps kSteps[] = {{"Tolvanet", "Gain"}, {"Sperrow"}, {"Sebbolt"}};

/// What a product's own settings allow: where it starts, and each place on the way from one draw to the next, held
/// still by an instance of its own and settled, as a host's glide passes them, and what its memory keeps beyond that.
/// A continuous parameter glides; a switch, a choice or a whole number takes its new value as the glide begins, as the
/// products apply them, and so does what a product of kSteps takes at once. A block that joins two draws may ring by
/// kJoinHeadroomDb more: a resonance that a glide moves rings on where it has passed, and the peak of a single block
/// of noise, or of sparse impulses, may lie above that of the places measured for a while. What follows the join may
/// ring by kSettledHeadroomDb more, since the model does not hear for every product what a long loop or delay carries
/// over from earlier settings.
class HeldModel
{
public:
    static constexpr double kJoinHeadroomDb = 10.0;
    static constexpr double kSettledHeadroomDb = 12.0;
    static constexpr int kPlaces = 8; ///< steps on the way

    HeldModel(const YProductTraits& traits, double rate) : traits_(traits), rate_(rate), names_(traits, rate)
    {
        const auto found = std::ranges::find(kMemories, traits.name, &Memory::product);
        if (found != std::end(kMemories))
            memory_ = *found;
        const auto steps = std::ranges::find(kSteps, traits.name, &Steps::product);
        const bool stepping = steps != std::end(kSteps);
        for (int id = 0; id < names_->GetParameterCount(); ++id)
        {
            const YParameterAddress parameter = names_->FindParameter(id);
            gliding_.push_back(names_->GetParameterType(id) == YParameterType::Continuous &&
                               (!stepping || parameter.adapter->IsInterpolated(parameter.index)));
            const auto* bands = dynamic_cast<const YEqualizerAutomation*>(parameter.adapter);
            if (!stepping || bands == nullptr)
                continue;
            const auto band = static_cast<std::size_t>(parameter.index / YEqualizerAutomation::kKindCount);
            const auto kind =
                static_cast<YEqualizerAutomation::Kind>(parameter.index % YEqualizerAutomation::kKindCount);
            if (kind == YEqualizerAutomation::Kind::Enable)
                bandEnables_[band] = id;
            if (kind == YEqualizerAutomation::Kind::Type)
                bandTypes_[band] = id;
            bandOf_.emplace_back(id, band);
        }
        if (stepping && steps->outputGain != nullptr)
            outputGain_ = names_->GetParameterIndexByName(steps->outputGain);
        if (memory_.loopGain != nullptr)
            loopGain_ = names_->GetParameterIndexByName(YString::FromUtf8(memory_.loopGain));
        for (const auto& [names, ids] :
             {std::pair{memory_.detectors, &detectors_}, std::pair{memory_.afterFilters, &afterFilters_}})
        {
            for (const char* name : names)
            {
                if (name == nullptr)
                    continue;
                int id = 0;
                while (id < names_->GetParameterCount() && names_->GetParameterName(id).ToUtf8() != name)
                    ++id;
                if (id < names_->GetParameterCount())
                    ids->push_back(id);
                else
                    ADD_FAILURE() << traits.name << " has no " << name;
            }
        }
    }

    /// The loudest peak of `from` and of the places from there to `to`.
    double LoudestOnTheWay(const StressRig::Settings& from, const StressRig::Settings& to) const
    {
        std::vector<bool> gliding = gliding_;
        gliding.resize(to.size());
        for (const auto& [id, band] : bandOf_)
        {
            if (StartsAnew(band, from, to))
                gliding[static_cast<std::size_t>(id)] = false;
        }
        double loudest = Held(from);
        for (int place = 0; place <= kPlaces; ++place)
        {
            StressRig::Settings settings(to);
            for (std::size_t index = 0; index < to.size(); ++index)
            {
                if (gliding[index])
                    settings[index] = from[index] + (to[index] - from[index]) * place / kPlaces;
            }
            double held = Held(settings);
            if (held < kSilence && memory_.delaySeconds > 0.0)
                held = Held(settings, kMeasureSeconds, memory_.delaySeconds + memory_.delaySamples / rate_);
            loudest = std::max({loudest, held, memory_.startsFromRest ? Starting(settings) : 0.0});
            if (place > 0 && !afterFilters_.empty())
            {
                // What the filters held where the glide began, heard through the stages after them on the way.
                StressRig::Settings ringing(from);
                for (const int id : afterFilters_)
                    ringing[static_cast<std::size_t>(id)] = settings[static_cast<std::size_t>(id)];
                loudest = std::max(loudest, Held(ringing));
            }
            if (place == 0 && outputGain_ >= 0 && settings[outputGain_] != from[outputGain_])
            {
                // The old gain over the first step, where the glide begins.
                settings[outputGain_] = from[outputGain_];
                loudest = std::max(loudest, Held(settings));
            }
        }
        return KeepsALevel(from, to) ? std::max(loudest, Taken(from, to)) : loudest;
    }

    /// Whether a detector of the memory is on in both.
    bool KeepsALevel(const StressRig::Settings& from, const StressRig::Settings& to) const
    {
        return memory_.levelSeconds > 0.0 && std::ranges::any_of(detectors_, [&](int detector) {
                   return from[detector] >= 0.5 && to[detector] >= 0.5;
               });
    }

    /// The first block of `to` in an instance that held `from`, settled: what a level that `from` reached gives
    /// through the stages of `to`.
    double Taken(const StressRig::Settings& from, const StressRig::Settings& to) const
    {
        StressRig taking(traits_, rate_);
        taking.Set(from);
        taking.Play(taking.Blocks(kSettleSeconds + taking.GetGainControlSeconds()));
        taking.Set(to);
        return taking.Play(1).peak;
    }

    /// What the levels of a product's detectors may still play in the block of `drawn[join]`, from the draws before
    /// the one that it joins, as far back as a level can have been held since: the peak of each, held, fallen since by
    /// the slowest that its levels fall, as long as that could still be more than `beneath` for a peak of `ceiling`. A
    /// detector gives the square root of its level, which falls half as fast, and one that hears a level handed on from
    /// a detector before it gives the root of that, which may be louder. `held` keeps the peaks of draws already
    /// measured, as Carried() does.
    double Remembered(const std::vector<StressRig::Drawn>& drawn, int join, double beneath, double ceiling,
                      std::vector<double>& held) const
    {
        if (memory_.levelSeconds <= 0.0)
            return 0.0;
        const double blockSeconds = ProductRig::kBlockLength / rate_;
        const auto isOn = [&](int draw, std::size_t detector) {
            return drawn[draw].settings[detectors_[detector]] >= 0.5;
        };
        // Which detectors hold, at the end of a draw's block, a level that the join still plays, and which of them
        // through a later detector that hears it. At the end of the block before the join: those on in both, heard
        // there by any later detector that is on in the join.
        std::vector<bool> holding(detectors_.size());
        std::vector<bool> handed(detectors_.size());
        const auto laterHolds = [&](std::size_t detector) {
            return std::any_of(holding.begin() + static_cast<std::ptrdiff_t>(detector) + 1, holding.end(),
                               [](bool holds) { return holds; });
        };
        for (std::size_t detector = 0; detector < detectors_.size(); ++detector)
        {
            holding[detector] = isOn(join, detector) && isOn(join - 1, detector);
            for (std::size_t later = detector + 1; later < detectors_.size(); ++later)
                handed[detector] = handed[detector] || (holding[detector] && isOn(join, later));
        }
        // A level in a detector on in `draw` and the draw after reaches the join where the detector holds it at the
        // end of the block after, or hands it there to a later detector that does.
        const auto holdBack = [&](int draw) {
            for (std::size_t detector = 0; detector < detectors_.size(); ++detector)
            {
                const bool keeps = isOn(draw, detector) && isOn(draw + 1, detector);
                const bool later = laterHolds(detector);
                handed[detector] = keeps && (handed[detector] || later);
                holding[detector] = keeps && (holding[detector] || later);
            }
            return std::ranges::find(holding, true) != holding.end();
        };
        const auto shown = [](double level, bool rooted) { return rooted ? std::max(level, std::sqrt(level)) : level; };
        if (std::ranges::find(holding, true) == holding.end())
            return 0.0;
        held.resize(drawn.size(), -1.0);
        double loudest = 0.0;
        for (int earlier = join - 2; earlier >= 0 && holdBack(earlier); --earlier)
        {
            const bool rooted = std::ranges::find(handed, true) != handed.end();
            const double fall = std::exp(-(join - 1 - earlier) * blockSeconds / (2.0 * memory_.levelSeconds));
            // A level handed on further back would be shown by its root.
            if (shown(fall * ceiling, true) <= beneath)
                break;
            if (held[earlier] < 0.0)
                held[earlier] = Held(drawn[earlier].settings);
            loudest = std::max(loudest, shown(held[earlier] * fall, rooted));
        }
        return loudest;
    }

    /// The loudest first block of the settings from rest, started at several places in the input: a detector's first
    /// level depends on its first samples.
    double Starting(const StressRig::Settings& settings) const
    {
        constexpr int kStarts = 8;
        constexpr std::size_t kSpacing = 997; ///< samples between starts, a prime, so that they fall unlike in a block
        StressRig starting(traits_, rate_);
        starting.Set(settings);
        double loudest = 0.0;
        for (int start = 0; start < kStarts; ++start)
        {
            starting.Restart();
            starting.SetPosition(start * kSpacing);
            loudest = std::max(loudest, starting.Play(1).peak);
        }
        return loudest;
    }

    /// The loudest that the product's loop may still carry into the block of draw `join` of what the draws before the
    /// one before it left there: the level of each, held, scaled by the loop's largest gain once for every round that
    /// surely passed since. The draw just before is one of the places on the way. A draw so long before that even a
    /// level of `ceiling` would have died away below `beneath` is not measured; `held` keeps the levels measured, by
    /// draw.
    double Carried(const std::vector<StressRig::Drawn>& drawn, int join, double beneath, double ceiling,
                   std::vector<double>& held) const
    {
        if (loopGain_ < 0)
            return 0.0;
        // A round may last longer than a block: only so many whole blocks between surely hold one or more of them.
        const double roundFrames = memory_.roundSeconds * rate_ + memory_.roundSamples;
        const int windowBlocks = static_cast<int>(std::ceil(roundFrames / ProductRig::kBlockLength));
        const int windowRounds = static_cast<int>(windowBlocks * ProductRig::kBlockLength / roundFrames);
        const auto gain = [&](int draw) {
            return std::abs(2.0 * drawn[draw].settings[static_cast<std::size_t>(loopGain_)] - 1.0);
        };
        held.resize(drawn.size(), -1.0);
        double loudest = 0.0;
        double decay = 1.0;
        double windowGain = 0.0;
        int blocks = 0;
        for (int source = join - 2; source >= 0; --source)
        {
            // The block of the draw after the source lies between, gliding from the source's gain to its own.
            windowGain = std::max({windowGain, gain(source), gain(source + 1)});
            if (++blocks % windowBlocks == 0)
            {
                decay *= std::pow(std::min(1.0, windowGain * memory_.readGain), windowRounds);
                windowGain = 0.0;
            }
            if (decay * ceiling <= beneath)
                break;
            if (held[source] < 0.0)
                held[source] = Held(drawn[source].settings);
            loudest = std::max(loudest, decay * held[source]);
        }
        return loudest;
    }

    static constexpr double kSettleSeconds = 0.3;
    static constexpr double kMeasureSeconds = 0.2;
    static constexpr double kSilence = 1e-3 * kInputPeak; ///< the floor of a burst

    /// The peak of the settings held, once settled, over `seconds`.
    double Held(const StressRig::Settings& settings, double seconds = kMeasureSeconds,
                double settleSeconds = kSettleSeconds) const
    {
        StressRig held(traits_, rate_);
        held.Set(settings);
        held.Play(held.Blocks(settleSeconds + held.GetGainControlSeconds()));
        return held.Play(held.Blocks(seconds)).peak;
    }

private:
    /// Whether the band is on in `to` and was off in `from` or of another type.
    bool StartsAnew(std::size_t band, const StressRig::Settings& from, const StressRig::Settings& to) const
    {
        const int enable = bandEnables_[band];
        const int type = bandTypes_[band];
        if (to[enable] < 0.5)
            return false;
        // The names of the types tell them apart, whatever part of the host's scale each takes.
        return from[enable] < 0.5 || names_->GetParameterValueNameFrom01(type, from[type]) !=
                                         names_->GetParameterValueNameFrom01(type, to[type]);
    }

    const YProductTraits& traits_;
    double rate_;
    Memory memory_;
    ProductRig names_;              ///< of the parameters and their values
    std::vector<bool> gliding_;     ///< for each parameter, whether it is continuous and glides
    int loopGain_ = -1;             ///< the index of the memory's loopGain
    std::vector<int> detectors_;    ///< the indices of the memory's detectors
    std::vector<int> afterFilters_; ///< the indices of the memory's afterFilters
    // Of a product of kSteps:
    int outputGain_ = -1;
    std::array<int, YEqualizerBase::kBandCount> bandEnables_{};
    std::array<int, YEqualizerBase::kBandCount> bandTypes_{};
    std::vector<std::pair<int, std::size_t>> bandOf_; ///< each parameter of an equalizer band, and the band
};

/// Where a product still plays more than its settings allow, how much more, and why. Each such excess is a fault of
/// the product, to be mended; its figure is a little above the most that 12 seeds of 4 s reach, so that anything
/// louder still fails, and every run reports what the excess came to.
struct KnownExcess
{
    std::string_view product;
    double joinDb = 0.0; ///< beyond the headroom of a join
};

const KnownExcess kKnownExcesses[] = {
    // +13.9 dB beyond, at 48 kHz, seed 5 of 30 x 20 s, and at 22.05 kHz, seed 19 of 60 x 8 s (+11.7 in 23 seeds of
    // 10 s, +9.6 in 100 seeds of 3 s, +5.7 in 12 seeds of 4 s): the automatic gain control, on before and after, in the
    // block in which both gains rise by some 40 dB. It measures a window of 0.4 s, so that block still hears mostly the
    // quieter sound before; its help says that it takes some time to adjust.
    {"Ondrevel", 16.0},
};

const KnownExcess& FindKnownExcess(std::string_view product)
{
    static constexpr KnownExcess kNone{};
    const auto found = std::ranges::find(kKnownExcesses, product, &KnownExcess::product);
    return found != std::end(kKnownExcesses) ? *found : kNone;
}

/// Measures `played` against the model's peak with `headroomDb`, and at least a floor far below the input, under which
/// a level is no burst whatever it is; keeps in `excessDb` the most by which any measure went beyond its headroom.
void ExpectWithin(double played, double modelPeak, double headroomDb, const KnownExcess& known,
                  const std::string& where, double& excessDb)
{
    constexpr double kFloor = 1e-3 * kInputPeak;
    const double allowed = std::max(kFloor, modelPeak * std::pow(10.0, headroomDb / 20.0));
    excessDb = std::max(excessDb, 20.0 * std::log10(std::max(played, kFloor) / allowed));
    EXPECT_LE(played, allowed * std::pow(10.0, known.joinDb / 20.0))
        << where << ": " << played << " against " << modelPeak << " held";
}

class RandomSettingsStress : public testing::TestWithParam<const YProductTraits*>
{
protected:
    TestModule module;
};

/// The joins of `joins` draws for every block that are measured against the places on their way: the last, and
/// `count` - 1 more, one drawn from each of as many equal stretches of the others, so that the seeds together measure
/// every place in the run, the first join from the settings held before among them. Joins are numbered from 1.
std::vector<int> ChooseMeasuredJoins(int joins, int count, unsigned seed)
{
    std::vector<int> chosen;
    const int others = joins - 1;
    const int stretches = std::min(count - 1, others);
    std::mt19937 random(~seed); // apart from the draws' own
    for (int stretch = 0; stretch < stretches; ++stretch)
    {
        const int begin = 1 + others * stretch / stretches;
        const int end = 1 + others * (stretch + 1) / stretches;
        chosen.push_back(begin + static_cast<int>(random() % static_cast<unsigned>(end - begin)));
    }
    if (joins > 0)
        chosen.push_back(joins);
    return chosen;
}

TEST(RandomSettingsJoins, AreSpreadOverTheRunAndEndWithTheLast)
{
    struct Case
    {
        int joins;
        int count;
    };
    for (const Case c : {Case{1, 2}, Case{2, 2}, Case{12, 2}, Case{12, 5}, Case{5, 40}, Case{258, 40}})
    {
        std::vector<int> seen(c.joins + 1);
        for (unsigned seed = 0; seed < 200; ++seed)
        {
            const std::vector<int> chosen = ChooseMeasuredJoins(c.joins, c.count, seed);
            ASSERT_EQ(chosen.size(), static_cast<std::size_t>(std::min(c.count, c.joins))) << c.joins << " joins";
            EXPECT_EQ(chosen.back(), c.joins);
            EXPECT_TRUE(std::ranges::is_sorted(chosen) && std::ranges::adjacent_find(chosen) == chosen.end());
            for (const int join : chosen)
            {
                ASSERT_TRUE(join >= 1 && join <= c.joins) << join << " of " << c.joins;
                ++seen[join];
            }
        }
        EXPECT_EQ(std::ranges::count(seen.begin() + 1, seen.end(), 0), 0) << "a join never measured of " << c.joins;
    }
}

// The utility's envelope, switched on after its RMS, hears the level that the RMS still holds from a loud draw, and
// keeps it when the RMS goes off: the next join plays it, far above what the two draws before it give, held.
TEST(RandomSettingsModel, HearsALevelThatTheUtilitysEnvelopeTookFromItsRms)
{
    constexpr double kRate = 48000.0;
    TestModule module;
    StressRig rig(kOrvanelTraits, kRate);
    const HeldModel model(kOrvanelTraits, kRate);
    const auto apply = [&rig](std::initializer_list<std::pair<const char*, double>> changes) {
        StressRig::Settings settings = rig.GetSettings();
        // By the names that the host shows, some of which the panels share.
        for (const auto& [name, value] : changes)
        {
            int index = 0;
            while (index < rig->GetParameterCount() && rig->GetParameterName(index).ToUtf8() != name)
                ++index;
            settings.at(static_cast<std::size_t>(index)) = value;
        }
        rig.Set(settings);
        return StressRig::Drawn{settings};
    };
    // A Gain of +14.4 dB into an RMS of 0.14 ms that holds for 0.2 s.
    const StressRig::Drawn loud = apply({{"Gain", 0.8}, {"RMS", 1.0}, {"Length", 0.012}, {"Hold", 0.67}});
    rig.Play(rig.Blocks(HeldModel::kSettleSeconds));
    // -23 dB, and a delay of 6.3 s, still silent, before the RMS; the envelope comes on with an attack of 17 ms.
    const StressRig::Drawn hidden = apply({{"Gain", 0.02},
                                           {"Delay", 1.0},
                                           {"Milliseconds", 0.892},
                                           {"Length", 0.556},
                                           {"Envelope", 1.0},
                                           {"Attack", 0.361},
                                           {"Release", 0.757}});
    rig.Play(1);
    // The envelope alone, releasing within 3 samples.
    const StressRig::Drawn join =
        apply({{"Gain", 0.588}, {"Delay", 0.0}, {"RMS", 0.0}, {"Attack", 0.974}, {"Release", 0.087}});
    const double played = rig.Play(1).peak;

    const double headroom = std::pow(10.0, HeldModel::kJoinHeadroomDb / 20.0);
    const double onTheWay = model.LoudestOnTheWay(hidden.settings, join.settings);
    ASSERT_GT(played, onTheWay * headroom);
    std::vector<double> held;
    EXPECT_LE(played, model.Remembered({loud, hidden, join}, 2, onTheWay, kInputPeak, held) * headroom);
}

// A join is held to what its settings allow closely enough that a gain which slipped by 12 dB for the block of a change
// would fail: the scope's output gain, raised by 12 dB, plays its new gain at once.
TEST(RandomSettingsModel, HearsAGainThatSlipsBy12DbForTheBlockOfAChange)
{
    TestModule module;
    StressRig rig(kVaddickTraits, 44100.0);
    const HeldModel model(kVaddickTraits, 44100.0);
    const int gain = rig->GetParameterIndexByName("Output gain");
    StressRig::Settings from = rig.GetSettings();
    rig.Play(rig.Blocks(HeldModel::kSettleSeconds));
    StressRig::Settings to = from;
    to[static_cast<std::size_t>(gain)] = from[static_cast<std::size_t>(gain)] + 0.25;
    rig.Set(to);
    const double played = rig.Play(1).peak;
    const double allowed = model.LoudestOnTheWay(from, to) * std::pow(10.0, HeldModel::kJoinHeadroomDb / 20.0);
    EXPECT_LE(played, allowed);
    EXPECT_GT(4.0 * played, allowed);
}

// The flanger takes a new saturation for the block, and ramps a new depth, feedback and jet within the first step,
// while its filters and its pre-delay still glide from where they were: a loud input saturated and fed back near
// +97 % plays in the join, far above what the draws on either side give, held.
TEST(RandomSettingsModel, HearsTheFlangersSaturationAndFeedbackMeetTheFiltersItHad)
{
    constexpr double kRate = 44100.0;
    TestModule module;
    StressRig rig(kSperrowTraits, kRate);
    const HeldModel model(kSperrowTraits, kRate);
    const StressRig::Settings from = rig.GetSettings();
    rig.Play(rig.Blocks(kRecoverySeconds));
    StressRig::Settings to = from;
    // The wet part inverted, and a band from 7.3 kHz up to 2.2 kHz, which passes little.
    for (const auto& [name, value] :
         {std::pair{"Depth", 0.246}, std::pair{"Range", 0.231}, std::pair{"Feedback", 0.987}, std::pair{"Delay", 0.327},
          std::pair{"Min frequency", 0.855}, std::pair{"Max frequency", 0.683}, std::pair{"Jet", 0.819},
          std::pair{"Jet phase", 0.892}, std::pair{"Saturation", 0.908}})
        to[static_cast<std::size_t>(rig->GetParameterIndexByName(name))] = value;
    rig.Set(to);
    const double played = rig.Play(1).peak;

    const double headroom = std::pow(10.0, HeldModel::kJoinHeadroomDb / 20.0);
    ASSERT_GT(played, std::max(model.Held(from), model.Held(to)) * headroom);
    EXPECT_LE(played, model.LoudestOnTheWay(from, to) * headroom);
}

// A low-pass that rings at a Q of 240, unheard while the mix is fully dry, glides to a Q of 0.27 within a block while
// the mix turns fully wet, the gain rises from 0 to +24 dB and a high-pass above it starts anew at a steeper slope:
// the ring dies away more slowly than the gain and the mix rise, far above where the glide begins and where it ends.
// Yet it never rings louder than the filters held where they began, heard through the stages after them, which is
// what the model holds it to.
TEST(RandomSettingsModel, HoldsABandPassRingingOnThroughItsRisingGainAndMix)
{
    constexpr double kRate = 48000.0;
    // The high-pass's and the low-pass's switch, frequency, Q and slope, in the host's list.
    constexpr int kHighPass = 0;
    constexpr int kLowPass = 4;
    constexpr int kFrequency = 1;
    constexpr int kQ = 2;
    constexpr int kSlope = 3;
    TestModule module;
    StressRig rig(kQuorvelTraits, kRate);
    const HeldModel model(kQuorvelTraits, kRate);
    const int dryWet = rig->GetParameterIndexByName("Dry/wet");
    const int gain = rig->GetParameterIndexByName("Gain");
    const auto change = [](StressRig::Settings settings, std::initializer_list<std::pair<int, double>> changes) {
        for (const auto& [index, value] : changes)
            settings[static_cast<std::size_t>(index)] = value;
        return settings;
    };
    // The high-pass from 2.1 kHz at Q 47 (HP 12) to 7.8 kHz at Q 0.51 (HP 72), the low-pass from 4 kHz at Q 45 to
    // 11 kHz at Q 0.05 (LP 72).
    const StressRig::Settings from = change(rig.GetSettings(), {{kHighPass, 1.0},
                                                                {kHighPass + kFrequency, 0.676},
                                                                {kHighPass + kQ, 0.83},
                                                                {kHighPass + kSlope, 0.1},
                                                                {kLowPass, 1.0},
                                                                {kLowPass + kFrequency, 0.767},
                                                                {kLowPass + kQ, 0.818},
                                                                {kLowPass + kSlope, 0.6},
                                                                {dryWet, 0.0},
                                                                {gain, 0.5}});
    const StressRig::Settings to = change(from, {{kHighPass + kFrequency, 0.864},
                                                 {kHighPass + kQ, 0.26},
                                                 {kHighPass + kSlope, 0.6},
                                                 {kLowPass + kFrequency, 0.915},
                                                 {kLowPass + kQ, 0.023},
                                                 {dryWet, 1.0},
                                                 {gain, 1.0}});
    const StressRig::Settings ringing = change(from, {{dryWet, to[dryWet]}, {gain, to[gain]}});

    rig.Set(from);
    rig.Play(rig.Blocks(HeldModel::kSettleSeconds));
    rig.Set(to);
    const double played = rig.Play(1).peak;
    EXPECT_GT(played, 4.0 * std::max(model.Held(from), model.Held(to))) << "rings on";
    EXPECT_LE(played, model.Held(ringing)) << "rings no louder than where it began";
    EXPECT_LE(played, model.LoudestOnTheWay(from, to) * std::pow(10.0, HeldModel::kJoinHeadroomDb / 20.0));
}

// The limiter glides its threshold across a block and takes its gains at once, so a join from a low threshold and a
// low output gain to a high threshold and a high output gain plays the new gain through the low threshold first: far
// above either draw held, yet within the places of that glide, and within full scale times the new output gain.
TEST(RandomSettingsModel, HearsTheLimitersThresholdGlideBehindItsNewGains)
{
    constexpr double kRate = 44100.0;
    constexpr double kClip3 = 6.0 / 7.0;
    TestModule module;
    StressRig rig(kSebboltTraits, kRate);
    const HeldModel model(kSebboltTraits, kRate);
    const auto index = [&rig](const char* name) {
        return static_cast<std::size_t>(rig->GetParameterIndexByName(name));
    };
    // The input's Gain, not the harmonics' one of the same name.
    ASSERT_LT(index("Gain"), index("Harmonics"));
    // The input at -12 dB, below the knee of Clip 3, which lifts it by up to 13 dB at the lowest threshold.
    StressRig::Settings from = rig.GetSettings();
    from[index("Gain")] = 0.25;
    from[index("Mode")] = kClip3;
    from[index("Threshold")] = 0.0;
    from[index("Output gain")] = 0.0;
    rig.Set(from);
    rig.Play(rig.Blocks(HeldModel::kSettleSeconds));
    StressRig::Settings to = from;
    to[index("Threshold")] = 1.0;
    to[index("Output gain")] = 1.0;
    rig.Set(to);
    const double played = rig.Play(1).peak;

    const double headroom = std::pow(10.0, HeldModel::kJoinHeadroomDb / 20.0);
    ASSERT_GT(played, std::max(model.Held(from), model.Held(to)) * headroom);
    EXPECT_LE(played, model.LoudestOnTheWay(from, to) * headroom);
    EXPECT_LE(played, kPlus24Db);
}

TEST_P(RandomSettingsStress, StaysWithinWhatItsSettingsAllowAndRecovers)
{
    // Of the draws for every block, this many for each second that QUILLFERN_STRESS_SECONDS gives are measured against
    // the places on their way, spread over the run; the others meet the bound of the product's largest gains.
    constexpr int kMeasuredJoinsPerSecond = 2;
    // The block that joins the first settings, put back, to the last may still carry the last, and so may those that
    // the latency delays; the one after them is within this of an instance that never left the first settings.
    constexpr double kRecoveredGain = 2.0;

    const YProductTraits& traits = *GetParam();
    const LoudestOutput* const loudest = FindLoudestOutput(traits.name);
    if (loudest == nullptr)
        GTEST_SKIP() << traits.name << " still runs away under some settings";
    const double bound = std::max(loudest->gain * kInputPeak + loudest->added, loudest->reached);
    const KnownExcess& known = FindKnownExcess(traits.name);
    double excessDb = -HeldModel::kJoinHeadroomDb;

    const int seeds = GetSetting("QUILLFERN_STRESS_SEEDS", 4);
    const int stressSeconds = GetSetting("QUILLFERN_STRESS_SECONDS", 1);
    const double seconds = stressSeconds * 0.5;
    for (int seed = 0; seed < seeds; ++seed)
    {
        const double rate = kStressRates[seed % std::size(kStressRates)];
        const std::string where =
            std::string(traits.name) + " at " + std::to_string(rate) + " Hz, seed " + std::to_string(seed);
        YRandomGenerator::Seed(seed);
        StressRig rig(traits, rate);
        const HeldModel model(traits, rate);
        std::mt19937 random(seed);
        rig.Play(rig.Blocks(kRecoverySeconds));

        const auto expectRecovery = [&](const char* after) {
            rig.Set(rig.GetFirstSettings());
            rig.Play(rig.GetJoiningBlocks());
            StressRig untouched(traits, rate);
            untouched.SetPosition(rig.GetPosition() - untouched.Blocks(kRecoverySeconds) * ProductRig::kBlockLength);
            untouched.Play(untouched.Blocks(kRecoverySeconds));
            const StressRig::Played recovered = rig.Play(1);
            const StressRig::Played expected = untouched.Play(1);
            EXPECT_TRUE(recovered.finite) << where << ", after " << after;
            EXPECT_LE(recovered.peak, kRecoveredGain * expected.peak + 1e-3 * kInputPeak)
                << where << ", a block after " << after;
        };

        // Drawn once: the glide there, and what follows, held.
        rig.Draw(random);
        const StressRig::Settings held = rig.GetSettings();
        const int joiningBlocks = std::min(rig.GetJoiningBlocks(), rig.Blocks(kRecoverySeconds));
        const StressRig::Played joining = rig.Play(joiningBlocks);
        const StressRig::Played settling = rig.Play(rig.Blocks(kRecoverySeconds) - joiningBlocks);
        const StressRig::Played holding = rig.Play(rig.Blocks(seconds));
        EXPECT_TRUE(joining.finite && settling.finite && holding.finite) << where << ", drawn once";
        EXPECT_LE(std::max({joining.peak, settling.peak, holding.peak}), bound) << where << ", drawn once";
        // The blocks that join the draw, and those that follow them on the way there.
        const double joinedFrom = model.LoudestOnTheWay(rig.GetFirstSettings(), held);
        ExpectWithin(joining.peak, joinedFrom, HeldModel::kJoinHeadroomDb, known, where + ", drawn once", excessDb);
        ExpectWithin(settling.peak, joinedFrom, HeldModel::kSettledHeadroomDb, known, where + ", settling", excessDb);
        // Measured for as long as they were played and a little longer: what a long delay holds comes out late.
        ExpectWithin(holding.peak, model.Held(held, kRecoverySeconds + seconds), HeldModel::kSettledHeadroomDb, known,
                     where + ", held", excessDb);
        expectRecovery("settings drawn once");

        // Drawing takes longer than playing, so this part is shorter.
        std::vector<StressRig::Drawn> drawn{{rig.GetFirstSettings()}};
        const int draws = rig.Blocks(seconds * 0.3);
        const StressRig::Played moving = rig.Play(draws, &random, &drawn);
        EXPECT_TRUE(moving.finite) << where << ", drawn for every block";
        EXPECT_LE(moving.peak, bound) << where << ", drawn for every block";
        std::vector<double> heldDraws;
        for (const int join : ChooseMeasuredJoins(draws, kMeasuredJoinsPerSecond * stressSeconds, seed))
        {
            const double onTheWay = model.LoudestOnTheWay(drawn[join - 1].settings, drawn[join].settings);
            const double allowed = std::max({onTheWay, model.Carried(drawn, join, onTheWay, bound, heldDraws),
                                             model.Remembered(drawn, join, onTheWay, bound, heldDraws)});
            ExpectWithin(drawn[join].peak, allowed, HeldModel::kJoinHeadroomDb, known,
                         where + ", drawn for every block, join " + std::to_string(join) + " of " +
                             std::to_string(draws),
                         excessDb);
        }
        expectRecovery("settings drawn for every block");
    }
    if (known.joinDb > 0.0)
    {
        std::cout << traits.name << " went " << std::max(0.0, excessDb)
                  << " dB beyond its headroom (known: " << known.joinDb << ")\n";
    }
}

INSTANTIATE_TEST_SUITE_P(EveryProduct, RandomSettingsStress, testing::ValuesIn(kEveryProduct),
                         [](const testing::TestParamInfo<const YProductTraits*>& product) {
                             return std::string(product.param->name);
                         });
} // namespace
