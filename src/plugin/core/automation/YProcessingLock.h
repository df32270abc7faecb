#pragma once

#include "core/threads/YLock.h"

#include <atomic>
#include <cstddef>
#include <vector>

class YAudioPluginAdapter;

/// The re-entrant lock over a plug-in's parameters and sound, which keeps back messages to the host until it is
/// released.
///
/// Hosts ask for parameters while they hold locks of their own, and take the same locks when they are told of a
/// change. Calling a host from under this lock could therefore deadlock.
class YProcessingLock final : public YSynchronizer
{
public:
    YProcessingLock();

    uint32_t Lock(uint32_t timeout) noexcept override;

    /// The outermost release delivers the messages, in their order.
    void Unlock() noexcept override;

    YAudioPluginAdapter* GetHost() const noexcept { return host_; }
    void SetHost(YAudioPluginAdapter* host) noexcept { host_ = host; }

    /// Both reach the host at once if the calling thread does not hold the lock. Without a host they do nothing.
    void SendAutomation(int id, double value01) { Send({Message::Automation, id, value01}); }
    void ReportLatency() { Send({Message::Latency}); }

private:
    struct Message
    {
        enum Kind
        {
            Automation,
            Latency
        };

        Kind kind = Automation;
        int id = 0;
        double value01 = 0.0;
    };

    void Send(const Message& message);
    void DeliverMessages() noexcept;
    void Deliver(const Message& message) const noexcept;

    std::atomic<YAudioPluginAdapter*> host_ = nullptr;

    YLock lock_; ///< guards the members below
    int depth_ = 0;
    bool delivering_ = false;
    std::vector<Message> messages_;
};
