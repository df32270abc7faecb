/*
 * Measures recursive filter sections, cascades of them and a quarter-turn all-pass network against
 * formulas and small reference filters. A section holds a design and its coefficients, while the
 * memory of a signal lives in a separate state object, so most tests design a section, run a
 * signal through it with a fresh state and compare the output. Others change the design while the
 * state carries on, which must neither click nor build up energy. The helpers at the top run
 * signals in blocks, give the textbook response and measure a complex gain from an impulse
 * response. Texts of the filter types and complex division are checked at the end.
 */
#include "core/object/YException.h"
#include "dsp/filters/YComplex.h"
#include "dsp/filters/iir/AllPassNetwork.h"
#include "dsp/filters/iir/Cascade.h"
#include "dsp/filters/iir/FilterResponse.h"
#include "support/Allocations.h"
#include "support/SoundMeasurement.h"
#include "support/TestSignals.h"

#include <gtest/gtest.h>

#include <numbers>
#include <string>
#include <tuple>
#include <type_traits>

using namespace sound;
using namespace YAudioFilters;

using std::numbers::pi;

namespace
{
// Warp, TextbookResponse and MeasureResponse take this rate for granted, so a section compared
// with them must be designed for it too.
constexpr double kRate = 48000.0;

template <typename T>
Signal ImpulseResponse(const Filter<T>& section, int frames = 8192)
{
    // The state starts at rest and outlives the lambda's calls, so that the response runs on
    // across the borders of the blocks.
    YIIRFilterState state;
    return ProcessInBlocks(Impulse(frames), [&](std::span<float> block) { state.Process(section, block, block); });
}

template <int N, typename T>
Signal Filtered(const YIIRFilterSet<N, T>& filters, Signal signal)
{
    // One set of states serves the whole signal, which is filtered in place. The signal is taken
    // by value, so a caller's copy stays as it was.
    YIIRFilterStates<N> states;
    return ProcessInBlocks(std::move(signal),
                           [&](std::span<float> block) { ProcessCascade(filters, states, block, block); });
}

/// A frequency as a multiple of the corner, as the bilinear transform maps it.
double Warp(double frequency, double corner)
{
    // The result is 1 at the corner itself. With a corner of 12 kHz the divisor is tan(pi / 4) =
    // 1, and the ratio grows without bound towards 24 kHz, where the analogue axis ends.
    return std::tan(pi * frequency / kRate) / std::tan(pi * corner / kRate);
}

/// The response of the analogue prototypes, and of the first-order types with their pole at exp(-corner angle).
std::complex<double> TextbookResponse(FilterType type, double frequency, double corner, double gainDb, double q)
{
    // The second-order prototypes are written in s, with the corner at s = j. The first-order ones
    // are written in the one-sample delay, back, since they are not made by the bilinear
    // transform.
    const std::complex<double> s(0.0, Warp(frequency, corner));
    const std::complex<double> back = std::polar(1.0, -2.0 * pi * frequency / kRate);
    const double pole = std::exp(-2.0 * pi * corner / kRate);
    // The exponent is halved, so a * a is the gain asked for: 9 dB gives a = 1.679 and a * a =
    // 2.818. At the corner the peak's quotient reduces to (a / q) / (1 / (a * q)), which is that a
    // * a.
    const double a = std::pow(10.0, gainDb / 40.0);
    const auto resonance = s * s + s / q + 1.0;
    // This runs from a at 0 Hz to 1 / a at the top. Times a it is the low shelf, from a * a down
    // to 1; a divided by it is the high shelf, from 1 up to a * a.
    const auto shelf = (s * s + std::sqrt(a) / q * s + a) / (a * s * s + std::sqrt(a) / q * s + 1.0);
    // The entries stand in the order of the enumerators, because the type's value picks one of
    // them. A new or moved type needs its formula at the same place.
    const std::complex<double> responses[kFilterTypeCount] = {(s * s + s * a / q + 1.0) / (s * s + s / (a * q) + 1.0),
                                                              a * shelf,
                                                              a / shelf,
                                                              1.0 / resonance,
                                                              s * s / resonance,
                                                              (1.0 - pole) / (1.0 - pole * back),
                                                              (1.0 + pole) / 2.0 * (1.0 - back) / (1.0 - pole * back),
                                                              s / q / resonance,
                                                              (s * s + 1.0) / resonance,
                                                              (s * s - s / q + 1.0) / resonance,
                                                              (pole - back) / (1.0 - pole * back)};
    return responses[static_cast<int>(type)];
}

/// The complex gain of a system at one frequency, from its impulse response.
std::complex<double> MeasureResponse(std::span<const float> impulseResponse, double frequency)
{
    std::complex<double> sum;
    // This is one term of a Fourier transform, taken at any frequency rather than on a grid. It
    // holds for the filter itself if the response has died away by the end of the span.
    for (size_t i = 0; i < impulseResponse.size(); ++i)
        sum += double{impulseResponse[i]} * std::polar(1.0, -2.0 * pi * frequency * static_cast<double>(i) / kRate);
    return sum;
}
} // namespace

