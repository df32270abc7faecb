/*
 * Tests the way from window to stream: the values of YSignalWindow, the packing, copying and
 * shared tables of YRealFFT, and two classes that cut a signal into overlapping frames,
 * YAudioFFTReader to report spectra and YAudioFFTProcessor to rebuild the signal. Transforms of
 * one size share their tables, which is why YRealFFT is also run on several threads at once and at
 * two processor levels in turn.
 */
#include "core/object/YException.h"
#include "core/threads/YRisingCount.h"
#include "dsp/primitives/DenormalGuard.h"
#include "dsp/primitives/fft/FFT.h"
#include "dsp/spectrum/YAudioFFTProcessor.h"
#include "dsp/spectrum/YAudioFFTReader.h"
#include "dsp/spectrum/YRealFFT.h"
#include "support/Allocations.h"
#include "support/SoundMeasurement.h"
#include "support/TestSignals.h"
#include "support/dsp/primitives/EveryLevelTest.h"

#include <gtest/gtest.h>

#include <bit>
#include <thread>

using namespace sound;

TEST(YSignalWindow, HasTheValuesOfEachType)
{
    using enum YSignalWindowType;
    // Five values mirror each other about the 1 in the middle, so end and quarter describe the
    // window. Hann gives 0, 0.5, 1, 0.5, 0, with a sum of 2 and an energy of 1.5.
    const std::tuple<YSignalWindowType, float, float> endAndQuarter[] = {
        {Rectangular, 1.0f, 1.0f}, {Hamming, 0.07672f, 0.53836f}, {Hann, 0.0f, 0.5f},
        {Blackman, 0.0f, 0.34f},   {Cosine, 0.0f, 0.707107f},     {Lanczos, 0.841471f, 0.958851f},
        {Bartlett, 0.0f, 0.5f},    {Gauss, 0.043937f, 0.457833f}};
    YSignalWindow window;
    for (const auto& [type, end, quarter] : endAndQuarter)
    {
        window.Create(5, type);
        EXPECT_TRUE(SignalsMatch(window.GetValues(), Signal{end, quarter, 1.0f, quarter, end}, 1e-6));
        EXPECT_NEAR(window.GetSum(), 1.0 + 2.0 * (end + quarter), 1e-5);
        EXPECT_NEAR(window.GetEnergy(), 1.0 + 2.0 * (end * end + quarter * quarter), 1e-5);
        // A single value leaves no distance between two ends to divide by, and the window must
        // still come out as 1.
        window.Create(1, type);
        EXPECT_EQ(window.GetSum(), 1.0f);
    }
    EXPECT_THROW(window.Create(5, static_cast<YSignalWindowType>(9)), YException);
}

TEST(YSignalWindow, CentresTheKaiserWindowOnHalfItsLength)
{
    constexpr double kBeta = 17.77526;
    YSignalWindow window;
    window.Create(4, YSignalWindowType::Kaiser);
    // Value i lies |i - 2| / 2 from the centre, which puts the root of 0 into the first and of
    // 0.75 into the last. The first is about 2e-7, so it is scaled up to 1 for the comparison; a
    // plain tolerance of 1e-6 would let a zero pass.
    EXPECT_NEAR(window.GetValues()[0] * std::cyl_bessel_i(0.0, kBeta), 1.0, 1e-6);
    EXPECT_NEAR(window.GetValues()[3], std::cyl_bessel_i(0.0, kBeta * std::sqrt(0.75)) / std::cyl_bessel_i(0.0, kBeta),
                1e-7);
    EXPECT_EQ(window.GetValues()[2], 1.0f);

    window.attenuation = 19.0;
    window.Create(4, YSignalWindowType::Kaiser);
    EXPECT_EQ(window.GetSum(), 4.0f);
}

TEST(YRealFFT, PacksItsSpectrumAndIsIndependentOfItsCopies)
{
    YRealFFT copy;
    {
        YRealFFT original(YRealFFT::Inverse::Unscaled);
        original.SetSize(8);
        // Unscaled leaves the factor to scale, and 1/8 for 8 samples makes Backward undo Forward.
        // The copy must take over both and go on working once the original is destroyed at the end
        // of this block.
        original.scale = 0.125f;
        copy.SetSize(8);
        copy = original;
    }
    const Signal samples = Mix(Mix(Constant(8, 1.0f), Sine(4.0, 8.0, 8, 2.0, 0.25)), Sine(2.0, 8.0, 8, 3.0));
    Signal frame = samples;
    copy.Forward(frame);
    // The first two numbers are the real bins at 0 and at half the rate, 8 x 1 and 8 x 2. Pairs of
    // real and imaginary part follow: the sine of 3 in bin 2 gives -3 x 8 / 2 = -12.
    EXPECT_TRUE(SignalsMatch(frame, Signal{8, 16, 0, 0, 0, -12, 0, 0}, 1e-5));
    copy.Backward(frame);
    EXPECT_TRUE(SignalsMatch(frame, samples, 1e-5));
}

