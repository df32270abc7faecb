#include "dsp/delay/Delay.h"
#include "core/object/YException.h"
#include "dsp/delay/FadingDelayLine.h"
#include "dsp/delay/Vibrato.h"
#include "support/Allocations.h"
#include "support/SoundMeasurement.h"
#include "support/TestSignals.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <tuple>
#include <utility>
#include <vector>

using namespace sound;
using Line = YAudioFilters::Vibrato<float>;

namespace
{
Signal Contents(const YArrayQueue<float>& queue)
{
    Signal samples(queue.GetCount());
    queue.Peek(samples);
    return samples;
}

/// A ring that holds 0, 1, 2, 3 and does not start at its first slot.
YArrayQueue<float> MakeTurnedRing()
{
    YArrayQueue<float> ring;
    ring.SetCount(4);
    for (const float sample : Ramp(7, -3.0f))
        ring.Write(sample);
    return ring;
}

/// `samples` interpolated linearly onto `count`, with both ends kept, in double precision.
Signal StretchedOnto(const Signal& samples, int count)
{
    Signal stretched(count, samples.front());
    const double step = static_cast<double>(samples.size() - 1) / static_cast<double>(count - 1);
    for (int i = 1; i + 1 < count && samples.size() > 1; ++i)
    {
        const double place = i * step;
        const auto whole = static_cast<size_t>(place);
        const double fraction = place - static_cast<double>(whole);
        stretched[i] = static_cast<float>(samples[whole] * (1.0 - fraction) + samples[whole + 1] * fraction);
    }
    if (count > 1)
        stretched.back() = samples.back();
    return stretched;
}
} // namespace

TEST(YArrayQueue, GivesItsOldestSamplesFirst)
{
    YArrayQueue<float> queue = MakeTurnedRing();
    queue.Push(Signal{4, 5});
    Signal taken(4);
    queue.Pop(taken);
    EXPECT_EQ(taken, Ramp(4));
    EXPECT_THROW(queue.Pop(taken), YException);
    EXPECT_EQ(Contents(queue), (Signal{4, 5}));
}

TEST(YArrayQueue, StretchesItsContentsOntoANewCount)
{
    YArrayQueue<float> ring = MakeTurnedRing();
    EXPECT_FALSE(ring.SetCount(4));
    const std::pair<int, Signal> steps[] = {
        {7, Ramp(7, 0.0f, 0.5f)}, {4, Ramp(4)}, {5, Ramp(5, 0.0f, 0.75f)}, {2, {0, 3}}, {0, {0}}};
    for (const auto& [count, expected] : steps)
    {
        EXPECT_TRUE(ring.SetCount(count));
        EXPECT_EQ(Contents(ring), expected);
    }

    ring.Write(9.0f);
    EXPECT_TRUE(DoesNotAllocate([&] { ring.SetCount(6); }));
    EXPECT_EQ(Contents(ring), Constant(6, 9.0f));
}

TEST(YArrayQueue, StretchesOntoACountReachedBeforeWithoutAllocating)
{
    // A ring that nobody reserved, as a delay that a host moves: only the change that grows it past what it held
    // before may allocate, so that a host's later moves within that length take nothing from the heap.
    YArrayQueue<float> ring;
    ring.SetCount(100);
    const Signal input = Noise(4 * 32);
    ring.Write(std::span(input).first(32));
    ring.SetCount(3000);
    int written = 32;
    for (const int count : {100, 2999, 3000, 1, 3000})
    {
        ring.Write(std::span(input).subspan(written % input.size(), 32));
        written += 32;
        const Signal before = Contents(ring);
        EXPECT_TRUE(DoesNotAllocate([&] { ring.SetCount(count); })) << count;
        EXPECT_EQ(Contents(ring), StretchedOnto(before, count)) << count;
    }
}

TEST(YArrayQueue, StretchesAsACopyInterpolatedFromTheOldSamplesWould)
{
    YArrayQueue<float> ring;
    ring.ReserveStretching(5000);
    ring.SetCount(1000);
    ring.Write(Noise(1300));
    for (const int count : {2999, 3000, 1001, 4999, 17, 2, 640})
    {
        const Signal expected = StretchedOnto(Contents(ring), count);
        ring.SetCount(count);
        ASSERT_EQ(Contents(ring), expected) << count;
    }
}

TEST(YArrayQueue, StretchesAReservedRingOnEveryBlockWithoutAllocating)
{
    // As a delay moved before every block: the ring turns between changes, and grows and shrinks within what was
    // reserved.
    YArrayQueue<float> ring;
    ring.ReserveStretching(5000);
    ring.SetCount(3000);
    const Signal input = Noise(12 * 32);
    int written = 0;
    for (const int count : {2999, 3000, 4100, 5000, 4999, 1, 2, 37, 2500, 5000, 731})
    {
        ring.Write(std::span(input).subspan(written, 32));
        written += 32;
        const Signal before = Contents(ring);
        EXPECT_TRUE(DoesNotAllocate([&] { ring.SetCount(count); })) << count;
        EXPECT_EQ(Contents(ring), StretchedOnto(before, count)) << count;
    }
}

