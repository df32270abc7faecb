/*
 * Loads numbers from raw bytes at any alignment; the caller must make sure that sizeof(T) bytes
 * are there.
 */
#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

/* One loader copies bytes unchanged, the other reverses them. */
static_assert(std::endian::native == std::endian::little);

template <typename T>
T LoadLittleEndian(const std::uint8_t* bytes)
{
    T value;
    std::memcpy(&value, bytes, sizeof(T));
    return value;
}

template <typename T>
T LoadBigEndian(const std::uint8_t* bytes)
{
    std::array<std::uint8_t, sizeof(T)> reversed;
    std::reverse_copy(bytes, bytes + sizeof(T), reversed.begin());
    return std::bit_cast<T>(reversed);
}
