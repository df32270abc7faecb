#pragma once

/// Throws YException "Index out of range.".
[[noreturn]] void ThrowIndexOutOfRange();

/// Throws unless `index` lies in 0..count - 1.
inline void CheckIndex(int index, int count)
{
    if (index < 0 || index >= count) [[unlikely]]
    {
        ThrowIndexOutOfRange();
    }
}