TEST(Filter, EveryTypeMeasuresAsItsTextbookResponse)
{
    struct Design
    {
        double corner, gainDb, q;
    };
    for (int index = 0; index < kFilterTypeCount; ++index)
    {
        // A boost with a narrow resonance and a cut with a broad one higher up, so that a mistake
        // in the sign of the gain or in the use of q shows.
        for (const auto [corner, gainDb, q] : {Design{1000.0, 9.0, 2.0}, Design{9000.0, -15.0, 0.4}})
        {
            const auto type = static_cast<FilterType>(index);
            Filter<double> section;
            section.Design(type, gainDb, corner, kRate, q);
            Filter<float> single;
            single.Design(type, gainDb, corner, kRate, q);
            const Signal response = ImpulseResponse(section);
            EXPECT_TRUE(SignalsMatch(ImpulseResponse(single), response, 1e-4));

            for (const double frequency : {100.0, 700.0, 1100.0, 5000.0, 10000.0, 20000.0})
            {
                SCOPED_TRACE(testing::Message() << "type " << index << " at " << frequency);
                const std::complex<double> textbook = TextbookResponse(type, frequency, corner, gainDb, q);
                const double expected = ToDecibels(std::abs(textbook));
                EXPECT_NEAR(ResponseLevel(response, frequency, kRate), expected, 0.01);
                // Dividing before taking the angle gives the phase error directly. Subtracting two
                // angles could yield nearly 360 degrees for phases of 179.99 and -179.99, which
                // are almost the same.
                EXPECT_NEAR(std::arg(MeasureResponse(response, frequency) / textbook) * 180.0 / pi, 0.0, 0.01);
                EXPECT_NEAR(ToDecibels(GetMagnitudeResponse({&section, 1}, frequency, kRate)), expected, 1e-6);
            }
        }
    }
}

TEST(Filter, StaysStableOutsideTheBandAndKeepsTheFrequencyItWasGiven)
{
    // The section comes in by value and undesigned, so each check starts afresh and the same
    // lambda serves both precisions.
    const auto check = [](auto section, FilterType type, double frequency) {
        section.Design(type, 12.0, frequency, 32000.0, 0.7);
        EXPECT_LT(Peak(Settled(ImpulseResponse(section, 60000))), 1e-3) << static_cast<int>(type) << " " << frequency;
        // A frequency out of range may not be overwritten by whatever the design uses in its
        // place: asked for 40000 Hz at a rate of 32000, the section still reports 40000.
        EXPECT_EQ(section.GetFrequency(), frequency);
    };
    for (int index = 0; index < kFilterTypeCount; ++index)
    {
        for (const double frequency : {16000.0, 20000.0, 40000.0})
        {
            check(Filter<double>(), static_cast<FilterType>(index), frequency);
            check(Filter<float>(), static_cast<FilterType>(index), frequency);
        }
        check(Filter<double>(), static_cast<FilterType>(index), -500.0);
    }
}

