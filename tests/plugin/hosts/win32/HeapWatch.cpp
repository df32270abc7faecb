#include "plugin/hosts/win32/HeapWatch.h"

#include "core/win32/WideText.h"

#include <array>
#include <atomic>
#include <cstring>
#include <malloc.h>
#include <stdexcept>
#include <string_view>

#include <windows.h>

namespace
{
std::atomic<int> allocationCount = 0;
std::atomic<std::int64_t> bytesAdded = 0;
std::atomic<DWORD> watchedThread = 0;

void CountAllocation() noexcept
{
    if (GetCurrentThreadId() == watchedThread.load(std::memory_order_relaxed))
        allocationCount.fetch_add(1, std::memory_order_relaxed);
}

/// Blocks of the C heap; _msize() is that of the one msvcrt.dll in the process, which the library uses too.
std::int64_t SizeOf(void* block) noexcept
{
    return block != nullptr ? static_cast<std::int64_t>(_msize(block)) : 0;
}

std::int64_t SizeOf(HANDLE heap, const void* block) noexcept
{
    return block != nullptr ? static_cast<std::int64_t>(HeapSize(heap, 0, block)) : 0;
}

void* CountingMalloc(size_t size)
{
    CountAllocation();
    void* const block = malloc(size);
    bytesAdded += SizeOf(block);
    return block;
}

void* CountingCalloc(size_t count, size_t size)
{
    CountAllocation();
    void* const block = calloc(count, size);
    bytesAdded += SizeOf(block);
    return block;
}

void* CountingRealloc(void* block, size_t size)
{
    CountAllocation();
    const std::int64_t before = SizeOf(block);
    void* const moved = realloc(block, size);
    // A failed reallocation leaves the block as it was.
    if (moved != nullptr || size == 0)
        bytesAdded += SizeOf(moved) - before;
    return moved;
}

char* CountingStrdup(const char* text)
{
    CountAllocation();
    char* const copy = _strdup(text);
    bytesAdded += SizeOf(copy);
    return copy;
}

void CountingFree(void* block)
{
    bytesAdded -= SizeOf(block);
    free(block);
}

LPVOID WINAPI CountingHeapAlloc(HANDLE heap, DWORD flags, SIZE_T size)
{
    CountAllocation();
    void* const block = HeapAlloc(heap, flags, size);
    bytesAdded += SizeOf(heap, block);
    return block;
}

LPVOID WINAPI CountingHeapReAlloc(HANDLE heap, DWORD flags, LPVOID block, SIZE_T size)
{
    CountAllocation();
    const std::int64_t before = SizeOf(heap, block);
    void* const moved = HeapReAlloc(heap, flags, block, size);
    if (moved != nullptr)
        bytesAdded += SizeOf(heap, moved) - before;
    return moved;
}

BOOL WINAPI CountingHeapFree(HANDLE heap, DWORD flags, LPVOID block)
{
    bytesAdded -= SizeOf(heap, block);
    return HeapFree(heap, flags, block);
}

struct Reroute
{
    std::string_view library;
    std::string_view function;
    void* counting;
};

const std::array kReroutes{
    Reroute{"msvcrt.dll", "malloc", reinterpret_cast<void*>(&CountingMalloc)},
    Reroute{"msvcrt.dll", "calloc", reinterpret_cast<void*>(&CountingCalloc)},
    Reroute{"msvcrt.dll", "realloc", reinterpret_cast<void*>(&CountingRealloc)},
    Reroute{"msvcrt.dll", "_strdup", reinterpret_cast<void*>(&CountingStrdup)},
    Reroute{"msvcrt.dll", "free", reinterpret_cast<void*>(&CountingFree)},
    Reroute{"kernel32.dll", "HeapAlloc", reinterpret_cast<void*>(&CountingHeapAlloc)},
    Reroute{"kernel32.dll", "HeapReAlloc", reinterpret_cast<void*>(&CountingHeapReAlloc)},
    Reroute{"kernel32.dll", "HeapFree", reinterpret_cast<void*>(&CountingHeapFree)},
};

/// The addresses that the loader wrote into the library's import table, one for each reroute, or null.
std::array<void**, kReroutes.size()> FindImportSlots(const char* image)
{
    std::array<void**, kReroutes.size()> slots{};
    const auto* const headers =
        reinterpret_cast<const IMAGE_NT_HEADERS*>(image + reinterpret_cast<const IMAGE_DOS_HEADER*>(image)->e_lfanew);
    const DWORD table = headers->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT].VirtualAddress;
    for (auto* entry = reinterpret_cast<const IMAGE_IMPORT_DESCRIPTOR*>(image + table); entry->Name != 0; ++entry)
    {
        const char* const library = image + entry->Name;
        const auto* name = reinterpret_cast<const IMAGE_THUNK_DATA*>(image + entry->OriginalFirstThunk);
        auto* address = reinterpret_cast<IMAGE_THUNK_DATA*>(const_cast<char*>(image) + entry->FirstThunk);
        for (; name->u1.AddressOfData != 0; ++name, ++address)
        {
            if (IMAGE_SNAP_BY_ORDINAL(name->u1.Ordinal))
                continue;
            const char* const function =
                reinterpret_cast<const IMAGE_IMPORT_BY_NAME*>(image + name->u1.AddressOfData)->Name;
            for (size_t i = 0; i < kReroutes.size(); ++i)
            {
                if (_stricmp(library, kReroutes[i].library.data()) == 0 && function == kReroutes[i].function)
                    slots[i] = reinterpret_cast<void**>(&address->u1.Function);
            }
        }
    }
    return slots;
}

void Write(void** slot, void* function)
{
    DWORD protection = 0;
    if (!VirtualProtect(slot, sizeof *slot, PAGE_READWRITE, &protection))
        throw std::runtime_error("the import table cannot be written");
    *slot = function;
    VirtualProtect(slot, sizeof *slot, protection, &protection);
}

HMODULE watchedLibrary = nullptr;
std::array<void*, kReroutes.size()> originals{};

std::array<void**, kReroutes.size()> FindSlots()
{
    return FindImportSlots(reinterpret_cast<const char*>(watchedLibrary));
}
} // namespace

HeapWatch::HeapWatch(const YString& libraryPath)
{
    watchedLibrary = GetModuleHandleW(ToSystemText(libraryPath).c_str());
    if (watchedLibrary == nullptr)
        throw std::runtime_error("the library is not loaded");
    allocationCount = 0;
    bytesAdded = 0;
    watchedThread = GetCurrentThreadId();
    const auto slots = FindSlots();
    for (size_t i = 0; i < slots.size(); ++i)
    {
        if (slots[i] != nullptr)
        {
            originals[i] = *slots[i];
            Write(slots[i], kReroutes[i].counting);
        }
    }
}

HeapWatch::~HeapWatch()
{
    const auto slots = FindSlots();
    for (size_t i = 0; i < slots.size(); ++i)
    {
        if (slots[i] != nullptr)
            Write(slots[i], originals[i]);
    }
    watchedThread = 0;
}

int HeapWatch::GetAllocationCount() const noexcept
{
    return allocationCount.load();
}

std::int64_t HeapWatch::GetBytesAdded() const noexcept
{
    return bytesAdded.load();
}
