#include "dsp/filters/iir/BiquadMemory.h"
#include "dsp/filters/iir/YIIRFilterState.h"
#include "support/TestSignals.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <span>
#include <string>
#include <utility>

using namespace YAudioFilters;

namespace
{
constexpr double kRate = 48000.0;

/// What a signal leaves in the memory of a section in transposed direct form II.
BiquadMemory MemoryAfter(const Filter<double>& section, std::span<const float> signal)
{
    const auto& c = section.GetCoefficients();
    BiquadMemory memory;
    for (const float sample : signal)
    {
        const double output = c.b0 * sample + memory.next;
        memory = {c.b1 * sample + memory.afterNext - c.a1 * output, c.b2 * sample - c.a2 * output};
    }
    return memory;
}

/// The largest fourth difference of a signal: a tone of f Hz and amplitude a gives a (2 sin(pi f / rate))^4 at most,
/// a step far more.
double LargestFourthDifference(std::span<const float> signal)
{
    double largest = 0.0;
    for (std::size_t i = 4; i < signal.size(); ++i)
    {
        largest = std::max(largest, std::abs(signal[i] - 4.0 * signal[i - 1] + 6.0 * signal[i - 2] -
                                             4.0 * signal[i - 3] + signal[i - 4]));
    }
    return largest;
}

const FilterType kEveryType[] = {FilterType::Peak,      FilterType::LowShelf, FilterType::HighShelf,
                                 FilterType::LowPass,   FilterType::HighPass, FilterType::LowPass6,
                                 FilterType::HighPass6, FilterType::BandPass, FilterType::Notch,
                                 FilterType::AllPass,   FilterType::AllPass6};
} // namespace

// Whatever reaches the memory can be read back from the integrators, a section of the first order included, whose
// memory lies along one direction only.
TEST(BiquadMemory, ComesBackWholeFromTheIntegratorsOfItsOwnDesign)
{
    for (const FilterType type : kEveryType)
    {
        for (const double frequency : {30.0, 1000.0, 15000.0})
        {
            for (const double q : {0.3, 4.0})
            {
                Filter<double> section;
                section.Design(type, 9.0, frequency, kRate, q);
                const BiquadMemory memory = MemoryAfter(section, sound::Noise(4800, 0.2f));
                const BiquadMemory back =
                    RetuneMemory(BiquadMemoryMap(section.GetCoefficients()), BiquadMemoryMap(section.GetCoefficients()),
                                 memory, {}, Takeover::Faded);
                const double scale = std::hypot(memory.next, memory.afterNext);
                EXPECT_NEAR(back.next, memory.next, 1e-9 * scale)
                    << "type " << static_cast<int>(type) << " at " << frequency << " Hz, Q " << q;
                EXPECT_NEAR(back.afterNext, memory.afterNext, 1e-9 * scale)
                    << "type " << static_cast<int>(type) << " at " << frequency << " Hz, Q " << q;
            }
        }
    }
}

// A slow glide of the first-order sections through a steady tone carries their memory over more smoothly than the
// direct form does when it keeps it as it is.
TEST(BiquadMemory, GlidesAFirstOrderSectionMoreSmoothlyThanADirectFormThatKeepsItsMemory)
{
    constexpr int kFrames = 24000;
    constexpr int kStep = 32; ///< frames between designs
    const sound::Signal input = sound::Sine(1000.0, kRate, kFrames, 0.1);
    for (const FilterType type : {FilterType::LowPass6, FilterType::HighPass6, FilterType::AllPass6})
    {
        Filter<double> section;
        YIIRFilterState state;
        BiquadMemory kept;
        sound::Signal carried(input.size());
        sound::Signal keeping(input.size());
        for (int start = 0; start < kFrames; start += kStep)
        {
            section.Design(type, 0.0, 100.0 * std::pow(50.0, static_cast<double>(start) / kFrames), kRate, 1.0);
            state.Process(section, std::span(input).subspan(start, kStep), std::span(carried).subspan(start, kStep));
            const auto& c = section.GetCoefficients();
            for (int i = start; i < start + kStep; ++i)
            {
                const double output = c.b0 * input[i] + kept.next;
                kept = {c.b1 * input[i] + kept.afterNext - c.a1 * output, c.b2 * input[i] - c.a2 * output};
                keeping[i] = static_cast<float>(output);
            }
        }
        // The tone alone gives 3e-5, the glide that keeps its memory 4e-4 to 8e-4.
        EXPECT_LT(LargestFourthDifference(std::span(carried).subspan(kFrames / 10)),
                  0.5 * LargestFourthDifference(std::span(keeping).subspan(kFrames / 10)))
            << "type " << static_cast<int>(type);
    }
}

