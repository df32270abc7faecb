/*
 * Tests the parts of pitch detection on signals and spectra whose right answer is known.
 * YPitchDetectorFFT turns sound into a pitch, 0 for none; YBoxDecimator lowers the rate and must
 * damp what would fold into the searched band; YPitchFFTPeak finds peaks, an envelope and a
 * frequency, -1 for none; YPitchQuantizer moves a note towards an allowed one. Detector and
 * quantizer keep state between calls, so the order of settings and Process calls within a test
 * matters.
 */
#include "dsp/spectrum/pitch/YBoxDecimator.h"
#include "dsp/spectrum/pitch/YPitchDetectorFFT.h"
#include "dsp/spectrum/pitch/YPitchFFTPeak.h"
#include "dsp/spectrum/pitch/YPitchQuantizer.h"
#include "support/Allocations.h"
#include "support/SoundMeasurement.h"
#include "support/TestSignals.h"

#include <gmock/gmock.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>

using namespace sound;

namespace
{
constexpr double kRate = 44100.0;
constexpr int kHop = 2048;

// An octave is 1200 cents, so 880 against 440 gives 1200. A detector that found nothing reports 0,
// whose logarithm is minus infinity, and so fails the EXPECT_NEAR checks.
double Cents(double frequency, double reference)
{
    return 1200.0 * std::log2(frequency / reference);
}

/// The detector's pitch after each hop.
std::vector<double> Track(YPitchDetectorFFT& detector, const Signal& signal)
{
    std::vector<double> pitches;
    const auto feed = [&](auto block) {
        detector.Process(block);
        pitches.push_back(detector.GetPitch());
    };
    ProcessInBlocks(signal, feed, {kHop});
    return pitches;
}
} // namespace

TEST(YPitchDetectorFFT, FindsTheFundamentalAcrossItsRange)
{
    // A pure tone, overtones that fall off, and a fundamental of 0.15 below a second harmonic of
    // 0.5, where the strongest partial is not the pitch.
    const std::vector<double> timbres[] = {{1.0}, {0.5, 0.25, 0.17, 0.12, 0.1}, {0.15, 0.5, 0.3, 0.2}};
    YPitchDetectorFFT detector;
    for (const double rate : {44100.0, 48000.0})
    {
        for (const std::vector<double>& timbre : timbres)
        {
            for (double frequency = 50.5; frequency < 2000.0; frequency *= 1.2014)
            {
                detector.SetSampleRate(rate);
                const Signal signal = Harmonics(frequency, rate, 5 * kHop, timbre);
                EXPECT_TRUE(DoesNotAllocate([&] { detector.Process(signal); }));
                const double pitch = detector.GetPitch();
                // Ten cents at 50.5 Hz are about 0.29 Hz, one cent at 105 Hz is about 0.06 Hz. The
                // wider limit covers the four lowest tones, 50.5 to about 87.6 Hz.
                EXPECT_NEAR(Cents(pitch, frequency), 0.0, frequency < 100.0 ? 10.0 : 1.0)
                    << frequency << " Hz at " << rate << " with " << timbre.size() << " harmonics";
            }
        }
    }
}

TEST(YPitchDetectorFFT, IgnoresWhatIsQuietOrOutOfRange)
{
    YPitchDetectorFFT detector;
    detector.Process(Silence(4 * kHop));
    EXPECT_EQ(detector.GetPitch(), 0.0);

    // Above the search the bins hold only leakage, whose phases would read as a tone in range.
    for (const double frequency : {2100.0, 2500.0, 4000.0})
    {
        YPitchDetectorFFT above;
        above.Process(Sine(frequency, kRate, 8 * kHop, 0.5));
        EXPECT_EQ(above.GetPitch(), 0.0) << frequency;
    }

    // The gate is not compared with the plain amplitude: at 0.1 it holds back a sine of 0.15. It
    // stays set, as does the frequency limit below, and the closing 440 Hz tone shows that the
    // detector still finds what passes both.
    detector.magnitudeGate = 0.1;
    detector.Process(Sine(440.0, kRate, 4 * kHop, 0.15));
    EXPECT_EQ(detector.GetPitch(), 0.0);

    detector.highestFrequency = 600.0;
    detector.Process(Concatenate({Silence(2 * kHop), Sine(880.0, kRate, 4 * kHop)}));
    EXPECT_EQ(detector.GetPitch(), 0.0);

    detector.Process(Sine(440.0, kRate, 4 * kHop));
    EXPECT_NEAR(detector.GetPitch(), 440.0, 0.01);
}

