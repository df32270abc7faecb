#include "core/threads/YSynchronizationGuard.h"

#include "core/object/YException.h"

YSynchronizationGuard::YSynchronizationGuard(YSynchronizationObject* object, YLockMode mode, uint32_t timeout,
                                             YAfterRelease afterwards)
    : object_(object), mode_(mode), afterwards_(afterwards)
{
    if (object_ != nullptr && object_->Acquire(mode_, timeout) != kLockAcquired)
        ThrowError("Could not acquire emulated synchronization object.");
}

YSynchronizationGuard::~YSynchronizationGuard()
{
    if (object_ != nullptr)
        object_->Release(mode_, afterwards_);
}
