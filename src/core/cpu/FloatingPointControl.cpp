/*
 * Reads and changes the x87 and SSE control and status words of the current thread. The masked
 * setters read the old word, merge the new bits with Blend(), load the result and return the old
 * word, which a caller can pass back to restore it.
 */
#include "core/cpu/FloatingPointControl.h"

#include <array>
#include <xmmintrin.h>

namespace
{
template <typename Word>
Word Blend(Word old, Word bits, Word mask)
{
    // Blend(0x027F, 0x0C00, 0x0F00) keeps 0x007F and gives 0x0C7F. The cast undoes the promotion
    // of 16-bit words to int.
    return static_cast<Word>((old & ~mask) | (bits & mask));
}
} // namespace

uint16_t GetX87ControlWord() noexcept
{
    uint16_t word = 0;
    asm volatile("fnstcw %0" : "=m"(word));
    return word;
}

uint16_t SetX87ControlWord(uint16_t bits, uint16_t mask) noexcept
{
    const uint16_t previous = GetX87ControlWord();
    const uint16_t word = Blend(previous, bits, mask);
    asm volatile("fldcw %0" : : "m"(word));
    return previous;
}

uint16_t GetX87StatusWord() noexcept
{
    uint16_t word = 0;
    asm volatile("fnstsw %0" : "=m"(word));
    return word;
}

uint16_t SetX87StatusWord(uint16_t bits, uint16_t mask) noexcept
{
    // No instruction loads the status word alone, so it goes through the whole environment.
    constexpr size_t kStatusWordIndex = 2;
    std::array<uint16_t, 14> environment{};
    // FNSTENV also masks all x87 exceptions; the FLDENV below brings back the stored control word
    // along with the new status.
    asm volatile("fnstenv %0" : "=m"(environment));
    const uint16_t previous = environment[kStatusWordIndex];
    environment[kStatusWordIndex] = Blend(previous, bits, mask);
    asm volatile("fldenv %0" : : "m"(environment));
    return previous;
}

uint16_t ClearX87Status() noexcept
{
    const uint16_t previous = GetX87StatusWord();
    asm volatile("fnclex");
    return previous;
}

uint32_t GetSseControl() noexcept
{
    return _mm_getcsr();
}

uint32_t SetSseControl(uint32_t bits, uint32_t mask) noexcept
{
    const uint32_t previous = _mm_getcsr();
    _mm_setcsr(Blend(previous, bits, mask));
    return previous;
}

uint32_t ClearSseStatus() noexcept
{
    return SetSseControl(0, kSseExceptionFlags);
}

SseRounding SetSseRounding(SseRounding mode) noexcept
{
    return static_cast<SseRounding>(SetSseControl(static_cast<uint32_t>(mode), kSseRoundingBits) & kSseRoundingBits);
}

bool CpuHasDenormalsAreZero() noexcept
{
    constexpr size_t kWritableBitsIndex = 7; // MXCSR_MASK, at byte 28 of the FXSAVE area
    // FXSAVE writes 512 bytes and faults unless they are 16-byte aligned. A mask of zero stands
    // for the default 0xFFBF, which lacks this bit, so false is right then too.
    alignas(16) std::array<uint32_t, 128> state{};
    asm volatile("fxsave %0" : "=m"(state));
    return (state[kWritableBitsIndex] & kSseDenormalsAreZero) != 0;
}
