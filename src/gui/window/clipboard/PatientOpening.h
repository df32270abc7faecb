#pragma once

#include <cstdint>

/// Another program may hold the clipboard open for a moment: a host, or a clipboard manager reading what has just been
/// copied. A copy or a paste tries again for this long before it fails.
inline constexpr std::uint32_t kClipboardPatienceMilliseconds = 1000;
inline constexpr std::uint32_t kClipboardRetryMilliseconds = 10;

/// Calls `tryOpen` until it gives true or the patience is over, with `pause(milliseconds)` between the tries. The last
/// call is a try, so that its failure stays the system's last error.
template <class TryOpen, class Pause>
bool OpenClipboardPatiently(TryOpen&& tryOpen, Pause&& pause)
{
    for (std::uint32_t waited = 0;; waited += kClipboardRetryMilliseconds)
    {
        if (tryOpen())
            return true;
        if (waited >= kClipboardPatienceMilliseconds)
            return false;
        pause(kClipboardRetryMilliseconds);
    }
}
