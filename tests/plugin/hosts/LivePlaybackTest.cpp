#include "host/hosting/LivePlayback.h"

#include <gmock/gmock.h>

#include <future>
#include <mutex>
#include <optional>

using host::PlaybackClock;
using std::chrono::milliseconds;
using testing::ElementsAre;

namespace
{
using TimePoint = PlaybackClock::TimePoint;

/// The longest that a test waits for the playing thread: a playback that never comes so far fails the test then.
constexpr auto kLongestWait = std::chrono::minutes(1);

/// A clock that stands still until the playing thread waits, and then moves on to the moment that it waits for. After
/// `blocks` waits it stays in the last one until the playback stops.
class SteppingClock
{
public:
    explicit SteppingClock(std::size_t blocks) : blocks_(blocks) {}

    PlaybackClock Get()
    {
        return {.now = [this] { return Now(); },
                .waitUntil = [this](TimePoint due, const YRisingCount& stop) { WaitUntil(due, stop); }};
    }

    TimePoint Now()
    {
        const std::scoped_lock guard(lock_);
        return now_;
    }

    /// As a plug-in that takes long does.
    void Advance(TimePoint::duration duration)
    {
        const std::scoped_lock guard(lock_);
        now_ += duration;
    }

    /// Once the playing thread waits for the last time.
    std::vector<milliseconds> GetDues()
    {
        const bool waited = waited_.get_future().wait_for(kLongestWait) == std::future_status::ready;
        const std::scoped_lock guard(lock_);
        EXPECT_TRUE(waited) << "the playing thread waited " << dues_.size() << " times, not " << blocks_;
        std::vector<milliseconds> dues;
        for (const TimePoint due : dues_)
            dues.push_back(std::chrono::duration_cast<milliseconds>(due - TimePoint{}));
        return dues;
    }

private:
    void WaitUntil(TimePoint due, const YRisingCount& stop)
    {
        {
            const std::scoped_lock guard(lock_);
            dues_.push_back(due);
            now_ = std::max(now_, due);
            if (dues_.size() < blocks_)
                return;
        }
        waited_.set_value();
        // Only Stop() ends this wait.
        stop.WaitUntilReaches(1);
    }

    const std::size_t blocks_;
    std::mutex lock_;
    TimePoint now_;
    std::vector<TimePoint> dues_;
    std::promise<void> waited_;
};

/// One channel in and out, which notes the input of every block.
class RecordingPlugin : public host::HostedPlugin
{
public:
    std::vector<std::vector<float>> blocks;
    /// Runs in every block.
    std::function<void(std::size_t block)> onBlock;

    std::string GetName() override { return "Recorder"; }
    int GetInputCount() override { return 1; }
    int GetOutputCount() override { return 1; }
    int GetLatency() override { return 0; }
    bool AcceptsMidi() override { return false; }
    int GetParameterCount() override { return 0; }
    std::string GetParameterName(int /*index*/) override { return {}; }
    std::string GetParameterText(int /*index*/) override { return {}; }
    double GetParameter(int /*index*/) override { return 0.0; }
    void SetParameter(int /*index*/, double /*value*/) override {}
    std::vector<uint8_t> GetState() override { return {}; }
    bool SetState(std::span<const uint8_t> /*state*/) override { return false; }
    YEditorSize GetEditorSize() override { return {}; }
    bool OpenEditor(void* /*parentWindow*/) override { return false; }
    void CloseEditor() override {}
    bool SendKey(char16_t /*character*/, int16_t /*virtualKey*/, bool /*down*/) override { return false; }

private:
    void Activate() override {}
    void Deactivate() override {}

    void ProcessBlock(float** inputs, float** /*outputs*/, int frames,
                      std::span<const host::MidiMessage> /*midi*/) override
    {
        blocks.emplace_back(inputs[0], inputs[0] + frames);
        if (onBlock)
            onBlock(blocks.size() - 1);
    }
};

class LivePlayback : public testing::Test
{
protected:
    static constexpr double kSampleRate = 1000.0; ///< so that a frame lasts a millisecond
    static constexpr int kBlockSize = 4;

