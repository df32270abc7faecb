/*
 * Turns a few settings and a seed into the magnitudes and phases of 256 harmonics. Generation
 * blends an invented spectrum into the given one, scales the largest magnitude to 1 and then
 * applies the optional post-processing in a fixed order. One seeded sequence serves the invention
 * first and the noise after it, so the number and order of draws decide what a stored seed sounds
 * like. Randomizing, by contrast, draws from the shared generator and changes the settings, not
 * the harmonics.
 */
#include "dsp/signal/generator/YHarmonicsGenerator.h"

#include "core/math/Negligible.h"
#include "core/math/Rounding.h"
#include "core/random/YRandomGenerator.h"
#include "data/xml/YXMLArchive.h"
#include "dsp/primitives/FloatArrays.h"
#include "dsp/signal/generator/Finite.h"
#include "dsp/signal/generator/YHarmonics.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>

namespace
{

using Values = YHarmonics::Values;

constexpr int kCount = YHarmonics::kMaxCount;
// Post-process amounts up to this count as off, and Harmonize() stops passing on a share that has
// fallen below it.
constexpr double kLeastAmount = 1e-5;

/// How well an interval sounds with the fundamental, by its semitones within the octave.
constexpr std::array kIntervalConsonance{1.0, 0.1, 0.6, 0.3, 0.3, 0.5, 0.15, 0.8, 0.15, 0.4, 0.45, 0.2};

// Each generation has its own sequence, so equal seeds and settings give equal results whatever
// else draws random numbers.
class SeededRandom
{
public:
    // The product wraps modulo 2^64. Any change to this formula would give stored seeds another
    // spectrum.
    explicit SeededRandom(std::uint64_t seed) noexcept : state_((seed + 1) * seed * kScrambler) {}

    /// 0 to 1.
    double Next() noexcept
    {
        state_ = StepRandomState(state_);
        // The largest states round up to 2^64 as a double, so 1 itself can come out.
        return static_cast<double>(state_) * 0x1p-64;
    }

private:
    static constexpr std::uint64_t kScrambler = 2882400018;