namespace
{
/// The energy of what a memory rings out with, the input silent.
double RingingEnergy(const Filter<double>& section, BiquadMemory memory)
{
    const auto& c = section.GetCoefficients();
    double energy = 0.0;
    for (int i = 0; i < 48000; ++i)
    {
        const double output = memory.next;
        memory = {memory.afterNext - c.a1 * output, -c.a2 * output};
        energy += output * output;
    }
    return energy;
}

Filter<double> Designed(FilterType type, double frequency, double q)
{
    Filter<double> section;
    section.Design(type, 0.0, frequency, kRate, q);
    return section;
}
} // namespace

namespace
{
/// Calls `check(before, after, text)` for every type with the section designed at each pair's first frequency and at
/// its second (6 dB, Q 0.7), the text naming the type and the pair.
template <typename Check>
void ForEachRetune(std::span<const FilterType> types, std::span<const std::pair<double, double>> pairs, Check check)
{
    for (const FilterType type : types)
    {
        for (const auto& [from, to] : pairs)
        {
            Filter<double> before;
            before.Design(type, 6.0, from, kRate, 0.7);
            Filter<double> after;
            after.Design(type, 6.0, to, kRate, 0.7);
            check(before, after,
                  "type " + std::to_string(static_cast<int>(type)) + " from " + std::to_string(from) + " Hz to " +
                      std::to_string(to) + " Hz");
        }
    }
}
} // namespace

// A section settled on a level goes on settled on it with the new design, so that a tone that both designs pass is
// not touched: through a step of a glide, also one of a low-pass near half the rate that has hardly smoothed the
// signal yet, and through any rise of the frequency.
TEST(BiquadMemory, GoesOnSettledOnALevelThroughAStepOfAGlide)
{
    constexpr double kLevel = 0.3;
    const FilterType types[] = {FilterType::LowPass, FilterType::HighPass, FilterType::Peak, FilterType::LowPass6};
    const std::pair<double, double> steps[] = {{20000.0, 14000.0}, {1000.0, 700.0}, {100.0, 15000.0}};
    ForEachRetune(types, steps, [](const Filter<double>& before, const Filter<double>& after, const std::string& step) {
        const auto settled = [](const Filter<double>& design) {
            return SettleOnConstant<double>(design.GetCoefficients(), kLevel)->memory;
        };
        HeardInput held;
        held.Hold(kLevel);
        const BiquadMemory carried =
            RetuneMemory(before.GetCoefficients(), after.GetCoefficients(), settled(before), held, Takeover::Faded);
        const BiquadMemory expected = settled(after);
        EXPECT_NEAR(carried.next, expected.next, 1e-9) << step;
        EXPECT_NEAR(carried.afterNext, expected.afterNext, 1e-9) << step;
    });
}

// A section settled on a ramp goes on settled on it with a new design that fades in, wherever the ramp stands: the
// states that the ramp's slope leaves differ from one design to the next, and are carried as the new design would hold
// them. Taken up at once, the memory goes on as the integrators hold it instead, which the new design then takes up.
TEST(BiquadMemory, GoesOnSettledOnARampThroughAJumpThatFadesIn)
{
    // Every sample of the ramp is exact as a float, so that it holds its slope for ever.
    constexpr float kStep = 1.0f / 1024.0f;
    const sound::Signal ramp = sound::Ramp(4800, -1.0f, kStep);
    HeardInput heard;
    heard.Hear(ramp);
    ASSERT_TRUE(std::isinf(heard.GetSlopeHeldLength()));
    const FilterType types[] = {FilterType::LowPass,  FilterType::HighPass, FilterType::Peak,
                                FilterType::BandPass, FilterType::LowPass6, FilterType::HighPass6};
    const std::pair<double, double> jumps[] = {{20000.0, 1262.0}, {1000.0, 700.0}, {300.0, 3000.0}};
    ForEachRetune(
        types, jumps, [&](const Filter<double>& before, const Filter<double>& after, const std::string& jump) {
            const BiquadMemory memory = MemoryAfter(before, ramp);
            const BiquadMemory expected = MemoryAfter(after, ramp);
            const auto carried = [&](Takeover takeover) {
                return RetuneMemory(before.GetCoefficients(), after.GetCoefficients(), memory, heard, takeover);
            };
            const BiquadMemory faded = carried(Takeover::Faded);
            const BiquadMemory atOnce = carried(Takeover::AtOnce);
            const double scale = std::hypot(expected.next, expected.afterNext) + kStep;
            EXPECT_NEAR(faded.next, expected.next, 1e-9 * scale) << jump;
            EXPECT_NEAR(faded.afterNext, expected.afterNext, 1e-9 * scale) << jump;
            EXPECT_GT(std::hypot(atOnce.next - expected.next, atOnce.afterNext - expected.afterNext), 1e-2 * kStep)
                << jump;
        });
}