TEST(YPitchDetectorFFT, WaitsUntilAnEstimateHasLasted)
{
    YPitchDetectorFFT detector;
    // 2.6 hops, about 0.12 s, lie well between two whole numbers of hops, so rounding cannot shift
    // the answer by one. Four hops report 0 and the fifth the pitch.
    detector.SetStabilityTime(2.6 * kHop / kRate);
    const auto near440 = testing::DoubleNear(440.0, 0.01);
    EXPECT_THAT(Track(detector, Sine(440.0, kRate, 5 * kHop)), testing::ElementsAre(0, 0, 0, 0, near440));
}

TEST(YPitchDetectorFFT, GlidesInStepsWhenSmoothed)
{
    YPitchDetectorFFT detector;
    detector.Process(Sine(200.0, kRate, 4 * kHop));
    detector.SetSmoothing(0.5);
    const std::vector<double> pitches = Track(detector, Sine(700.0, kRate, 14 * kHop));
    // Measured as a ratio, since the glide runs in logarithmic steps: 0.058514 decades are a
    // factor of about 1.144.
    EXPECT_NEAR(std::log10(pitches[5] / pitches[4]), 0.058514, 1e-6);
    EXPECT_NEAR(pitches.back(), 700.0, 0.01);
}

TEST(YPitchDetectorFFT, SurvivesAnySampleRate)
{
    YPitchDetectorFFT detector;
    for (const double rate : {0.0, 50.0, 3000.0, 768000.0, 1e9})
    {
        detector.SetSampleRate(rate);
        detector.Process(Noise(3 * kHop));
        EXPECT_TRUE(std::isfinite(detector.GetPitch()));
    }
}

TEST(YBoxDecimator, KeepsTheSearchedBandAndDampsWhatWouldFoldOntoIt)
{
    // Lowered to 48 kHz, a tone of k x 48 kHz + d sounds at |d|. Up to 2 kHz lie the fundamentals that the detector
    // searches, up to 8 kHz the overtones that it weighs.
    constexpr double kLoweredRate = 48000.0;
    constexpr int kLoweredFrames = 8192;
    const std::pair<double, double> offsets[] = {{440.0, -70.0}, {2000.0, -70.0}, {8000.0, -34.0}};
    for (const int factor : {2, 3, 4, 8, 16})
    {
        const double rate = kLoweredRate * factor;
        YBoxDecimator decimator;
        const auto level = [&](double frequency, double heardAt) {
            decimator.SetFactor(factor);
            // There is room for one frame too many, so the size check shows that the returned span
            // covers just the frames made.
            Signal output(kLoweredFrames + 1);
            const auto made = decimator.Process(Sine(frequency, rate, kLoweredFrames * factor), output);
            EXPECT_EQ(made.size(), static_cast<size_t>(kLoweredFrames));
            return ToneLevel(Settled(made), heardAt, kLoweredRate);
        };
        EXPECT_GT(level(440.0, 440.0), -0.1) << factor;
        EXPECT_GT(level(2000.0, 2000.0), -0.1) << factor;
        for (const auto& [offset, loudest] : offsets)
        {
            std::vector<double> folding;
            // With an offset of 440 Hz, factor 2 leaves 47560 Hz alone, as 48440 lies above half
            // the rate and is erased below; factor 4 leaves 47560, 48440 and 95560 Hz.
            for (double multiple = kLoweredRate; multiple - offset < rate / 2.0; multiple += kLoweredRate)
                folding.insert(folding.end(), {multiple - offset, multiple + offset});
            std::erase_if(folding, [&](double frequency) { return frequency >= rate / 2.0; });
            for (const double frequency : folding)
                EXPECT_LT(level(frequency, offset), loudest) << frequency << " Hz lowered by " << factor;
        }
    }
}

