#pragma once

#include "host/hosting/HostedPlugin.h"

#include <atomic>
#include <exception>
#include <functional>
#include <thread>

namespace host
{
/// Plays a sound through a started plug-in on a thread of its own, over and over, at the pace of a sound card, as a
/// host's audio thread does while the editor is open on another.
class LivePlayback
{
public:
    /// `afterBlock`, if given, runs on the playing thread after each block.
    LivePlayback(HostedPlugin& plugin, Channels input, std::function<void()> afterBlock = {});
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
    std::atomic<bool> stopping_ = false;
    std::exception_ptr failure_;
    std::thread thread_;
};
} // namespace host
