/*
 * Plays a sound in a loop on a thread of its own, rendering a block and then waiting until the
 * next is due. The owner and the thread share the stop signal, which ends both the wait and the
 * loop, and a stored exception, which Stop() rethrows after joining.
 */
#include "host/hosting/LivePlayback.h"

#include <algorithm>

namespace host
{
void PlaybackClock::WaitOrStop(TimePoint due, const YRisingCount& stop)
{
    stop.WaitUntilReaches(1, due);
}

LivePlayback::LivePlayback(HostedPlugin& plugin, Channels input, PlaybackClock clock)
    : plugin_(plugin), input_(std::move(input)), clock_(std::move(clock)), thread_([this] { Run(); })
{
}

LivePlayback::~LivePlayback()
{
    Join();
}

void LivePlayback::Stop()
{
    Join();
    // Needs no lock, because the thread that writes it has been joined.
    if (failure_)
        std::rethrow_exception(failure_);
}

void LivePlayback::Join() noexcept
{
    // A second call, such as the destructor's after Stop(), finds nothing left to join.
    if (!thread_.joinable())
        return;
    stop_.Raise();
    thread_.join();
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
        // With 1000 frames and blocks of 512, the starts are 0, 512 and 0 again.
        for (int start = 0; stop_.Get() == 0; start = start + blockSize < length ? start + blockSize : 0)
        {
            // What is left of the sound; Render() plays silence after it.
            const int frames = std::min(blockSize, length - start);
            for (std::size_t channel = 0; channel < input_.size(); ++channel)
                block[channel].assign(input_[channel].begin() + start, input_[channel].begin() + start + frames);
            Render(plugin_, block, blockSize);

            // A sound card that a late block has kept waiting goes on from then: it does not hurry to catch up.
            due = std::max(due + blockTime, clock_.now());
            clock_.waitUntil(due, stop_);
        }
    }
    catch (...)
    {
        // An exception that left the thread would end the process.
        failure_ = std::current_exception();
    }
}
} // namespace host
