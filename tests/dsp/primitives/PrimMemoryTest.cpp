#include "dsp/primitives/PrimMemory.h"

#include <gtest/gtest.h>

namespace
{
class PrimMemoryTest : public testing::Test
{
protected:
    ~PrimMemoryTest() override { primMemoryHooks = original_; }

    static inline std::byte* raw = nullptr;
    static inline std::size_t requested = 0;
    static inline void* freed = nullptr;

private:
    PrimMemoryHooks original_ = primMemoryHooks;
};

TEST_F(PrimMemoryTest, AlignsWithinTheRawBlockAndFreesIt)
{
    primMemoryHooks.allocate = [](std::size_t size) -> void* {
        requested = size;
        return raw;
    };
    primMemoryHooks.free = [](void* block) { freed = block; };

    alignas(32) std::byte heap[128];
    for (int offset = 0; offset < 32; offset += 8)
    {
        raw = heap + offset;
        auto* const block = static_cast<std::byte*>(PrimAlignedAlloc(7));
        EXPECT_EQ(block, heap + 32);
        EXPECT_LE(block + 7, raw + requested);
        PrimAlignedFree(block);
        EXPECT_EQ(freed, raw);
    }
}

TEST_F(PrimMemoryTest, GivesNullForNoBytesOrNoMemory)
{
    EXPECT_EQ(PrimAlignedAlloc(0), nullptr);
    EXPECT_EQ(PrimAlignedAlloc(-1), nullptr);
    PrimAlignedFree(nullptr);

    primMemoryHooks.allocate = [](std::size_t) -> void* { return nullptr; };
    EXPECT_EQ(PrimAlignedAlloc(1), nullptr);
}
} // namespace
