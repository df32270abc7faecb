#include "data/network/HostLookup.h"

#include "core/object/YException.h"
#include "core/threads/SystemThread.h"
#include "data/network/YSocketStream.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>

namespace
{
YHostLookup otherLookup;

/// Shared by the caller and the thread that looks up; whichever lets go last frees it.
struct PendingLookup
{
    std::string name;
    YHostLookup lookup;

    std::mutex mutex;
    std::condition_variable ended;
    bool hasEnded = false; ///< guarded by the mutex, as is the entry
    std::optional<system_sockets::HostEntry> entry;
};

uint32_t LookUp(void* pending) noexcept
{
    const std::unique_ptr<std::shared_ptr<PendingLookup>> share(static_cast<std::shared_ptr<PendingLookup>*>(pending));
    PendingLookup& lookup = **share;
    std::optional<system_sockets::HostEntry> entry;
    try
    {
        entry = lookup.lookup(lookup.name);
    }
    catch (...)
    {
        // Found nothing.
    }
    const std::lock_guard lock(lookup.mutex);
    lookup.entry = std::move(entry);
    lookup.hasEnded = true;
    lookup.ended.notify_all();
    return 0;
}
} // namespace

void SetHostLookup(YHostLookup lookup)
{
    otherLookup = std::move(lookup);
}

std::optional<system_sockets::HostEntry> LookUpHost(const std::string& name, const std::stop_token& stop,
                                                    uint32_t timeoutMilliseconds)
{
    if (stop.stop_requested())
        ThrowError(YErrorCode::Network, "The operation has been cancelled.");
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMilliseconds);
    const auto pending = std::make_shared<PendingLookup>();
    pending->name = name;
    pending->lookup = otherLookup ? otherLookup : YHostLookup(system_sockets::FindHost);

    auto threadsShare = std::make_unique<std::shared_ptr<PendingLookup>>(pending);
    if (!SystemThread::StartDetached(LookUp, threadsShare.get()))
        ThrowError(YErrorCode::Network, "Could not create system thread.");
    threadsShare.release(); // LookUp() owns it now

    // A stop could wake this wait only through a stop callback, whose end waits on a semaphore of the standard library
    // that can miss its wake-up in the Windows build: the wait looks at the token as often as a socket's does.
    constexpr auto kStopPoll = std::chrono::milliseconds(YSocketStream::kStopPollInterval);
    std::unique_lock lock(pending->mutex);
    while (!pending->hasEnded && !stop.stop_requested())
    {
        const auto now = std::chrono::steady_clock::now();
        if (now >= deadline)
            break;
        pending->ended.wait_until(lock, std::min(deadline, now + kStopPoll), [&] { return pending->hasEnded; });
    }
    if (!pending->hasEnded && stop.stop_requested())
        ThrowError(YErrorCode::Network, "The operation has been cancelled.");
    return pending->hasEnded ? std::move(pending->entry) : std::nullopt;
}
