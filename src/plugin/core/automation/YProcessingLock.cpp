#include "plugin/core/automation/YProcessingLock.h"

#include "core/diagnostics/EntryGuard.h"
#include "core/threads/YLockGuard.h"
#include "plugin/core/YAudioPluginAdapter.h"

#include <utility>

void YProcessingLock::SetHost(YAudioPluginAdapter* host)
{
    if (host != nullptr)
    {
        // Enough for a preset change, which sends every parameter, so that the audio thread need not allocate.
        constexpr std::size_t kExpectedMessages = 2048;
        const YLockGuard guard(lock_);
        messages_.reserve(kExpectedMessages);
    }
    host_ = host;
}

uint32_t YProcessingLock::Lock(uint32_t timeout) noexcept
{
    const uint32_t result = lock_.Lock(timeout);
    if (result == kLockAcquired && ++depth_ == 1)
        CountChange();
    return result;
}

void YProcessingLock::CountChange() noexcept
{
    ++changes_;
    if (watcher_ != nullptr)
        std::exchange(watcher_, nullptr)->BeforeChange();
}

YProcessingLock::QuietGuard::QuietGuard(YProcessingLock* lock) noexcept : lock_(lock)
{
    if (lock_ == nullptr)
        return;
    lock_->lock_.Lock(kWaitForever);
    ++lock_->depth_;
}

YProcessingLock::QuietGuard::~QuietGuard()
{
    if (lock_ != nullptr)
        lock_->Unlock();
}

void YProcessingLock::Unlock() noexcept
{
    // Only the thread that deferred a task can be the next to leave the lock at its outermost level.
    if (--depth_ == 0 && deferred_ != nullptr)
        RunDeferred();
    // Messages that come in during a delivery, from another thread or from the host's own answer, join that one.
    if (depth_ == 0 && !delivering_ && !messages_.empty())
        DeliverMessages();
    lock_.Unlock();
}

void YProcessingLock::RunDeferred() noexcept
{
    Deferred* const task = std::exchange(deferred_, nullptr);
    lock_.Unlock();
    task->RunUnlocked();
    lock_.Lock(kWaitForever);
}

void YProcessingLock::Send(const Message& message)
{
    if (GetHost() == nullptr)
        return;
    const YLockGuard guard(*this);
    messages_.push_back(message);
}

void YProcessingLock::DeliverMessages() noexcept
{
    delivering_ = true;
    for (std::size_t next = 0; next < messages_.size(); ++next)
    {
        const Message message = messages_[next];
        lock_.Unlock();
        Deliver(message);
        lock_.Lock(kWaitForever);
    }
    messages_.clear();
    delivering_ = false;
}

void YProcessingLock::Deliver(const Message& message) const noexcept
{
    YAudioPluginAdapter* const host = GetHost();
    if (host == nullptr)
        return;

    if (message.kind == Message::Latency)
        GuardEntry("YAudioPlugin::UpdateLatency", [&] { host->ReportLatency(); });
    else
        GuardEntry("YAudioPlugin::SendAutomationToHost", [&] { host->SendAutomation(message.id, message.value01); });
}
