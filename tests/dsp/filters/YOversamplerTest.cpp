/*
 * Sends signals up to the raised rate and back, and measures what the trip does to them: its
 * delay, the images and aliases that remain, and whether it allocates. A trip is Upsample, a copy
 * of the raised samples into the oversampled output, then Downsample into the host block. The
 * tests that call Upsample and Downsample themselves fill that output with a tone of their own
 * instead.
 */
#include "dsp/filters/YOversampler.h"
#include "support/Allocations.h"
#include "support/SoundMeasurement.h"
#include "support/TestSignals.h"
#include "support/dsp/primitives/EveryLevelTest.h"

using namespace sound;

namespace
{
// The block is both source and destination; with add set, the result is added to the input still
// in it.
void PassThrough(YOversampler& oversampler, std::span<float> block, bool add = false)
{
    oversampler.Upsample(block);
    std::ranges::copy(oversampler.GetUpsampled(), oversampler.GetOversampledOutput().begin());
    oversampler.Downsample(block, add);
}

Signal RoundTrip(const YOversampler::Settings& settings, Signal signal)
{
    // A new oversampler for each signal keeps the tail of one out of the next.
    YOversampler oversampler;
    oversampler.Configure(settings);
    return ProcessInBlocks(std::move(signal), [&](auto block) { PassThrough(oversampler, block); });
}
} // namespace

using YOversamplerTest = EveryLevelTest;
INSTANTIATE_AT_EVERY_LEVEL(YOversamplerTest);

TEST_P(YOversamplerTest, DelaysByTheLatencyItReports)
{
    // Latencies count host samples. Times the factor they give 1536 where the raised rate is at
    // most 200000 Hz (2 * 768, 3 * 512, 4 * 384) and 6144 above it (4 * 1536, 8 * 768, 16 * 384);
    // a factor of 1 has none.
    const std::pair<YOversampler::Settings, int> cases[] = {
        {{44100.0, 1}, 0},    {{44100.0, 2}, 768}, {{44100.0, 3}, 512}, {{50000.0, 4}, 384},
        {{50001.0, 4}, 1536}, {{44100.0, 8}, 768}, {{96000.0, 16}, 384}};
    for (const auto& [settings, latency] : cases)
    {
        EXPECT_EQ(settings.GetLatency(), latency);
        EXPECT_EQ(PeakIndex(RoundTrip(settings, Impulse(2000))), latency);
        const Signal tone = Sine(3000.0, settings.hostSampleRate, 6000);
        // Unlike the impulse's peak, this compares whole waveforms, so a change of gain would fail
        // as well.
        EXPECT_TRUE(SignalsMatch(Settled(RoundTrip(settings, tone)), Settled(Delayed(tone, latency)), 1e-4));
    }
    EXPECT_EQ((YOversampler::Settings{44100.0, 4, false}.GetLatency()), 0);
}

TEST_P(YOversamplerTest, RejectsImagesOnTheWayUpAndAliasesOnTheWayDown)
{
    struct Case
    {
        int factor;
        bool highQuality;
        double frequency, rejection;
    };
    constexpr double kRate = 44100.0;
    for (const auto [factor, highQuality, frequency, rejection] :
         {Case{2, true, 19000.0, 125.0}, Case{4, true, 19000.0, 125.0}, Case{8, true, 19000.0, 125.0},
          Case{2, false, 10000.0, 125.0}, Case{8, false, 10000.0, 90.0}})
    {
        SCOPED_TRACE(testing::Message() << factor << (highQuality ? " FIR" : " IIR"));
        YOversampler oversampler;
        oversampler.Configure({kRate, factor, highQuality});
        Signal block = Sine(frequency, kRate, 8000);
        oversampler.Upsample(block);
        const auto raised = Settled(oversampler.GetUpsampled());
        EXPECT_NEAR(ToneLevel(raised, frequency, factor * kRate), 0.0, 0.001);
        // A 19000 Hz tone has its first image at 44100 - 19000 = 25100 Hz.
        EXPECT_LT(ToneLevel(raised, kRate - frequency, factor * kRate), -rejection);

        // The way down gets a tone at the image's place, which would fold back to 44100 - 25100 =
        // 19000 Hz. It needs factor samples for each one of the block.
        std::ranges::copy(Sine(kRate - frequency, factor * kRate, 8000 * factor),
                          oversampler.GetOversampledOutput().begin());
        // The block still holds the tone at the very frequency measured next, so the result must
        // replace it, not add to it.
        oversampler.Downsample(block, false);
        EXPECT_LT(ToneLevel(Settled(block), frequency, kRate), -rejection);
    }
}

TEST(YOversampler, AddsOnRequestAndDoesNotAllocateOnceItHasRoom)
{
    for (const bool highQuality : {false, true})
    {
        YOversampler oversampler;
        oversampler.Configure({48000.0, 4, highQuality});
        // Room for the longest block is made beforehand, so going from 10 samples to 3000 must not
        // allocate.
        oversampler.Reserve(3000);
        Signal block = Constant(3000, 0.25f);
        EXPECT_TRUE(DoesNotAllocate([&] {
            PassThrough(oversampler, std::span(block).first(10), true);
            PassThrough(oversampler, block, true);
        }));
        // The 0.25 already in the block plus the 0.25 that comes back.
        EXPECT_NEAR(block.back(), 0.5f, 1e-4);
    }
}
