#pragma once

/// Whether `address` lies in this library's read-only data, where string literals are. What lies there never changes
/// and stays for as long as the library is loaded.
[[nodiscard]] bool IsConstantData(const void* address) noexcept;
