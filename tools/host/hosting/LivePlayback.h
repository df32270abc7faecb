#pragma once

#include "host/hosting/HostedPlugin.h"

#include <atomic>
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

    std::function<TimePoint()> now = [] { return std::chrono::steady_clock::now(); };
    /// Returns at that moment.
    std::function<void(TimePoint)> waitUntil = [](TimePoint due) { std::this_thread::sleep_until(due); };
};

/// Plays a sound through a started plug-in on a thread of its own, over and over, at the pace of a sound card, as a
/// host's audio thread does while the editor is open on another: each block is due a block's length of time after the
/// one before.
class LivePlayback
{
public:
    /// `afterBlock`, if given, runs on the playing thread after each block.
    LivePlayback(HostedPlugin& plugin, Channels input, std::function<void()> afterBlock = {}, PlaybackClock clock = {});
    ~LivePlayback();

    LivePlayback(const LivePlayback&) = delete;
    LivePlayback& operator=(const LivePlayback&) = delete;

    /// Waits for the block being played, and rethrows what stopped the sound early.
    void Stop();

private:
    void Run() noexcept;

    HostedPlugin& plugin_;
    const Channels input_;
    const std::function<void()> afterBlock_;
    const PlaybackClock clock_;
    std::atomic<bool> stopping_ = false;
    std::exception_ptr failure_;
    std::thread thread_;
};
} // namespace host