TEST(YArrayQueue, KeepsACopyToStretchFromOnlyOnceItStretches)
{
    // A long ring that only ever starts empty, as a delay set after a start, holds its samples alone; the first
    // stretch takes the copy.
    constexpr int kLong = 480'000;
    constexpr std::int64_t kRingBytes = kLong * std::int64_t{sizeof(float)};
    YArrayQueue<float> ring;
    if (const std::optional<std::int64_t> held = MeasurePeakHeap([&] { ring.SetCount(kLong); }))
    {
        EXPECT_LT(*held, 2 * kRingBytes);
    }
    ring.Write(Noise(100));
    const Signal before = Contents(ring);
    if (const std::optional<std::int64_t> held = MeasurePeakHeap([&] { ring.SetCount(kLong - 1); }))
    {
        EXPECT_GE(*held, kRingBytes);
    }
    EXPECT_EQ(Contents(ring), StretchedOnto(before, kLong - 1));
}

TEST(YArrayQueue, WritesABlockAsItsSamplesOneByOne)
{
    for (const int length : {1, 3, 8})
    {
        for (const int frames : {0, 2, 3, 7, 20})
        {
            YArrayQueue<float> bySample;
            bySample.TrimOrPad(length);
            YArrayQueue<float> byBlock = bySample;
            const Signal block = Ramp(frames, 1.0f);
            for (int round = 0; round < 3; ++round)
            {
                for (const float sample : block)
                    bySample.Write(sample);
                byBlock.Write(block);
                EXPECT_EQ(Contents(byBlock), Contents(bySample)) << length << " " << frames;
            }
        }
    }
}

TEST(YArrayQueue, TrimsItsOldestSamplesAndPadsAfterItsNewest)
{
    YArrayQueue<float> ring = MakeTurnedRing();
    ring.TrimOrPad(2);
    ring.TrimOrPad(5);
    EXPECT_EQ(Contents(ring), (Signal{2, 3, 0, 0, 0}));

    // Wherever the ring starts, a trim keeps the newest in order, and the ring goes on from them.
    for (int turned = 0; turned < 6; ++turned)
    {
        for (int count = 0; count <= 6; ++count)
        {
            YArrayQueue<float> turning;
            turning.SetCount(6);
            for (int sample = 0; sample < 6 + turned; ++sample)
                turning.Write(static_cast<float>(sample));
            turning.TrimOrPad(count);
            Signal newest;
            for (int sample = turned + 6 - count; sample < 6 + turned; ++sample)
                newest.push_back(static_cast<float>(sample));
            EXPECT_EQ(Contents(turning), newest) << turned << " " << count;
            if (count == 0)
                continue;
            turning.Write(-1.0f);
            newest.erase(newest.begin());
            newest.push_back(-1.0f);
            EXPECT_EQ(Contents(turning), newest) << turned << " " << count;
        }
    }
}

TEST(Delay, DelaysByItsCountWhateverTheBlocks)
{
    const Signal input = Noise(6000);
    for (const int length : {0, 1, 3, 64, 200, 3000})
    {
        YAudioFilters::Delay<float> line;
        line.TrimOrPad(length);
        bool inPlace = false;
        const Signal output = ProcessInBlocks(input, [&](std::span<float> block) {
            const Signal copy(block.begin(), block.end());
            inPlace = !inPlace;
            line.Process(inPlace ? block : std::span(copy), block);
        });
        EXPECT_EQ(output, Delayed(input, length)) << length;
    }
}

TEST(FadingDelayLine, FindsTheLoudestOfWhatTheNextBlockReadsOnlyAmongTheSamplesThatItReads)
{
    // 30 samples written at a delay of 10: the next block reads the last 10 of them, the newest last.
    YAudioFilters::FadingDelayLine line;
    line.Prepare(40);
    line.SetDelay(10);
    Signal written(30, 0.01f);
    written[5] = 0.5f;   // 25 samples back, beyond the delay
    written[22] = -0.9f; // the third that the next block reads
    line.StartBlock(written.size(), 0);
    line.Write(written);
    EXPECT_FLOAT_EQ(line.GetLoudestAhead(2), 0.01f);
    EXPECT_FLOAT_EQ(line.GetLoudestAhead(3), 0.9f);
    EXPECT_FLOAT_EQ(line.GetLoudestAhead(50), 0.9f);
    // A longer delay to fade to reads further back.
    line.SetDelay(25);
    EXPECT_FLOAT_EQ(line.GetLoudestAhead(1), 0.5f);
}

