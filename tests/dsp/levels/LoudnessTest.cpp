#include "dsp/levels/loudness/Loudness.h"
#include "dsp/filters/YOversampler.h"
#include "dsp/levels/Decibels.h"
#include "dsp/levels/YPeakMeasurer.h"
#include "dsp/levels/YTruePeakMeasurer.h"
#include "dsp/levels/loudness/YAudioLoudnessRangeComputer.h"
#include "dsp/levels/loudness/YGainCompensationMeter.h"
#include "dsp/levels/loudness/YGatedPowerHistory.h"
#include "dsp/levels/loudness/YLoudnessMeasurer.h"
#include "dsp/primitives/DenormalGuard.h"
#include "dsp/primitives/PrimCpuLevel.h"
#include "support/Allocations.h"
#include "support/SoundMeasurement.h"
#include "support/TestSignals.h"

#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <numbers>
#include <random>

using namespace sound;
using Mode = YLoudnessMeasurer::Mode;

namespace
{
constexpr double kRate = 48000.0;
constexpr int kTenthOfASecond = 4800;

/// A stretch of a 1 kHz sine with that peak level in dBFS, as in the signals of EBU Tech 3341 and 3342.
struct Tone
{
    double level;
    double seconds;
};

/// Plays the tones into every channel, in blocks of 0.1 s.
void Play(const std::vector<Tone>& tones, int channels, const std::function<void(int, std::span<const float>)>& feed)
{
    for (const Tone& tone : tones)
    {
        const Signal block = Sine(1000.0, kRate, kTenthOfASecond, FromDecibels(tone.level));
        EXPECT_TRUE(DoesNotAllocate([&] {
            for (int i = 0; i < Frames(tone.seconds, 10.0) * channels; ++i)
                feed(i % channels, block);
        }));
    }
}

void Play(const std::vector<Tone>& tones, YLoudnessMeasurer& measurer)
{
    Play(tones, 2, [&](int channel, auto block) { measurer.ProcessChannel(channel, block); });
}

double MeasureStereo(Mode mode, const std::vector<Tone>& tones)
{
    YLoudnessMeasurer measurer(mode);
    measurer.Prepare(kRate, 2);
    Play(tones, measurer);
    return PowerToLUFS(measurer.GetPower());
}

double MeasureRange(const std::vector<Tone>& tones)
{
    YAudioLoudnessRangeComputer computer;
    computer.Prepare(kRate, 2);
    Play(tones, 2, [&](int channel, auto block) { computer.SetChannelInput(channel, block); });
    return computer.GetRange();
}

/// Minutes of sound are measured, so these tests run at the processor level that a host would get.
class Loudness : public testing::Test
{
    void SetUp() override { PrimSelectCpuLevel(); }
};
} // namespace

TEST_F(Loudness, WeightsAsTheRecommendationsOwnFilter)
{
    const auto reference = [](double frequency) {
        const std::complex<double> z = std::polar(1.0, -2.0 * std::numbers::pi * frequency / kRate);
        const auto head = (1.53512485958697 - 2.69169618940638 * z + 1.19839281085285 * z * z) /
                          (1.0 - 1.69065929318241 * z + 0.73248077421585 * z * z);
        const auto lowCut = (1.0 - 2.0 * z + z * z) / (1.0 - 1.99004745483398 * z + 0.99007225036621 * z * z);
        return ToDecibels(std::abs(head * lowCut));
    };

    YKWeighting weighting;
    weighting.Prepare(kRate, 1);
    Signal response = Impulse(16384);
    weighting.Process(0, response, response);
    for (const double frequency : {20.0, 60.0, 200.0, 997.0, 1500.0, 4000.0, 18000.0})
        EXPECT_NEAR(ResponseLevel(response, frequency, kRate), reference(frequency), 0.04) << frequency;
}

TEST_F(Loudness, ReadsTheSignalsOfTech3341)
{
    for (const Mode mode : {Mode::Momentary, Mode::ShortTerm, Mode::Integrated})
    {
        EXPECT_NEAR(MeasureStereo(mode, {{-23.0, 20.0}}), -23.0, 0.1);
        EXPECT_NEAR(MeasureStereo(mode, {{-33.0, 20.0}}), -33.0, 0.1);
    }
    EXPECT_NEAR(MeasureStereo(Mode::Integrated, {{-36.0, 10.0}, {-23.0, 60.0}, {-36.0, 10.0}}), -23.0, 0.1);
    EXPECT_NEAR(
        MeasureStereo(Mode::Integrated, {{-72.0, 10.0}, {-36.0, 10.0}, {-23.0, 60.0}, {-36.0, 10.0}, {-72.0, 10.0}}),
        -23.0, 0.1);
    EXPECT_NEAR(MeasureStereo(Mode::Integrated, {{-26.0, 20.0}, {-20.0, 20.1}, {-26.0, 20.0}}), -23.0, 0.1);
}

TEST_F(Loudness, SlidesEvenlyOverTheAlternatingTonesOfTech3341)
{
    // Each window spans one period, so it always holds the same share of the loud part: -23 LUFS.
    struct Case
    {
        Mode mode;
        double loudSeconds, quietSeconds;
    };
    constexpr int kBlockLength = 512;
    for (const auto [mode, loudSeconds, quietSeconds] :
         {Case{Mode::ShortTerm, 1.34, 1.66}, Case{Mode::Momentary, 0.18, 0.22}})
    {
        const Signal period = Concatenate({Sine(1000.0, kRate, Frames(loudSeconds, kRate), FromDecibels(-20.0)),
                                           Sine(1000.0, kRate, Frames(quietSeconds, kRate), FromDecibels(-30.0))});
        const Signal signal = Concatenate(std::vector(4, period));
        YLoudnessMeasurer measurer(mode);
        measurer.Prepare(kRate, 2);
        double largestError = 0.0;
        for (size_t end = kBlockLength; end <= signal.size(); end += kBlockLength)
        {
            const auto block = std::span(signal).subspan(end - kBlockLength, kBlockLength);
            measurer.ProcessChannel(0, block);
            measurer.ProcessChannel(1, block);
            if (end >= period.size())
                largestError = std::max(largestError, std::abs(PowerToLUFS(measurer.GetPower()) + 23.0));
        }
        EXPECT_LT(largestError, 0.1) << static_cast<int>(mode);
    }
}

TEST_F(Loudness, GatesEightUnitsBelowTheMeanAndAtMinus70)
{
    // The mean is -22.7, so the quiet half lies 9.3 LU below it.
    EXPECT_NEAR(MeasureStereo(Mode::Integrated, {{-20.0, 10.0}, {-32.0, 10.0}}), -20.0, 0.1);
    EXPECT_NEAR(MeasureStereo(Mode::Integrated, {{-68.0, 10.0}, {-72.0, 10.0}}), -68.0, 0.1);
    EXPECT_LT(MeasureStereo(Mode::Integrated, {{-72.0, 2.0}}), -200.0);
}

TEST_F(Loudness, WeightsEveryChannelAfterTheThirdAsSurround)
{
    const double levels[] = {-28.0, -28.0, -24.0, -30.0, -30.0};
    for (const Mode mode : {Mode::Momentary, Mode::Integrated})
    {
        YLoudnessMeasurer measurer(mode);
        measurer.Prepare(44100.0, 5);
        for (int channel = 0; channel < 5; ++channel)
            measurer.ProcessChannel(channel, Sine(1000.0, 44100.0, 44100, FromDecibels(levels[channel])));
        EXPECT_NEAR(PowerToLU(measurer.GetPower()), 0.0, 0.1);
    }
}

TEST_F(Loudness, SlidesItsWindowsInEveryModeAndHoldsTheMaximum)
{
    YLoudnessMeasurer measurer(Mode::Momentary, true);
    measurer.Prepare(kRate, 2);
    Play({{-20.0, 1.5}}, measurer);
    for (const int channel : {0, 1})
        measurer.ProcessSilence(channel, 2 * kTenthOfASecond);
    EXPECT_NEAR(PowerToLUFS(measurer.GetPower()), -23.0, 0.1);
    EXPECT_NEAR(PowerToLUFS(measurer.GetHeldMaximum()), -20.0, 0.1);

    measurer.SetMode(Mode::ShortTerm);
    EXPECT_NEAR(PowerToLUFS(measurer.GetPower()), -23.0, 0.1);
    EXPECT_EQ(measurer.GetHeldMaximum(), 0.0);

    measurer.Reset();
    EXPECT_EQ(measurer.GetPower(), 0.0);
    measurer.SetWeighted(false);
    EXPECT_NEAR(measurer.ProcessChannel(0, Constant(30 * kTenthOfASecond, 0.5f)), 0.25, 1e-9);
}

TEST_F(Loudness, IntegratesAcrossPreparationsUntilItIsReset)
{
    YAudioIntegratedLoudnessComputer computer;
    computer.Prepare(11025.0, 1);
    EXPECT_EQ(computer.GetBlockLength(), 4408);
    EXPECT_EQ(computer.GetHop(), 1102);

    const Signal tone = Sine(1000.0, 11025.0, 4408);
    computer.SetChannelInput(0, std::span(tone).first(4407));
    EXPECT_EQ(computer.GetPower(), 0.0);
    computer.SetChannelInput(0, std::span(tone).last(1));
    const double power = computer.GetPower();
    EXPECT_GT(power, 0.5);

    computer.Prepare(kRate, 2);
    EXPECT_EQ(computer.GetPower(), power);
    computer.Reset();
    EXPECT_EQ(computer.GetPower(), 0.0);
}