    std::uint64_t state_;
};

/// That of the nearest tempered interval, less the further the harmonic is out of tune with it.
double GetConsonance(int harmonicNumber) noexcept
{
    const double semitones = 12.0 * std::log2(harmonicNumber);
    const int nearest = RoundHalfUpToInt(semitones);
    // Half a semitone off counts as 1, enough to cancel any consonance. Harmonic 7 lies at 33.69
    // semitones: the nearest is 34, interval 10, and 0.45 - 0.62^2 leaves about 0.06.
    const double detune = 2.0 * (semitones - nearest);
    return std::max(kIntervalConsonance[nearest % 12] - detune * detune, 0.0);
}

/// GetConsonance() of every harmonic number up to kCount, worked out once for all generators.
const std::array<double, kCount + 1>& GetConsonances() noexcept
{
    static const std::array<double, kCount + 1> consonances = [] {
        // The index is the harmonic number itself, so entry 0 stays unused.
        std::array<double, kCount + 1> values{};
        for (int number = 1; number <= kCount; ++number)
            values[number] = GetConsonance(number);
        return values;
    }();
    return consonances;
}

// A negative harmonicity favours dissonance. Up to a strength of 0.5 the weight fades from 1 to
// the wanted value, then the exponent grows from 1 to 5. A consonance of 0.8 weighs 0.9 at
// harmonicity 0.25 and 0.8^5, about 0.33, at 1.
double WeighConsonance(double consonance, double harmonicity) noexcept
{
    const double wanted = harmonicity < 0.0 ? 1.0 - consonance : consonance;
    const double strength = std::abs(harmonicity);
    if (strength < 0.5)
        return std::lerp(1.0, wanted, 2.0 * strength);
    return std::pow(wanted, (strength - 0.5) * 8.0 + 1.0);
}

/// The tilt of each overtone for a slope.
void FillTilts(YHarmonicsGenerator::Factors::Values& tilts, double slope) noexcept
{
    // Slope 0 gives exponent 0 and so no tilt. A negative slope weakens the high harmonics, a
    // positive one the low: at index 128, slope 0.5 gives 0.5^2.5, about 0.18.
    const double tiltExponent = slope * slope * 10.0;
    for (int index = 1; index < kCount; ++index)
    {
        const double height = static_cast<double>(index) / kCount;
        tilts[index] = std::pow(slope < 0.0 ? 1.0 - height : height, tiltExponent);
    }
}

/// The weight of each overtone's consonance for a harmonicity.
void FillWeights(YHarmonicsGenerator::Factors::Values& weights, double harmonicity) noexcept
{
    const std::array<double, kCount + 1>& consonances = GetConsonances();
    // The harmonic at an index has the number index + 1. Entry 0 is left out because the
    // fundamental gets its level without a weight.
    for (int index = 1; index < kCount; ++index)
        weights[index] = WeighConsonance(consonances[index + 1], harmonicity);
}

void Invent(const YHarmonicsGenerator& settings, YHarmonics& harmonics, double share, SeededRandom& random,
            YHarmonicsGenerator::Factors& factors) noexcept
{
    const auto blend = [share](float& value, double invented) {
        value = static_cast<float>(invented * share + static_cast<double>(value) * (1.0 - share));
    };

    // The wider the range that a presence is drawn from, the fewer draws land above 0.
    const double sparseness = std::pow(1.0 - settings.fullness, 10.0);
    // At fullness 1 a presence is drawn from 0 to 1. At fullness 0 the range is -1000 to 201, so
    // about five in six overtones are clamped to 0 and nearly all others to 1.
    const double lowestDraw = -1000.0 * sparseness;
    const double highestDraw = 200.0 * sparseness + 1.0;

    const YHarmonicsGenerator::Factors::Values& tilts = factors.GetTilts(settings.slope);
    const YHarmonicsGenerator::Factors::Values& weights = factors.GetWeights(settings.harmonicity);
    blend(harmonics.magnitudes[0], std::lerp(settings.fundamentalMinimum, 1.0, random.Next()));
    blend(harmonics.phases[0], 0.0);
    for (int index = 1; index < kCount; ++index)
    {
        // An overtone takes two draws, phase before presence, even if its tilt or weight is 0.
        // Skipping one would shift all later draws, the noise included.
        blend(harmonics.phases[index], random.Next());
        const double presence = std::clamp(std::lerp(lowestDraw, highestDraw, random.Next()), 0.0, 1.0);
        blend(harmonics.magnitudes[index], presence * tilts[index] * weights[index]);
    }
}

// A spectrum with no magnitude above kSilence stays as it is, which also avoids a division by 0.
void Normalize(Values& magnitudes) noexcept
{
    constexpr float kSilence = 1e-10f;
    const float largest = std::ranges::max(magnitudes);
    if (largest > kSilence)
        ScaleCopy(magnitudes.data(), magnitudes.data(), kCount, 1.0f / largest);
}

// Amounts from -1 to 1 give exponents from 1/4 to 4, which leave 0 and 1 in place: 0.5 becomes
// 0.0625 at amount 1 and 0.84 at -1. Magnitudes must not be negative here.
void Sharpen(Values& magnitudes, double amount) noexcept
{
    const double exponent = std::pow(4.0, amount);
    for (float& magnitude : magnitudes)
        magnitude = static_cast<float>(std::pow(static_cast<double>(magnitude), exponent));
}

void AddNoise(Values& magnitudes, double amount, SeededRandom& random) noexcept
{
    // The fundamental is left out and keeps its level.
    for (float& magnitude : std::span(magnitudes).subspan(1))
        magnitude = std::clamp(magnitude + static_cast<float>((random.Next() * 2.0 - 1.0) * amount), 0.0f, 1.0f);
}

// Below nine tenths of the threshold a magnitude becomes 0; from there it climbs steeply to meet
// the threshold without a jump. With threshold 0.5, 0.475 becomes 0.25. A threshold of 0 would
// divide by 0, but the caller skips it.
void Clean(Values& magnitudes, double threshold) noexcept
{
    const double knee = 0.9 * threshold;
    for (float& magnitude : magnitudes)
    {
        const double value = magnitude;
        if (value < threshold)
            magnitude = static_cast<float>(std::max(value - knee, 0.0) * threshold / (threshold - knee));
    }
}

// Two straight lines meet at the knee and keep 0 and 1 in place. At amount 0.5 the knee 0.2505 is
// raised to 0.7495, so 0.1 becomes about 0.3.
void Compress(Values& magnitudes, double amount) noexcept
{
    const float knee = 0.5f - static_cast<float>(amount) * 0.499f;
    const float raised = 1.0f - knee;
    for (float& magnitude : magnitudes)
        magnitude = magnitude >= knee ? (magnitude - knee) * knee / raised + raised : magnitude * raised / knee;
}

void Harmonize(Values& magnitudes, double amount) noexcept
{
    // Going down, every harmonic passes on its own magnitude only.
    for (int number = kCount / 2; number >= 1; --number)
    {
        // The share shrinks by the amount with each octave: at 0.5, a magnitude of 0.8 at harmonic
        // 50 adds 0.4 to harmonic 100 and 0.2 to 200. The sums may exceed 1 until the caller
        // clamps them.
        double share = magnitudes[number - 1];
        for (int octave = 2 * number; octave <= kCount && share >= kLeastAmount; octave *= 2)
        {
            share *= amount;
            magnitudes[octave - 1] += static_cast<float>(share);
        }
    }
}

void ApplyPostProcess(Values& magnitudes, const YHarmonicsGenerator::PostProcess& amounts,
                      SeededRandom& random) noexcept
{
    // Sharpening works in both directions, so a negative amount must count as on too.
    const bool sharpens = !IsNegligible(amounts.sharpen);
    if (sharpens)
        Sharpen(magnitudes, amounts.sharpen);
    if (amounts.noise > kLeastAmount)
        AddNoise(magnitudes, amounts.noise, random);
    if (amounts.clean > kLeastAmount)
        Clean(magnitudes, amounts.clean);
    if (amounts.compress > kLeastAmount)
        Compress(magnitudes, amounts.compress);
    if (amounts.harmonize > kLeastAmount)
        Harmonize(magnitudes, amounts.harmonize);
    if (sharpens || std::max({amounts.noise, amounts.clean, amounts.compress, amounts.harmonize}) > kLeastAmount)
        ClampFloats(magnitudes.data(), kCount, 0.0f, 1.0f);
}

/// 0 half of the time.
double DrawOptionalAmount() noexcept
{
    // The amount needs a second draw, since the first is known to be 0.5 or less at this point.
    return YRandomGenerator::NextFraction() > 0.5 ? 0.0 : YRandomGenerator::NextFraction();
}

void DrawAnew(YHarmonicsGenerator& settings) noexcept
{
    YHarmonicsGenerator::PostProcess& post = settings.postProcess;
    // The root favours high harmonicity and the square below favours negative slopes: a draw of
    // 0.25 gives harmonicity 0 but slope -0.875.
    settings.harmonicity = 2.0 * std::sqrt(YRandomGenerator::NextFraction()) - 1.0;
    settings.slope = 2.0 * std::pow(YRandomGenerator::NextFraction(), 2.0) - 1.0;
    settings.fullness = YRandomGenerator::NextFraction();
    settings.fundamentalMinimum = std::sqrt(YRandomGenerator::NextFraction());
    settings.seed = YRandomGenerator::NextSeed();
    post.sharpen = 2.0 * DrawOptionalAmount() - 1.0;
    for (double* amount : {&post.noise, &post.clean, &post.compress, &post.harmonize, &settings.sampleRatio})
        *amount = DrawOptionalAmount();
}

// The seed stays, so the harmonics keep the same draws and change only through the settings.
void Vary(YHarmonicsGenerator& settings, double amount) noexcept
{
    const auto nudge = [amount](double& value, double lowest) {
        constexpr int kMiddle = YRandomGenerator::kMax15Bit / 2;
        const double draw = (YRandomGenerator::Next15Bit() - kMiddle) / (kMiddle + 1.0);
        value = std::clamp(value + draw * amount, lowest, 1.0);
    };

    YHarmonicsGenerator::PostProcess& post = settings.postProcess;
    nudge(settings.harmonicity, -1.0);
    nudge(settings.slope, -1.0);
    nudge(settings.fullness, 0.0);
    nudge(settings.fundamentalMinimum, 0.0);
    nudge(post.sharpen, -1.0);
    for (double* value : {&post.noise, &post.clean, &post.compress, &post.harmonize, &settings.sampleRatio})
        nudge(*value, 0.0);
}

} // namespace