TEST(Filter, KeepsItsPolesWellInsideForAFrequencyBeyondHalfALowRate)
{
    // The larger root of z^2 + a1 z + a2. Below 0.99, a section dies away within a few hundred samples.
    const auto poleRadius = [](const auto& section) {
        const double a1 = section.GetCoefficients().a1;
        const double a2 = section.GetCoefficients().a2;
        const double discriminant = a1 * a1 - 4.0 * a2;
        // Complex roots are conjugates whose product is a2, so their radius is its square root.
        // For real roots the larger magnitude counts; with a2 = 0, as for a single pole, the
        // expression comes down to the magnitude of a1.
        return discriminant < 0.0 ? std::sqrt(a2) : (std::abs(a1) + std::sqrt(discriminant)) / 2.0;
    };
    for (int index = 0; index < kFilterTypeCount; ++index)
    {
        for (const double rate : {22050.0, 32000.0})
        {
            const auto type = static_cast<FilterType>(index);
            Filter<double> section;
            // 20 kHz lies beyond half of either rate, 11025 and 16000 Hz. A q of 1000 would put
            // the poles very close to the unit circle if it were taken as it is.
            section.Design(type, 24.0, 20000.0, rate, 1000.0);
            EXPECT_LT(poleRadius(section), 0.99) << index << " at " << rate;
            Filter<float> single;
            single.Design(type, 24.0, 20000.0, rate, 1000.0);
            EXPECT_LT(poleRadius(single), 0.99) << index << " at " << rate;

            // Below the edge, a biquad's resonance is the one asked for.
            const bool firstOrder =
                type == FilterType::LowPass6 || type == FilterType::HighPass6 || type == FilterType::AllPass6;
            // 0.45 of the rate is 9922.5 Hz or 14400 Hz. This second half keeps the limit honest:
            // a design that damped every section would pass the check above. First-order types
            // have no resonance and are excused.
            section.Design(type, 24.0, 0.45 * rate, rate, 1000.0);
            EXPECT_TRUE(firstOrder || poleRadius(section) > 0.999) << index << " at " << rate;
        }
    }
}

TEST(Filter, KeepsItsCoefficientsWhenTheTypeIsNoBiquad)
{
    Filter<double> section;
    section.Design(FilterType::LowPass6, 0.0, 1000.0, 44100.0, 1.0);
    // A copy, so that the last check compares with the coefficients from before the two failing
    // calls. The b0 of this type is one minus its pole, 1 - exp(-2 pi 1000 / 44100), about 0.1328.
    const auto before = section.GetCoefficients();
    EXPECT_NEAR(before.b0, 0.13279150921095517 + 1e-15, 1e-16);

    EXPECT_THROW(section.ComputeCoefficients(1.0), YException);
    // 11 is one past the last type. The exception must come before anything is stored, since a
    // section that is in use has to go on with its former coefficients.
    EXPECT_THROW(section.Design(static_cast<FilterType>(11), 0.0, 1000.0, 44100.0, 1.0), YException);
    EXPECT_EQ(section.GetCoefficients(), before);
}

// Bit for bit: a band's bound scales its sections' gains over and over, and what a host hears must not depend on it.
TEST(Filter, RedesignsForAnotherGainAsADesignWould)
{
    for (int index = 0; index < kFilterTypeCount; ++index)
    {
        const auto type = static_cast<FilterType>(index);
        // The three cases are an ordinary corner, one at 21600 Hz near the upper end of the band,
        // and a rate of zero, for which both ways must also agree.
        for (const auto& [frequency, rate, q] :
             {std::tuple(1000.0, kRate, 20.0), std::tuple(0.45 * kRate, kRate, 20.0), std::tuple(1000.0, 0.0, 1.0)})
        {
            Filter<double> section;
            section.Design(type, 24.0, frequency, rate, q);
            // Scaling first makes the coefficients differ from what the design gave. Redesign must
            // therefore start from the design's own values; working on from the scaled ones would
            // leave the factor of 0.5 in the result.
            section.Scale(0.5);
            section.Redesign(-7.5);
            Filter<double> fresh;
            fresh.Design(type, -7.5, frequency, rate, q);
            EXPECT_EQ(section.GetCoefficients(), fresh.GetCoefficients()) << index << " at " << frequency;
            EXPECT_EQ(section.GetGain(), -7.5);
        }
    }
}