TEST(FadingDelayLine, FadesEachNewDelayInOverTheHostsBlockFrameByFrameAsByTheBlock)
{
    // A rising ramp, so that each delay gives its own value: moved between blocks of 64 frames from 10 samples to 3,
    // over a host's block of 160 frames, and on to 30 while that fade runs, which fades in once it has ended.
    constexpr int kBlock = 64;
    constexpr std::size_t kHostBlock = 160;
    const Signal input = Ramp(12 * kBlock, 1.0f);
    YAudioFilters::FadingDelayLine frames;
    YAudioFilters::FadingDelayLine blocks;
    Signal byFrames;
    Signal byBlocks;
    for (YAudioFilters::FadingDelayLine* line : {&frames, &blocks})
    {
        line->Prepare(40);
        line->SetDelay(10);
    }
    for (int block = 0; block < 12; ++block)
    {
        const int delay = block < 2 ? 10 : (block < 3 ? 3 : 30);
        frames.SetDelay(delay);
        blocks.SetDelay(delay);
        const auto first = input.begin() + block * kBlock;
        frames.StartBlock(kBlock, kHostBlock);
        for (int i = 0; i < kBlock; ++i)
            byFrames.push_back(frames.Exchange(first[i]));
        blocks.ExchangeEach(kBlock, kHostBlock, [&](std::size_t i, float delayed) {
            byBlocks.push_back(delayed);
            return first[static_cast<std::ptrdiff_t>(i)];
        });
    }
    EXPECT_EQ(byFrames, byBlocks);
    const auto given = [&input](int at, int delay) { return at >= delay ? input[at - delay] : 0.0f; };
    for (int at = 0; at < static_cast<int>(input.size()); ++at)
    {
        const int fadeStart = 2 * kBlock;
        const int secondFade = fadeStart + static_cast<int>(kHostBlock);
        const auto [from, to] = at < fadeStart    ? std::pair{10, 10}
                                : at < secondFade ? std::pair{10, 3}
                                                  : std::pair{3, 30};
        const float old = given(at, from);
        const float next = given(at, to);
        const auto [low, high] = std::minmax(old, next);
        ASSERT_GE(byFrames[at], low) << at;
        ASSERT_LE(byFrames[at], high) << at;
    }
    const int halfWay = 2 * kBlock + static_cast<int>(kHostBlock) / 2 - 1;
    EXPECT_FLOAT_EQ(byFrames[halfWay], (given(halfWay, 10) + given(halfWay, 3)) / 2);
    EXPECT_EQ(byFrames[2 * kBlock + kHostBlock - 1], given(2 * kBlock + kHostBlock - 1, 3));
    EXPECT_EQ(byFrames.back(), given(static_cast<int>(input.size()) - 1, 30));
}

// A 100 Hz tone faded from a delay of 2.8 ms to one of 11 ms over 20 ms, as the flanger's pre-delay fades in front of
// its filters. At even steps the fade turns at its ends, bending the tone there by the two taps' difference over the
// fade's length, five times what the tone bends by itself: a band far above the tone passes that corner alone, as a
// click. Eased, the fade bends it by a tenth more than the tone does, and still lies between the two taps.
TEST(FadingDelayLine, EasesAFadeSoThatItsEndsBendTheSignalNoMoreThanItself)
{
    constexpr double kRate = 44100.0;
    constexpr int kFrom = 124;
    constexpr int kTo = 485;
    constexpr std::size_t kFade = 882;
    constexpr int kBlock = 512;
    const Signal input = Sine(100.0, kRate, 8 * kBlock, 0.2);
    for (const bool eases : {false, true})
    {
        YAudioFilters::FadingDelayLine line;
        line.Prepare(kTo);
        line.EaseFades(eases);
        line.SetDelay(kFrom);
        Signal output;
        for (int block = 0; block < 8; ++block)
        {
            if (block == 2)
                line.SetDelay(kTo);
            line.ExchangeEach(kBlock, kFade, [&](std::size_t i, float delayed) {
                output.push_back(delayed);
                return input[block * kBlock + i];
            });
        }
        const std::span<const float> faded = std::span(output).subspan(2 * kBlock - 4, kFade + 8);
        const double toneBend = LargestBend(std::span(input).subspan(kTo, kFade));
        if (eases)
            EXPECT_LE(LargestBend(faded), 1.25 * toneBend);
        else
            EXPECT_GT(LargestBend(faded), 4.0 * toneBend);
        for (std::size_t i = 0; i < faded.size(); ++i)
        {
            const std::size_t at = 2 * kBlock - 4 + i;
            const auto [low, high] = std::minmax(input[at - kFrom], input[at - kTo]);
            ASSERT_GE(faded[i], low) << at;
            ASSERT_LE(faded[i], high) << at;
        }
    }
}