// A peak at 0 dB passes its input on, and its memory shows nothing of it. Raised from there, it goes on from what the
// input has left in any design: settled on a ramp, as its own design holds it, and on a tone close to that, where from
// silence it would ring out as a burst of its own frequency half as loud as the tone.
TEST(BiquadMemory, TakesUpFromADesignThatPassesItsInputOnWhatTheInputLeft)
{
    Filter<double> passing;
    passing.Design(FilterType::Peak, 0.0, 1000.0, kRate, 0.7);
    Filter<double> raised;
    raised.Design(FilterType::Peak, 24.0, 1000.0, kRate, 0.7);
    const auto retuned = [&](std::span<const float> signal) {
        HeardInput heard;
        heard.Hear(signal);
        return RetuneMemory(passing.GetCoefficients(), raised.GetCoefficients(), MemoryAfter(passing, signal), heard,
                            Takeover::Faded);
    };

    constexpr float kStep = 1.0f / 1024.0f;
    const sound::Signal ramp = sound::Ramp(4800, -1.0f, kStep);
    const BiquadMemory onTheRamp = retuned(ramp);
    const BiquadMemory expected = MemoryAfter(raised, ramp);
    EXPECT_NEAR(onTheRamp.next, expected.next, 1e-9);
    EXPECT_NEAR(onTheRamp.afterNext, expected.afterNext, 1e-9);

    // What the new design gives from the carried memory, and from silence, beside what it gives having run all along.
    constexpr double kAmplitude = 0.2;
    const sound::Signal tone = sound::Sine(100.0, kRate, 9600, kAmplitude);
    const auto [before, after] = std::pair{std::span(tone).first(4800), std::span(tone).subspan(4800)};
    const auto apart = [&](BiquadMemory memory) {
        const auto& c = raised.GetCoefficients();
        BiquadMemory own = MemoryAfter(raised, before);
        double most = 0.0;
        for (const float sample : after)
        {
            const double output = c.b0 * sample + memory.next;
            const double ownOutput = c.b0 * sample + own.next;
            memory = {c.b1 * sample + memory.afterNext - c.a1 * output, c.b2 * sample - c.a2 * output};
            own = {c.b1 * sample + own.afterNext - c.a1 * ownOutput, c.b2 * sample - c.a2 * ownOutput};
            most = std::max(most, std::abs(output - ownOutput));
        }
        return most;
    };
    EXPECT_LT(apart(retuned(before)), 0.05 * kAmplitude);
    EXPECT_GT(apart({}), 0.4 * kAmplitude);
}

// A memory that the new design would need a far louder input to hold is brought down to what the same input leaves in
// it, within 3 dB: carried whole, a sharp resonance or a wide band would ring out through the new design as a burst.
// So would the level that the noise held last, which the low-pass at 15 kHz had hardly smoothed but the one at 100 Hz
// would have smoothed away. A memory that is quiet for the new design is carried, not cleared.
TEST(BiquadMemory, BringsAMemoryDownToWhatTheNewDesignHoldsOfTheSameInput)
{
    struct Change
    {
        Filter<double> before;
        Filter<double> after;
        bool loud; ///< for the new design
    };
    const Change changes[] = {
        {Designed(FilterType::BandPass, 1000.0, 50.0), Designed(FilterType::BandPass, 1000.0, 0.5), true},
        {Designed(FilterType::LowPass, 15000.0, 0.7), Designed(FilterType::LowPass, 100.0, 0.7), true},
        {Designed(FilterType::LowPass6, 15000.0, 0.7), Designed(FilterType::LowPass6, 100.0, 0.7), true},
        {Designed(FilterType::BandPass, 1000.0, 0.5), Designed(FilterType::BandPass, 1000.0, 50.0), false},
    };
    constexpr int kSeeds = 32;
    for (const auto& [before, after, loud] : changes)
    {
        double carried = 0.0;
        double held = 0.0;
        for (std::uint32_t seed = 1; seed <= kSeeds; ++seed)
        {
            const sound::Signal noise = sound::Noise(4800, 0.2f, seed);
            const BiquadMemory memory = MemoryAfter(before, noise);
            HeardInput heard;
            heard.Hear(noise);
            carried += RingingEnergy(
                after, RetuneMemory(before.GetCoefficients(), after.GetCoefficients(), memory, heard, Takeover::Faded));
            held += RingingEnergy(after, MemoryAfter(after, noise));
        }
        const std::string change = std::to_string(before.GetFrequency()) + " Hz, Q " + std::to_string(before.GetQ()) +
                                   " to " + std::to_string(after.GetFrequency()) + " Hz, Q " +
                                   std::to_string(after.GetQ());
        EXPECT_LE(carried, 2.5 * held) << change;
        EXPECT_GT(carried, (loud ? 0.1 : 0.01) * held) << change;
    }
}