TEST(Filter, CanLeaveOnlyTheChangeThatItMakes)
{
    Filter<double> section;
    section.Design(FilterType::Peak, 6.0, 1000.0, kRate, 1.0);
    const Signal whole = ImpulseResponse(section);
    // The section now gives its output minus its input, so adding an impulse of one frame to its
    // response restores the whole response.
    section.SubtractDirectSignal();
    EXPECT_TRUE(SignalsMatch(Mix(ImpulseResponse(section), Impulse(1)), whole, 1e-6));
}

/// The trapezoidal state-variable low-pass, tuned anew for every sample: its integrators carry over.
class StateVariableLowPass
{
public:
    double Process(double frequency, double q, double input)
    {
        // g is the gain of each integrator for the tuned frequency and k the damping. Both are
        // worked out on each call, so the frequency may change from one sample to the next.
        const double g = std::tan(pi * frequency / kRate);
        const double k = 1.0 / q;
        // The band output depends on the low output of the same sample, which in turn depends on
        // the band output. The division solves that loop in closed form, so no delay of one sample
        // is needed.
        const double band = (bandState_ + g * (input - lowState_)) / (1.0 + g * (g + k));
        const double low = lowState_ + g * band;
        // The trapezoidal rule makes the next state twice the output minus the old state. Both
        // outputs must be worked out before this, as they use the states of the previous sample.
        bandState_ = 2.0 * band - bandState_;
        lowState_ = 2.0 * low - lowState_;
        return low;
    }

    void Reset() { bandState_ = lowState_ = 0.0; }

private:
    double bandState_ = 0.0;
    double lowState_ = 0.0;
};

TEST(FilterState, CarriesItsMemoryOverANewDesignAsAStateVariableFilterDoesUntilItIsReset)
{
    Filter<double> section;
    YIIRFilterState state;
    // Preparing comes before the measured part below, in which designing, resetting and processing
    // may take no memory.
    state.Prepare(section);
    StateVariableLowPass reference;

    const Signal input = Noise(600);
    Signal output(input.size());
    Signal expected(input.size());
    EXPECT_TRUE(DoesNotAllocate([&] {
        for (size_t start = 0; start < input.size(); start += 200)
        {
            // Jumps of half an octave, which a direct form that kept its memory as it was would click at.
            const double frequency = 300.0 * std::pow(1.41, static_cast<double>(start / 200));
            section.Design(FilterType::LowPass, 0.0, frequency, kRate, 3.0);
            // The three blocks run at 300, 423 and about 596 Hz. The second must carry the memory
            // over the jump; the third starts from rest in both filters, so a reset that left
            // something behind would show.
            if (start == 400)
            {
                state.Reset();
                reference.Reset();
            }
            state.Process(section, std::span(input).subspan(start, 200), std::span(output).subspan(start, 200));
            for (size_t i = start; i < start + 200; ++i)
                expected[i] = static_cast<float>(reference.Process(frequency, 3.0, input[i]));
        }
    }));
    EXPECT_TRUE(SignalsMatch(output, expected, 1e-6));

    state.Reset();
    // After a reset, silence comes out as exactly 1e-15 in every sample rather than zero. That is
    // far below hearing, yet far above the denormal floats, which begin below about 1.2e-38.
    Signal silence = Silence(16);
    state.Process(section, silence, silence);
    EXPECT_EQ(silence, Constant(16, 1e-15f));
}

