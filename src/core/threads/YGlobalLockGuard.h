#pragma once

class YSynchronizer;

/// The one re-entrant lock over the events, the deferred-event queue and the structure of the control trees.
YSynchronizer& GetGlobalLock() noexcept;

/// Adopts the global lock of a host that is built on this framework; null returns to the library's own.
void SetGlobalLock(YSynchronizer* lock) noexcept;

/// Holds the global lock for a scope, waiting as long as it takes.
class [[nodiscard]] YGlobalLockGuard
{
public:
    YGlobalLockGuard();
    ~YGlobalLockGuard() { Release(); }

    YGlobalLockGuard(const YGlobalLockGuard&) = delete;
    YGlobalLockGuard& operator=(const YGlobalLockGuard&) = delete;

    /// Lets go before the end of the scope.
    void Release();

private:
    YSynchronizer* lock_; ///< remembered, because the global lock may be replaced while it is held
};