TEST(YPitchFFTPeak, SplitsASpectrumIntoRegionsAtTheValleys)
{
    struct Analyser : YPitchFFTPeak
    {
        using YPitchFFTPeak::AnalyseFrame;
        using YPitchFFTPeak::GetEnvelope;
        using YPitchFFTPeak::GetLargestMagnitude;
        using YPitchFFTPeak::GetPeaks;
    } analyser;
    analyser.Prepare(kRate, {32, 4, true});

    // The equal bins 10 and 11 are no peak, and neither is bin 14, which is too near the end.
    const Signal magnitudes{0, 1, 5, 2, 0.5f, 1, 2, 7, 3, 1, 4, 4, 1, 2, 9, 1};
    Signal spectrum(32);
    // Bins are pairs of real and imaginary part. With the imaginary part left at 0, the magnitude
    // of a bin is the number put in.
    for (size_t bin = 0; bin < magnitudes.size(); ++bin)
        spectrum[2 * bin] = magnitudes[bin];
    analyser.AnalyseFrame(spectrum);

    // An entry holds the peak, the first bin of its region and the bin after its last. The valley
    // of 0.5 at bin 4 starts the second region. The dip at bin 9 splits nothing, as no peak
    // follows it, so that region runs to 16, the number of bins.
    EXPECT_THAT(analyser.GetPeaks(), testing::ElementsAre(testing::FieldsAre(2, 1, 4), testing::FieldsAre(7, 4, 16)));
    EXPECT_FLOAT_EQ(analyser.GetLargestMagnitude(), 9.0f);
    EXPECT_GT(std::ranges::min(analyser.GetEnvelope()), 0.0f);
    EXPECT_EQ(analyser.GetDetectedFrequency(), -1.0);
}

TEST(YPitchFFTPeak, SmoothsTheEnvelopeAsOnePassAfterAnotherWouldWhateverTheMagnitudes)
{
    struct Analyser : YPitchFFTPeak
    {
        using YPitchFFTPeak::AnalyseFrame;
        using YPitchFFTPeak::GetEnvelope;
    };

    // Three smoothings, each downwards and then upwards, every value waiting for the one before it.
    const auto model = [](std::span<const float> magnitudes) {
        std::vector<float> envelope(magnitudes.begin(), magnitudes.end());
        for (const float memory : {0.7f, 0.5f, 0.3f})
        {
            float smoothed = 0.0f;
            // The added 1e-15 keeps a tail that decays in silence from sinking into denormal
            // numbers.
            for (auto value = envelope.rbegin(); value != envelope.rend(); ++value)
                *value = smoothed = (1.0f - memory) * *value + memory * smoothed + 1e-15f;
            smoothed = 0.0f;
            // Upwards the new value is weighed by memory, not by 1 - memory, so a level stretch is
            // scaled by memory / (1 - memory): 7/3, then 1, then 3/7, which together make 1.
            for (float& value : envelope)
                value = smoothed = memory * value + memory * smoothed + 1e-15f;
        }
        return envelope;
    };
    const auto sameBits = [](std::span<const float> a, std::span<const float> b) {
        // Two NaNs count as equal, since their sign and payload may depend on the order of the
        // operations.
        return std::ranges::equal(a, b, [](float x, float y) {
            return std::bit_cast<std::uint32_t>(x) == std::bit_cast<std::uint32_t>(y) ||
                   (std::isnan(x) && std::isnan(y));
        });
    };

    // Steps of many decades, after which a chain guessed from 0 takes long to meet the true one, silence, and values
    // that overflow or are not numbers, in frames from fewer bins than chains to the largest.
    std::minstd_rand random(3);
    std::uniform_real_distribution<float> decades(-20.0f, 30.0f);
    for (const int frameSize : {8, 16, 64, 1024, 4096})
    {
        for (const int kind : {0, 1, 2, 3})
        {
            Analyser analyser;
            analyser.Prepare(kRate, {frameSize, 4, true});
            Signal spectrum(frameSize);
            for (int bin = 1; bin < frameSize / 2; ++bin)
            {
                const float level = std::pow(10.0f, decades(random));
                spectrum[2 * bin] = kind == 0 ? level : kind == 1 ? (bin / 8 % 2 == 0 ? 1e30f : 1e-3f) : 0.0f;
            }
            if (kind == 3)
            {
                // Index frameSize / 2 is the real part of bin frameSize / 4. In the smallest frame
                // the two values land in bins 2 and 3, the last ones there.
                spectrum[frameSize / 2] = std::numeric_limits<float>::infinity();
                spectrum[frameSize / 2 + 2] = std::numeric_limits<float>::quiet_NaN();
            }
            analyser.AnalyseFrame(spectrum);
            EXPECT_TRUE(sameBits(analyser.GetEnvelope(), model(analyser.GetMagnitudes()))) << frameSize << " " << kind;
        }
    }
}