// A design that jumps between the ends of the range, as fast as every sample, pumps no energy into the section: it
// stays within the gains of the designs that it jumps between, and keeps to them once held.
TEST(FilterState, StaysWithinTheGainsOfItsDesignsHoweverTheyJump)
{
    struct Design
    {
        FilterType type;
        double gainDb;
        double q;
    };
    constexpr double kLow = 20.0;
    constexpr double kHigh = 20000.0;
    constexpr double kJumpRate = 44100.0;
    constexpr float kInputPeak = 0.2f;
    // A resonance held still already gives a peak of about 4 / pi times its gain times that of the input.
    constexpr double kHeadroom = 2.0;
    for (const Design design : {Design{FilterType::Peak, 24.0, 20.0}, Design{FilterType::LowShelf, 24.0, 20.0},
                                Design{FilterType::HighPass, 0.0, 901.0}, Design{FilterType::LowPass, 0.0, 20.0},
                                Design{FilterType::BandPass, 0.0, 20.0}, Design{FilterType::LowPass6, 0.0, 1.0}})
    {
        Filter<double> low;
        Filter<double> high;
        low.Design(design.type, design.gainDb, kLow, kJumpRate, design.q);
        high.Design(design.type, design.gainDb, kHigh, kJumpRate, design.q);
        double largestGain = 0.0;
        // Steps of a tenth of a per cent are needed to find the narrowest resonance: with a q of
        // 901 at 20 Hz it is about 0.022 Hz wide, and a step there is 0.02 Hz.
        for (double frequency = 10.0; frequency < kJumpRate / 2.0; frequency *= 1.001)
        {
            for (const Filter<double>* section : {&low, &high})
                largestGain = std::max(largestGain, GetMagnitudeResponse({section, 1}, frequency, kJumpRate));
        }

        for (const int interval : {1, 7, 512})
        {
            YIIRFilterState state;
            const Signal input = Noise(44100, kInputPeak);
            Signal output(input.size());
            for (size_t start = 0; start < input.size(); start += static_cast<size_t>(interval))
            {
                const size_t length = std::min<size_t>(static_cast<size_t>(interval), input.size() - start);
                // In the first half the blocks alternate, starting with the low design; from the
                // middle on the high one is held. With an interval of 512, block 0 is low, block 1
                // high and block 2 low again. The second half shows whether energy gathered by the
                // jumps would ring on.
                const bool jumpsLow = start < input.size() / 2 && start / static_cast<size_t>(interval) % 2 == 0;
                state.Process(jumpsLow ? low : high, std::span(input).subspan(start, length),
                              std::span(output).subspan(start, length));
            }
            // For the peak of 24 dB, a gain of about 15.85, this allows 2 * 0.2 * 15.85, or about
            // 6.3.
            EXPECT_LE(Peak(output), kHeadroom * kInputPeak * largestGain)
                << "type " << static_cast<int>(design.type) << " every " << interval << " samples";
        }
    }
}

TEST(Cascade, IsAButterworthFilterOfEveryOrder)
{
    constexpr double kCorner = 2000.0;
    YIIRFilterSet<kMaxCascadeOrder> lowPass;
    YIIRFilterSet<kMaxCascadeOrder> highPass;
    for (int order = 1; order <= kMaxCascadeOrder; ++order)
    {
        DesignLowPassCascade(lowPass, kCorner, kRate, order);
        DesignHighPassCascade(highPass, kCorner, kRate, order);
        const Signal low = Filtered(lowPass, Impulse(8192));
        const Signal high = Filtered(highPass, Impulse(8192));
        for (const double frequency : {1500.0, 2000.0, 2700.0})
        {
            // Each step of order adds two poles, so the power falls with the 4 * order th power of
            // the frequency. At the corner Warp gives 1, and the level is -10 log10(2) = -3.01 dB
            // for every order.
            const double power = std::pow(Warp(frequency, kCorner), 4 * order);
            EXPECT_NEAR(ResponseLevel(low, frequency, kRate), -10.0 * std::log10(1.0 + power), 0.01) << order;
            EXPECT_NEAR(ResponseLevel(high, frequency, kRate), -10.0 * std::log10(1.0 + 1.0 / power), 0.01) << order;
        }
    }
    // Order 4 has eight poles, and its sharpest pair has a q of 1 / (2 sin(pi / 16)) = 2.5629.
    EXPECT_DOUBLE_EQ(GetButterworthQ(4, 0), 2.5629154477);

    // An order of zero does not mean no filter: one first-order section remains.
    DesignHighPassCascade(highPass, kCorner, kRate, 0);
    ASSERT_EQ(highPass.count, 1);
    EXPECT_EQ(highPass.sections[0].GetType(), FilterType::HighPass6);

    YBiquadCascadeF32 halfBand;
    // The level at the corner does not depend on the order, so -3.01 dB shows a proper Butterworth
    // filter even after a request for 99. The q of each section depends on the order, so merely
    // dropping sections from a longer design would miss this level.
    DesignLowPassCascade(halfBand, 1.0, 4.0, 99);
    EXPECT_NEAR(ResponseLevel(Filtered(halfBand, Impulse(1024)), 1.0, 4.0), -3.01, 0.01);
}

