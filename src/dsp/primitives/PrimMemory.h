#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

/// Where the primitives take their memory from: the C heap, unless the hooks are replaced before the first use.
struct PrimMemoryHooks
{
    void* (*allocate)(std::size_t size);
    void* (*allocateZeroed)(std::size_t count, std::size_t size);
    void* (*reallocate)(void* block, std::size_t size);
    void (*free)(void* block);
};

extern PrimMemoryHooks primMemoryHooks;

/// Bytes; one AVX register.
inline constexpr std::size_t kPrimAlignment = 32;

/// Returns `size` uninitialised bytes aligned to kPrimAlignment, or null if `size` is below 1 or memory has run out.
[[nodiscard]] void* PrimAlignedAlloc(std::int32_t size) noexcept;

/// Frees a block of PrimAlignedAlloc(). Null is ignored.
void PrimAlignedFree(void* block) noexcept;

struct PrimAlignedDeleter
{
    void operator()(void* block) const noexcept { PrimAlignedFree(block); }
};

/// Owns a block of PrimAlignedAlloc(). No constructor or destructor of `T` is run.
template <class T>
using PrimAlignedPtr = std::unique_ptr<T, PrimAlignedDeleter>;
