#include "core/threads/YThreadLocalSlot.h"

#include "core/object/YException.h"
#include "core/threads/SystemThread.h"

YThreadLocalSlot::YThreadLocalSlot()
{
    const std::optional<uint32_t> index = thread_storage::Allocate();
    if (!index)
        ThrowError("Could not create thread local storage.");
    index_ = *index;
}

YThreadLocalSlot::~YThreadLocalSlot()
{
    thread_storage::Free(index_);
}

uintptr_t YThreadLocalSlot::Get() const noexcept
{
    return thread_storage::Get(index_);
}

void YThreadLocalSlot::Set(uintptr_t value) noexcept
{
    thread_storage::Set(index_, value);
}