TEST(YPitchFFTPeak, DetectsThePitchOfWhatItProcesses)
{
    struct Analyser : YPitchFFTPeak
    {
        void ProcessFrame(std::span<float> spectrum) override { AnalyseFrame(spectrum); }
    } analyser;
    analyser.Prepare(kRate, {1024, 4, true});
    analyser.detectsPitch = true;

    Signal signal = Harmonics(330.0, kRate, 4096, {0.5, 0.3, 0.2, 0.1});
    EXPECT_TRUE(DoesNotAllocate([&] { analyser.Process(signal, signal); }));
    // Bins lie about 43 Hz apart and 330 Hz falls at bin 7.66, while 2 cents are about 0.38 Hz:
    // the frequency must come out far finer than a bin.
    EXPECT_NEAR(Cents(analyser.GetDetectedFrequency(), 330.0), 0.0, 2.0);
}

TEST(YPitchQuantizer, ChoosesTheNearestAllowedNote)
{
    YPitchQuantizer quantizer;
    quantizer.allowedNotes = {true, false, false, false, true};
    // 62.2 is 2.2 from 60 and 1.8 from 64, so 64 wins; 69 goes up to 72, in the next octave. -1
    // means no target, as for NaN, minus infinity and -3.
    const std::pair<double, int> targets[] = {{61.2, 60}, {61.7, 60}, {62.2, 64}, {64.5, 64},     {69.0, 72},
                                              {-0.5, 0},  {-3.0, -1}, {NAN, -1},  {-INFINITY, -1}};
    for (const auto& [note, target] : targets)
    {
        quantizer.Process(note, 256);
        EXPECT_EQ(quantizer.GetTargetNote(), target) << note;
    }

    quantizer.allowedNotes = {};
    EXPECT_EQ(quantizer.Process(61.2, 256), 61.2);
    // 60 lies 6 away from both 54 and 66, and the tie goes to the lower note.
    quantizer.allowedNotes[6] = true;
    quantizer.Process(60.0, 256);
    EXPECT_EQ(quantizer.GetTargetNote(), 54);
    quantizer.allowedNotes = {};
    // The nearest such note to 0.2 would be -1, which is no valid target, so the input must come
    // back unchanged.
    quantizer.allowedNotes[11] = true;
    EXPECT_EQ(quantizer.Process(0.2, 256), 0.2);
}

TEST(YPitchQuantizer, FadesItsCorrectionInAfterEachNewNote)
{
    YPitchQuantizer quantizer;
    // A sixteenth of a second is 399 samples here. The expected values fall by 0.1 per block of
    // 100, a quarter of the 0.4 to correct, and so reach 60 after 400 samples.
    quantizer.sampleRate = 16.0 * 399.0;
    quantizer.depth = 1.0;
    for (const double expected : {60.4, 60.3, 60.2, 60.1, 60.0, 60.0})
        EXPECT_NEAR(quantizer.Process(60.4, 100), expected, 1e-9);

    quantizer.speed = 1.0;
    quantizer.depth = 0.5;
    // 62 is a new target after 60, so the correction starts again from nothing and the first call
    // returns its input. One call later the distance of 0.2 has shrunk by exp(-2) to about 0.027.
    EXPECT_EQ(quantizer.Process(62.2, 399), 62.2);
    EXPECT_NEAR(quantizer.Process(62.2, 399), 62.0 + 0.2 * std::exp(-2.0), 1e-9);
}