TEST(FadingDelayLine, KeepsWhatItHeldWhereItGrowsAndReadsAheadOfItsWritesAsFrameByFrame)
{
    // A rising ramp through a line that holds 100 samples, whose delay moves from 30 to 200, beyond that: it grows,
    // the fade goes to what it kept 200 samples back, silence before that, into which the oldest kept samples fade.
    // A block read ahead of its writes (Peek() and Write()) gives the same bits as one read frame by frame.
    constexpr int kBlock = 16;
    constexpr int kHostBlock = 48;
    constexpr int kHeld = 100;
    constexpr int kLonger = 200;
    const Signal input = Ramp(40 * kBlock, 1.0f);
    YAudioFilters::FadingDelayLine frames;
    YAudioFilters::FadingDelayLine blocks;
    Signal byFrames;
    Signal byBlocks;
    for (YAudioFilters::FadingDelayLine* line : {&frames, &blocks})
    {
        line->Prepare(kHeld);
        line->SetDelay(30);
    }
    constexpr int kGrows = 10 * kBlock;
    for (int at = 0; at < std::ssize(input); at += kBlock)
    {
        if (at == kGrows)
        {
            for (YAudioFilters::FadingDelayLine* line : {&frames, &blocks})
            {
                line->Lengthen(kLonger);
                line->SetDelay(kLonger);
            }
            EXPECT_EQ(frames.GetShortestDelay(), 30);
        }
        frames.StartBlock(kBlock, kHostBlock);
        for (int i = 0; i < kBlock; ++i)
            byFrames.push_back(frames.Exchange(input[at + i]));
        blocks.StartBlock(kBlock, kHostBlock);
        Signal delayed(kBlock);
        blocks.Peek(delayed);
        blocks.Write(std::span(input).subspan(at, kBlock));
        byBlocks.insert(byBlocks.end(), delayed.begin(), delayed.end());
    }
    EXPECT_EQ(byFrames, byBlocks);
    EXPECT_EQ(frames.GetShortestDelay(), kLonger);

    // The oldest sample that the line kept when it grew, and the frame that reads it at the longer delay.
    constexpr int kOldestKept = kGrows - kHeld - 1;
    constexpr int kReachesKept = kOldestKept + kLonger;
    constexpr auto kEdge = static_cast<int>(YAudioFilters::FadingDelayLine::kEdgeFrames);
    for (int at = 0; at < std::ssize(input); ++at)
    {
        const float atShorter = at >= 30 ? input[at - 30] : 0.0f;
        const float atLonger = at >= kReachesKept ? input[at - kLonger] : 0.0f;
        if (at < kGrows)
            ASSERT_EQ(byFrames[at], atShorter) << at;
        else if (at < kGrows + kHostBlock)
            ASSERT_TRUE(byFrames[at] <= atShorter && byFrames[at] >= atLonger) << at;
        else if (at < kReachesKept + kEdge)
            ASSERT_TRUE(byFrames[at] >= 0.0f && byFrames[at] <= atLonger &&
                        (at >= kReachesKept || byFrames[at] == 0.0f))
                << at;
        else
            ASSERT_EQ(byFrames[at], atLonger) << at;
    }
    EXPECT_LT(byFrames[kReachesKept], 0.05f * input[kOldestKept]);
}

TEST(FadingDelayLine, SilencesAllItWroteWhetherAtOnceOrInSharesAcrossItsRingAndWhereItGrew)
{
    // Silence() clears only what was written since the line was last silent, so every way of writing must count, and
    // shares cleared beforehand must leave nothing behind. Each case writes past the ring's end, so that what it clears
    // wraps, and then reads the whole ring back.
    constexpr int kLongest = 100;
    struct Case
    {
        std::size_t shared; ///< cleared in shares of this many before Silence(); 0 for none
        bool grows;
    };
    for (const Case& setting : {Case{0, false}, Case{7, false}, Case{7, true}, Case{1000, false}})
    {
        YAudioFilters::FadingDelayLine line;
        line.Prepare(kLongest);
        line.SetDelay(kLongest);
        const Signal noise = Noise(3 * kLongest, 0.5f, 3);
        line.ExchangeEach(60, 0, [&](std::size_t i, float) { return noise[i]; });
        line.StartBlock(50, 0);
        line.Write(std::span(noise).subspan(60, 50));
        for (std::size_t i = 110; i < 130; ++i)
            (void)line.Exchange(noise[i]);
        if (setting.grows)
            line.Lengthen(2 * kLongest);
        for (int share = 0; setting.shared > 0 && share < 5; ++share)
            line.SilenceOldest(setting.shared);
        line.Silence();
        line.SetDelay(line.GetLongest());
        Signal read(static_cast<std::size_t>(line.GetLongest()) + 1);
        line.ExchangeEach(read.size(), 0, [&](std::size_t i, float delayed) {
            read[i] = delayed;
            return 0.0f;
        });
        EXPECT_EQ(Peak(read), 0.0) << setting.shared << " " << setting.grows;
    }
}