TEST_F(Loudness, IntegratesTheLastHourButGatesWithEverythingSinceTheReset)
{
    // At a low rate an hour of 100 ms blocks is quick to feed.
    constexpr double kLowRate = 400.0;
    constexpr int kHop = 40;
    constexpr int kBlocksPerHour = 36000;
    const auto play = [](YAudioIntegratedLoudnessComputer& computer, double amplitude, int blocks) {
        computer.SetChannelInput(0, Sine(100.0, kLowRate, blocks * kHop, amplitude));
        return computer.GetPower();
    };

    YAudioIntegratedLoudnessComputer reference;
    reference.Prepare(kLowRate, 1);
    ASSERT_EQ(reference.GetHop(), kHop);
    const double steady = play(reference, 0.05, 100);

    YAudioIntegratedLoudnessComputer computer;
    computer.Prepare(kLowRate, 1);
    play(computer, 0.5, 1000);
    EXPECT_GT(play(computer, 0.05, kBlocksPerHour - 1000) / steady, 3.0);
    EXPECT_NEAR(play(computer, 0.05, 1010) / steady, 1.0, 1e-3);

    // A tone 3 dB below the steady one lies above the gate of the last hour, not above that of all blocks since.
    EXPECT_NEAR(play(computer, 0.035, 2000) / steady, 1.0, 1e-3);
}

namespace
{
/// The ring of YGatedPowerHistory as a plain loop sums it.
struct PlainPowerRing
{
    std::size_t capacity;
    std::vector<double> powers;
    std::size_t next = 0;

    void Add(double power)
    {
        if (capacity == 0)
            return;
        if (powers.size() < capacity)
        {
            powers.push_back(power);
            return;
        }
        powers[next] = power;
        next = (next + 1) % capacity;
    }

    YGatedPowerHistory::GatedSum SumAbove(double gate) const
    {
        YGatedPowerHistory::GatedSum result;
        for (const double power : powers)
        {
            if (power > gate)
            {
                result.sum += power;
                ++result.count;
            }
        }
        return result;
    }
};

/// Stretches of powers that each try another way of rounding the sum, with a gate that follows their mean as the
/// relative gate does, or jumps.
class PowerStream
{
public:
    struct Next
    {
        double power;
        double gate;
    };

    Next operator()()
    {
        constexpr int kStretch = 700;
        const int kind = (index_++ / kStretch) % 8;
        const double unit = uniform_(engine_);
        double power = 0.0;
        switch (kind)
        {
        case 0: // steady noise
            power = 0.01 * (1.0 + 0.3 * unit);
            break;
        case 1: // loud and quiet blocks on both sides of the gate
            power = unit < 0.5 ? 0.2 * unit : 1e-4 * unit;
            break;
        case 2: // silence and what the absolute gate keeps out
            power = unit < 0.3 ? 0.0 : 1e-9 * unit;
            break;
        case 3: // a sum near 2^52, where halves and odd integers fall exactly between two doubles
            power = unit < 0.01 ? 0x1p52 : std::floor(unit * 8.0) * 0.5;
            break;
        case 4: // huge powers whose sum overflows
            power = unit < 0.5 ? 1e300 * unit : std::numeric_limits<double>::max() / 3.0;
            break;
        case 5: // what a broken signal gives
        {
            constexpr double kOdd[] = {std::numeric_limits<double>::infinity(),
                                       std::numeric_limits<double>::quiet_NaN(),
                                       std::numeric_limits<double>::denorm_min(),
                                       -0.0,
                                       -3.0,
                                       1e-310};
            power = unit < 0.2 ? kOdd[static_cast<int>(unit * 30.0)] : 0.05 * unit;
            break;
        }
        case 6: // sums crossing many binades
            power = std::ldexp(0.5 + unit, static_cast<int>(unit * 200.0) - 100);
            break;
        default: // values that repeat, so the gate lands on members
            power = 0.25 * std::floor(unit * 5.0);
            break;
        }

        if (std::isfinite(power) && power > 0.0)
        {
            sum_ += power;
            ++count_;
        }
        double gate = sum_ / static_cast<double>(std::max<int64_t>(count_, 1)) * 0.15848931924611134;
        if (uniform_(engine_) < 0.05)
        {
            constexpr double kJumps[] = {0.0,
                                         -1.0,
                                         0.25,
                                         0.5,
                                         0.01,
                                         1e-4,
                                         std::numeric_limits<double>::infinity(),
                                         -std::numeric_limits<double>::infinity(),
                                         std::numeric_limits<double>::quiet_NaN()};
            gate = kJumps[static_cast<std::size_t>(uniform_(engine_) * std::size(kJumps))];
        }
        return {power, gate};
    }

private:
    std::mt19937_64 engine_{27};
    std::uniform_real_distribution<double> uniform_{0.0, 1.0};
    int index_ = 0;
    double sum_ = 0.0;
    int64_t count_ = 0;
};
} // namespace

TEST(YGatedPowerHistory, SumsToTheBitsOfAPlainLoopOverItsSlots)
{
    // Capacities that are no chunk, one chunk, and chunks with a short last one; each ring wraps several times,
    // is cleared once while full and once while filling, and is summed at more than one gate between two powers.
    for (const std::size_t capacity :
         {std::size_t{0}, std::size_t{1}, YGatedPowerHistory::kChunkLength, std::size_t{1000}, std::size_t{4001}})
    {
        YGatedPowerHistory history(capacity);
        PlainPowerRing plain{capacity, {}};
        PowerStream stream;
        const int steps = static_cast<int>(3 * capacity) + 6000;
        for (int step = 0; step < steps; ++step)
        {
            if (step == steps / 2 || step == steps / 2 + 300)
            {
                history.Clear();
                plain = {capacity, {}};
            }
            const auto [power, gate] = stream();
            history.Add(power);
            plain.Add(power);
            ASSERT_EQ(history.GetSize(), plain.powers.size());
            for (const double sumGate : {gate, gate * 1.001})
            {
                const auto [sum, count] = history.SumAbove(sumGate);
                const auto expected = plain.SumAbove(sumGate);
                ASSERT_EQ(std::bit_cast<uint64_t>(sum), std::bit_cast<uint64_t>(expected.sum))
                    << capacity << " at " << step << ": " << sum << " for " << expected.sum << " at the gate "
                    << sumGate;
                ASSERT_EQ(count, expected.count) << capacity << " at " << step;
            }
        }
    }
}

TEST_F(Loudness, RangeReadsTheSignalsOfTech3342)
{
    EXPECT_NEAR(MeasureRange({{-20.0, 20.0}, {-30.0, 20.0}}), 10.0, 0.1);
    EXPECT_NEAR(MeasureRange({{-20.0, 20.0}, {-15.0, 20.0}}), 5.0, 0.1);
    EXPECT_NEAR(MeasureRange({{-40.0, 20.0}, {-20.0, 20.0}}), 20.0, 0.1);
    EXPECT_NEAR(MeasureRange({{-50.0, 20.0}, {-35.0, 20.0}, {-20.0, 20.0}, {-35.0, 20.0}, {-50.0, 20.0}}), 15.0, 0.1);
}

TEST_F(Loudness, RangeLeavesOutWhatIsBelowTheAbsoluteGate)
{
    EXPECT_LT(MeasureRange({{-60.0, 30.0}, {-75.0, 20.0}}), 1.0);
    EXPECT_EQ(MeasureRange({{-75.0, 5.0}, {-90.0, 5.0}}), 0.0);
}

TEST(YTruePeakMeasurer, FindsThePeaksBetweenTheSamples)
{
    YTruePeakMeasurer measurer;
    for (const auto& [rate, factor] : {std::pair{44100.0, 5}, {48000.0, 4}, {88200.0, 3}, {176400.0, 2}, {192000.0, 1}})
    {
        measurer.Prepare(rate);
        EXPECT_EQ(measurer.GetFactor(), factor);

        // At a quarter of the rate and 45 degrees, every sample lies 3 dB below the peak.
        const Signal tone = Sine(0.25, 1.0, 2000, 0.5, 0.125);
        EXPECT_TRUE(DoesNotAllocate([&] { measurer.Process(1, tone); }));
        const double level = ToDecibels(measurer.Process(1, tone));
        EXPECT_LT(level, -6.0);
        EXPECT_GT(level, factor == 1 ? -9.04 : -6.4) << rate;
        EXPECT_LT(measurer.Process(0, Silence(2000)), 1e-9);
    }
}

