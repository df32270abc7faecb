/*
 * Compares the processor detection with the compiler's built-in probes, then changes the rounding
 * and exception bits of the SSE and x87 units. Those registers belong to the thread, so the second
 * test puts the rounding modes back.
 */
#include "core/cpu/CpuId.h"
#include "core/cpu/FloatingPointControl.h"

#include <gtest/gtest.h>

#include <xmmintrin.h>

TEST(CpuId, AgreesWithTheCompilersOwnProbes)
{
    const ProcessorFlags& flags = GetProcessorFlags();
    EXPECT_TRUE(flags.sse && flags.sse2);
    // The built-in returns some nonzero number for yes, hence the comparison with 0.
    EXPECT_EQ(flags.sse3, __builtin_cpu_supports("sse3") != 0);
    EXPECT_EQ(flags.ssse3, __builtin_cpu_supports("ssse3") != 0);
    EXPECT_EQ(flags.sse41, __builtin_cpu_supports("sse4.1") != 0);
    EXPECT_EQ(flags.sse42, __builtin_cpu_supports("sse4.2") != 0);
    EXPECT_EQ(CpuHasAvx(), __builtin_cpu_supports("avx") != 0);
    EXPECT_EQ(CpuIsGenuineIntel(), __builtin_cpu_is("intel") != 0);

    const CpuInfo info = CpuGetInfo();
    EXPECT_TRUE(info.is64Bit && info.mmx && info.tsc);
    EXPECT_GE(info.coresPerPackage, 1);
}

TEST(FloatingPointControl, ChangesOnlyTheMaskedBits)
{
    // Volatile keeps the conversion from being computed at compile time, where the changed
    // rounding mode would have no effect.
    volatile float value = 2.25f;
    const SseRounding previous = SetSseRounding(SseRounding::Up);
    // Rounding up turns 2.25 into 3, whereas the nearest integer is 2.
    volatile const int rounded = _mm_cvtss_si32(_mm_set_ss(value));
    EXPECT_EQ(SetSseRounding(previous), SseRounding::Up);
    EXPECT_EQ(previous, SseRounding::Nearest);
    EXPECT_EQ(rounded, 3);
    EXPECT_TRUE(CpuHasDenormalsAreZero());

    constexpr uint16_t kRoundingBits = 0x0C00;
    const uint16_t control = SetX87ControlWord(0xFFFF, kRoundingBits);
    // The setter returns the previous word, so this call both restores the register and shows that
    // only the rounding bits had changed.
    EXPECT_EQ(SetX87ControlWord(control, 0xFFFF), control | kRoundingBits);

    constexpr uint16_t kInexact = 0x0020;
    SetX87StatusWord(kInexact, kInexact);
    EXPECT_NE(ClearX87Status() & kInexact, 0);
    EXPECT_EQ(GetX87StatusWord() & kInexact, 0);
    EXPECT_EQ(GetX87ControlWord(), control);
}