TEST(Delay, FadesDownToAShorterDelayInPlace)
{
    // A ring of 8 that does not start at its first slot, fading to 3 samples over 16 frames of which 3 have played, so
    // from a quarter of the way, a sixteenth a sample: from the 13th sample on it gives what came in 3 samples before.
    constexpr int kShorter = 3;
    YAudioFilters::DelayFade fade = YAudioFilters::DelayFade::To(kShorter, 16);
    fade.Advance(3);
    const Signal input = Noise(16);
    YAudioFilters::Delay<float> ring;
    ring.SetCount(8);
    for (const float sample : Noise(13, 0.5f))
        ring.Write(sample);

    Signal faded = input;
    ring.ProcessFadingInPlace(faded, fade);
    for (std::size_t i = 12; i < input.size(); ++i)
        EXPECT_EQ(faded[i], input[i - kShorter]) << i;
}

TEST(Delay, GivesAShorterDelayBesideItsOwn)
{
    // A ring of 8 that does not start at its first slot: beside the 8 samples it delays by, what came in 3 samples
    // before, and with no shorter delay the input itself.
    for (const int shorterDelay : {3, 0})
    {
        const Signal input = Noise(16);
        YAudioFilters::Delay<float> ring;
        ring.SetCount(8);
        for (const float sample : Noise(13, 0.5f))
            ring.Write(sample);
        YAudioFilters::Delay<float> reference;
        reference.CopyFrom(ring);

        Signal delayed = input;
        Signal shorter(input.size());
        ring.ProcessBothInPlace(delayed, shorter, shorterDelay);
        Signal expected = input;
        reference.ProcessInPlace(expected);
        EXPECT_EQ(delayed, expected) << shorterDelay;
        for (auto i = static_cast<std::size_t>(shorterDelay); i < input.size(); ++i)
            EXPECT_EQ(shorter[i], input[i - static_cast<std::size_t>(shorterDelay)]) << shorterDelay << " " << i;
    }
}

TEST(Delay, FadesDownAsTheLineAsLongAsTheLongestDelayFades)
{
    // One fade from 10 samples to 3 over 100 frames, played in blocks of 32 by a line whose length is its delay and by
    // one as long as the longest delay: the two give the same bits at every sample.
    constexpr int kBlock = 32;
    constexpr int kFade = 100;
    const Signal input = Noise(8 * kBlock);
    YAudioFilters::Delay<float> shortened;
    shortened.TrimOrPad(10);
    YAudioFilters::DelayFade fade;
    YAudioFilters::FadingDelayLine longest;
    longest.Prepare(40);
    longest.SetDelay(10);
    Signal byShortened;
    Signal byLongest;
    for (int block = 0; block < 8; ++block)
    {
        const auto first = input.begin() + block * kBlock;
        Signal samples(first, first + kBlock);
        if (block == 2)
        {
            fade = YAudioFilters::DelayFade::To(3, kFade);
            longest.SetDelay(3);
        }
        if (fade.IsUnderWay())
            shortened.ProcessFadingInPlace(samples, fade);
        else
            shortened.ProcessInPlace(samples);
        if (fade.IsUnderWay() && fade.Advance(kBlock))
        {
            shortened.TrimOrPad(fade.to);
            fade = {};
        }
        byShortened.insert(byShortened.end(), samples.begin(), samples.end());
        longest.ExchangeEach(kBlock, kFade, [&](std::size_t i, float delayed) {
            byLongest.push_back(delayed);
            return first[static_cast<std::ptrdiff_t>(i)];
        });
    }
    EXPECT_EQ(byShortened, byLongest);
    EXPECT_EQ(byLongest.back(), input[input.size() - 4]);
}

TEST(Vibrato, ReadsTheInputOfAFractionalTimeAgo)
{
    struct Case
    {
        int kernelLength;
        float (Line::*read)(double) const noexcept;
        double fixedDelay, frequency, tolerance;
    };
    for (const Case& test : {Case{Line::kCubicKernelLength, &Line::ReadCubic, 3.0, 0.01, 1e-5},
                             Case{Line::kSincKernelLength, &Line::ReadSinc, 20.0, 0.01, 1e-4},
                             Case{Line::kSincKernelLength, &Line::ReadSinc, 20.0, 0.3, 1e-4}})
    {
        for (const double offset : {0.0, -0.25, -7.999, -13.5, -20.0})
        {
            Line line;
            line.Configure(10, test.kernelLength);
            Signal signal = Sine(test.frequency, 1.0, 400);
            for (float& sample : signal)
                line.Write(std::exchange(sample, (line.*test.read)(offset)));

            const Signal expected = Sine(test.frequency, 1.0, 400, 1.0, (offset - test.fixedDelay) * test.frequency);
            EXPECT_TRUE(SignalsMatch(Settled(signal), Settled(expected), test.tolerance)) << offset;
        }
    }
}

