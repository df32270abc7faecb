/*
 * Reshapes one period of a wave in place through a fixed chain of numbered steps: shift, time
 * warps, added harmonics, then a drawn time curve. Apply() runs the chain at once, and ApplyStep()
 * runs one link so that a caller can spread the chain out. The steps that move time copy the wave
 * to `source` and read it back at moved places. The harmonic steps share one such copy, so
 * `source` must survive from the first of them to the last. GetStepWork() prices each step under
 * the conditions that ApplyStep() tests, and the two have to change together.
 */
#include "dsp/signal/generator/YShapeOperations.h"

#include "core/math/Negligible.h"
#include "core/math/Rounding.h"
#include "data/xml/YXMLArchive.h"
#include "dsp/levels/BlockOperations.h"
#include "dsp/primitives/WaveWarp.h"
#include "dsp/signal/envelope/YEnvelopeComputer.h"
#include "dsp/signal/generator/Finite.h"
#include "dsp/signal/generator/FullSkew.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace
{

constexpr double kLastSample = kWaveLength - 1;

/// Calls `use(index, value)` with the source read at `place(index)`, in samples, for every sample of the period in
/// order. Each chunk's places are all asked for before any of its values is used.
template <class Place, class Use>
void ReadAtPlaces(const YWave& source, Place place, Use use) noexcept
{
    // Only whole chunks are read, so the period has to be a multiple of this: 8192 samples make 32
    // chunks. Any remainder would run past the end of the wave.
    constexpr int kChunk = 256;
    std::array<double, kChunk> places;
    std::array<double, kChunk> values;
    for (int first = 0; first < kWaveLength; first += kChunk)
    {
        for (int offset = 0; offset < kChunk; ++offset)
            places[offset] = place(first + offset);
        WaveReadAtPlaces(source.data(), kWaveLength, places.data(), values.data(), kChunk);
        for (int offset = 0; offset < kChunk; ++offset)
            use(first + offset, values[offset]);
    }
}

/// Reads the wave along a map of time, which runs from 0 at the first sample to 1 at the last.
void Warp(YWave& wave, YWave& source, auto map) noexcept
{
    // The copy is needed because the loop overwrites `wave` while later samples may still read
    // from places already passed.
    source = wave;
    const std::span<const double, kWaveLength> times = GetSampleTimes();
    // A mapped time of 0.5 becomes place 0.5 * 8191 = 4095.5, halfway between two samples.
    ReadAtPlaces(
        source, [&](int index) { return map(times[index]) * kLastSample; },
        [&](int index, double value) { wave[index] = static_cast<float>(value); });
}

// Rotates by whole samples, the tail coming round to the front. A quarter cycle is 2048 samples,
// so what was at 0 lands at 2048.
void Shift(YWave& wave, double cycles) noexcept
{
    int samples = RoundHalfUpToInt(cycles * kWaveLength);
    // An advance is the same as a longer delay: -0.25 cycles gives -2048 + 8192 = 6144.
    if (samples < 0)
        samples += kWaveLength;
    // A shift of a full cycle either way ends at 8192 or 0 here and leaves the wave as it is.
    if (samples > 0 && samples < kWaveLength)
        std::rotate(wave.begin(), wave.end() - samples, wave.end());
}

// Uses the cubic through (0, 0) and (1, 1) that has the slope 3^amount at both ends, which keeps
// the middle at 0.5. At amount 1 the factors are 4, -6 and 3, so time 0.25 reads from 0.4375. The
// slope in the middle is then exactly 0; a larger amount would make time run backwards there.
void Skew(YWave& wave, YWave& source, double amount) noexcept
{
    const double endSlope = std::pow(3.0, amount);
    const double square = 3.0 - 3.0 * endSlope;
    const double cube = 1.0 - square - endSlope;
    Warp(wave, source,
         [=](double t) -> double { return static_cast<float>(((cube * t + square) * t + endSlope) * t); });
}

void FullSkew(YWave& wave, YWave& source, double amount) noexcept
{
    source = wave;
    WarpFullSkew(wave, source, amount);
}

// Resamples each half of the period onto its new share. At amount 0.5 the middle moves to 4096 +
// 2047 = 6143, so the first half is stretched over 6143 samples and the second squeezed into 2049.
void Halve(YWave& wave, YWave& source, double amount) noexcept
{
    constexpr int kHalf = kWaveLength / 2;
    // Leaves each part at least two samples: with the amount within -1..1 the middle stays within
    // 2..8190.
    constexpr int kShortestPart = 2;
    const auto middle = static_cast<std::size_t>(kHalf + static_cast<int>(amount * (kHalf - kShortestPart)));
    source = wave;
    ResampleLinear(std::span(wave).first(middle), std::span(source).first(kHalf));
    ResampleLinear(std::span(wave).subspan(middle), std::span(source).subspan(kHalf));
}

// Stepping `number` samples at a time makes the copy's frequency that many times higher. Places
// run far past the period and rely on the read going round: for number 2 and phase 0.25, index
// 4096 asks for 2048 + 8192 = 10240, which is sample 2048 of the next cycle.
void AddHarmonic(YWave& wave, const YWave& source, int number, double level, double phase) noexcept
{
    const double offset = std::fmod(phase, 1.0) * kWaveLength;
    ReadAtPlaces(
        source, [&](int index) { return offset + index * number; },
        [&](int index, double value) { wave[index] += static_cast<float>(level * value); });
}

// For a while `wave` holds the curve, whose value says where in the period to read. Each value is
// turned into a place before the result overwrites it, so no third buffer is needed.
void Transform(YWave& wave, YWave& source, YEnvelopeComputer& curve) noexcept
{
    source = wave;
    // Divides by the last index, so that the last sample falls on the end of the curve at 1.
    curve.Render(wave, 0.0, 1.0 / kLastSample);
    ReadAtPlaces(
        source, [&](int index) { return static_cast<double>(wave[index]) * kWaveLength; },
        [&](int index, double value) { wave[index] = static_cast<float>(value); });
}

} // namespace

