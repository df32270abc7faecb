#pragma once

#include <cstdint>

// The floating-point control and status words of the calling thread. The thread belongs to the host, so whoever
// changes a word puts it back. Each setter changes only the bits of `mask` and returns the previous word.

uint16_t GetX87ControlWord() noexcept;
uint16_t SetX87ControlWord(uint16_t bits, uint16_t mask) noexcept;
uint16_t GetX87StatusWord() noexcept;
uint16_t SetX87StatusWord(uint16_t bits, uint16_t mask) noexcept;

/// Clears the x87 exception flags and returns the previous status word.
uint16_t ClearX87Status() noexcept;

constexpr uint32_t kSseExceptionFlags = 0x003F;
constexpr uint32_t kSseDenormalsAreZero = 0x0040;
constexpr uint32_t kSseRoundingBits = 0x6000;
constexpr uint32_t kSseFlushToZero = 0x8000;

enum class SseRounding : uint32_t
{
    Nearest = 0x0000,
    Down = 0x2000,
    Up = 0x4000,
    TowardZero = 0x6000,
};

/// The MXCSR register.
uint32_t GetSseControl() noexcept;
uint32_t SetSseControl(uint32_t bits, uint32_t mask) noexcept;

/// Clears the SSE exception flags and returns the previous register.
uint32_t ClearSseStatus() noexcept;

/// Returns the previous mode.
SseRounding SetSseRounding(SseRounding mode) noexcept;

/// Whether kSseDenormalsAreZero may be set; where it may not, setting it faults.
bool CpuHasDenormalsAreZero() noexcept;