TEST(Vibrato, ReadsNoLouderThanItsKernelsWeighAndReachesThatHalfwayBetweenSamples)
{
    // A read at a fixed offset is a filter: its impulse response holds the kernel's weights.
    for (const auto& [kernelLength, read, largest] :
         {std::tuple{Line::kCubicKernelLength, &Line::ReadCubic, Line::kLargestCubicGain},
          {Line::kSincKernelLength, &Line::ReadSinc, Line::kLargestSincGain}})
    {
        double loudest = 0.0;
        for (int step = 0; step <= 64; ++step)
        {
            const double offset = -5.0 - step / 64.0;
            Line line;
            line.Configure(10, kernelLength);
            double weights = 0.0;
            for (int frame = 0; frame < 100; ++frame)
            {
                weights += std::abs((line.*read)(offset));
                line.Write(frame == 0 ? 1.0f : 0.0f);
            }
            EXPECT_LE(weights, largest) << offset;
            loudest = std::max(loudest, weights);
        }
        EXPECT_GT(loudest, 0.995 * largest) << kernelLength;
    }
}

TEST(Vibrato, ReadsTheSameWhereverItsRingStarts)
{
    for (const int kernelLength : {Line::kCubicKernelLength, Line::kSincKernelLength})
    {
        // Both hold the same samples once the first has gone through, but read them across the end of the storage
        // at different times.
        Line line;
        line.Configure(4, kernelLength);
        Line turned = line;
        for (const float sample : Noise(7))
            turned.Write(sample);

        const Signal input = Noise(200, 1.0f, 2);
        for (int i = 0; i < std::ssize(input); ++i)
        {
            for (const double offset : {1.0, 0.0, -0.5, -3.25, -7.999, -8.0, -9.0})
            {
                if (i < line.GetCount())
                    continue;
                EXPECT_EQ(line.ReadCubic(offset), turned.ReadCubic(offset)) << kernelLength << " " << offset;
                EXPECT_EQ(line.ReadSinc(offset), turned.ReadSinc(offset)) << kernelLength << " " << offset;
            }
            line.Write(input[i]);
            turned.Write(input[i]);
        }
    }
}

TEST(Vibrato, SweepsABlockAsItsFramesOneByOne)
{
    for (const int kernelLength : {Line::kCubicKernelLength, Line::kSincKernelLength})
    {
        // Offsets that sweep across the whole line, and some beyond it, in a block longer than a run of positions.
        std::vector<double> offsets;
        for (int i = 0; i < 300; ++i)
            offsets.push_back(-16.0 * (0.5 + 0.5 * std::sin(i * 0.05)) - (i % 7 == 0 ? 0.375 : 0.0));
        offsets[10] = 3.0;
        offsets[20] = -1e9;
        offsets[30] = double{NAN};

        Line framed;
        framed.Configure(8, kernelLength);
        for (const float sample : Noise(5))
            framed.Write(sample);
        Line swept = framed;
        const Signal input = Noise(static_cast<int>(offsets.size()), 1.0f, 3);

        const bool sinc = kernelLength == Line::kSincKernelLength;
        Signal expected;
        for (int i = 0; i < std::ssize(input); ++i)
        {
            expected.push_back(sinc ? framed.ReadSinc(offsets[i]) : framed.ReadCubic(offsets[i]));
            framed.Write(input[i] + 0.5f * expected.back());
        }
        Signal reads;
        const auto next = [&](int i, float read) {
            reads.push_back(read);
            return input[i] + 0.5f * read;
        };
        if (sinc)
            swept.Sweep<true>(offsets, next);
        else
            swept.Sweep<false>(offsets, next);

        EXPECT_EQ(reads, expected) << kernelLength;
        EXPECT_EQ(Contents(swept), Contents(framed)) << kernelLength;
    }
}

