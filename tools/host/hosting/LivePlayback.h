#pragma once

#include "core/threads/YRisingCount.h"
#include "host/hosting/HostedPlugin.h"

#include <chrono>
#include <exception>
#include <functional>
#include <thread>

namespace host
{
/// The clock by which a playing thread keeps to the pace of a sound card. A test gives one of its own.
struct PlaybackClock
{
    using TimePoint = std::chrono::steady_clock::time_point;

    /// Returns at `due`, or as soon as `stop` has been raised.
    static void WaitOrStop(TimePoint due, const YRisingCount& stop);

    std::function<TimePoint()> now = [] { return std::chrono::steady_clock::now(); };
    std::function<void(TimePoint, const YRisingCount& stop)> waitUntil = WaitOrStop;
};

/// Plays a sound through a started plug-in on a thread of its own, over and over, at the pace of a sound card, as a
/// host's audio thread does while the editor is open on another: each block is due a block's length of time after the
/// one before, or at once after a block that took longer than that. The last block of the sound ends in silence, and
/// the next one starts it again.
class LivePlayback
{
public:
    LivePlayback(HostedPlugin& plugin, Channels input, PlaybackClock clock = {});

    /// Stops as Stop() does, but lets what stopped the sound early go.
    ~LivePlayback();

    LivePlayback(const LivePlayback&) = delete;
    LivePlayback& operator=(const LivePlayback&) = delete;

    /// Waits for the block being played, but not for the next one to be due, and rethrows what stopped the sound early.
    void Stop();

private:
    void Run() noexcept;
    void Join() noexcept;

    HostedPlugin& plugin_;
    const Channels input_;
    const PlaybackClock clock_;
    std::exception_ptr failure_;
    YRisingCount stop_;  ///< raised once, by Stop() or the destructor
    std::thread thread_; ///< last, so that it starts after the rest
};
} // namespace host
