#pragma once

#include "core/threads/YLock.h"
#include "core/threads/YLockGuard.h"

#include <span>
#include <vector>

/// Collects items from any thread for one thread at a time to take. It allocates only to outgrow its largest backlog.
template <typename Item>
class YHandoverQueue
{
public:
    explicit YHandoverQueue(size_t expectedCount)
    {
        waiting_.reserve(expectedCount);
        taken_.reserve(expectedCount);
    }

    void Add(const Item& item)
    {
        const YLockGuard guard(lock_);
        waiting_.push_back(item);
    }

    /// Everything added so far, oldest first; good until the next call. The lock is free while the caller uses it.
    std::span<Item> Take()
    {
        const YLockGuard guard(lock_);
        taken_.clear();
        taken_.swap(waiting_);
        return taken_;
    }

private:
    YLock lock_;
    std::vector<Item> waiting_;
    std::vector<Item> taken_;
};
