#pragma once

#include "dsp/primitives/PrimCache.h"
#include "support/dsp/primitives/EveryLevelTest.h"
#include "support/dsp/primitives/GuardedArray.h"

#include <bit>
#include <limits>
#include <random>

using Floats = std::vector<float>;

inline constexpr float kNan = std::numeric_limits<float>::quiet_NaN();
inline constexpr float kInf = std::numeric_limits<float>::infinity();
inline constexpr float kSignallingNan = std::numeric_limits<float>::signaling_NaN();

/// Every float position within an AVX register, and addresses that are not even multiples of four.
inline constexpr std::size_t kByteOffsets[] = {0, 4, 8, 12, 16, 20, 24, 28, 1, 2, 7};

/// Floating-point values in [-1, 1), or integers from their whole range.
template <class T = float>
std::vector<T> RandomValues(std::size_t count, unsigned seed = 1)
{
    std::minstd_rand random(seed * 7919 + 13);
    std::vector<T> values(count);
    for (T& value : values)
    {
        if constexpr (std::is_floating_point_v<T>)
            value = std::uniform_real_distribution<T>(-1, 1)(random);
        else
            value = static_cast<T>(std::uniform_int_distribution<std::uint32_t>()(random));
    }
    return values;
}

/// Calls `check(len, byteOffset)` for lengths on both sides of every head, block and tail, until one fails.
template <class Check>
void ForEachShape(Check check)
{
    for (const int len : {1, 2, 3, 4, 5, 7, 8, 9, 11, 15, 16, 17, 19, 24, 31, 32, 33, 34, 35, 40, 47, 64, 77, 131})
    {
        for (const std::size_t offset : kByteOffsets)
        {
            SCOPED_TRACE(testing::Message() << len << " elements at byte offset " << offset);
            check(len, offset);
            if (testing::Test::HasFailure())
            {
                return;
            }
        }
    }
}

/// Makes the caches look small enough for large calls to stream, while it lives.
class ScopedSmallCaches
{
public:
    ScopedSmallCaches() { prim::AssumeCacheInfo(&kCaches); }
    ~ScopedSmallCaches() { prim::AssumeCacheInfo(nullptr); }

private:
    static constexpr prim::CacheInfo kCaches{
        .status = kPrimOk, .largestBytes = 1 << 19, .leaf2Bytes = 1 << 19, .cores = 2};
};
