#pragma once

#include "core/threads/YLock.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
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
    uint32_t Lock(uint32_t timeout) noexcept override;

    /// The outermost release delivers the messages, in their order.
    void Unlock() noexcept override;

    /// Holds the lock without counting a change (see GetChangeCount()), nor for what enters it meanwhile on the same
    /// thread: for an audio block, and for the host's input before one, whose writes count themselves. A null lock
    /// holds nothing. It waits as long as it takes.
    class [[nodiscard]] QuietGuard
    {
    public:
        explicit QuietGuard(YProcessingLock* lock) noexcept;
        ~QuietGuard();

        QuietGuard(const QuietGuard&) = delete;
        QuietGuard& operator=(const QuietGuard&) = delete;

    private:
        YProcessingLock* lock_;
    };

    /// How many times something may have changed a parameter. Whoever writes a parameter holds this lock, and may
    /// store the number in place, so every outermost entry counts, but a quiet guard's; a quiet holder (a block, the
    /// host's input before one) writes through YAudioPluginAutomation::SetParameter(), which counts each write, and
    /// one that only reads (YAudioPluginAutomation's reads) writes nothing. A block that finds the count where the last
    /// block left it knows that only blocks have written parameters since.
    ///
    /// The count is raised and read only under this lock: by writers on the user-interface and host threads, and by the
    /// audio thread when a block starts. The lock orders each raise before the next holder's reading, so a plain number
    /// serves and no atomic is needed.
    std::uint64_t GetChangeCount() const noexcept { return changes_; }

    /// Before anything that may change a parameter. The caller holds the lock.
    void CountChange() noexcept;

    /// Is told of the next change that the lock counts.
    class Watcher
    {
    public:
        /// Runs on the counting thread, holding the lock, before the change is made.
        virtual void BeforeChange() noexcept = 0;

    protected:
        ~Watcher() = default;
    };

    /// Has `watcher` told, once, of the next CountChange(). The caller holds the lock.
    void Watch(Watcher& watcher) noexcept { watcher_ = &watcher; }

    void StopWatching() noexcept { watcher_ = nullptr; }

    /// Work that must wait until the thread that asks for it no longer holds the lock.
    class Deferred
    {
    public:
        /// Runs without the lock, which it may take for itself.
        virtual void RunUnlocked() noexcept = 0;

    protected:
        ~Deferred() = default;
    };

    /// Has `task` run by the calling thread's outermost release, before the messages to the host go out, so that what
    /// the host asks on hearing them finds the work done. The caller holds the lock; one task waits at a time, and
    /// asking again for a waiting one runs it once.
    void Defer(Deferred& task) noexcept { deferred_ = &task; }

    YAudioPluginAdapter* GetHost() const noexcept { return host_; }

    /// Only a lock with a host queues messages, so the first host makes room for them: a lock that never has one, as
    /// that of an effect's twin, holds no queue. Throws where there is no room.
    void SetHost(YAudioPluginAdapter* host);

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
    void RunDeferred() noexcept;
    void DeliverMessages() noexcept;
    void Deliver(const Message& message) const noexcept;

    std::atomic<YAudioPluginAdapter*> host_ = nullptr;

    YLock lock_; ///< guards the members below
    int depth_ = 0;
    std::uint64_t changes_ = 0;
    Watcher* watcher_ = nullptr;
    Deferred* deferred_ = nullptr;
    bool delivering_ = false;
    std::vector<Message> messages_;
};