TEST(YTruePeakMeasurer, ReadsTheLoudestSampleThatItsFilterMakesOfTheZeroStuffedSignal)
{
    // Its filter designed as the measurer designs its own, which takes the raised samples straight into its block.
    for (const auto& [rate, factor] : {std::pair{44100.0, 5}, {48000.0, 4}, {88200.0, 3}, {96000.0, 2}})
    {
        YTruePeakMeasurer measurer;
        measurer.Prepare(rate);
        YFIRLowPass filter(512);
        filter.Design(static_cast<float>(rate * kAudibleBandShare), static_cast<float>(factor * rate), 513);
        YFFTBlockBuffer channel;
        channel.Reset(512);

        const Signal input = Noise(20000, 0.9f, 3);
        constexpr std::size_t kLengths[] = {1, 37, 256, 300, 1000, 103};
        Signal raised;
        for (std::size_t start = 0, block = 0; start < input.size(); ++block)
        {
            const std::size_t length = std::min(kLengths[block % std::size(kLengths)], input.size() - start);
            const std::span<const float> part = std::span(input).subspan(start, length);
            raised.resize(length * factor);
            UpsampleZeroStuff(part, raised, factor);
            filter.Process(channel, raised, raised);
            ASSERT_EQ(measurer.Process(0, part), static_cast<float>(Peak(raised))) << rate << " " << start;
            start += length;
        }
    }
}

TEST(YPeakMeasurer, ReadsWhatTheGuardLeavesOfSilenceAsSilenceAndTheQuietestSignalAboveIt)
{
    YPeakMeasurer measurer;
    measurer.Prepare(kRate);
    const auto guarded = [](Signal signal) {
        AddDenormalGuard(signal);
        return signal;
    };
    measurer.Process(0, guarded(Silence(4800)));
    EXPECT_EQ(measurer.samplePeaks.Take(0), 0.0f);
    EXPECT_EQ(measurer.truePeaks.Take(0), 0.0f);

    // -274 dB: the signal, offset and all, above the floor.
    const float quiet = 2.0f * kSilentPeak;
    measurer.Process(0, guarded(Sine(1000.0, kRate, 4800, quiet)));
    EXPECT_NEAR(measurer.samplePeaks.Take(0), quiet, 2.0f * kDenormalGuard);
    EXPECT_NEAR(measurer.truePeaks.Take(0), quiet, 4.0f * kDenormalGuard);
}

namespace
{
/// Runs a mono signal through the meter around an effect with that gain and latency; the gain after each block.
std::vector<double> Compensate(const Signal& input, float effectGain, int latency = 0)
{
    YGainCompensationMeter meter;
    meter.Setup(kRate, 1, latency);
    Signal output = Delayed(input, latency);
    ScaleWithRamp(output, output, effectGain, 0.0f);

    std::vector<double> gains(input.size() / kTenthOfASecond);
    EXPECT_TRUE(DoesNotAllocate([&] {
        for (size_t block = 0; block < gains.size(); ++block)
        {
            meter.MeasureInput(std::array{&input[block * kTenthOfASecond]}, kTenthOfASecond);
            meter.MeasureOutputAndCompensate(std::array{&output[block * kTenthOfASecond]}, kTenthOfASecond);
            gains[block] = meter.GetGain();
        }
    }));
    EXPECT_EQ(output[0], 0.0f);
    EXPECT_TRUE(IsFinite(output));
    return gains;
}

/// Runs the meter around an effect that made `output` of `input`, in blocks of a tenth of a second.
void Compensate(YGainCompensationMeter& meter, const Signal& input, Signal& output)
{
    for (size_t at = 0; at + kTenthOfASecond <= input.size(); at += kTenthOfASecond)
    {
        meter.MeasureInput(std::array{&input[at]}, kTenthOfASecond);
        meter.MeasureOutputAndCompensate(std::array{&output[at]}, kTenthOfASecond);
    }
}

/// Sets the meter up and runs it around an effect of that gain over all of `input`.
void SetUpAround(YGainCompensationMeter& meter, const Signal& input, float effectGain)
{
    Signal output = input;
    ScaleWithRamp(output, output, effectGain, 0.0f);
    meter.Setup(kRate, 1);
    Compensate(meter, input, output);
}

/// The tenths of a second after which the meter may lift by that many decibels: it settles, then lifts evenly.
size_t TenthsToLift(double decibels)
{
    const double seconds =
        YGainCompensationMeter::kSettlingSeconds + decibels / YGainCompensationMeter::kLiftDecibelsPerSecond;
    return static_cast<size_t>(std::ceil(seconds * 10.0));
}
} // namespace

// It lowers at once, but lifts only once its measurements have settled, and then fades up evenly in decibels, so
// that the end of the settling is no step, whatever the host's block.
TEST(YGainCompensationMeter, UndoesTheEffectsGainButAmplifiesOnlyAfterTwoSecondsAndThenGradually)
{
    const Signal noise = Noise(TenthsToLift(40.0) * kTenthOfASecond, 0.5f);
    EXPECT_NEAR(Compensate(noise, 4.0f).front(), 0.25, 1e-6);
    const std::vector<double> lifted = Compensate(noise, 0.25f);
    EXPECT_EQ(lifted[19], 1.0);
    for (const int tenths : {1, 3, 5})
        EXPECT_NEAR(lifted[19 + tenths], DecibelsToGain(tenths * 0.1 * YGainCompensationMeter::kLiftDecibelsPerSecond),
                    1e-9)
            << tenths << " tenths after the settling";
    EXPECT_NEAR(lifted[TenthsToLift(12.1)], 4.0, 1e-5);
    EXPECT_EQ(Compensate(noise, 0.001f).back(), 100.0);
    EXPECT_EQ(Compensate(noise, 0.0f).back(), 1.0);
}

// An effect that leaves -40 dB for 0 dB, at once or over one block, while the meter lifts a 440 Hz tone by 40 dB. A
// ramp down from that gain would play the first of the loud output up to 40 dB too loud, and a gain that fell at once
// would step by nearly the tone's peak: the fall follows the output, no louder than the block before as heard or this
// one at the gain it ends on, and steps no more than a fade between the two over the block.
TEST(YGainCompensationMeter, GlidesAFallMeantForAFarQuieterOutputWithoutABurst)
{
    for (const int frames : {32, 512, 4096})
    {
        for (const bool atOnce : {true, false})
        {
            SCOPED_TRACE(testing::Message() << frames << (atOnce ? " frames, at once" : " frames, over the block"));
            const int quietFrames = (static_cast<int>(TenthsToLift(41.0)) * kTenthOfASecond / frames) * frames;
            const Signal input = Sine(440.0, kRate, quietFrames + 4 * frames, 0.5);
            Signal output = input;
            for (int i = 0; i < quietFrames + frames; ++i)
            {
                // In decibels, as an effect's gains glide.
                const double rise = atOnce ? 1.0 : static_cast<double>(i - quietFrames) / frames;
                output[i] *= i < quietFrames ? 0.01f : static_cast<float>(std::pow(10.0, 2.0 * rise - 2.0));
            }
            const Signal unscaled = output;
            YGainCompensationMeter meter;
            meter.Setup(kRate, 1);
            for (int at = 0; at < quietFrames + 4 * frames; at += frames)
            {
                meter.MeasureInput(std::array{&input[at]}, frames);
                meter.MeasureOutputAndCompensate(std::array{&output[at]}, frames);
                if (at + frames == quietFrames + frames)
                {
                    const std::span before = std::span(output).subspan(quietFrames - frames, frames);
                    const std::span block = std::span(output).subspan(quietFrames, frames);
                    ASSERT_NEAR(Peak(before), Peak(input), 0.1 * Peak(input)) << "lifted back to the input";
                    const double atItsEnd = meter.GetGain() * Peak(std::span(unscaled).subspan(quietFrames, frames));
                    const double louder = std::max(Peak(before), atItsEnd);
                    EXPECT_LE(Peak(block), louder * 1.0001) << "against " << Peak(before) << " and " << atItsEnd;
                    if (!atOnce)
                    {
                        const std::span join = std::span(output).subspan(quietFrames - frames, 2 * frames);
                        EXPECT_LE(LargestStep(join),
                                  LargestStep(before) * std::max(1.0, meter.GetGain()) + louder / frames);
                    }
                }
            }
        }
    }
}

/// How much louder than the louder of its two settings, each settled, the meter plays an input that turns `rise` dB
/// louder a second in, at once or over one block of `frames`: told of the change at its block, or left to find it.
struct Rise
{
    int frames;
    bool atOnce;
    double rise;
    bool told;
};

static double LouderThanEitherSettled(const Signal& source, const Rise& at, double* settledLevel = nullptr)
{
    const int before = (static_cast<int>(kRate) / at.frames) * at.frames;
    const int total = 2 * before;
    const Signal input(source.begin(), source.begin() + total);
    Signal output = input;
    for (int i = before; i < total; ++i)
    {
        const double share = at.atOnce ? 1.0 : std::min(1.0, static_cast<double>(i - before) / at.frames);
        output[i] *= static_cast<float>(FromDecibels(at.rise * share));
    }
    YGainCompensationMeter meter;
    meter.Setup(kRate, 1);
    for (int done = 0; done < total; done += at.frames)
    {
        if (at.told && done == before)
            meter.FollowSettingsChange();
        meter.MeasureInput(std::array{&input[done]}, at.frames);
        meter.MeasureOutputAndCompensate(std::array{&output[done]}, at.frames);
    }
    const std::span<const float> heard(output);
    const int settled = kTenthOfASecond;
    const double louder = std::max(Peak(heard.subspan(before - settled, settled)), Peak(heard.last(settled)));
    if (settledLevel != nullptr)
        *settledLevel = louder;
    return Peak(heard.subspan(before, before - settled)) / louder;
}

