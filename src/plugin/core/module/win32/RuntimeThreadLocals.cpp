#include "plugin/core/module/win32/RuntimeThreadLocals.h"

#include <array>
#include <atomic>
#include <cerrno>

#include <pthread.h>
#include <windows.h>

namespace __gnu_cxx
{
/// Frees the memory that is set aside for throwing exceptions when the heap is exhausted.
void __freeres() noexcept;
} // namespace __gnu_cxx

namespace
{
using Destructor = void (*)(void*);

struct Key
{
    std::atomic<DWORD> slot = TLS_OUT_OF_INDEXES;
    Destructor destructor = nullptr;
};

// The run-time library needs two or three, and never reuses one.
constinit std::array<Key, 8> keys;
constinit std::atomic<unsigned> keyCount = 0;

void DeleteKey(Key& key) noexcept
{
    if (const DWORD slot = key.slot.exchange(TLS_OUT_OF_INDEXES); slot != TLS_OUT_OF_INDEXES)
        TlsFree(slot);
}

struct Unloader
{
    ~Unloader()
    {
        ReleaseRuntimeThreadLocals();
        for (Key& key : keys)
            DeleteKey(key);
        __gnu_cxx::__freeres();
    }
};

/// Made before every other static object, so that it goes after them.
[[gnu::init_priority(101)]] Unloader unloader;
} // namespace

// The linker's --wrap option sends the calls of the run-time library here.
extern "C"
{
    int __wrap_pthread_key_create(pthread_key_t* key, Destructor destructor)
    {
        const unsigned index = keyCount++;
        const DWORD slot = index < keys.size() ? TlsAlloc() : TLS_OUT_OF_INDEXES;
        if (slot == TLS_OUT_OF_INDEXES)
            return EAGAIN;

        keys[index].destructor = destructor;
        keys[index].slot = slot;
        *key = index;
        return 0;
    }

    int __wrap_pthread_key_delete(pthread_key_t key)
    {
        DeleteKey(keys[key]);
        return 0;
    }

    void* __wrap_pthread_getspecific(pthread_key_t key)
    {
        // Reading a thread_local must not lose the error of the system call before it.
        const DWORD error = GetLastError();
        void* const value = TlsGetValue(keys[key].slot);
        SetLastError(error);
        return value;
    }

    int __wrap_pthread_setspecific(pthread_key_t key, const void* value)
    {
        return TlsSetValue(keys[key].slot, const_cast<void*>(value)) ? 0 : EINVAL;
    }

    /// MinGW's own takes a slot and two handles for the calling thread.
    int __wrap_pthread_once(pthread_once_t* once, void (*function)())
    {
        enum State : pthread_once_t
        {
            kFresh = PTHREAD_ONCE_INIT,
            kRunning,
            kDone,
        };

        const std::atomic_ref state(*once);
        while (state != kDone)
        {
            if (pthread_once_t expected = kFresh; !state.compare_exchange_strong(expected, kRunning))
            {
                SwitchToThread();
                continue;
            }

            try
            {
                function();
            }
            catch (...)
            {
                state = kFresh;
                throw;
            }
            state = kDone;
        }
        return 0;
    }
}

void ReleaseRuntimeThreadLocals() noexcept
{
    for (const Key& key : keys)
    {
        const DWORD slot = key.slot;
        void* const value = slot != TLS_OUT_OF_INDEXES ? TlsGetValue(slot) : nullptr;
        if (value != nullptr && key.destructor != nullptr)
        {
            TlsSetValue(slot, nullptr);
            key.destructor(value);
        }
    }
}