void YShapeOperations::Reset() noexcept
{
    phase = skew = fullSkew = halve = 0.0;
    harmonic = harmonicPhase = {};
    transformEnable = amplitudeTransformEnable = false;
}

void YShapeOperations::Sanitize() noexcept
{
    // This comes before the clamp, which would let a NaN through.
    for (double* setting : {&phase, &skew, &fullSkew, &halve})
        ReplaceIfNotFinite(*setting);
    ZeroWhatIsNotFinite(harmonic);
    ZeroWhatIsNotFinite(harmonicPhase);
    // Halve() sizes its spans from this setting: an amount of 2 would put the middle at 12284,
    // beyond the 8192 samples.
    halve = std::clamp(halve, -1.0, 1.0);
}

namespace
{
// With seven harmonics the steps are 0 to 3, then 4 to 10 for harmonics 2 to 8, and 11 for the
// transform.
enum Step
{
    kPhaseStep,
    kSkewStep,
    kFullSkewStep,
    kHalveStep,
    kFirstHarmonicStep,
    kTransformStep = kFirstHarmonicStep + YShapeOperations::kHarmonicCount,
};
// The header counts the steps on its own; this stops the build when a step is added in one place
// only.
static_assert(kTransformStep + 1 == YShapeOperations::kStepCount);

// Nanoseconds that each step takes over the period, measured with the table's own benchmarks.
constexpr double kPhaseWork = 3000.0;
constexpr double kSkewWork = 14000.0;
constexpr double kFullSkewWork = 40000.0;
constexpr double kHalveWork = 15000.0;
constexpr double kHarmonicWork = 11000.0;
constexpr double kTransformWork = 17000.0;
// Not a step of this chain: the generator adds it to the price of its finishing step.
constexpr double kAmplitudeTransformWork = 18000.0;
} // namespace

void YShapeOperations::Apply(YWave& wave, YWave& source, YEnvelopeComputer& computer) const
{
    for (int step = 0; step < kStepCount; ++step)
        ApplyStep(step, wave, source, computer);
}