// An effect turns 12, 24 or 40 dB louder, at once or over one block, under a 440 Hz tone. The windows take 0.4 s to
// fill with the louder output, and a gain that followed them alone played up to 31 dB above the settled output: the
// gain follows the output from the block of the change, so that nothing after it is much louder than either setting
// settled. Blocks of 32 frames that glide hear the new setting only at their last samples.
TEST(YGainCompensationMeter, PlaysAnEffectThatTurnsFarLouderNoLouderThanEitherSettingSettled)
{
    struct Case
    {
        int frames;
        bool atOnce;
        double most; ///< how far above the louder setting settled, as a ratio
    };
    for (const Case& at : {Case{32, true, 1.25}, Case{512, true, 1.02}, Case{4096, true, 1.02}, Case{32, false, 2.1},
                           Case{512, false, 1.3}, Case{4096, false, 1.05}})
    {
        for (const double rise : {12.0, 24.0, 40.0})
        {
            SCOPED_TRACE(testing::Message()
                         << at.frames << (at.atOnce ? " frames at once, +" : " frames gliding, +") << rise << " dB");
            const Signal input = Sine(440.0, kRate, 2 * static_cast<int>(kRate), 0.5);
            double louder = 0.0;
            const double most = LouderThanEitherSettled(input, {at.frames, at.atOnce, rise, false}, &louder);
            EXPECT_NEAR(louder, Peak(input), 0.01 * Peak(input)) << "both settled at the input's loudness";
            EXPECT_LE(most, at.most);
        }
    }
}

// An effect told to have changed its settings turns 3, 6 or 9 dB louder, at once or over one block, under a 440 Hz tone
// and over noise. Rises under 9 dB are too small for the meter to find by itself: followed by its windows alone they
// played up to their whole size louder than the settled output, for 0.4 s. Told, the gain follows them from the block
// of the change. Blocks of 32 frames are too short to hold a wave of the tone, or to tell a glide's end from its start.
TEST(YGainCompensationMeter, FollowsAChangeOfSettingsThatItIsToldOfHoweverSmall)
{
    struct Case
    {
        int frames;
        bool atOnce;
        double most; ///< how far above the louder setting settled, as a ratio
    };
    for (const bool noise : {false, true})
    {
        for (const Case& at : {Case{32, true, 1.13}, Case{512, true, 1.01}, Case{4096, true, 1.01},
                               Case{32, false, 1.35}, Case{512, false, 1.05}, Case{4096, false, 1.01}})
        {
            for (const double rise : {3.0, 6.0, 9.0})
            {
                SCOPED_TRACE(testing::Message()
                             << (noise ? "noise, " : "tone, ") << at.frames
                             << (at.atOnce ? " frames at once, +" : " frames gliding, +") << rise << " dB");
                const int total = 2 * static_cast<int>(kRate);
                const Signal input = noise ? Noise(total, 0.5f) : Sine(440.0, kRate, total, 0.5);
                EXPECT_LE(LouderThanEitherSettled(input, {at.frames, at.atOnce, rise, true}), at.most);
            }
        }
    }
}

// An effect told to have changed its settings turns 6 dB quieter: the windows never play it louder than its input,
// and the gain follows them exactly as where it was not told.
TEST(YGainCompensationMeter, LeavesAQuieterChangeThatItIsToldOfToItsWindows)
{
    const int before = static_cast<int>(kRate) / 512 * 512;
    const Signal input = Noise(2 * before, 0.5f);
    Signal quieter = input;
    for (float& sample : std::span(quieter).subspan(before))
        sample *= 0.5f;
    const auto play = [&](bool told) {
        Signal output = quieter;
        YGainCompensationMeter meter;
        meter.Setup(kRate, 1);
        for (int done = 0; done < 2 * before; done += 512)
        {
            if (told && done == before)
                meter.FollowSettingsChange();
            meter.MeasureInput(std::array{&input[done]}, 512);
            meter.MeasureOutputAndCompensate(std::array{&output[done]}, 512);
        }
        return output;
    };
    EXPECT_EQ(play(true), play(false));
}

namespace
{
/// Runs a mono `input` through the meter at `rate` around an effect that made `output` of it, in blocks of `frames`;
/// the least and the most gain, in decibels, at the end of a block that starts at `from` or later.
std::pair<double, double> GainRangeInDecibels(const Signal& input, Signal output, double rate, int frames, int from)
{
    YGainCompensationMeter meter;
    meter.Setup(rate, 1);
    std::vector<double> gains;
    for (int done = 0; done + frames <= static_cast<int>(input.size()); done += frames)
    {
        meter.MeasureInput(std::array{&input[done]}, frames);
        meter.MeasureOutputAndCompensate(std::array{&output[done]}, frames);
        if (done >= from)
            gains.push_back(ToDecibels(meter.GetGain()));
    }
    const auto [least, most] = std::ranges::minmax(gains);
    return {least, most};
}
} // namespace

// A resonant low-pass over white noise stays as it is. Short blocks of what it lets through stray by far more than
// 3 dB from the loudness of their input, but their peaks stay among those heard before: the gain follows the windows,
// as steadily as they measure, where following each louder block dipped it by up to 10 dB.
TEST(YGainCompensationMeter, FollowsOnlyItsWindowsWhileASteadyEffectLetsANarrowBandThrough)
{
    const int settled = static_cast<int>(TenthsToLift(40.0)) * kTenthOfASecond;
    const int total = settled + 5 * static_cast<int>(kRate);
    const Signal input = Noise(total, 0.5f);
    Signal output(total);
    // 400 Hz, Q 4, after the audio-EQ cookbook.
    const double w = 2.0 * std::numbers::pi * 400.0 / kRate;
    const double alpha = std::sin(w) / 8.0;
    const double b0 = (1.0 - std::cos(w)) / 2.0 / (1.0 + alpha);
    const double a1 = -2.0 * std::cos(w) / (1.0 + alpha);
    const double a2 = (1.0 - alpha) / (1.0 + alpha);
    std::array<double, 4> history{}; // x[n-1], x[n-2], y[n-1], y[n-2]
    for (int i = 0; i < total; ++i)
    {
        const double y = b0 * (input[i] + 2.0 * history[0] + history[1]) - a1 * history[2] - a2 * history[3];
        history = {input[i], history[0], y, history[2]};
        output[i] = static_cast<float>(y);
    }
    for (const int frames : {32, 512})
    {
        const auto [least, most] = GainRangeInDecibels(input, output, kRate, frames, settled);
        EXPECT_LT(most - least, 2.0) << frames << " frames, " << least << " to " << most << " dB";
    }
}

// A steady effect whose output jumps at each zero crossing of a 100 Hz tone, and decays from there, puts its crests
// 960 samples apart at 192 kHz, and a short block that holds one plays far louder against its input than the others.
// The gain holds on it, as on the narrow band above, within 0.17 dB. Where a crest was taken for a rise, the gain fell
// on it, the crest was heard that much lower, and the next one, no louder than it, stood far above what was heard and
// was taken for a rise again: the gain dipped on every crest for as long as the effect played, by 8.4 dB at 96 kHz in
// blocks of 32, 13.0 dB in blocks of 1, and at 192 kHz 11.6 dB and 15.0 dB.
TEST(YGainCompensationMeter, HoldsItsGainOnASteadyEffectWhoseCrestsComeFarApart)
{
    for (const double rate : {96000.0, 192000.0})
    {
        const auto frames = static_cast<int>(rate);
        const Signal input = Sine(100.0, rate, frames, 0.2);
        Signal output(frames);
        int sinceCrossing = 0;
        for (int i = 0; i < frames; ++i)
        {
            sinceCrossing = i > 0 && (input[i] >= 0.0f) != (input[i - 1] >= 0.0f) ? 0 : sinceCrossing + 1;
            const double jump = std::copysign(2.5 * std::exp(-sinceCrossing / 100.0), input[i]);
            output[i] = static_cast<float>(4.0 * input[i] + jump);
        }
        for (const int block : {1, 32})
        {
            // Once the windows hold a tenth of a second.
            const auto [least, most] = GainRangeInDecibels(input, output, rate, block, frames / 10);
            EXPECT_LT(most - least, 1.0) << rate << " Hz in blocks of " << block << ": " << least << " to " << most
                                         << " dB";
        }
    }
}

// Released after it had halved an effect that doubles its input, the meter returns to 1 across a block, evenly in
// decibels, and then leaves the output alone. One that has never scaled leaves it alone from the first.
TEST(YGainCompensationMeter, ReturnsToUnityOnceWhenReleased)
{
    YGainCompensationMeter meter;
    SetUpAround(meter, Noise(5 * kTenthOfASecond, 0.5f), 2.0f);
    ASSERT_NEAR(meter.GetGain(), 0.5, 1e-6);

    Signal ones(kTenthOfASecond, 1.0f);
    meter.Release(std::array{ones.data()}, kTenthOfASecond);
    EXPECT_NEAR(ones.front(), 0.5, 1e-6);
    EXPECT_NEAR(ones[kTenthOfASecond / 2], std::sqrt(0.5), 1e-6) << "halfway in decibels";
    EXPECT_NEAR(ones.back(), 1.0, 1e-3);

    YGainCompensationMeter fresh;
    fresh.Setup(kRate, 1);
    for (YGainCompensationMeter* released : {&meter, &fresh})
    {
        ones.assign(kTenthOfASecond, 1.0f);
        released->Release(std::array{ones.data()}, kTenthOfASecond);
        EXPECT_EQ(ones, Signal(kTenthOfASecond, 1.0f));
    }
}

