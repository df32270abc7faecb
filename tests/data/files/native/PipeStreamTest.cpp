/*
 * Reads a real pipe through a console stream, which can tell no size there but still returns the
 * three bytes; the writing end is closed first, or a read of four would wait for more.
 */
#include "data/files/YConsoleStream.h"

#include <gtest/gtest.h>

#include <unistd.h>

TEST(PipeStream, TellsThatItCannotTellItsSizeAndStillReads)
{
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    ASSERT_EQ(write(ends[1], "abc", 3), 3);
    close(ends[1]);
    std::FILE* const input = fdopen(ends[0], "rb");
    {
        YConsoleStream console(input, nullptr);
        EXPECT_FALSE(console.CanTellSize());
        char bytes[4] = {};
        EXPECT_EQ(console.Read(bytes, 4), 3);
        EXPECT_STREQ(bytes, "abc");
    }
    EXPECT_EQ(std::fclose(input), 0);
}
