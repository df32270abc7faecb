#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <span>

// Hashes, ciphers and keys keep their 32-bit words low byte first, which is how they lie in memory.
static_assert(std::endian::native == std::endian::little);

namespace crypto
{

/// Fills as many of the words as the bytes suffice for.
inline void LoadWords(std::span<std::uint32_t> words, std::span<const std::uint8_t> bytes)
{
    std::memcpy(words.data(), bytes.data(), std::min(words.size_bytes(), bytes.size()));
}

/// Fills as many of the bytes as the words suffice for.
inline void StoreWords(std::span<std::uint8_t> bytes, std::span<const std::uint32_t> words)
{
    std::memcpy(bytes.data(), words.data(), std::min(words.size_bytes(), bytes.size()));
}

} // namespace crypto