// Released after it had lifted an effect of -40 dB by 40 dB, the meter is turned on again around one of 0 dB. It
// measures afresh: had it kept its windows, the quiet output that they held would lift the first block to twice the
// input.
TEST(YGainCompensationMeter, MeasuresAfreshWhenTurnedOnAgain)
{
    const Signal input = Noise(TenthsToLift(40.0) * kTenthOfASecond, 0.5f);
    YGainCompensationMeter meter;
    SetUpAround(meter, input, 0.01f);
    ASSERT_NEAR(meter.GetGain(), 100.0, 1.0);
    Signal released(input.begin(), input.begin() + kTenthOfASecond);
    meter.Release(std::array{released.data()}, kTenthOfASecond);

    Signal output = input;
    Compensate(meter, input, output);
    EXPECT_NEAR(Peak(std::span(output).first(kTenthOfASecond)), Peak(std::span(input).first(kTenthOfASecond)),
                0.05 * Peak(input));
    EXPECT_NEAR(meter.GetGain(), 1.0, 0.05);
}

// Turned on again, the meter measures afresh, and its fresh windows settle as they do after a setup: it lifts an
// effect of -12 dB only two seconds after, and then as gradually, as a meter that has just been set up does, not from
// a window of a block.
TEST(YGainCompensationMeter, AmplifiesOnlyTwoSecondsAfterItIsTurnedOnAgain)
{
    const Signal input = Noise(TenthsToLift(12.1) * kTenthOfASecond, 0.5f);
    YGainCompensationMeter meter;
    SetUpAround(meter, input, 0.25f);
    ASSERT_NEAR(meter.GetGain(), 4.0, 1e-5);
    Signal released(input.begin(), input.begin() + kTenthOfASecond);
    meter.Release(std::array{released.data()}, kTenthOfASecond);

    Signal output = input;
    ScaleWithRamp(output, output, 0.25f, 0.0f);
    std::vector<double> gains;
    for (size_t at = 0; at + kTenthOfASecond <= input.size(); at += kTenthOfASecond)
    {
        meter.MeasureInput(std::array{&input[at]}, kTenthOfASecond);
        meter.MeasureOutputAndCompensate(std::array{&output[at]}, kTenthOfASecond);
        gains.push_back(meter.GetGain());
    }
    EXPECT_EQ(*std::ranges::max_element(std::span(gains).first(20)), 1.0);
    EXPECT_NEAR(gains[20], DecibelsToGain(0.1 * YGainCompensationMeter::kLiftDecibelsPerSecond), 1e-9);
    EXPECT_NEAR(gains.back(), 4.0, 1e-5);
}

TEST(YGainCompensationMeter, ComparesTheOutputWithTheInputThatCausedIt)
{
    const Signal swell = Concatenate({Noise(6 * kTenthOfASecond, 0.01f), Noise(6 * kTenthOfASecond)});
    for (const double gain : Compensate(swell, 2.0f, 3000))
        EXPECT_NEAR(gain, 0.5, 1e-6);
}

TEST(YGainCompensationMeter, AveragesOverTheWindowItIsGiven)
{
    // The effect halves its gain after 2.5 s; half a second later a 3 s window still remembers the louder part.
    const Signal input = Noise(30 * kTenthOfASecond, 0.3f);
    for (const auto& [window, expected] : {std::pair{0.4, 1.0}, std::pair{3.0, std::sqrt(3.0 / 10.5)}})
    {
        YGainCompensationMeter meter;
        meter.SetWindow(window);
        meter.Setup(kRate, 1);
        Signal output = input;
        ScaleWithRamp(std::span(output).first(25 * kTenthOfASecond), std::span(output).first(25 * kTenthOfASecond),
                      2.0f, 0.0f);
        Compensate(meter, input, output);
        EXPECT_NEAR(meter.GetGain(), expected, 0.02) << window;
    }
}

TEST(YGainCompensationMeter, BringsAGeneratorToAFixedLoudness)
{
    YGainCompensationMeter meter;
    meter.Setup(kRate, 1);
    Signal output;
    for (int block = 0; block < 6; ++block)
    {
        output = Sine(1000.0, kRate, kTenthOfASecond);
        meter.AssumeGeneratorInput();
        meter.MeasureOutputAndCompensate(std::array{output.data()}, kTenthOfASecond);
    }
    EXPECT_NEAR(ToDecibels(Rms(output)), 10.0 * std::log10(0.05) - 0.691, 0.02);
}

namespace
{
/// Noise through an effect whose gain is `before` until `change` frames and `after` from then on, in blocks of 512
/// frames, around the meter; `tell` runs before the block of the change and returns whether the meter took it.
template <typename Tell>
Signal CompensateAChange(const Signal& input, int change, float before, float after, Tell tell)
{
    constexpr int kBlock = 512;
    Signal output = input;
    for (std::size_t i = 0; i < output.size(); ++i)
        output[i] *= static_cast<int>(i) < change ? before : after;
    YGainCompensationMeter meter;
    meter.Setup(kRate, 1);
    for (int done = 0; done + kBlock <= static_cast<int>(input.size()); done += kBlock)
    {
        meter.MeasureInput(std::array{&input[done]}, kBlock);
        if (done == change)
        {
            EXPECT_TRUE(tell(meter, done));
        }
        meter.MeasureOutputAndCompensate(std::array{&output[done]}, kBlock);
    }
    return output;
}

/// A stretch of a signal, `gain` times as loud.
Signal Scaled(std::span<const float> stretch, float gain)
{
    Signal scaled(stretch.begin(), stretch.end());
    for (float& sample : scaled)
        sample *= gain;
    return scaled;
}

/// Noise through an effect whose gain moves from 1 to `after` times over `length` frames, 40 blocks of 512 frames in,
/// each frame a step further, so that the move's last frame plays at `after`.
struct GainMove
{
    static constexpr int kBlock = 512;
    static constexpr int kChange = 40 * kBlock;
    /// What the effect gives the meter of what its new settings would have played, in frames: a quarter of a second.
    static constexpr int kStretch = static_cast<int>(kRate) / 4;

    float after;
    int length;
    Signal input = Noise(80 * kBlock, 0.3f);

    /// How far the move has gone at `frame`: 0 before it, 1 from its last frame on.
    double ShareAt(int frame) const { return std::clamp(static_cast<double>(frame - kChange + 1) / length, 0.0, 1.0); }

    /// The input as the effect plays it.
    Signal Played() const
    {
        Signal played(input.size());
        for (std::size_t i = 0; i < input.size(); ++i)
            played[i] = static_cast<float>(input[i] * (1.0 + (after - 1.0) * ShareAt(static_cast<int>(i))));
        return played;
    }

    /// `frames` of the input from `from` on, as the settings after the move play them.
    Signal PlayedAfter(int from, int frames) const { return Scaled(std::span(input).subspan(from, frames), after); }
};
} // namespace

// An effect's last gain, which it tells the meter, turns 12 dB louder at once: the meter's gain falls by as much at the
// same sample, and the level holds as where nothing changed. Before any block is scaled there is nothing to take.
TEST(YGainCompensationMeter, TakesAGainThatTheEffectAppliesLastAtOnce)
{
    const int change = 40 * 512;
    const Signal input = Noise(80 * 512, 0.3f);
    const Signal held = CompensateAChange(input, change, 1.0f, 1.0f, [](auto&, int) { return true; });
    const Signal moved = CompensateAChange(
        input, change, 1.0f, 4.0f, [](YGainCompensationMeter& meter, int) { return meter.TakeOutputScale(4.0); });
    EXPECT_TRUE(SignalsMatch(moved, held, 1e-5));

    YGainCompensationMeter fresh;
    fresh.Setup(kRate, 1);
    EXPECT_FALSE(fresh.TakeOutputScale(4.0));
}

// An offset under a tone turns 12 dB quieter at once while the measurements settle, where the gain may not rise above
// 1: the meter takes it all the same, and the block fades from the old output at its gain to the new one at 1, as a
// meter that heard the new output from the start plays it, and holds there.
TEST(YGainCompensationMeter, TakesAQuieterGainBeyondTheSettlingLimitAndFadesBackWithinIt)
{
    constexpr int kBlock = 512;
    const int change = 4 * kBlock;
    Signal input = Sine(100.0, kRate, 12 * kBlock, 0.1f);
    for (float& sample : input)
        sample += 2.0f;
    const Signal moved = CompensateAChange(
        input, change, 1.0f, 0.25f, [](YGainCompensationMeter& meter, int) { return meter.TakeOutputScale(0.25); });
    // The first block fades in from silence.
    for (int i = kBlock; i < static_cast<int>(input.size()); ++i)
    {
        // The gain was 1 before the change, and is 4 at its first sample, falling to 1 at the block's end.
        const double share = std::clamp((i - change) / static_cast<double>(kBlock), 0.0, 1.0);
        const double expected = input[i] * (1.0 - 0.75 * share);
        ASSERT_NEAR(moved[i], expected, 1e-5) << "sample " << i;
    }
}

