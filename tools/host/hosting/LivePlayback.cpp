#include "host/hosting/LivePlayback.h"

#include <algorithm>

namespace host
{
LivePlayback::LivePlayback(HostedPlugin& plugin, Channels input, std::function<void()> afterBlock, PlaybackClock clock)
    : plugin_(plugin),
      input_(std::move(input)),
      afterBlock_(std::move(afterBlock)),
      clock_(std::move(clock)),
      thread_([this] { Run(); })
{
}

LivePlayback::~LivePlayback()
{
    stopping_ = true;
    if (thread_.joinable())
        thread_.join();
}

void LivePlayback::Stop()
{
    stopping_ = true;
    if (thread_.joinable())
        thread_.join();
    if (failure_)
        std::rethrow_exception(failure_);
}

void LivePlayback::Run() noexcept
{
    try
    {
        const int length = input_.empty() ? 0 : static_cast<int>(input_.front().size());
        const int blockSize = plugin_.GetBlockSize();
        const auto blockTime = std::chrono::duration_cast<PlaybackClock::TimePoint::duration>(
            std::chrono::duration<double>(blockSize / plugin_.GetSampleRate()));
        Channels block(input_.size());
        PlaybackClock::TimePoint due = clock_.now();
        for (int start = 0; !stopping_; start = length > 0 ? (start + blockSize) % length : 0)
        {
            // What is left of the sound; Render() plays silence after it.
            const int frames = std::min(blockSize, length - start);
            for (std::size_t channel = 0; channel < input_.size(); ++channel)
                block[channel].assign(input_[channel].begin() + start, input_[channel].begin() + start + frames);
            Render(plugin_, block, blockSize);
            if (afterBlock_)
                afterBlock_();
            due += blockTime;
            clock_.waitUntil(due);
        }
    }
    catch (...)
    {
        failure_ = std::current_exception();
    }
}
} // namespace host
