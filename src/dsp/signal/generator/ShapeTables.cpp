/*
 * Computes the shared wave shapes and step curves once, on first use, and hands out read-only
 * views of them. The fill functions walk a pointer through the tables, so the order of their calls
 * alone decides which curve gets which index, and it has to agree with the name lists. Nothing
 * writes to the tables after that.
 */
#include "dsp/signal/generator/ShapeTables.h"

#include "core/random/YRandomGenerator.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace
{

using std::numbers::pi;
using StepTable = std::array<float, kStepTableLength>;

constexpr int kHalf = kWaveLength / 2;
constexpr int kQuarter = kWaveLength / 4;

template <std::size_t Length>
void Fill(std::array<float, Length>& table, auto valueAt)
{
    int index = 0;
    for (float& value : table)
        value = static_cast<float>(valueAt(index++));
}

/// Mirrors a rising quarter, given for 0 to kQuarter, into a whole period.
void FillFromQuarter(YWave& wave, auto valueAt)
{
    // The loop never reaches the two zero crossings, so they are set here. At kQuarter both
    // mirrored writes meet on one sample, 2048 and then 6144.
    wave[0] = wave[kHalf] = 0.0f;
    for (int index = 1; index <= kQuarter; ++index)
    {
        const auto value = static_cast<float>(valueAt(index));
        wave[index] = wave[kHalf - index] = value;
        wave[kHalf + index] = wave[kWaveLength - index] = -value;
    }
}

/// A sine that makes `cycles` cycles in one period.
double Partial(double cycles, int index)
{
    return std::sin(cycles * index * pi / kHalf);
}

void FillRampPower(YWave& wave, double exponent)
{
    FillFromQuarter(wave, [=](int index) { return std::pow(static_cast<double>(index) / kQuarter, exponent); });
}

// Only the quarter from 0 to 1 is raised to the power, so the base is never negative and roots
// work too; the mirroring supplies the sign.
void FillSinePower(YWave& wave, double exponent)
{
    FillFromQuarter(wave, [=](int index) { return std::pow(Partial(1.0, index), exponent); });
}

float Harmonics(int index)
{
    return static_cast<float>(0.3 * Partial(2.0, index) + 0.5 * Partial(1.0, index) + 0.1 * Partial(4.0, index));
}

double MoreHarmonics(int index)
{
    // Harmonics() has already rounded its sum to float, so a change to it or to its return type
    // alters this shape as well.
    return 0.05 * Partial(8.0, index) + static_cast<double>(Harmonics(index)) + 0.02 * Partial(16.0, index);
}

/// The partials do not fit the period, so both ends are faded.
float Disharmonics(int index)
{
    constexpr int kFadeEnd = 1023;
    const double sum = 0.2 * Partial(1.1, index) + 0.3 * Partial(1.0, index) + 0.2 * Partial(1.2, index) +
                       0.2 * Partial(1.3, index) + 0.1 * Partial(1.4, index);
    // The distance to the nearer end, capped so that the gain climbs from 0 at the first and last
    // samples to 1 at 1023 samples inwards.
    const int distance = std::min({index, kWaveLength - 1 - index, kFadeEnd});
    return static_cast<float>(distance * (1.0 / kFadeEnd)) * static_cast<float>(sum);
}

// Both edges of each half ramp over 15 samples: index 3 gives 3/15 = 0.2, and index 4099 gives
// -0.2.
float Rectangle(int index)
{
    constexpr int kEdgeEnd = 15;
    const int inHalf = index % kHalf;
    const int distance = std::min(inHalf, kHalf - 1 - inHalf);
    const float level = distance < kEdgeEnd ? static_cast<float>(distance) * (1.0f / kEdgeEnd) : 1.0f;
    return index < kHalf ? level : -level;
}

void FillNoise(YWave& wave)
{
    constexpr int kMax = YRandomGenerator::kMax15Bit;
    // The fixed starting state makes the noise the same in every run, so stored settings keep
    // their sound.
    std::uint32_t state = 0;
    for (float& value : wave)
    {
        state = StepRandomState(state);
        value = static_cast<float>(((state >> 16) & kMax) * (2.0 / kMax) - 1.0);
    }
}

double Mess(int index)
{
    constexpr std::uint32_t kStride = 0x4246859A;
    constexpr std::uint32_t kMask = 0xCCDD1122;
    constexpr std::uint32_t kLevels = 1000000;
    // The unsigned product wraps modulo 2^32 by design of the type. Index 0 leaves the mask alone,
    // whose remainder 39906 gives about -0.92.
    return (((static_cast<std::uint32_t>(index) * kStride) ^ kMask) % kLevels) * (2.0 / kLevels) - 1.0;
}

/// In the order of kShapeNames.
void FillShapes(YWave* wave)
{
    FillRampPower(*wave++, 4.0);
    FillRampPower(*wave++, 1.0);
    // These are shapes 2 to 5; the last, with exponent 1, is the plain sine of kShapeSine.
    for (const double exponent : {8.0, 4.0, 2.0, 1.0})
        FillSinePower(*wave++, exponent);
    Fill(*wave++, Harmonics);
    Fill(*wave++, MoreHarmonics);
    Fill(*wave++, Disharmonics);
    FillSinePower(*wave++, 0.5);
    FillSinePower(*wave++, 0.2); // "Sine 4-root" has always been the fifth root
    Fill(*wave++, Rectangle);
    // This saw falls from 1 to just above 0; the next has twice the slope and ends just above -1.
    Fill(*wave++, [](int index) { return 1.0 - static_cast<double>(index) / kWaveLength; });
    Fill(*wave++, [](int index) { return 1.0 - static_cast<double>(index) / kHalf; });
    FillNoise(*wave++);
    Fill(*wave, Mess);
}

// A step does not repeat, so the divisor is the last index: the course runs from 0 at index 0 to 1
// at index 1023.
constexpr int kStepEnd = kStepTableLength - 1;
constexpr double kStepUnit = 1.0 / kStepEnd;

float Ramp(int index)
{
    return static_cast<float>(index) * static_cast<float>(kStepUnit);
}

// Several repeats also swell from 0.8 to 1 over the step. With 2 repeats and exponent 1.6, index
// 256 gives 0.5005^1.6 * 0.85, about 0.28.
double Wobble(int index, int repeats, double exponent)
{
    if (repeats == 1)
        return std::pow(index * kStepUnit, exponent);
    return std::pow(std::fmod((repeats * index) * kStepUnit, 1.0), exponent) * (index * (0.2 / kStepEnd) + 0.8);
}

/// In the order of kStepTypeNames.
void FillStepTypes(StepTable* table)
{
    const auto addWithMirror = [&](auto valueAt) {
        Fill(*table++, valueAt);
        Fill(*table++, [&](int index) { return valueAt(kStepEnd - index); });
    };
    const auto addWithInverse = [&](auto valueAt) {
        Fill(*table++, valueAt);
        Fill(*table++, [&](int index) { return 1.0f - static_cast<float>(valueAt(index)); });
    };

    table++->fill(1.0f);
    addWithMirror(Ramp);
    addWithMirror([](int index) { return Ramp(index) * Ramp(index); });
    for (const double exponent : {4.0, 0.5, 0.25})
        addWithMirror([=](int index) { return std::pow(index * kStepUnit, exponent); });
    addWithMirror([](int index) { return 0.5 + 0.5 * std::sin(index * (pi / kStepEnd) - pi / 2.0); });
    addWithMirror([](int index) { return std::pow(0.5 + 0.5 * std::cos(index * (pi / kStepEnd) - pi / 2.0), 8.0); });
    addWithMirror([](int index) { return index < kStepTableLength / 2 ? 0.0 : 1.0; });
    // This curve and the next are symmetric about the middle, so a mirror would only repeat them;
    // turning the level over gives a different one.
    addWithInverse([](int index) { return 1.0f - std::abs(2.0f * Ramp(index) - 1.0f); });
    addWithInverse([](int index) { return 0.5 + 0.5 * std::sin(index * (2.0 * pi / kStepEnd) - pi / 2.0); });

    for (const bool isMirrored : {false, true})
    {
        // These are types 21 to 36. Names recur for both exponents, so only the position tells
        // them apart: type 26 has 2 repeats and exponent 0.625.
        for (const double exponent : {1.6, 0.625})
        {
            for (const int repeats : {1, 2, 3, 4})
                Fill(*table++,
                     [=](int index) { return Wobble(isMirrored ? kStepEnd - index : index, repeats, exponent); });
        }
    }
}

struct Tables
{
    Tables()
    {
        FillShapes(shapes.data());
        FillStepTypes(stepTypes.data());
    }

    std::array<YWave, kShapeCount> shapes;
    std::array<StepTable, kStepTypeCount> stepTypes;
};

const Tables& GetTables() noexcept
{
    // Initialization runs once even if several threads arrive together; the others wait for it.
    static const Tables tables;
    return tables;
}

} // namespace

YShapeBlend YShapeBlend::FromPosition(double position) noexcept
{
    // With 0.0 as the first argument, std::max turns a NaN into 0.
    const double limited = std::min(std::max(0.0, position), kLastShape);
    // The cap keeps first + 1 a valid shape: position 15 gives shape 14 with fraction 1, and 4.25
    // gives shape 4 with 0.25.
    const int first = std::min(static_cast<int>(limited), kShapeCount - 2);
    return {first, limited - first};
}

void BuildShapeTables() noexcept
{
    GetTables();
}

// The index is not checked. The view refers to static storage, so it needs no owner.
YWaveView GetShapeTable(int shape) noexcept
{
    return GetTables().shapes[shape];
}

std::span<const float, kStepTableLength> GetStepTypeTable(int type) noexcept
{
    return GetTables().stepTypes[type];
}