// The same while a rise that the effect told is under way: its output doubled two blocks before, so that the ceiling of
// a fall stands at the peak heard before the rise, half the one heard since. The block still fades from the old output
// at its gain to the new one within the limit, rather than stepping down to that ceiling at its first sample.
TEST(YGainCompensationMeter, FadesAQuieterGainTakenBeyondTheSettlingLimitWhileARiseIsUnderWay)
{
    constexpr int kBlock = 512;
    constexpr int kRise = 4 * kBlock;
    constexpr int kChange = 6 * kBlock;
    Signal input = Sine(100.0, kRate, 12 * kBlock, 0.1f);
    for (float& sample : input)
        sample += 2.0f;
    Signal output = input;
    for (int i = 0; i < static_cast<int>(output.size()); ++i)
        output[i] *= i < kRise ? 0.5f : (i < kChange ? 1.0f : 0.25f);
    YGainCompensationMeter meter;
    meter.Setup(kRate, 1);
    for (int done = 0; done < static_cast<int>(input.size()); done += kBlock)
    {
        meter.MeasureInput(std::array{&input[done]}, kBlock);
        if (done == kRise)
            meter.FollowSettingsChange();
        if (done == kChange)
        {
            ASSERT_TRUE(meter.TakeOutputScale(0.25));
        }
        meter.MeasureOutputAndCompensate(std::array{&output[done]}, kBlock);
    }
    // Between the old output at the gain that it last had and the new one at a gain of at least a half, which matching
    // its loudness asks, and of 1 at most, which the settling limit allows.
    const double heard = output[kChange - 1] / input[kChange - 1];
    for (int i = kChange; i < kChange + kBlock; ++i)
    {
        ASSERT_LE(output[i], input[i] * heard + 1e-5) << "sample " << i;
        ASSERT_GE(output[i], input[i] * 0.25 * 0.5 - 1e-5) << "sample " << i;
    }
    // A fade's step across the block, and the tone's own.
    const double fade = 2.1 * (heard - 0.25 * 0.5) / kBlock;
    const double tone = 0.1 * 2.0 * std::numbers::pi * 100.0 / kRate;
    EXPECT_LE(LargestStep(std::span(output).subspan(kChange - 1, kBlock + 1)), fade + tone);
}

// An effect turns 12 dB louder and gives the meter what its new settings would have played over the last quarter of a
// second: the gain falls to match it within the block of the change, which plays no louder than the block before, and
// the level then holds at the input's. Without it the windows took 0.4 s to fill, the gain following them at most. A
// quieter change is left to the windows.
TEST(YGainCompensationMeter, FollowsTheSettingsThatAnEffectGivesItAtOnce)
{
    const int change = 40 * 512;
    const int stretch = static_cast<int>(kRate) / 4;
    const Signal input = Noise(80 * 512, 0.3f);
    const auto settledAt = [&](float gain) {
        return [&input, stretch, gain](YGainCompensationMeter& meter, int done) {
            const Signal settled = Scaled(std::span(input).subspan(done - stretch, stretch), gain);
            return meter.FollowSettingsTo(std::array<const float*, 1>{settled.data()}, stretch) ==
                   YGainCompensationMeter::Settled::Taken;
        };
    };
    const Signal moved = CompensateAChange(input, change, 1.0f, 4.0f, settledAt(4.0f));
    const auto block = [](const Signal& signal, int at) { return std::span(signal).subspan(at, 512); };
    EXPECT_LE(Peak(block(moved, change)), 1.01 * Peak(block(moved, change - 512)));
    const std::span after = std::span(moved).subspan(change + 512);
    EXPECT_TRUE(SignalsMatch(after, std::span(input).subspan(change + 512), 0.02 * Peak(input)));

    YGainCompensationMeter meter;
    meter.Setup(kRate, 1);
    Signal output = input;
    Compensate(meter, input, output);
    const Signal quieter = Scaled(std::span(input).subspan(40 * 512 - stretch, stretch), 0.25f);
    EXPECT_EQ(meter.FollowSettingsTo(std::array<const float*, 1>{quieter.data()}, stretch),
              YGainCompensationMeter::Settled::NoLouder);
    YGainCompensationMeter fresh;
    fresh.Setup(kRate, 1);
    EXPECT_EQ(fresh.FollowSettingsTo(std::array<const float*, 1>{quieter.data()}, stretch),
              YGainCompensationMeter::Settled::Untold)
        << "before any block is scaled";
}

// An effect glides 12 dB louder across eight blocks, as a host's block that comes in pieces does: it gives the meter
// what its new settings would have played over the last quarter of a second at the first, and then each block as they
// play it alone. No block of the glide or after it plays louder against its input than the settled level; measured as
// they played, the quieter blocks of the glide left a gap in the windows, and the gain rose above what the new settings
// settle on, so that the end of the glide and the blocks after it played louder.
TEST(YGainCompensationMeter, TakesEachBlockOfAGlideAsTheSettingsThatItGoesToPlayIt)
{
    constexpr int kBlock = GainMove::kBlock;
    constexpr int kChange = GainMove::kChange;
    constexpr int kGlideBlocks = 8;
    const GainMove glide{.after = 4.0f, .length = kGlideBlocks * kBlock};
    const Signal& input = glide.input;
    const auto loudestAgainstInput = [&](bool followsEachBlock) {
        YGainCompensationMeter meter;
        meter.Setup(kRate, 1);
        Signal output = glide.Played();
        double loudest = 0.0;
        for (int done = 0; done + kBlock <= static_cast<int>(input.size()); done += kBlock)
        {
            meter.MeasureInput(std::array{&input[done]}, kBlock);
            if (done == kChange)
            {
                const Signal settled = glide.PlayedAfter(done - GainMove::kStretch, GainMove::kStretch);
                EXPECT_EQ(meter.FollowSettingsTo(std::array<const float*, 1>{settled.data()}, GainMove::kStretch),
                          YGainCompensationMeter::Settled::Taken);
            }
            if (followsEachBlock && done >= kChange && done < kChange + glide.length)
                meter.FollowSettledBlock(0, glide.PlayedAfter(done, kBlock), 1.0);
            meter.MeasureOutputAndCompensate(std::array{&output[done]}, kBlock);
            if (done >= kChange)
            {
                const double heard = Rms(std::span(output).subspan(done, kBlock));
                loudest = std::max(loudest, heard / Rms(std::span(input).subspan(done, kBlock)));
            }
        }
        return loudest;
    };
    EXPECT_LE(loudestAgainstInput(true), 1.01);
    EXPECT_GT(loudestAgainstInput(false), 1.03) << "the gap that the glide leaves";
}

// An effect fades 12 dB louder or quieter within a block, or across two pieces of a host's block, and tells the meter
// the fade: each sample lies between the old settings at the gain before and the new ones at the gain after, as a fade
// between the two compensated sounds, exactly so in one piece. A ramp even in the gain, times the fade, played the
// louder fade up to 1.14 times as loud as either where the hold of a fall did not flatten it, and in two pieces dipped
// to 0.63 of the quieter.
TEST(YGainCompensationMeter, MovesItsGainAlongAFadeOfTheEffectsSettings)
{
    constexpr int kBlock = GainMove::kBlock;
    constexpr int kChange = GainMove::kChange;
    // The target that a piece ends on moves a little from one piece to the next.
    constexpr double kLeeway = 0.01;
    struct Fade
    {
        float after;
        int pieces;
    };
    for (const Fade fade : {Fade{4.0f, 1}, Fade{4.0f, 2}, Fade{0.25f, 1}, Fade{0.25f, 2}})
    {
        SCOPED_TRACE(testing::Message() << fade.after << " times, in " << fade.pieces << " pieces");
        const GainMove move{.after = fade.after, .length = fade.pieces * kBlock};
        const Signal& input = move.input;
        const int length = move.length;
        YGainCompensationMeter meter;
        meter.Setup(kRate, 1);
        Signal output = move.Played();
        double gainBefore = 0.0;
        for (int done = 0; done + kBlock <= static_cast<int>(input.size()); done += kBlock)
        {
            meter.MeasureInput(std::array{&input[done]}, kBlock);
            const bool fades = done >= kChange && done < kChange + length;
            if (done == kChange)
            {
                gainBefore = meter.GetGain();
                const Signal settled = move.PlayedAfter(done - GainMove::kStretch, GainMove::kStretch);
                if (meter.FollowSettingsTo(std::array<const float*, 1>{settled.data()}, GainMove::kStretch) !=
                    YGainCompensationMeter::Settled::Taken)
                    meter.FollowSettingsChange();
            }
            if (fades)
                meter.FollowFade(std::array<const float*, 1>{&input[done]}, length, done - kChange);
            meter.MeasureOutputAndCompensate(std::array{&output[done]}, kBlock);
            // In one piece, the fade of the two at their gains exactly, which moves an offset evenly too.
            for (int i = done; fades && fade.pieces == 1 && i < done + kBlock; ++i)
            {
                const double share = move.ShareAt(i);
                const double faded = input[i] * ((1.0 - share) * gainBefore + share * meter.GetGain() * fade.after);
                ASSERT_NEAR(output[i], faded, 1e-6 + 1e-5 * std::abs(faded)) << "sample " << i - kChange;
            }
        }
        const double gainAfter = meter.GetGain() * fade.after;
        const double least = std::min(gainBefore, gainAfter);
        const double most = std::max(gainBefore, gainAfter);
        for (int i = kChange; i < kChange + length; ++i)
        {
            if (std::abs(input[i]) < 1e-2f)
                continue;
            const double heard = output[i] / input[i];
            ASSERT_GE(heard, least * (1.0 - kLeeway)) << "sample " << i - kChange;
            ASSERT_LE(heard, most * (1.0 + kLeeway)) << "sample " << i - kChange;
        }
    }
}

