#pragma once

#include <cstdint>

/// A number of which every thread has its own copy, 0 at first. Unlike `thread_local`, it can be a member.
class YThreadLocalSlot
{
public:
    /// Throws YException when the process has run out of slots.
    YThreadLocalSlot();
    ~YThreadLocalSlot();

    YThreadLocalSlot(const YThreadLocalSlot&) = delete;
    YThreadLocalSlot& operator=(const YThreadLocalSlot&) = delete;

    uintptr_t Get() const noexcept;
    void Set(uintptr_t value) noexcept;

private:
    uint32_t index_;
};