// Started from a constant, a cascade goes on as if it had heard it for ever: a low-pass passes it unchanged from the
// first sample, a high-pass gives silence, in double and in single precision.
TEST(Cascade, StartsFromAConstantAsIfItHadHeardItForEver)
{
    constexpr float kLevel = 0.3f;
    YIIRFilterSet<kMaxCascadeOrder> lowPass;
    YIIRFilterSet<kMaxCascadeOrder> highPass;
    YBiquadCascadeF32 singleLowPass;
    DesignLowPassCascade(lowPass, 20000.0, kRate, 4);
    DesignHighPassCascade(highPass, 20.0, kRate, 3);
    DesignLowPassCascade(singleLowPass, 500.0, kRate, 2);
    const auto startedAt = [](const auto& filters, float level) {
        // The number of states has to match the size of the set, which differs between the
        // cascades here, so it is read from the type of the array of sections.
        YIIRFilterStates<std::tuple_size_v<std::remove_cvref_t<decltype(filters.sections)>>> states;
        states.Prepare(filters);
        states.StartFromConstant(filters, level);
        Signal signal = Constant(512, level);
        ProcessCascade(filters, states, signal, signal);
        return signal;
    };
    for (const float sample : startedAt(lowPass, kLevel))
        EXPECT_NEAR(sample, kLevel, 1e-6);
    // A recursion in single precision settles at a gain of its own rounding.
    for (const float sample : startedAt(singleLowPass, kLevel))
        EXPECT_NEAR(sample, kLevel, 1e-4);
    // From rest, a 20 Hz high-pass would let the step of 0.3 through almost whole and take
    // hundreds of samples to lose it, as its time constant is about 380 samples at 48 kHz.
    for (const float sample : startedAt(highPass, kLevel))
        EXPECT_NEAR(sample, 0.0f, 1e-6);
}

// The memory of one cascade that heard a signal, plus a share of that of one that heard another, goes on as one that
// heard the first signal plus that share of the second: a new setting's memory without a replay.
TEST(Cascade, AddsTheMemoryOfAShareOfAnotherSignal)
{
    constexpr double kShare = 0.37;
    YIIRFilterSet<2> highPass;
    DesignHighPassCascade(highPass, 20.0, kRate, 4);
    // Both signals carry a constant part, which leaves a slow decay in the memory of a 20 Hz
    // high-pass. That makes a wrong share plain in what follows.
    const Signal first = Mix(Sine(100.0, kRate, 4800, 0.5), Constant(4800, 0.2f));
    const Signal second = Mix(Noise(4800, 0.3f, 3), Constant(4800, -0.6f));
    Signal both(first.size());
    for (std::size_t i = 0; i < both.size(); ++i)
        both[i] = static_cast<float>(first[i] + kShare * second[i]);
    const auto heard = [&](const Signal& signal) {
        YIIRFilterStatePair states;
        states.Prepare(highPass);
        Signal output(signal.size());
        ProcessCascade(highPass, states, signal, output);
        return states;
    };
    const YIIRFilterStatePair firstHeard = heard(first);
    const YIIRFilterStatePair secondHeard = heard(second);
    YIIRFilterStatePair added;
    added.Prepare(highPass);
    // This works because the filter is linear: with the same design throughout, its memory after a
    // sum of signals is the sum of the memories. States from different designs would not add up
    // this way.
    added.Add(firstHeard, secondHeard, kShare);
    YIIRFilterStatePair bothHeard = heard(both);
    const Signal next = Sine(150.0, kRate, 2048, 0.4);
    Signal fromAdded(next.size());
    Signal fromBoth(next.size());
    ProcessCascade(highPass, added, next, fromAdded);
    ProcessCascade(highPass, bothHeard, next, fromBoth);
    EXPECT_TRUE(SignalsMatch(fromAdded, fromBoth, 1e-6));
    // A counter-check with a cascade at rest. If the old signals had already faded from the
    // memory, the comparison above would pass even if Add did nothing.
    YIIRFilterStatePair rest;
    rest.Prepare(highPass);
    Signal fromRest(next.size());
    ProcessCascade(highPass, rest, next, fromRest);
    EXPECT_FALSE(SignalsMatch(fromRest, fromBoth, 1e-2)) << "the memory rings on";
}

