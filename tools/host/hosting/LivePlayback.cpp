#include "host/hosting/LivePlayback.h"

#include <algorithm>
#include <condition_variable>
#include <mutex>

namespace host
{
void PlaybackClock::WaitOrStop(TimePoint due, std::stop_token stop)
{
    std::mutex mutex;
    std::condition_variable_any wake;
    std::unique_lock lock(mutex);
    wake.wait_until(lock, stop, due, [] { return false; });
}

LivePlayback::LivePlayback(HostedPlugin& plugin, Channels input, PlaybackClock clock)
    : plugin_(plugin),
      input_(std::move(input)),
      clock_(std::move(clock)),
      thread_([this](std::stop_token stop) { Run(std::move(stop)); })
{
}

void LivePlayback::Stop()
{
    thread_.request_stop();
    if (thread_.joinable())
        thread_.join();
    if (failure_)
        std::rethrow_exception(failure_);
}

void LivePlayback::Run(std::stop_token stop) noexcept
{
    try
    {
        const int length = input_.empty() ? 0 : static_cast<int>(input_.front().size());
        const int blockSize = plugin_.GetBlockSize();
        const auto blockTime = std::chrono::duration_cast<PlaybackClock::TimePoint::duration>(
            std::chrono::duration<double>(blockSize / plugin_.GetSampleRate()));
        Channels block(input_.size());
        PlaybackClock::TimePoint due = clock_.now();
        for (int start = 0; !stop.stop_requested(); start = start + blockSize < length ? start + blockSize : 0)
        {
            // What is left of the sound; Render() plays silence after it.
            const int frames = std::min(blockSize, length - start);
            for (std::size_t channel = 0; channel < input_.size(); ++channel)
                block[channel].assign(input_[channel].begin() + start, input_[channel].begin() + start + frames);
            Render(plugin_, block, blockSize);

            // A sound card that a late block has kept waiting goes on from then: it does not hurry to catch up.
            due = std::max(due + blockTime, clock_.now());
            clock_.waitUntil(due, stop);
        }
    }
    catch (...)
    {
        failure_ = std::current_exception();
    }
}
} // namespace host