TEST(Vibrato, FadesFromTheReadsAtOneSetOfOffsetsToThoseAtAnotherAcrossBlocks)
{
    for (const int kernelLength : {Line::kCubicKernelLength, Line::kSincKernelLength})
    {
        // Two sweeps half a cycle apart, faded across two blocks, each longer than a run of positions.
        constexpr int kFrames = 150;
        constexpr int kFirstBlock = 70;
        std::vector<double> from;
        std::vector<double> to;
        for (int i = 0; i < kFrames; ++i)
        {
            from.push_back(-8.0 * (1.0 + std::sin(i * 0.05)));
            to.push_back(-8.0 * (1.0 - std::sin(i * 0.05)));
        }
        Line framed;
        framed.Configure(8, kernelLength);
        for (const float sample : Noise(40))
            framed.Write(sample);
        Line swept = framed;
        const Signal input = Noise(kFrames, 1.0f, 3);

        const bool sinc = kernelLength == Line::kSincKernelLength;
        const auto read = [&](double offset) { return sinc ? framed.ReadSinc(offset) : framed.ReadCubic(offset); };
        Signal expected;
        Signal seconds;
        for (int i = 0; i < kFrames; ++i)
        {
            const float first = read(from[i]);
            const float second = read(to[i]);
            seconds.push_back(second);
            expected.push_back(static_cast<float>(first + (second - first) * (i + 1.0) / kFrames));
            EXPECT_LE(std::abs(expected.back()), std::max(std::abs(first), std::abs(second)) + 1e-6f);
            framed.Write(input[i] + 0.9f * expected.back());
        }
        Signal reads;
        const auto next = [&](int /*frameOfTheBlock*/, float faded) {
            reads.push_back(faded);
            // The loop hears what the reference's heard, so that each frame reads the same contents.
            const std::size_t frame = reads.size() - 1;
            return input[frame] + 0.9f * expected[frame];
        };
        const auto sweep = [&](std::size_t first, std::size_t count, double firstShare, double lastShare) {
            const std::span<const double> a = std::span(from).subspan(first, count);
            const std::span<const double> b = std::span(to).subspan(first, count);
            const auto shares = YAudioFilters::FadeShares::Across(firstShare, lastShare, static_cast<int>(count));
            if (sinc)
                swept.SweepBetween<true>(a, b, shares, next);
            else
                swept.SweepBetween<false>(a, b, shares, next);
        };
        constexpr double kShareAtTheCut = static_cast<double>(kFirstBlock) / kFrames;
        sweep(0, kFirstBlock, 0.0, kShareAtTheCut);
        sweep(kFirstBlock, kFrames - kFirstBlock, kShareAtTheCut, 1.0);

        ASSERT_EQ(reads.size(), expected.size());
        for (int i = 0; i < kFrames; ++i)
            EXPECT_NEAR(reads[i], expected[i], 1e-6) << kernelLength << " at " << i;
        EXPECT_EQ(reads.back(), seconds.back()) << kernelLength << ": the last frame hears the second read alone";
    }
}

TEST(Vibrato, HasTheKnownSincKernel)
{
    const auto kernelAt = [](int samples, double fraction) {
        const Signal window = Impulse(Line::kSincTaps, Line::kSincTaps / 2 - samples);
        return Line::SincKernel(std::span(window).first<Line::kSincTaps>(), fraction);
    };
    EXPECT_FLOAT_EQ(kernelAt(0, 0.0), 0.8314723729548406f);
    EXPECT_NEAR(kernelAt(0, 0.5), 0.6124609274882937, 6e-6);
    EXPECT_NEAR(kernelAt(1, 0.5), -0.14445998848859573, 6e-6);
    EXPECT_NEAR(kernelAt(-2, 0.0), -0.13174368939679199, 6e-6);
    EXPECT_NEAR(kernelAt(18, 0.0), 4.721331043794107e-06, 6e-6);
}

TEST(Vibrato, StaysInsideItsStorageForAnyOffset)
{
    Line line;
    EXPECT_EQ(line.ReadSinc(0.0), 0.0f);
    line.Configure(0, Line::kCubicKernelLength);
    for (const double offset : {-1e30, 1e30, double{NAN}})
        EXPECT_EQ(line.ReadCubic(offset) + line.ReadSinc(offset), 0.0f);
}

