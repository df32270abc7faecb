#include "dsp/primitives/PhaseVocoder.h"

#include "core/math/Angle.h"
#include "support/dsp/primitives/EveryLevelTest.h"
#include "support/dsp/primitives/GuardedArray.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>
#include <random>
#include <vector>

namespace
{
constexpr double kAdvance = 2.0 * std::numbers::pi / 4.0; // a quarter of the frame per hop
constexpr double kBinWidth = 46.875;                      // 48 kHz in frames of 1024

struct Analysis
{
    std::vector<double> previousPhases;
    std::vector<double> frequencies;
};

/// The formulas of the header, in plain scalars, with the wrapping of the rest of the system.
Analysis Model(const std::vector<float>& phases, Analysis analysis, int first, int len)
{
    for (int bin = first; bin < first + len; ++bin)
    {
        const double deviation = WrapToHalfTurn(phases[bin] - analysis.previousPhases[bin] - bin * kAdvance);
        analysis.previousPhases[bin] = phases[bin];
        analysis.frequencies[bin] = (bin + deviation * (1.0 / kAdvance)) * kBinWidth;
    }
    return analysis;
}

/// Runs the entry on arrays that start `byteOffset` bytes past a boundary.
Analysis RunEntry(const std::vector<float>& phases, const Analysis& analysis, int first, int len,
                  std::size_t byteOffset)
{
    GuardedArray<float> phaseArray(phases, byteOffset / 2);
    GuardedArray<double> previousArray(analysis.previousPhases, byteOffset);
    GuardedArray<double> frequencyArray(analysis.frequencies, byteOffset);
    PhaseVocoderFrequencies({phaseArray.Data(), previousArray.Data(), frequencyArray.Data()}, first, len, kAdvance,
                            kBinWidth);
    return {previousArray.Values(), frequencyArray.Values()};
}

/// The same bits, or both NaN, whose payloads may come from either operand.
testing::AssertionResult SameValues(const std::vector<double>& actual, const std::vector<double>& expected)
{
    for (std::size_t i = 0; i < expected.size(); ++i)
    {
        const bool same = std::isnan(actual[i])
                              ? std::isnan(expected[i])
                              : std::bit_cast<std::uint64_t>(actual[i]) == std::bit_cast<std::uint64_t>(expected[i]);
        if (!same)
            return testing::AssertionFailure() << "at " << i << ": " << actual[i] << " for " << expected[i];
    }
    return testing::AssertionSuccess();
}

using PhaseVocoderTest = EveryLevelTest;
INSTANTIATE_AT_EVERY_LEVEL(PhaseVocoderTest);

TEST_P(PhaseVocoderTest, GivesTheBitsOfTheFormulasForEveryStartLengthAndAlignment)
{
    // Phases many turns apart, so that every count of whole turns on either side of zero occurs.
    constexpr int kBins = 64;
    std::mt19937 random(7);
    std::uniform_real_distribution<float> phase(-3.2f, 3.2f);
    std::uniform_real_distribution<double> earlier(-40.0, 40.0);
    std::vector<float> phases(kBins);
    Analysis analysis{std::vector<double>(kBins), std::vector<double>(kBins, -1.0)};
    for (int bin = 0; bin < kBins; ++bin)
    {
        phases[bin] = phase(random);
        analysis.previousPhases[bin] = earlier(random);
    }

    for (int first = 0; first < 5; ++first)
    {
        for (int len = 0; first + len <= kBins; len += len < 12 ? 1 : 13)
        {
            const Analysis expected = Model(phases, analysis, first, len);
            for (const std::size_t offset : {0, 8, 24})
            {
                const Analysis result = RunEntry(phases, analysis, first, len, offset);
                EXPECT_TRUE(SameValues(result.frequencies, expected.frequencies)) << first << " " << len;
                EXPECT_TRUE(SameValues(result.previousPhases, expected.previousPhases)) << first << " " << len;
            }
        }
    }
}

TEST_P(PhaseVocoderTest, WrapsZerosWholeHalfTurnsAndOutsideValuesAsTheAngleFunctionDoes)
{
    // Zeros of both signs, exact multiples of pi, angles just beyond a billion half turns, and values that are not
    // numbers, each both in a phase and in the one before it.
    constexpr double kInf = std::numeric_limits<double>::infinity();
    constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
    const std::vector<double> specials = {0.0,
                                          -0.0,
                                          std::numbers::pi,
                                          -std::numbers::pi,
                                          3.0 * std::numbers::pi,
                                          -5.0 * std::numbers::pi,
                                          3.2e9,
                                          -3.2e9,
                                          3.1e9,
                                          kInf,
                                          -kInf,
                                          kNaN};
    std::vector<float> phases;
    Analysis analysis;
    for (const double special : specials)
    {
        for (const double other : {0.0, 1.0, -0.0, special})
        {
            phases.push_back(static_cast<float>(special));
            analysis.previousPhases.push_back(other);
            phases.push_back(static_cast<float>(other));
            analysis.previousPhases.push_back(-special);
        }
    }
    // Bin numbers add their advance, so bin 0 alone sees the angles as they are.
    phases.insert(phases.begin(), 0.0f);
    analysis.previousPhases.insert(analysis.previousPhases.begin(), -0.0);
    const int len = static_cast<int>(phases.size());
    analysis.frequencies.assign(len, 0.0);

    const Analysis expected = Model(phases, analysis, 0, len);
    const Analysis result = RunEntry(phases, analysis, 0, len, 8);
    EXPECT_TRUE(SameValues(result.frequencies, expected.frequencies));
    EXPECT_TRUE(SameValues(result.previousPhases, expected.previousPhases));
}

TEST_P(PhaseVocoderTest, MarksThePeaksAsStdMaxComparesTheNeighbours)
{
    // Equal neighbours, zeros of both signs and NaNs, whose place among the neighbours decides whether they count.
    constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
    constexpr float kInf = std::numeric_limits<float>::infinity();
    std::mt19937 random(5);
    std::uniform_int_distribution<int> pick(0, 9);
    const float values[] = {0.0f, -0.0f, 1.0f, 2.0f, 2.0f, 3.0f, kNaN, kInf, 0.5f, 1.5f};
    std::vector<float> magnitudes(160);
    for (float& magnitude : magnitudes)
        magnitude = values[pick(random)];

    for (const int first : {2, 3, 7})
    {
        for (int len = 0; first + len + 2 <= static_cast<int>(magnitudes.size()); len += len < 20 ? 1 : 37)
        {
            GuardedArray<float> array(magnitudes, 4);
            std::vector<std::uint64_t> words(4, ~std::uint64_t{0});
            PhaseVocoderMarkPeaks(array.Data(), first, len, words.data());
            for (int i = 0; i < len; ++i)
            {
                const float* const m = &magnitudes[first + i];
                const bool isPeak = m[0] > std::max(std::max(std::max(m[-2], m[-1]), m[1]), m[2]);
                EXPECT_EQ((words[i / 64] >> (i % 64)) & 1, isPeak ? 1u : 0u) << first << " " << len << " " << i;
            }
            for (int i = len; i < (len + 63) / 64 * 64; ++i)
                EXPECT_EQ((words[i / 64] >> (i % 64)) & 1, 0u) << "cleared after the last bin";
            for (int word = (len + 63) / 64; word < 4; ++word)
                EXPECT_EQ(words[word], ~std::uint64_t{0}) << "a word beyond the bins stays as it was";
        }
    }
}

/// A spectrum to move and an output that already holds some bins, louder and quieter ones.
struct Spectra
{
    std::vector<float> magnitudes;
    std::vector<float> phases;
    std::vector<float> envelope;
    std::vector<double> movedMagnitudes;
    std::vector<double> movedPhases;
};

Spectra MakeSpectra(int binCount, unsigned seed)
{
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> level(0.0f, 4.0f);
    std::uniform_real_distribution<float> phase(-3.2f, 3.2f);
    Spectra spectra;
    for (int bin = 0; bin < binCount; ++bin)
    {
        spectra.magnitudes.push_back(level(random));
        spectra.phases.push_back(phase(random));
        spectra.envelope.push_back(0.5f + level(random));
        spectra.movedMagnitudes.push_back(bin % 3 == 0 ? 0.0 : level(random));
        spectra.movedPhases.push_back(phase(random));
    }
    return spectra;
}

struct Move
{
    int first;
    int end;
    int distance;
    double rotation;
};

/// The formulas of the header, in plain scalars.
Spectra ModelMove(Spectra spectra, const PhaseVocoderShift& shift, const Move& move)
{
    for (int from = move.first; from < move.end; ++from)
    {
        const int to = from + move.distance;
        double magnitude = spectra.magnitudes[from] * shift.gain;
        if (shift.correctsFormants)
        {
            const double place = (from + move.distance * shift.keep) * shift.factor;
            const double wanted = spectra.envelope[std::min(static_cast<int>(place), shift.binCount - 1)];
            magnitude *= std::min(shift.maxCorrection, wanted / spectra.envelope[from]);
        }
        if (magnitude > spectra.movedMagnitudes[to])
        {
            spectra.movedMagnitudes[to] = magnitude;
            spectra.movedPhases[to] = spectra.phases[from] + move.rotation;
        }
    }
    return spectra;
}

struct Formants
{
    bool corrects;
    double keep;
    double factor;
};

/// Moves the bins of `result` into its own output, with a correction of at most 4.
PhaseVocoderShift ShiftOf(Spectra& result, int binCount, double gain, const Formants& formants)
{
    return {.magnitudes = result.magnitudes.data(),
            .phases = result.phases.data(),
            .envelope = result.envelope.data(),
            .movedMagnitudes = result.movedMagnitudes.data(),
            .movedPhases = result.movedPhases.data(),
            .binCount = binCount,
            .gain = gain,
            .correctsFormants = formants.corrects,
            .keep = formants.keep,
            .factor = formants.factor,
            .maxCorrection = 4.0};
}

TEST_P(PhaseVocoderTest, MovesRegionsAsTheFormulasSay)
{
    constexpr int kBins = 48;
    constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
    Spectra spectra = MakeSpectra(kBins, 11);
    // Values that no comparison or quotient lets through as they are.
    spectra.magnitudes[20] = kNaN;
    spectra.envelope[23] = kNaN;
    spectra.envelope[26] = 0.0f;
    spectra.magnitudes[29] = std::numeric_limits<float>::infinity();
    spectra.movedMagnitudes[31] = kNaN;

    const Formants formants[] = {{false, 0.0, 1.0}, {true, 1.0, 1.0}, {true, 0.0, 0.7}, {true, 0.35, 1.3}};
    const Move moves[] = {{1, 1, 0, 0.0},    {1, 9, 0, 0.5},    {3, 10, 4, -1.25}, {12, 25, -3, 2.0},
                          {18, 35, 7, 0.25}, {30, 47, -5, 3.0}, {40, 44, 3, -0.5}, {5, 6, -4, 1.0}};
    for (const Formants& kind : formants)
    {
        for (const Move& move : moves)
        {
            Spectra result = spectra;
            const PhaseVocoderShift shift = ShiftOf(result, kBins, 0.8, kind);
            const Spectra expected = ModelMove(spectra, shift, move);
            PhaseVocoderMoveRegion(shift, move.first, move.end, move.distance, move.rotation);
            EXPECT_TRUE(SameValues(result.movedMagnitudes, expected.movedMagnitudes)) << kind.keep << " " << move.first;
            EXPECT_TRUE(SameValues(result.movedPhases, expected.movedPhases)) << kind.keep << " " << move.first;
        }
    }
}

TEST_P(PhaseVocoderTest, ReadsTheOwnEnvelopeOfABinThatStaysInPlaceAtAnyKeep)
{
    // A bin that does not move keeps its magnitude whatever share of the envelope stays. Mixed as j * keep + k * (1 -
    // keep), the place of bin 15 at this keep rounds to just below 15, and about a fifth of 1,024 bins read the
    // envelope of the bin beneath them.
    constexpr int kBins = 1024;
    const Spectra spectra = MakeSpectra(kBins, 5);
    for (const double keep : {0.071399018797438443, 0.35, 0.5, 0.9})
    {
        Spectra result = spectra;
        std::ranges::fill(result.movedMagnitudes, 0.0);
        const PhaseVocoderShift shift = ShiftOf(result, kBins, 1.0, {.corrects = true, .keep = keep, .factor = 1.0});
        PhaseVocoderMoveRegion(shift, 1, kBins, 0, 0.0);
        for (int bin = 1; bin < kBins; ++bin)
            ASSERT_EQ(result.movedMagnitudes[bin], spectra.magnitudes[bin]) << "keep " << keep << ", bin " << bin;
    }
}

TEST(PhaseVocoder, FindsTheFrequencyOfASteadyTone)
{
    // A tone of 1000 Hz, about bin 21.3, advances its phase by as much per hop in every bin that lies within two bins
    // of it, which a hop of a quarter frame can tell apart.
    constexpr double kFrequency = 1000.0;
    const double perHop = 2.0 * std::numbers::pi * kFrequency / kBinWidth / 4.0;
    std::vector<float> phases(24);
    Analysis analysis{std::vector<double>(24), std::vector<double>(24)};
    for (std::size_t bin = 0; bin < phases.size(); ++bin)
    {
        analysis.previousPhases[bin] = 0.1 * static_cast<double>(bin);
        phases[bin] = static_cast<float>(WrapToHalfTurn(analysis.previousPhases[bin] + perHop));
    }
    const Analysis result = RunEntry(phases, analysis, 20, 4, 0);
    for (int bin = 20; bin < 24; ++bin)
        EXPECT_NEAR(result.frequencies[bin], kFrequency, 1e-3) << bin;
    EXPECT_EQ(result.frequencies[19], 0.0) << "bins before the first stay as they were";
}
} // namespace