// A level counts as held for as long as the last samples stay near it: for ever where they are all one, for a sample
// where they are silent or noise, and for about 1 / (2 sin(pi f / rate)) samples for a tone of f Hz that they hold
// whole cycles of; a block heard in pieces counts as heard at once. A level that noise rides on, well above it, is
// held throughout as their mean, however quickly the noise moves; white noise holds none.
TEST(BiquadMemory, JudgesHowLongTheInputHeldItsLevelFromItsLastSamples)
{
    HeardInput held;
    held.Hold(0.3);
    EXPECT_TRUE(std::isinf(held.GetHeldLength()));
    EXPECT_EQ(held.GetHeldLevel(), static_cast<double>(0.3f));
    EXPECT_EQ(HeardInput().GetHeldLength(), 1.0);
    EXPECT_EQ(HeardInput().GetHeldLevel(), 0.0);
    for (std::uint32_t seed = 1; seed <= 32; ++seed)
    {
        HeardInput noise;
        sound::Signal signal = sound::Noise(100, 0.2f, seed);
        noise.Hear(signal);
        EXPECT_LT(noise.GetHeldLength(), 1.5) << seed;
        EXPECT_EQ(noise.GetHeldLevel(), 0.0) << seed;

        for (float& sample : signal)
            sample = 0.3f + 0.25f * sample;
        HeardInput offset;
        offset.Hear(signal);
        double mean = 0.0;
        for (const float sample : std::span(signal).last(HeardInput::kLength))
            mean += sample / double{HeardInput::kLength};
        EXPECT_NEAR(offset.GetHeldLevel(), mean, 1e-12) << seed;
        EXPECT_LT(offset.GetHeldLength(), 16.0) << seed;
    }

    const sound::Signal tone = sound::Sine(kRate / 8.0, kRate, 21, 0.2);
    HeardInput whole;
    whole.Hear(tone);
    EXPECT_EQ(whole.GetLast(), tone.back());
    const double cycleHeld = 1.0 / (2.0 * std::sin(std::numbers::pi / 8.0));
    EXPECT_NEAR(whole.GetHeldLength(), cycleHeld, 0.1 * cycleHeld);
    HeardInput pieces;
    pieces.Hear(std::span(tone).first(7));
    for (const float sample : std::span(tone).subspan(7, 5))
        pieces.Hear(sample);
    pieces.Hear(std::span(tone).subspan(12));
    EXPECT_EQ(pieces.GetHeldLength(), whole.GetHeldLength());
    EXPECT_EQ(pieces.GetLast(), whole.GetLast());
}

// The slope at the last sample is that of the parabola closest to the samples kept, exact for a ramp and within a
// small share for a tone, wherever its cycle stands; the tone holds it for about 1 / (2 sin(pi f / rate)) samples
// there too, white noise for less than a sample, a level held throughout for none.
TEST(BiquadMemory, JudgesTheSlopeAtWhichTheInputReachedItsLastSampleAndHowLongItHeldIt)
{
    HeardInput ramp;
    ramp.Hear(sound::Ramp(20, 0.5f, -0.125f));
    EXPECT_NEAR(ramp.GetSlope(), -0.125, 1e-12);
    EXPECT_TRUE(std::isinf(ramp.GetSlopeHeldLength()));

    HeardInput level;
    level.Hold(0.3);
    EXPECT_NEAR(level.GetSlope(), 0.0, 1e-12);
    EXPECT_EQ(level.GetSlopeHeldLength(), 0.0);

    for (std::uint32_t seed = 1; seed <= 32; ++seed)
    {
        HeardInput noise;
        noise.Hear(sound::Noise(100, 0.2f, seed));
        EXPECT_LT(noise.GetSlopeHeldLength(), 1.0) << seed;
    }

    constexpr double kTone = 1000.0;
    constexpr double kAmplitude = 0.2;
    const double omega = 2.0 * std::numbers::pi * kTone / kRate;
    const double cycleHeld = 1.0 / (2.0 * std::sin(0.5 * omega));
    for (int end = 100; end < 148; end += 5)
    {
        HeardInput tone;
        tone.Hear(sound::Sine(kTone, kRate, end, kAmplitude));
        const double slope = kAmplitude * omega * std::cos(omega * (end - 1));
        EXPECT_NEAR(tone.GetSlope(), slope, 0.01 * kAmplitude * omega) << end;
        EXPECT_NEAR(tone.GetSlopeHeldLength(), cycleHeld, 0.2 * cycleHeld) << end;
    }
}
