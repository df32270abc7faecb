/*
 * Checks that a lock on a path shuts out other threads, while the thread that holds it may claim
 * it again, and that different paths do not hinder each other. Each probe claims from a
 * short-lived thread with a wait of 0, so a held lock shows at once as an exception.
 */
#include "data/files/YFileLock.h"

#include "core/object/YException.h"
#include "support/data/TestFiles.h"

#include <gmock/gmock.h>

#include <optional>
#include <thread>

TEST(YFileLock, HoldersOfOnePathTakeTurnsAndAThreadMayClaimAgain)
{
    const YString path = TestPath("presets.xml");
    const YString otherPath = TestPath("other.xml");
    const auto canClaim = [](const YString& target) {
        bool claimed = false;
        std::thread([&] {
            try
            {
                const YFileLock lock(target, 0);
                claimed = true;
            }
            catch (const YException& error)
            {
                EXPECT_THAT(error.what(), testing::HasSubstr("is in use by another program"));
            }
        }).join();
        return claimed;
    };

    std::optional<YFileLock> held(std::in_place, path, 0);
    EXPECT_FALSE(canClaim(path));
    EXPECT_TRUE(canClaim(otherPath));
    {
        // The end of this inner claim must not free the outer one, which the next probe checks.
        const YFileLock again(path, 0);
    }
    EXPECT_FALSE(canClaim(path));
    held.reset();
    EXPECT_TRUE(canClaim(path));
    // Asked twice, since the first probe must also have released its own claim.
    EXPECT_TRUE(canClaim(path));

    EXPECT_THROW(YFileLock(TestPath("missing/presets.xml"), 0), YException);
}
