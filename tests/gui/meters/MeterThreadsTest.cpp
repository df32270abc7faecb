#include "core/threads/YLock.h"
#include "core/threads/YLockGuard.h"
#include "core/threads/YPublished.h"
#include "core/threads/YRisingCount.h"
#include "dsp/levels/loudness/YLoudnessMeasurer.h"
#include "gui/meters/LoudnessMeter.h"
#include "gui/meters/MeterStrip.h"
#include "gui/meters/PeakMeters.h"
#include "support/gui/window/WindowTest.h"

#include <atomic>
#include <thread>

namespace
{
using MeterThreadsTest = WindowTest;

// The editor reads, resets and repaints while another thread measures and publishes, as a host's audio thread does.
TEST_F(MeterThreadsTest, TheEditorReadsWhileTheAudioThreadPublishes)
{
    constexpr int kIdles = 200;
    YLock lock;
    YLoudnessMeasurer measurer(YLoudnessMeasurer::Mode::ShortTerm, true);
    measurer.Prepare(48000.0, 2);
    YPublishedPeaks<8> peaks;
    std::uint32_t now = 0;
    MeterStrip strip([&] { return now; });
    auto& peak = Place<YPeakMeter::PeakMeter>({10, 10, 109, 209}, "Peak");
    auto& loudness = Place<YPeakMeter::LoudnessMeterITU1770>({120, 10, 179, 209}, "LU", measurer, lock, true);
    strip.Add(peak, peaks);
    strip.Add(loudness);
    strip.SetChannels(2, 48000.0);
    Show();

    std::atomic<bool> done = false;
    YRisingCount rounds;
    std::thread audio([&] {
        std::vector<float> block(256);
        for (int round = 0; !done.load(std::memory_order_relaxed); ++round)
        {
            for (std::size_t index = 0; index < block.size(); ++index)
                block[index] = static_cast<float>((round + index) % 64) / 64.0f - 0.5f;
            const YLockGuard guard(lock);
            for (int channel = 0; channel < 2; ++channel)
            {
                measurer.ProcessChannel(channel, block);
                peaks.Raise(static_cast<std::size_t>(channel), 0.5f);
            }
            rounds.Raise();
        }
    });
    rounds.WaitUntilReaches(1);
    int roundsAtReset = 0;
    for (int idle = 0; idle < kIdles; ++idle)
    {
        now += 50;
        strip.Update();
        if (idle % 50 == 0)
        {
            strip.ResetPeaks();
            roundsAtReset = rounds.Get();
        }
        if (idle % 70 == 0)
            loudness.OnMenuChoice(YPeakMeter::LoudnessMeterITU1770::kMomentaryChoice + idle % 3);
        screen.Settle();
    }
    // The round counted just after the last reset may have raised its peaks before it; the one after that
    // began after it, so the held peak is read only once that round is done.
    rounds.WaitUntilReaches(roundsAtReset + 2);
    done = true;
    audio.join();
    // An idle that found nothing new may have ended the hold; the last block is one that no idle has taken yet.
    peaks.Raise(1, 0.5f);
    strip.Update();
    EXPECT_EQ(peak.GetHeld(1), 0.5);
}
} // namespace