TEST(Cascade, WithoutSectionsLeavesItsOutputAlone)
{
    const YIIRFilterSet<2> none{.count = 0};
    YIIRFilterStatePair states;
    // The 7.0 must survive: the input is neither copied to the output nor is the output cleared. A
    // caller with an empty set has to provide the output itself.
    Signal output = Constant(4, 7.0f);
    ProcessCascade(none, states, Noise(4), output);
    EXPECT_EQ(output, Constant(4, 7.0f));
}

TEST(Cascade, FiltersAPairOfChannelsAsItFiltersEachAlone)
{
    YIIRFilterSet<4> filters;
    DesignLowPassCascade(filters, 3000.0, kRate, 3);
    YIIRFilterStates<4> left;
    YIIRFilterStates<4> right;
    YIIRFilterStates<4> leftAlone;
    YIIRFilterStates<4> rightAlone;
    const Signal leftInput = Noise(4000, 0.5f, 1);
    const Signal rightInput = Noise(4000, 0.5f, 2);
    Signal leftOutput(leftInput.size());
    // The left channel goes from one buffer to another and the right one is filtered in place, so
    // both uses are covered in a single call.
    Signal rightOutput = rightInput;
    Signal leftExpected(leftInput.size());
    Signal rightExpected = rightInput;
    for (std::size_t at = 0; at < leftInput.size(); at += 500)
    {
        // A new design reaches both channels at the start of the next block, without a reset.
        if (at == 2000)
            DesignHighPassCascade(filters, 200.0, kRate, 2);
        const std::span leftBlock = std::span(leftInput).subspan(at, 500);
        const std::span leftOut = std::span(leftOutput).subspan(at, 500);
        const std::span rightBlock = std::span(rightOutput).subspan(at, 500);
        ProcessCascadePair(filters, {&left, &right}, {leftBlock, rightBlock}, {leftOut, rightBlock});
        ProcessCascade(filters, leftAlone, leftBlock, std::span(leftExpected).subspan(at, 500));
        ProcessCascade(filters, rightAlone, std::span(rightExpected).subspan(at, 500),
                       std::span(rightExpected).subspan(at, 500));
    }
    // The pair must equal two single runs bit for bit, so that a channel sounds the same whether
    // or not it has a partner.
    EXPECT_EQ(leftOutput, leftExpected);
    EXPECT_EQ(rightOutput, rightExpected);
}

TEST(Cascade, FromATablePassesSectionsAboveHalfTheRate)
{
    YIIRFilterSet<4> filters;
    SetupCascadeFromTable(filters, kRate, kPsychoAcousticPrefilter);
    EXPECT_NEAR(ToDecibels(GetMagnitudeResponse(filters.InUse(), 23900.0, kRate)), 13.152, 0.01);
    // Half of this rate is 4000 Hz. Sections that belong above it must become neutral, which
    // leaves 0 dB at 3990 Hz where the table gives over 13 dB near the top at 48 kHz.
    SetupCascadeFromTable(filters, 8000.0, kPsychoAcousticPrefilter);
    EXPECT_NEAR(ToDecibels(GetMagnitudeResponse(filters.InUse(), 3990.0, 8000.0)), 0.0, 0.01);
}