// Builds the shared consonance table ahead of time; otherwise the first weights to be filled would
// have to wait for it.
void YHarmonicsGenerator::Prepare() noexcept
{
    GetConsonances();
}

void YHarmonicsGenerator::Sanitize() noexcept
{
    constexpr YHarmonicsGenerator kDefaults;
    using Self = YHarmonicsGenerator;
    // Finite values pass unchanged, even those outside a setting's usual range.
    for (const auto setting : {&Self::harmonicity, &Self::slope, &Self::fullness, &Self::fundamentalMinimum,
                               &Self::sampleRatio, &Self::samplePosition})
        ReplaceIfNotFinite(this->*setting, kDefaults.*setting);
    // The fallback here is 0, which switches the stage off.
    for (const auto amount : {&PostProcess::sharpen, &PostProcess::noise, &PostProcess::clean, &PostProcess::compress,
                              &PostProcess::harmonize})
        ReplaceIfNotFinite(postProcess.*amount);
}

void YHarmonicsGenerator::Randomize(double amount) noexcept
{
    // From 1 up the settings are drawn afresh, with a new seed.
    if (amount < 1.0)
        Vary(*this, amount);
    else
        DrawAnew(*this);
}

// The reference is to the cache itself, so a later call with another slope overwrites what it
// shows.
const YHarmonicsGenerator::Factors::Values& YHarmonicsGenerator::Factors::GetTilts(double slope) noexcept
{
    return Refresh(tilts_, slope_, slope, FillTilts);
}