TEST(FadingDelayLine, SharesWhatAnotherHeldAsACopyWouldWhicheverWritesOrChangesFirst)
{
    // A line shared from another and one copied from it take the same blocks; the other takes blocks of its own and
    // then, in some cases, changes otherwise. Whatever comes first, the shared line then holds what the copy holds,
    // each sample of the ring, read back at the longest delay. Where the two read as they write, at delays that fade
    // from one to another, each reads what the copy reads, and takes only what it reads.
    constexpr int kLongest = 100;
    constexpr int kBlock = 16;
    enum class Then
    {
        Nothing,
        Silences,
        Lengthens,
        Moves,
        Goes,
        SharesAgain,
        Swaps,            ///< the other exchanges what it holds with a third line, which writes on
        SwapsShared,      ///< the shared line exchanges with a third, which the other writes beside, and back
        SwapsWithTheOther ///< the two exchange with each other, and the other writes on where the shared line was
    };
    struct Case
    {
        int ownBlocks;   ///< that the shared line and the copy take
        int otherBlocks; ///< that the other takes meanwhile
        Then then;
        int readDelay = 0; ///< where not 0, the shared line and the copy read as they write, fading to it from 30
    };
    const Signal first = Noise(3 * kLongest, 0.5f, 1);
    const Signal own = Noise(20 * kBlock, 0.5f, 2);
    const Signal others = Noise(20 * kBlock, 0.5f, 3);
    const auto readRing = [](YAudioFilters::FadingDelayLine& line) {
        line.SetDelay(line.GetLongest());
        line.TakeDelayAtOnce();
        Signal read(static_cast<std::size_t>(line.GetLongest()) + 1);
        line.ExchangeEach(read.size(), 0, [&](std::size_t i, float delayed) {
            read[i] = delayed;
            return 0.0f;
        });
        return read;
    };
    const auto write = [](YAudioFilters::FadingDelayLine& line, const Signal& signal, int blocks) {
        for (int block = 0; block < blocks; ++block)
        {
            line.StartBlock(kBlock, kBlock);
            line.Write(std::span(signal).subspan(static_cast<std::size_t>(block) * kBlock, kBlock));
        }
    };
    // What the line read, block by block, beside what it wrote.
    const auto exchange = [](YAudioFilters::FadingDelayLine& line, const Signal& signal, int blocks, int delay) {
        Signal read;
        line.SetDelay(delay);
        for (int block = 0; block < blocks; ++block)
        {
            line.ExchangeEach(kBlock, 2 * kBlock, [&](std::size_t i, float delayed) {
                read.push_back(delayed);
                return signal[static_cast<std::size_t>(block) * kBlock + i];
            });
        }
        return read;
    };
    for (const Case& setting :
         {Case{0, 0, Then::Nothing}, Case{3, 1, Then::Nothing}, Case{1, 3, Then::Nothing}, Case{0, 9, Then::Nothing},
          Case{2, 4, Then::Silences}, Case{2, 4, Then::Lengthens}, Case{4, 2, Then::Moves}, Case{1, 2, Then::Goes},
          Case{2, 3, Then::SharesAgain}, Case{3, 1, Then::Nothing, 70}, Case{1, 3, Then::Nothing, 12},
          Case{2, 9, Then::Nothing, 90}, Case{4, 2, Then::Silences, 45}, Case{2, 4, Then::Goes, 70},
          Case{2, 3, Then::Swaps}, Case{0, 1, Then::SwapsShared}, Case{0, 1, Then::SwapsWithTheOther},
          Case{2, 3, Then::Swaps, 45}})
    {
        auto other = std::make_unique<YAudioFilters::FadingDelayLine>();
        YAudioFilters::FadingDelayLine shared;
        YAudioFilters::FadingDelayLine copied;
        for (YAudioFilters::FadingDelayLine* line : {other.get(), &shared, &copied})
            line->Prepare(kLongest);
        other->SetDelay(30);
        other->ExchangeEach(first.size(), 0, [&](std::size_t i, float) { return first[i]; });
        EXPECT_TRUE(DoesNotAllocate([&] { shared.ShareFrom(*other); }));
        copied.CopyFrom(*other);
        // The shared line writes first or the other does, and each writes where the other has not.
        if (setting.readDelay == 0)
        {
            write(shared, own, setting.ownBlocks);
            write(copied, own, setting.ownBlocks);
        }
        else
        {
            EXPECT_EQ(exchange(shared, own, setting.ownBlocks, setting.readDelay),
                      exchange(copied, own, setting.ownBlocks, setting.readDelay));
        }
        write(*other, others, setting.otherBlocks);
        YAudioFilters::FadingDelayLine third;
        third.Prepare(kLongest);
        YAudioFilters::FadingDelayLine* heard = &shared;
        switch (setting.then)
        {
        case Then::Nothing:
            break;
        case Then::Silences:
            other->Silence();
            break;
        case Then::Lengthens:
            other->Lengthen(2 * kLongest);
            break;
        case Then::Moves:
            third = std::move(*other);
            break;
        case Then::Goes:
            other.reset();
            break;
        case Then::SharesAgain:
            third.ShareFrom(*other);
            write(*other, others, 2);
            break;
        case Then::Swaps:
            EXPECT_TRUE(DoesNotAllocate([&] { third.SwapWith(*other); }));
            write(third, others, 2);
            break;
        case Then::SwapsShared:
            shared.SwapWith(third);
            write(*other, others, 2);
            third.SwapWith(shared);
            break;
        case Then::SwapsWithTheOther:
            shared.SwapWith(*other);
            write(shared, others, 2);
            heard = other.get();
            break;
        }
        const auto label = testing::Message()
                           << setting.ownBlocks << " " << setting.otherBlocks << " " << static_cast<int>(setting.then);
        EXPECT_EQ(readRing(*heard), readRing(copied)) << label;
    }
}