TEST(YRealFFT, TransformsAlikeOnThreadsThatShareItsTables)
{
    // A size that no other test makes, so that the threads build its tables at the same time.
    constexpr int kSize = 1 << 13;
    constexpr int kThreads = 4;
    const Signal samples = Mix(Sine(440.0, 44100.0, kSize), Sine(3000.0, 44100.0, kSize, 0.5));
    const auto transform = [&](YRealFFT::Inverse inverse) {
        YRealFFT fft(inverse);
        fft.SetSize(kSize);
        Signal frame = samples;
        fft.Forward(frame);
        Signal spectrum = frame;
        fft.Backward(frame);
        spectrum.insert(spectrum.end(), frame.begin(), frame.end());
        return spectrum;
    };

    YRisingCount arrived;
    std::vector<Signal> results(kThreads);
    {
        // The threads join at the end of this block, so results is complete before it is read. It
        // has its full size beforehand, so they write to separate elements.
        std::vector<std::jthread> threads;
        for (int index = 0; index < kThreads; ++index)
            threads.emplace_back([&, index] {
                arrived.Raise();
                // Holds the threads back until the last has arrived, so that they go into SetSize
                // together.
                arrived.WaitUntilReaches(kThreads);
                results[index] =
                    transform(index % 2 == 0 ? YRealFFT::Inverse::Normalised : YRealFFT::Inverse::Unscaled);
            });
    }
    for (int index = 0; index < kThreads; ++index)
        EXPECT_EQ(results[index],
                  transform(index % 2 == 0 ? YRealFFT::Inverse::Normalised : YRealFFT::Inverse::Unscaled))
            << "thread " << index;
    EXPECT_TRUE(SignalsMatch(std::span(results[0]).last(kSize), samples, 1e-5));
}

TEST(YRealFFT, TransformsAtTheLevelInForceWhicheverLevelMadeItsTablesFirst)
{
    // The tables of one size are shared by every transform in the library. Those made while another processor level
    // was in force run that level's code, whose sums round otherwise: what a transform gives must not depend on which
    // transform of its size came first.
    const int top = EveryLevelTest::HighestLevel();
    if (top == 0)
        GTEST_SKIP() << "This processor runs one level alone.";
    // Sizes that no other test of this program makes, in both orders of the two levels.
    const struct
    {
        int size;
        int first;
        int second;
    } cases[] = {{1 << 9, top, 0}, {1 << 11, 0, top}};
    for (const auto& [size, first, second] : cases)
    {
        const Signal samples = Noise(size, 0.5f, static_cast<unsigned>(size));
        const auto transform = [&](int level) {
            const ScopedCpuLevel scoped(level);
            YRealFFT fft;
            fft.SetSize(size);
            Signal frame = samples;
            fft.Forward(frame);
            return frame;
        };
        // The level's own tables, made apart from the shared ones.
        const auto expected = [&](int level) {
            const ScopedCpuLevel scoped(level);
            FFTSpecRealF32* spec = nullptr;
            EXPECT_EQ(FFTInitRealF32(&spec, std::bit_width(static_cast<unsigned>(size)) - 1, FFTScaleInverse, 1),
                      kPrimOk);
            Signal frame = samples;
            FFTForwardRealF32(frame.data(), spec, nullptr);
            FFTFreeRealF32(spec);
            // The guard is part of what Forward returns, so the plain transform needs it too
            // before the two can be equal.
            AddDenormalGuard(frame);
            return frame;
        };
        // The order counts: the first transform makes the shared tables that the second level then
        // finds. expected builds and frees its own.
        EXPECT_EQ(transform(first), expected(first)) << size << " at level " << first;
        EXPECT_EQ(transform(second), expected(second)) << size << " at level " << second;
    }
}

TEST(YAudioFFTReader, ReportsAFrameAfterEachHop)
{
    struct Reader : YAudioFFTReader
    {
        // spectrum[0] is the windowed sum, and 2047.5 is the sum of a symmetric Hann window of
        // 4096 values, 4095 / 2, so the quotient is a weighted mean.
        void OnSpectrum(std::span<const float> spectrum) override { centres.push_back(spectrum[0] / 2047.5f); }
        Signal centres;
    };

    // Under the symmetric window, a ramp averages to its value in the middle of the frame.
    Reader reader;
    // Half overlap means a hop of 2048. Frames end at 4096, 6144 and 8192, and a fourth would need
    // 10240 samples, so the ramp of 10000 gives three.
    reader.Configure(4096, 0.5);
    ProcessInBlocks(Ramp(10000), [&](auto block) { reader.Process(block); });
    EXPECT_TRUE(SignalsMatch(reader.centres, Signal{2047.5f, 4095.5f, 6143.5f}, 0.05));

    // Full overlap would leave a hop of 0, which never moves on, so the hop is held at 1. The
    // negative overlap below counts as none and gives a hop of a whole frame.
    reader.Configure(64, 1.0);
    EXPECT_EQ(reader.GetHop(), 1);
    reader.Process(Silence(1));
    EXPECT_EQ(reader.centres.size(), 5u);
    reader.Configure(64, -1.0);
    EXPECT_EQ(reader.GetHop(), 64);
}

TEST(YAudioFFTProcessor, GivesItsInputBackOneFrameLate)
{
    const Signal input = Noise(12000);
    YAudioFFTProcessor processor;
    for (const auto& [settings, tolerance] : {std::pair<YAudioFFTProcessor::Settings, double>{{1024, 8, false}, 2e-6},
                                              {{512, 2, false}, 2e-6},
                                              {{2048, 4, true}, 1e-3}})
    {
        processor.Configure(settings);
        Signal output = ProcessInBlocks(input, [&](auto block) { processor.Process(block, block); });
        // The delay is one frame of exact zeros. From the second round on this also shows that
        // Configure drops what the earlier signal left behind.
        EXPECT_EQ(Peak(std::span(output).first(settings.frameSize)), 0.0);
        EXPECT_TRUE(SignalsMatch(Settled(output), Settled(Delayed(input, settings.frameSize)), tolerance));
        EXPECT_TRUE(DoesNotAllocate([&] { processor.Process(input, output); }));
    }
}
