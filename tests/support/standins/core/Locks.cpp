/*
 * Implements the lock classes over POSIX objects: YLock builds its mutex inside its own storage,
 * while YMutex and YSemaphore own theirs on the heap. Both mutexes are recursive, so a thread that
 * holds one may take it again and must release it as often. Answer() turns every failure, a
 * timeout included, into kLockBusy.
 */
#include "Deadline.h"
#include "core/threads/YLock.h"
#include "core/threads/YMutex.h"
#include "core/threads/YSemaphore.h"

#include <cerrno>
#include <new>
#include <pthread.h>
#include <semaphore.h>

namespace
{
pthread_mutex_t* MakeRecursive(pthread_mutex_t* mutex)
{
    pthread_mutexattr_t attributes;
    pthread_mutexattr_init(&attributes);
    pthread_mutexattr_settype(&attributes, PTHREAD_MUTEX_RECURSIVE);
    pthread_mutex_init(mutex, &attributes);
    pthread_mutexattr_destroy(&attributes);
    return mutex;
}

pthread_mutex_t* Mutex(void* storage)
{
    return static_cast<pthread_mutex_t*>(storage);
}

sem_t* Semaphore(void* handle)
{
    return static_cast<sem_t*>(handle);
}

uint32_t Answer(int status)
{
    return status == 0 ? kLockAcquired : kLockBusy;
}
} // namespace

YLock::YLock() noexcept
{
    static_assert(sizeof(pthread_mutex_t) <= sizeof(systemLock_));
    MakeRecursive(new (systemLock_) pthread_mutex_t);
}

YLock::~YLock()
{
    pthread_mutex_destroy(Mutex(systemLock_));
}

uint32_t YLock::Lock(uint32_t timeout) noexcept
{
    // A timeout of 0 only tries; any other value waits until the lock is free.
    return Answer(timeout == 0 ? pthread_mutex_trylock(Mutex(systemLock_)) : pthread_mutex_lock(Mutex(systemLock_)));
}

void YLock::Unlock() noexcept
{
    pthread_mutex_unlock(Mutex(systemLock_));
}

YMutex::YMutex() noexcept : handle_(MakeRecursive(new pthread_mutex_t))
{
}

YMutex::~YMutex()
{
    pthread_mutex_destroy(Mutex(handle_));
    delete Mutex(handle_);
}

uint32_t YMutex::Lock(uint32_t timeout) noexcept
{
    const timespec deadline = Deadline(timeout);
    // A free mutex is taken even when the deadline has passed, so a timeout of 0 works as a try.
    return Answer(pthread_mutex_timedlock(Mutex(handle_), &deadline));
}

void YMutex::Unlock() noexcept
{
    pthread_mutex_unlock(Mutex(handle_));
}

YSemaphore::YSemaphore() noexcept : handle_(new sem_t)
{
    sem_init(Semaphore(handle_), 0, 0);
}

YSemaphore::~YSemaphore()
{
    sem_destroy(Semaphore(handle_));
    delete Semaphore(handle_);
}

uint32_t YSemaphore::Lock(uint32_t timeout) noexcept
{
    // Fixed once, outside the loop, so that signals which interrupt the wait do not lengthen it.
    const timespec deadline = Deadline(timeout);
    int status = 0;
    do
    {
        status = sem_timedwait(Semaphore(handle_), &deadline);
    } while (status != 0 && errno == EINTR);
    return Answer(status);
}

void YSemaphore::Unlock() noexcept
{
    sem_post(Semaphore(handle_));
}
