#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <windows.h>

#include <tlhelp32.h>

inline int CountThreads()
{
    const HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
    THREADENTRY32 thread{.dwSize = sizeof thread};
    int count = 0;
    for (BOOL found = Thread32First(snapshot, &thread); found; found = Thread32Next(snapshot, &thread))
        count += thread.th32OwnerProcessID == GetCurrentProcessId();
    CloseHandle(snapshot);
    return count;
}

/// Wine does not count handles, but hands out low multiples of four.
inline int CountHandles()
{
    int count = 0;
    DWORD flags = 0;
    for (uintptr_t handle = 4; handle < 4096; handle += 4)
        count += GetHandleInformation(reinterpret_cast<HANDLE>(handle), &flags) != 0;
    return count;
}

/// Thread-local slots are handed out lowest first, and a process has only about a thousand.
inline DWORD FindFreeThreadLocalSlot()
{
    const DWORD slot = TlsAlloc();
    TlsFree(slot);
    return slot;
}

/// Calls `use(1)`, then `use(times)` until `measure` gives what it gave before that call, at most three times.
/// The system may open a handle of its own the first time some later call needs one, so the figures must settle rather
/// than stay equal from the first measurement on: a leak grows them in every round.
template <class Use, class Measure>
void ExpectToSettle(const Use& use, int times, const Measure& measure)
{
    use(1);
    auto before = measure();
    for (int round = 0; round < 3; ++round)
    {
        use(times);
        const auto after = measure();
        if (after == before)
            return;
        if (round == 2)
            ADD_FAILURE() << "still growing: " << testing::PrintToString(before) << " -> "
                          << testing::PrintToString(after);
        before = after;
    }
}
