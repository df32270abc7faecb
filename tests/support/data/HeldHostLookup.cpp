/*
 * Puts a host lookup in place that notes the name asked for, then blocks until the gate opens and
 * answers with the loopback address. One condition variable serves both directions: a new name
 * wakes WaitUntilAsked(), and opening the gate wakes the held lookups.
 */
#include "support/data/HeldHostLookup.h"

#include "core/threads/SystemThread.h"
#include "data/network/HostLookup.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace
{
constexpr auto kLongestWait = std::chrono::seconds(20);
constexpr uint32_t kLetGoPollInterval = 10;
constexpr int kLetGoPolls = 500;
} // namespace

struct HeldHostLookup::Gate
{
    mutable std::mutex mutex;
    std::condition_variable changed;
    bool isOpen = false;
    std::vector<std::string> names;
};

HeldHostLookup::HeldHostLookup() : gate_(std::make_shared<Gate>())
{
    // Each lookup thread holds a copy of this, and with it a share of the gate, until it ends.
    SetHostLookup([gate = gate_](const std::string& name) {
        std::unique_lock lock(gate->mutex);
        gate->names.push_back(name);
        gate->changed.notify_all();
        // Waiting gives up the mutex, so other lookups can add their names meanwhile. The gate
        // never closes again, so lookups after Release() pass straight through.
        gate->changed.wait(lock, [&] { return gate->isOpen; });
        return std::optional(system_sockets::HostEntry{name, *system_sockets::ParseAddress("127.0.0.1")});
    });
}

HeldHostLookup::~HeldHostLookup()
{
    // Held lookups must go first, or they would keep their shares. Once the installed function and
    // this object's share are dropped as well, `watch` expires when the last lookup ends.
    Release();
    SetHostLookup({});
    const std::weak_ptr<Gate> watch = gate_;
    gate_.reset();
    for (int poll = 0; poll < kLetGoPolls && !watch.expired(); ++poll)
        YSleep(kLetGoPollInterval);
    EXPECT_TRUE(watch.expired()) << "a lookup still holds what it shared";
}

testing::AssertionResult HeldHostLookup::WaitUntilAsked(std::size_t count)
{
    std::unique_lock lock(gate_->mutex);
    if (gate_->changed.wait_for(lock, kLongestWait, [&] { return gate_->names.size() >= count; }))
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << gate_->names.size() << " of the " << count
                                       << " host lookups waited for began within " << kLongestWait.count() << " s";
}

void HeldHostLookup::Release()
{
    const std::lock_guard lock(gate_->mutex);
    gate_->isOpen = true;
    gate_->changed.notify_all();
}

std::vector<std::string> HeldHostLookup::GetNames() const
{
    const std::lock_guard lock(gate_->mutex);
    return gate_->names;
}
