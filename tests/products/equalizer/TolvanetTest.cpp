/*
 * Runs the equalizer effect in a rig without a host and compares what comes out with levels worked
 * out independently. Most level checks set a single peak on one band and read its gain off a tone.
 * For the filter designs, one stored band is turned both into a state that the plug-in loads and
 * into a textbook response, so that loading and design are checked in one go. The remaining tests
 * cover saturation, the analyzer, older states and randomizing. Each test builds its own rig, so
 * no settings carry over between them.
 */
#include "products/equalizer/TolvanetAudioEffectPlugin.h"

#include "core/random/YRandomGenerator.h"
#include "support/Allocations.h"
#include "support/TestSignals.h"
#include "support/plugin/analyzer/AnalyzerProbes.h"
#include "support/plugin/core/EffectRig.h"

#include <complex>
#include <numbers>

namespace
{
using namespace sound;
using Rig = EffectRig<TolvanetAudioEffectPlugin>;
using YAudioFilters::FilterType;
constexpr double kRate = 48000.0;

// Writes to the band point directly, not through the parameters, before the rig is prepared. Type,
// Q and switch stay as a new instance has them, so callers rely on band 3 being an enabled peak by
// default.
void PrepareWithPeak(Rig& rig, double frequency, double gain)
{
    rig->GetEqualizer().bands[3].x = std::log10(frequency);
    rig->GetEqualizer().bands[3].y = gain;
    rig.Prepare();
}

// A sine of amplitude 0.1 lies at -20 dBFS, so adding 20 turns the output level into the gain: -8
// dBFS reads as 12 dB.
double GainAt(Rig& rig, double frequency)
{
    return ToneLevel(Settled(rig.Process(Sine(frequency, kRate, 24000, 0.1))[1]), frequency, kRate) + 20.0;
}

/// One band as a state stores it: its frequency in Hz, gain in dB and Q, and Order extra sections for the slopes.
struct StoredBand
{
    FilterType type;
    double frequency;
    double gain;
    double q;
    int order = 0;
};

/// The textbook response of one section of a band, in double precision: the bilinear transform of the analogue
/// prototype, with the corner prewarped. The first-order types have their single pole at exp(-2 pi f / rate).
std::complex<double> TextbookSection(const StoredBand& band, double frequency)
{
    using std::numbers::pi;
    // The square root of the linear gain, since the peak and the shelves apply it twice. At 12 dB
    // it is 1.995, and at a peak's centre, where s is j, the quotient comes to a * a = 3.98, which
    // is 12 dB again.
    const double a = std::pow(10.0, band.gain / 40.0);
    const double q = band.q;
    const std::complex<double> s(0.0, std::tan(pi * frequency / kRate) / std::tan(pi * band.frequency / kRate));
    const std::complex<double> delay = std::polar(1.0, -2.0 * pi * frequency / kRate);
    const double pole = std::exp(-2.0 * pi * band.frequency / kRate);
    const std::complex<double> poles = s * s + s / q + 1.0;
    const std::complex<double> shelf = std::sqrt(a) / q * s;
    switch (band.type)
    {
    case FilterType::Peak:
        return (s * s + s * a / q + 1.0) / (s * s + s / (a * q) + 1.0);
    case FilterType::LowShelf:
        return a * (s * s + shelf + a) / (a * s * s + shelf + 1.0);
    case FilterType::HighShelf:
        return a * (a * s * s + shelf + 1.0) / (s * s + shelf + a);
    case FilterType::LowPass:
        return 1.0 / poles;
    case FilterType::HighPass:
        return s * s / poles;
    case FilterType::LowPass6:
        return (1.0 - pole) / (1.0 - pole * delay);
    case FilterType::HighPass6:
        return (1.0 + pole) / 2.0 * (1.0 - delay) / (1.0 - pole * delay);
    case FilterType::BandPass:
        return s / q / poles;
    // Of the types tested, only the notch gets here: at its own frequency s * s is -1 and the
    // numerator vanishes.
    default:
        return (s * s + 1.0) / poles;
    }
}

/// A state that holds only this band, switched on.
YXMLItem StateWithBand(const StoredBand& band)
{
    YXMLItem state("state");
    // Without this attribute, loading doubles the gain, and a band of 9 dB would come out at 18
    // dB.
    state.SetAttribute("halfgain", "0");
    YXMLItem& point = state.AddSubItem("Graph").AddSubItem("point");
    point.SetAttributeDouble("x", std::log10(band.frequency));
    point.SetAttributeDouble("y", band.gain);
    point.SetAttributeDouble("q", band.q);
    point.SetAttribute("type", GetEnumName(band.type));
    point.SetAttributeInt("Order", band.order);
    return state;
}

TEST(Equalizer, ScalesItsBandsByDryWetAndAddsTheOutputGain)
{
    Rig rig;
    PrepareWithPeak(rig, 1000.0, 12.0);
    EXPECT_NEAR(GainAt(rig, 1000.0), 12.0, 0.01);
    EXPECT_EQ(rig->GetTailLength(), 2048);

    // Depth scales the band in decibels and the output gain is added on top: 12 * 0.5 - 3 = 3 dB.
    rig.Set("depth", 0.5);
    rig.Set("gain", -3.0);
    EXPECT_NEAR(GainAt(rig, 1000.0), 3.0, 0.01);

    rig.Set("depth", 0.0);
    EXPECT_NEAR(GainAt(rig, 1000.0), -3.0, 0.01);
    EXPECT_EQ(rig->GetTailLength(), 1024);
}

TEST(Equalizer, EveryBandTypeLoadsAndSoundsAsItsTextbookDesign)
{
    using enum FilterType;
    const StoredBand bands[] = {
        {Peak, 1000.0, 9.0, 2.0},        {Peak, 150.0, -18.0, 6.0},      {Peak, 8000.0, 24.0, 0.3},
        {LowShelf, 300.0, 12.0, 0.7071}, {LowShelf, 2000.0, -9.0, 2.0},  {HighShelf, 5000.0, -15.0, 0.5},
        {HighShelf, 600.0, 6.0, 1.5},    {LowPass, 2000.0, 0.0, 0.7071}, {LowPass, 500.0, 0.0, 5.0, 1},
        {HighPass, 200.0, 0.0, 0.5, 2},  {HighPass, 3000.0, 0.0, 8.0},   {LowPass6, 1000.0, 0.0, 1.0, 1},
        {HighPass6, 4000.0, 0.0, 1.0},   {BandPass, 1000.0, 0.0, 4.0},   {BandPass, 300.0, 0.0, 0.8, 1},
        {Notch, 2500.0, 0.0, 3.0},       {Notch, 100.0, 0.0, 10.0},
    };
    for (const StoredBand& band : bands)
    {
        Rig rig;
        rig.Prepare(1);
        YXMLItem state = StateWithBand(band);
        rig->Load(state);
        // The notch at 100 Hz with a Q of 10 rings longest, with a time constant of 10 / (100 pi)
        // seconds or some 1,530 frames. The 32,768 frames hold more than 20 of those, so the cut
        // at the end doesn't show in the levels.
        const Signal response = rig.Process(Impulse(1 << 15))[0];
        for (const double ratio : {0.2, 0.5, 0.8, 1.0, 1.3, 2.0, 5.0})
        {
            const double frequency = band.frequency * ratio;
            if (frequency < 20.0 || frequency > 22000.0)
                continue;
            SCOPED_TRACE(testing::Message()
                         << GetEnumName(band.type) << " at " << band.frequency << " Hz, " << band.gain << " dB, Q "
                         << band.q << ", order " << band.order << ", measured at " << frequency << " Hz");
            const double measured = ResponseLevel(response, frequency, kRate);
            // Sections in a row multiply, so their decibels add. The 200 Hz high-pass of order 2
            // loses 28.3 dB per section at 40 Hz, which makes -84.9 dB for its three and puts it
            // under the wider tolerance of 0.1 dB.
            const double expected = (band.order + 1) * ToDecibels(std::abs(TextbookSection(band, frequency)));
            if (expected < -140.0)
                EXPECT_LT(measured, -140.0); // the centre of a notch, where single precision leaves some 160 dB
            else
                EXPECT_NEAR(measured, expected, expected < -60.0 ? 0.1 : 0.01);
        }
    }
}

TEST(Equalizer, SaturatesAfterTheGain)
{
    Rig rig;
    rig.Set("depth", 0.0);
    rig.Set("gain", ToDecibels(2.0));
    rig.Set("SoftSaturation", 0.5);
    rig.Prepare(1);

    // sin(pi / 4) is 0.707107, and 0.8 times the square of what that adds to 0.5 is 0.034315. Beyond full scale the
    // saturated half stays at full scale.
    const Signal expected{0.0f, 0.620711f, -0.586396f, 1.5f, -5.5f};
    // The squared part is positive for either sign, so the negative sample isn't the mirror of the
    // positive one: -0.707107 + 0.034315 is -0.672792, and half of that with half of -0.5 gives
    // -0.586396.
    EXPECT_TRUE(SignalsMatch(rig.Process(Signal{0.0f, 0.25f, -0.25f, 1.0f, -5.0f})[0], expected, 1e-5));
}

TEST(Equalizer, AnalyzesItsOutputOrItsInput)
{
    Rig rig;
    YSpectralAnalyzerAdvanced& analyzer = rig->GetAnalyzer();
    analyzer.settings.enabled = true;
    PrepareWithPeak(rig, 3000.0, 12.0);
    for (const bool pre : {false, true})
    {
        analyzer.settings.pre = pre;
        analyzer.ApplySettings();
        rig.Process(Sine(3000.0, kRate, 24000, 0.2));
        // The sine of 0.2 is at -14 dBFS and shows 6 dB lower, at -20; after the band's 12 dB it
        // shows at -8.
        EXPECT_NEAR(ShownSpectrum(analyzer).PeakLevel(), pre ? -20.0 : -8.0, 0.05);
    }
}

TEST(Equalizer, KeepsItsStateAndDoublesHalvedGains)
{
    Rig source;
    source->GetAnalyzer().settings.enabled = true;
    PrepareWithPeak(source, 1000.0, 15.0);
    YXMLItem state("state");
    source->Store(state);
    EXPECT_EQ(state.FindSubItem("Analyzer")->GetAttribute("Enabled"), "1");

    Rig target;
    target.Prepare();
    target->Load(state);
    EXPECT_NEAR(GainAt(target, 1000.0), 15.0, 0.01);
    EXPECT_TRUE(target->GetAnalyzer().GetApplied().enabled);

    // A state without the attribute has its gains doubled. Twice 15 dB would be 30, beyond the
    // range, so the band ends at the limit of 24 dB.
    state.RemoveAttribute("halfgain");
    target->Load(state);
    EXPECT_NEAR(GainAt(target, 1000.0), 24.0, 0.01);
}

TEST(Equalizer, ConvertsTheThreeBandsOfTheEarliestStates)
{
    YXMLItem state("state");
    state.SetAttribute("parameterhighfreq", "2000");
    state.SetAttribute("parameterhighshelf", "1");
    state.SetAttribute("parameterhighgain", "3");
    // Zero has no logarithm to place the band at, so it has to end up at the lowest frequency, 20
    // Hz.
    state.SetAttribute("parameterlowfreq", "0");
    state.SetAttribute("parametermiddleq", "4");
    state.SetAttribute("parameterlowq", "25");
    state.SetAttribute("parameterhighq", "0.01");
    Rig rig;
    rig->Load(state);

    const auto& bands = rig->GetEqualizer().bands;
    EXPECT_EQ(bands[5].type, FilterType::HighShelf);
    EXPECT_NEAR(bands[5].GetFrequency(), 2000.0, 1e-6);
    EXPECT_EQ(bands[5].y, 6.0);
    EXPECT_EQ(bands[0].type, FilterType::Peak);
    EXPECT_NEAR(bands[0].GetFrequency(), 20.0, 1e-6);
    EXPECT_NEAR(bands[3].GetQ(), 4.0, 1e-9);
    EXPECT_NEAR(bands[0].GetQ(), 20.0, 1e-9) << "a Q beyond the range is its end";
    EXPECT_NEAR(bands[5].GetQ(), 0.05, 1e-9);
    for (int band = 0; band < 6; ++band)
        EXPECT_EQ(bands[band].enabled, band == 0 || band == 3 || band == 5);
}

TEST(Equalizer, RandomizesTypesOnlyFromHalfTheAmountAndNeverAllocatesForThem)
{
    YRandomGenerator::Seed(1);
    Rig rig;
    rig.Prepare(1);
    const auto& bands = rig->GetEqualizer().bands;
    const auto before = bands;
    rig->Randomize(0.2);
    for (int band = 0; band < 6; ++band)
    {
        EXPECT_NE(bands[band].y, 0.0);
        // A share of 0.2 of the 24 dB range is 4.8 dB.
        EXPECT_LE(std::abs(bands[band].y), 4.8);
        EXPECT_EQ(bands[band].type, before[band].type);
        EXPECT_EQ(bands[band].enabled, before[band].enabled);
    }

    // The buffers are made outside the measured call, so that only randomizing and processing
    // count towards allocations.
    const Signal input = Noise(512);
    Signal output(512);
    const float* const inputs[]{input.data()};
    float* const outputs[]{output.data()};
    EXPECT_TRUE(DoesNotAllocate([&] {
        rig->Randomize(0.5);
        rig->Process(rig.time, inputs, outputs, 512);
    }));
    EXPECT_FALSE(std::ranges::equal(bands, before, {}, &BandPoint::type, &BandPoint::type));
    EXPECT_EQ(rig.Parameter("gain").GetReal(), 0.0);
    EXPECT_TRUE(IsFinite(output));
}
} // namespace