TEST(AllPassNetwork, KeepsItsOutputsAQuarterTurnApartAtEveryRate)
{
    // The designs were found at 44.1 kHz and hold over the same band at every rate: taken at the same Hz, the sections
    // warped apart and missed 90 degrees by 11 at 48 kHz and by 38 at 96 kHz. At 32 kHz the band ends lower, at 12 kHz.
    using enum YAllPassNetwork::Character;
    for (const double rate : {32000.0, 44100.0, 48000.0, 96000.0, 192000.0})
    {
        for (const auto& [character, degrees] : {std::pair{Clean, 1.2}, {Soft, 1.9}, {Rough, 5.5}, {Ugly, 15.5}})
        {
            YAllPassNetwork network;
            SetupAllPassNetwork(network, rate, character);
            for (const double frequency : {50.0, 300.0, 2000.0, 8000.0, 15000.0})
            {
                // The limit is 12 kHz at a rate of 32 kHz, so 15 kHz is left out there. At 44.1
                // kHz it is 16537.5 Hz, and every tone is measured.
                if (frequency > 0.375 * rate)
                    continue;
                const std::string what = std::to_string(frequency) + " Hz at " + std::to_string(rate);
                HilbertChannelState state;
                // The length grows with the rate to keep the duration at about 0.68 s, or 34
                // periods of the 50 Hz tone, of which the settled part is measured.
                Signal lagging = Sine(frequency, rate, static_cast<int>(30000.0 * rate / 44100.0));
                Signal leading(lagging.size());
                Signal laggingBySample;
                for (const float sample : lagging)
                    laggingBySample.push_back(static_cast<float>(ProcessFilterPair(network, state, sample).lagging));
                // The block form must start from the same rest as the run sample by sample, or the
                // two lagging signals could not match.
                state.Reset();
                ProcessFilterPair(network, state, lagging, lagging, leading);

                // The quotient of the two complex tones has their phase difference as its angle
                // and the ratio of their levels as its magnitude, so the phase of the input itself
                // cancels out.
                const auto ratio =
                    MeasureTone(Settled(leading), frequency, rate) / MeasureTone(Settled(lagging), frequency, rate);
                EXPECT_NEAR(std::arg(ratio) * 180.0 / pi, 90.0, degrees) << what;
                EXPECT_NEAR(std::abs(ratio), 1.0, 1e-3) << what;
                EXPECT_TRUE(SignalsMatch(laggingBySample, lagging, 1e-5)) << what;
            }
        }
    }
}

TEST(FilterType, HasItsStoredAndShownTexts)
{
    EXPECT_EQ(GetEnumName(FilterType::AllPass6), "AllPass");
    EXPECT_EQ(ParseFilterType("lowshelf"), FilterType::LowShelf);
    EXPECT_EQ(ParseFilterType("Notch"), FilterType::Notch);
    EXPECT_EQ(ParseFilterType("AllPass"), FilterType::Peak);
    // The number is an order in steps of 12 dB per octave, so 2 reads as 24. A peak has no slope
    // to show and ignores it, and a value past the last type gives an empty text.
    EXPECT_EQ(FormatFilterTypeText(FilterType::HighPass, 2, " "), "High-pass (24 dB/oct)");
    EXPECT_EQ(FormatFilterTypeText(FilterType::Peak, 2, " "), "Peak");
    EXPECT_EQ(FormatFilterTypeText(static_cast<FilterType>(11), 1, " "), "");
    EXPECT_EQ(ParseEnumName<LowPassSlope>("lp 24"), LowPassSlope::Db24);
    EXPECT_EQ(GetEnumName(HighPassSlope::Db120), "HP 120");
}

TEST(YComplex, RefusesToDivideByZero)
{
    YComplex<double> number{1.0, 0.0};
    // 1 / 2i is -0.5i: multiplying by the conjugate gives -2i, and dividing by the squared
    // magnitude of 4 gives the result. For a divisor of zero that square is zero as well, so the
    // division throws instead.
    number /= {0.0, 2.0};
    EXPECT_EQ(number.real, 0.0);
    EXPECT_EQ(number.imaginary, -0.5);
    EXPECT_THROW(number /= {}, YException);
}