namespace
{
/// An effect in 32-frame blocks whose output, `level` times its input plus an offset, fades within the block at
/// `change` to `newLevel` and `newOffset` from `oldLevel` and `oldOffset`, told to the meter with what the new settings
/// would have played over the last quarter of a second: the gain at the end of each block from the one before the
/// change on.
std::vector<double> GainsOverAFadeToldWithItsReplay(int change, int frames, float oldLevel, float oldOffset,
                                                    float newLevel, float newOffset)
{
    constexpr int kBlock = 32;
    constexpr int kStretch = static_cast<int>(kRate) / 4;
    const Signal input = Noise(frames, 0.1f);
    const auto old = [&](std::size_t i) { return oldOffset + oldLevel * input[i]; };
    const auto now = [&](std::size_t i) { return newOffset + newLevel * input[i]; };
    Signal before(input.size());
    Signal output(input.size());
    for (std::size_t i = 0; i < input.size(); ++i)
    {
        const double share = std::clamp((static_cast<double>(i) - change + 1) / kBlock, 0.0, 1.0);
        before[i] = old(i);
        output[i] = static_cast<float>(old(i) + (now(i) - old(i)) * share);
    }
    YGainCompensationMeter meter;
    meter.Setup(kRate, 1);
    std::vector<double> gains;
    for (int done = 0; done + kBlock <= frames; done += kBlock)
    {
        meter.MeasureInput(std::array{&input[done]}, kBlock);
        if (done == change)
        {
            Signal settled(kStretch);
            for (int i = 0; i < kStretch; ++i)
                settled[i] = now(done - kStretch + i);
            EXPECT_EQ(meter.FollowSettingsTo(std::array<const float*, 1>{settled.data()}, kStretch),
                      YGainCompensationMeter::Settled::NoLouder);
            meter.FollowFade(std::array<const float*, 1>{&before[done]}, kBlock);
        }
        meter.MeasureOutputAndCompensate(std::array{&output[done]}, kBlock);
        if (done + kBlock >= change)
            gains.push_back(meter.GetGain());
    }
    return gains;
}
} // namespace

// An output nearly all offset, whose new settings lower it by more than half within one block while the meter still
// settles: each setting is measured through a memory of its own, the old one through the output's and the new one
// through its replay's, and the gain holds at 1. Measured as one, the offset's step rang through the measure's
// high-pass far louder than either setting, and the gain fell to 0.12 and took a fifth of a second to come back.
TEST(YGainCompensationMeter, HearsAnOffsetThatAToldFadeMovesAsEachSettingPlaysIt)
{
    const int change = static_cast<int>(kRate) / 2;
    const std::vector<double> gains =
        GainsOverAFadeToldWithItsReplay(change, change + static_cast<int>(kRate) / 2, 0.01f, 2.4f, 0.009f, 0.97f);
    EXPECT_GT(*std::ranges::min_element(gains), 0.99);
}

// Settled and lifted, an output that a fade within one block takes 20 dB quieter: the new settings take the gain that
// their replay measured at once, as a held instance of them plays, rather than while the windows fill with them.
TEST(YGainCompensationMeter, GivesQuieterSettingsThatAFadeEndsOnWithinItsBlockTheGainOfTheirReplay)
{
    const int change = static_cast<int>(kRate) * 7 / 2;
    const std::vector<double> gains =
        GainsOverAFadeToldWithItsReplay(change, change + static_cast<int>(kRate) / 2, 1.0f, 0.0f, 0.1f, 0.0f);
    ASSERT_GT(gains.size(), 2U);
    EXPECT_GT(gains[1], 9.0 * gains[0]);
    EXPECT_NEAR(gains.back() / gains[1], 1.0, 0.05);
}

// While the meter still settles, an effect that plays a tone ten times quieter glides over a host's block that comes
// in pieces of 32 samples to settings that play it four times as loud a quarter of a cycle later, which the meter took
// from their replay and is given piece by piece: the gain stays at the settling limit, 1. A piece at the tone's zero
// crossing, where the new settings stand at their crest, is far louder against its own input than the windows have
// it, as any short piece of a tone strays from the input's loudness: it started a rise there, and the gain fell to a
// tenth within the piece. The windows know what the output has become, and the gain stays with them.
TEST(YGainCompensationMeter, StartsNoRiseWithinAGlideToSettingsThatItTookFromTheirReplay)
{
    constexpr int kPiece = 32;
    constexpr int kGlide = 1024;
    constexpr int kStretch = static_cast<int>(kRate) / 4;
    const int change = 47 * kGlide;
    const int frames = change + 24 * kGlide;
    const Signal input = Sine(100.0, kRate, frames, 0.5);
    const Signal quieter = Sine(100.0, kRate, frames, 0.05);
    const Signal louder = Sine(100.0, kRate, frames, 0.2, 0.25);
    Signal output = quieter;
    for (int i = change; i < frames; ++i)
    {
        const double share = std::min(1.0, static_cast<double>(i - change + 1) / kGlide);
        output[i] = static_cast<float>(quieter[i] + (louder[i] - quieter[i]) * share);
    }
    YGainCompensationMeter meter;
    meter.Setup(kRate, 1);
    double least = std::numeric_limits<double>::max();
    for (int done = 0, piece = kGlide; done + piece <= frames; done += piece)
    {
        piece = done >= change && done < change + kGlide ? kPiece : kGlide;
        meter.MeasureInput(std::array{&input[done]}, piece);
        if (done == change)
        {
            EXPECT_EQ(meter.FollowSettingsTo(std::array<const float*, 1>{&louder[done - kStretch]}, kStretch),
                      YGainCompensationMeter::Settled::Taken);
        }
        if (done >= change && done < change + kGlide)
        {
            meter.FollowSettledBlock(0, std::span(louder).subspan(done, piece), 1.0);
            meter.FollowFade(std::array<const float*, 1>{&quieter[done]}, kGlide, done - change);
        }
        meter.MeasureOutputAndCompensate(std::array{&output[done]}, piece);
        if (done >= change)
            least = std::min(least, meter.GetGain());
    }
    EXPECT_GT(least, 0.99);
}

namespace
{
/// Runs a fresh meter over `output`, made of `input`, in pieces of `piece` samples.
Signal HeardInPieces(const Signal& input, Signal output, int piece)
{
    YGainCompensationMeter meter;
    meter.Setup(kRate, 1);
    for (size_t done = 0; done + piece <= input.size(); done += piece)
    {
        meter.MeasureInput(std::array{&input[done]}, piece);
        meter.MeasureOutputAndCompensate(std::array{&output[done]}, piece);
    }
    return output;
}
} // namespace

// An effect plays a 100 Hz tone a quarter of a cycle late, at half the input's loudness or at twice it, and glides
// 3.5 dB louder over one block, untold, while the meter settles at 1 or once it has lifted; the host cuts the same
// blocks of 512 into pieces of 32 or 1. A short piece's power strays with the waves, from 0.015 to 92 times the
// windows' ratio in pieces of 32: a rise found on a piece alone made the gain fall to 0.23 within a piece where the
// whole blocks held it at 1: the gain in pieces of 32 lay up to 0.78 beyond the gains that the whole blocks around it
// end on and stepped 10.3 times as far, in pieces of 1 0.66 and 31.2 times. Judged over at least the last 512 samples,
// the gain in pieces lies between those ends within a thousandth (1.5e-4 at most): no closer, as within a block a ramp
// may place its gain anywhere between its ends, and a held fall reaches the end's gain at a crest, where the pieces
// follow the windows as they slide. Only once the windows are full: while they fill, the few waves that they hold sway
// their measure between the blocks' ends, which a ramp across the block does not follow and the pieces do.
TEST(YGainCompensationMeter, MovesItsGainAlikeHoweverTheHostCutsItsBlock)
{
    constexpr int kBlock = 512;
    constexpr int kFilled = 38 * kBlock; ///< once the windows of 0.4 s are full
    struct Case
    {
        float level; ///< the effect's, against the input's
        int change;  ///< the block in which the effect glides louder
    };
    for (const Case& at : {Case{0.5f, 40}, Case{2.0f, 40}, Case{0.5f, 250}})
    {
        const int blocks = at.change + 8;
        const Signal input = Sine(100.0, kRate, blocks * kBlock, 0.5);
        Signal unscaled = Sine(100.0, kRate, blocks * kBlock, 0.5 * at.level, 0.25);
        for (int i = at.change * kBlock; i < blocks * kBlock; ++i)
            unscaled[i] *= static_cast<float>(std::pow(1.5, std::min(1.0, (i - at.change * kBlock + 1.0) / kBlock)));
        const Signal whole = HeardInPieces(input, unscaled, kBlock);
        std::vector<double> ends(blocks);
        for (int block = 0; block < blocks; ++block)
            ends[block] = whole[(block + 1) * kBlock - 1] / unscaled[(block + 1) * kBlock - 1];
        for (const int piece : {32, 1})
        {
            SCOPED_TRACE(testing::Message()
                         << at.level << " times as loud, gliding in block " << at.change << ", in pieces of " << piece);
            const Signal cut = HeardInPieces(input, unscaled, piece);
            double most = 0.0;
            for (int i = kFilled; i < blocks * kBlock; ++i)
            {
                // Where the gain can be read off the samples: a tenth of the tone's peak before the glide.
                if (std::abs(unscaled[i]) < 0.05f * at.level)
                    continue;
                const int block = i / kBlock;
                const auto [low, high] =
                    std::minmax({ends[block - 1], ends[block], ends[std::min(block + 1, blocks - 1)]});
                const double gain = cut[i] / unscaled[i];
                most = std::max(most, std::max(low - gain, gain - high) / high);
            }
            EXPECT_LT(most, 1e-3) << most;
            EXPECT_LT(LargestStep(cut), LargestStep(whole) * 1.01) << LargestStep(cut) / LargestStep(whole);
        }
    }
}