void YShapeOperations::ApplyStep(int step, YWave& wave, YWave& source, YEnvelopeComputer& computer) const
{
    // Needs no test for a negligible phase, since Shift() leaves the wave alone when the phase
    // rounds to no samples.
    if (step == kPhaseStep)
        Shift(wave, phase);
    else if (step == kSkewStep && !IsNegligible(skew))
        Skew(wave, source, skew);
    else if (step == kFullSkewStep && !IsNegligible(fullSkew))
        FullSkew(wave, source, fullSkew);
    else if (step == kHalveStep && !IsNegligible(halve))
        Halve(wave, source, halve);
    else if (step >= kFirstHarmonicStep && step < kTransformStep)
    {
        // Every copy reads the wave as it stood before the first one was added.
        const int index = step - kFirstHarmonicStep;
        // The first audible harmonic takes the copy that the others read. With levels 0, 0.5, 0,
        // 0.3, step 5 copies the wave and adds harmonic 3, and step 7 adds harmonic 5 from the
        // same copy.
        const auto first = std::ranges::find_if(harmonic, [](double level) { return !IsNegligible(level); });
        if (first == harmonic.end() || first - harmonic.begin() > index || IsNegligible(harmonic[index]))
            return;
        if (first - harmonic.begin() == index)
            source = wave;
        AddHarmonic(wave, source, kFirstHarmonic + index, harmonic[index], harmonicPhase[index]);
    }
    else if (step == kTransformStep && transformEnable)
    {
        // Built right before use, because the same computer also serves the envelope and the
        // amplitude transform.
        computer.Build(transform);
        Transform(wave, source, computer);
    }
}

// A step priced at 0 runs without waiting for any budget, so one that does work needs a price
// here.
double YShapeOperations::GetStepWork(int step) const noexcept
{
    if (step == kPhaseStep)
        return IsNegligible(phase) ? 0.0 : kPhaseWork;
    if (step == kSkewStep)
        return IsNegligible(skew) ? 0.0 : kSkewWork;
    if (step == kFullSkewStep)
        return IsNegligible(fullSkew) ? 0.0 : kFullSkewWork;
    if (step == kHalveStep)
        return IsNegligible(halve) ? 0.0 : kHalveWork;
    if (step >= kFirstHarmonicStep && step < kTransformStep)
        return IsNegligible(harmonic[step - kFirstHarmonicStep]) ? 0.0 : kHarmonicWork;
    if (step == kTransformStep)
        return transformEnable ? kTransformWork : 0.0;
    return 0.0;
}

double YShapeOperations::GetAmplitudeTransformWork() const noexcept
{
    return amplitudeTransformEnable ? kAmplitudeTransformWork : 0.0;
}

// Adds up to 184,000, with the harmonics counted seven times. A new step's price has to be added
// here too.
double YShapeOperations::GetLongestWork() noexcept
{
    return kPhaseWork + kSkewWork + kFullSkewWork + kHalveWork + kHarmonicCount * kHarmonicWork + kTransformWork +
           kAmplitudeTransformWork;
}

// Sends each sample's value, not its time, through the curve. Nothing normalises the result again,
// so the curve decides the final peak.
void YShapeOperations::ApplyAmplitudeTransform(YWave& wave, YEnvelopeComputer& computer) const
{
    if (!amplitudeTransformEnable)
        return;

    computer.Build(amplitudeTransform);
    for (float& value : wave)
        value = static_cast<float>(computer.GetValue(value));
}

void YShapeOperations::Serialize(YXMLArchive archive)
{
    archive.Attribute("Phase", phase, 0.0);
    archive.Attribute("Skew", skew, 0.0);
    archive.Attribute("FullSkew", fullSkew, 0.0);
    archive.Attribute("Halve", halve, 0.0);
    for (int index = 0; index < kHarmonicCount; ++index)
    {
        // The stored names carry the harmonic's number, from Harmonic2 to Harmonic8, not the array
        // index. Changing kFirstHarmonic would rename them and orphan stored values.
        const YString number = YString::FromInt(kFirstHarmonic + index);
        archive.Attribute("Harmonic" + number, harmonic[index], 0.0);
        archive.Attribute("HarmonicPhase" + number, harmonicPhase[index], 0.0);
    }
    archive.Attribute("TransformEnable", transformEnable, false);
    archive.Attribute("AmplitudeTransformEnable", amplitudeTransformEnable, false);
    if (const auto child = archive.OptionalSubItem("Transform"))
        transform.Serialize(*child);
    if (const auto child = archive.OptionalSubItem("AmplitudeTransform"))
        amplitudeTransform.Serialize(*child);
}