const YHarmonicsGenerator::Factors::Values& YHarmonicsGenerator::Factors::GetWeights(double harmonicity) noexcept
{
    return Refresh(weights_, harmonicity_, harmonicity, FillWeights);
}

const YHarmonicsGenerator::Factors::Values& YHarmonicsGenerator::Factors::Refresh(
    Values& values, std::optional<std::uint64_t>& key, double setting, void (*fill)(Values&, double)) noexcept
{
    // Comparing bits lets even a NaN match itself instead of forcing a refill each time. An empty
    // key matches nothing, so the first call fills the table.
    const auto bits = std::bit_cast<std::uint64_t>(setting);
    if (key != bits)
    {
        fill(values, setting);
        key = bits;
    }
    return values;
}

void YHarmonicsGenerator::Generate(YHarmonics& harmonics, double randomShare) const noexcept
{
    // These factors last for this call only; a caller that generates repeatedly saves the powers
    // by keeping its own.
    Factors factors;
    Generate(harmonics, randomShare, factors);
}

void YHarmonicsGenerator::Generate(YHarmonics& harmonics, double randomShare, Factors& factors) const noexcept
{
    SeededRandom random(seed);
    // Without a random share no draws are used up here, so the noise starts at the beginning of
    // the sequence.
    if (!IsNegligible(randomShare))
        Invent(*this, harmonics, randomShare, random, factors);
    // The thresholds and curves of the post-processing assume magnitudes from 0 to 1, so scaling
    // comes first.
    Normalize(harmonics.magnitudes);
    ApplyPostProcess(harmonics.magnitudes, postProcess, random);
}

void YHarmonicsGenerator::Serialize(YXMLArchive archive)
{
    archive.Attribute("Harmonicity", harmonicity);
    archive.Attribute("Slope", slope);
    archive.Attribute("Fullness", fullness);
    archive.Attribute("FundamentalMinimum", fundamentalMinimum);
    archive.Attribute("Seed", seed);
    archive.Attribute("SampleRatio", sampleRatio);
    archive.Attribute("SamplePosition", samplePosition);
    archive.Attribute("PostProcess.Sharpen", postProcess.sharpen, 0.0);
    archive.Attribute("PostProcess.Noise", postProcess.noise, 0.0);
    archive.Attribute("PostProcess.Clean", postProcess.clean, 0.0);
    archive.Attribute("PostProcess.Compress", postProcess.compress, 0.0);
    archive.Attribute("PostProcess.Harmonize", postProcess.harmonize, 0.0);
}