namespace
{
/// What an effect puts out over `frames` of a tone of that frequency at -6 dBFS, `phase` of a cycle late against it,
/// where it glides 12 dB louder over `glide` samples from sample `change` on.
Signal GlidingLouder(double frequency, double phase, int frames, int change, int glide)
{
    Signal output = Sine(frequency, kRate, frames, 0.5, phase);
    for (int i = change; i < frames; ++i)
        output[i] *= static_cast<float>(std::pow(4.0, std::min(1.0, (i - change + 1.0) / glide)));
    return output;
}
} // namespace

// An effect told to change its settings glides 12 dB louder over a host's block of 512 that comes in pieces of 32,
// told at the first piece and at the last, under a 100 Hz or 440 Hz tone, in step with the input or a quarter of a
// cycle late. Within the rise that the first piece starts, each piece that turns louder still against what the rise has
// followed starts it afresh from its own end, as the glide goes on: judged over the last 512 samples alone, as a rise
// that no rise precedes is, the gain followed the glide a window late and played it up to 1.61 times the settled peak.
// Restarted only where a piece turned 3 dB louder, it played up to 1.45 times; restarted wherever the end of a piece
// within 512 samples of the last told turns louder at all, 1.13 times at most, as where each block of 32 is told.
TEST(YGainCompensationMeter, FollowsAGlideToldInPiecesOfTheHostsBlockAsItGoesOnRising)
{
    constexpr int kBlock = 512;
    constexpr int kPiece = 32;
    constexpr int kChange = 250 * kBlock;
    constexpr int kFrames = kChange + 60 * kBlock;
    for (const double frequency : {100.0, 440.0})
    {
        for (const double phase : {0.0, 0.25})
        {
            SCOPED_TRACE(testing::Message() << frequency << " Hz, " << phase << " of a cycle late");
            const Signal input = Sine(frequency, kRate, kFrames, 0.5);
            Signal output = GlidingLouder(frequency, phase, kFrames, kChange, kBlock);
            YGainCompensationMeter meter;
            meter.Setup(kRate, 1);
            for (int done = 0; done < kFrames; done += kPiece)
            {
                if (done == kChange || done + kPiece == kChange + kBlock)
                    meter.FollowSettingsChange();
                meter.MeasureInput(std::array{&input[done]}, kPiece);
                meter.MeasureOutputAndCompensate(std::array{&output[done]}, kPiece);
            }
            const std::span<const float> heard(output);
            const double settled = Peak(heard.last(kTenthOfASecond));
            EXPECT_NEAR(settled, Peak(input), 0.01 * Peak(input));
            const double most = Peak(heard.subspan(kChange, kFrames - kChange - kTenthOfASecond)) / settled;
            EXPECT_LT(most, 1.15) << most;
        }
    }
}

// A fresh meter fades in from 0 over the first block, which the host may cut into pieces: over the first piece alone,
// pieces of 32 played the first block of an effect that leaves a 100 Hz tone at its loudness, or turns it 6 dB louder
// or quieter, up to 0.78 of its peak louder than the whole block. It fades in over the first 512 samples however they
// come, as over one block of 512, apart only by how the windows' single-precision sums round, piece by piece.
TEST(YGainCompensationMeter, FadesInAlikeHoweverTheHostCutsItsFirstBlock)
{
    constexpr int kBlock = 512;
    const Signal input = Sine(100.0, kRate, 4 * kBlock, 0.5);
    for (const float level : {0.5f, 1.0f, 2.0f})
    {
        Signal unscaled = input;
        ScaleWithRamp(unscaled, unscaled, level, 0.0f);
        const Signal whole = HeardInPieces(input, unscaled, kBlock);
        for (const int piece : {32, 1})
        {
            SCOPED_TRACE(testing::Message() << level << " times as loud, in pieces of " << piece);
            const Signal cut = HeardInPieces(input, unscaled, piece);
            double most = 0.0;
            for (size_t i = 0; i < cut.size(); ++i)
                most = std::max(most, static_cast<double>(std::abs(cut[i] - whole[i])));
            EXPECT_LT(most, 1e-4 * Peak(whole)) << most / Peak(whole);
        }
    }
}

namespace
{
/// How a host plays an effect's glide 12 dB louder over 512 samples, a second in, around the meter.
struct HostGlide
{
    int block;      ///< the host's
    int piece;      ///< in which the host's block comes
    bool told;      ///< at each block that the glide crosses
    double most;    ///< how far above the louder setting settled, as a ratio
    double longest; ///< seconds after the glide's start from which nothing plays 1 % louder than that
};

/// Plays the glide of `at` under a tone of that frequency, `phase` of a cycle late against the input; sets `longest`
/// to the last time after the glide's start at which it plays 1 % louder than the louder setting settled, and returns
/// how much louder at most.
double LouderThanEitherSettled(const HostGlide& at, double frequency, double phase, double& longest)
{
    constexpr int kGlide = 512;
    constexpr int kChange = 250 * kGlide;
    constexpr int kFrames = kChange + 60 * kGlide;
    const Signal input = Sine(frequency, kRate, kFrames, 0.5);
    Signal output = GlidingLouder(frequency, phase, kFrames, kChange, kGlide);
    YGainCompensationMeter meter;
    meter.Setup(kRate, 1);
    for (int done = 0; done < kFrames; done += at.piece)
    {
        const bool blockStarts = done % at.block == 0;
        if (at.told && blockStarts && done + at.block > kChange && done < kChange + kGlide)
            meter.FollowSettingsChange();
        meter.MeasureInput(std::array{&input[done]}, at.piece);
        meter.MeasureOutputAndCompensate(std::array{&output[done]}, at.piece);
    }
    const std::span<const float> heard(output);
    const double louder =
        std::max(Peak(heard.subspan(kChange - kTenthOfASecond, kTenthOfASecond)), Peak(heard.last(kTenthOfASecond)));
    EXPECT_NEAR(louder, Peak(input), 0.01 * Peak(input)) << "both settled at the input's loudness";
    longest = 0.0;
    for (int i = kChange; i < kFrames; ++i)
        if (std::abs(heard[i]) > 1.01 * louder)
            longest = (i - kChange) / kRate;
    return Peak(heard.subspan(kChange, kFrames - kChange - kTenthOfASecond)) / louder;
}
} // namespace

// An effect glides 12 dB louder over 512 samples under a 100 Hz or 440 Hz tone, in step with the input or a quarter
// of a cycle late, over one host's block of 512 or over 16 of 32, told of it or not. A rise starts from the block's
// last 2 ms, which a wave of 100 Hz far outlasts: its power strays with the wave's phase there, and the input's and
// the output's strayed apart where the effect shifted the phase, so that one block of 512 played the rise 2.60 times
// as loud as either setting settled (1.26 in step); the envelope of the waves plays it 1.21 times at most. A glide
// over 16 blocks of 32, each heard as it came, stood no higher than anything heard lately and was never found: it
// played 3.64 to 3.75 times as loud for 0.4 s, until the windows filled with it. Judged against what was heard before
// the last 512 samples or more, it is found once it has turned 6 dB louder than that, as a block of 512 is, and 3 dB
// louder against its input over the last 512 samples; each block of 32 played before then is heard as it came, up to
// 2.18 times as loud. Judged over the halves of 1,024 samples that the blocks fill, it was found up to 511 samples
// later, at 2.70 times; followed from where it was found alone, it played 1 % louder for up to 0.06 s, and 0.011 s
// where each block that ends louder still within 512 samples follows it on. Told at each block of 32, it played
// up to 1.94 times as loud, and 1.13 at most where the gain follows each block that turns louder within 512 samples of
// the last told.
TEST(YGainCompensationMeter, PlaysAGlideNoLouderThanEitherSettingWhateverItsPhaseAndTheHostsBlocks)
{
    for (const HostGlide& at : {HostGlide{512, 512, false, 1.25, 0.05}, HostGlide{512, 512, true, 1.25, 0.05},
                                HostGlide{32, 32, false, 2.3, 0.02}, HostGlide{32, 32, true, 1.15, 0.05}})
    {
        for (const double frequency : {100.0, 440.0})
        {
            for (const double phase : {0.0, 0.25})
            {
                SCOPED_TRACE(testing::Message() << frequency << " Hz, " << phase << " of a cycle late, in blocks of "
                                                << at.block << (at.told ? ", told" : ", untold"));
                double longest = 0.0;
                const double most = LouderThanEitherSettled(at, frequency, phase, longest);
                EXPECT_LE(most, at.most);
                EXPECT_LE(longest, at.longest) << "seconds";
            }
        }
    }
}