    LivePlayback() { plugin.Start(kSampleRate, kBlockSize); }

    RecordingPlugin plugin;
};

TEST_F(LivePlayback, LoopsTheSoundWithSilenceAfterItsLastBlock)
{
    SteppingClock clock(5);
    host::LivePlayback playback(plugin, {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}}, clock.Get());
    clock.GetDues();
    playback.Stop();

    using Block = std::vector<float>;
    EXPECT_THAT(plugin.blocks, ElementsAre(Block{1, 2, 3, 4}, Block{5, 6, 7, 8}, Block{9, 10, 0, 0}, Block{1, 2, 3, 4},
                                           Block{5, 6, 7, 8}));
}

TEST_F(LivePlayback, KeepsThePaceOfASoundCardThatABlockTakingLongHasKeptWaiting)
{
    SteppingClock clock(6);
    plugin.onBlock = [&clock](std::size_t block) {
        if (block == 2)
            clock.Advance(milliseconds(10));
    };
    host::LivePlayback playback(plugin, {{0.5f}}, clock.Get());

    // The third block, due at 8 ms, ends at 18 ms, when the fourth goes at once.
    EXPECT_THAT(clock.GetDues(), ElementsAre(milliseconds(4), milliseconds(8), milliseconds(18), milliseconds(22),
                                             milliseconds(26), milliseconds(30)));
    playback.Stop();
}

TEST_F(LivePlayback, StopsWithoutWaitingForTheNextBlockToBeDue)
{
    // Blocks of half a minute, each due that long after the one before: a stop that waited for one to be due would come
    // that late, and fail, rather than hang.
    using std::chrono::steady_clock;
    constexpr auto kBlock = std::chrono::seconds(30);

    // A stop that has been asked for already ends the system clock's wait at once.
    YRisingCount stopping;
    stopping.Raise();
    const steady_clock::time_point due = steady_clock::now() + kBlock;
    PlaybackClock::WaitOrStop(due, stopping);
    EXPECT_TRUE(steady_clock::now() < due) << "the wait went on until it was due, though its stop had been raised";

    // And the playing thread's wait for its second block.
    plugin.Start(kSampleRate, static_cast<int>(std::chrono::milliseconds(kBlock).count()));
    YRisingCount played;
    plugin.onBlock = [&played](std::size_t /*block*/) { played.Raise(); };
    std::mutex lock;
    std::optional<steady_clock::time_point> nextDue;
    PlaybackClock clock;
    clock.waitUntil = [&](steady_clock::time_point blockDue, const YRisingCount& stop) {
        {
            const std::scoped_lock guard(lock);
            nextDue = blockDue;
        }
        PlaybackClock::WaitOrStop(blockDue, stop);
    };
    host::LivePlayback playback(plugin, {{0.5f}}, clock);
    ASSERT_TRUE(played.WaitUntilReaches(1, steady_clock::now() + kLongestWait)) << "the plug-in played no block";
    playback.Stop();
    const steady_clock::time_point stopped = steady_clock::now();
    const std::scoped_lock guard(lock);
    ASSERT_TRUE(nextDue) << "the playing thread did not wait for its next block";
    EXPECT_TRUE(stopped < *nextDue) << "the stop waited until the next block was due";
    EXPECT_EQ(plugin.blocks.size(), 1u);
}

TEST_F(LivePlayback, RethrowsWhatStoppedTheSound)
{
    std::promise<void> played;
    plugin.onBlock = [&played](std::size_t /*block*/) {
        played.set_value();
        throw std::runtime_error("The plug-in failed.");
    };
    host::LivePlayback playback(plugin, {{0.5f}});
    ASSERT_EQ(played.get_future().wait_for(kLongestWait), std::future_status::ready) << "the plug-in played no block";
    EXPECT_THAT([&] { playback.Stop(); }, testing::ThrowsMessage<std::runtime_error>("The plug-in failed."));
}
} // namespace
