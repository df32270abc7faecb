/*
 * Installs the test folders before running the tests, as their listener requires.
 */
#include "support/TestFolder.h"

#include <gmock/gmock.h>

int main(int argc, char** argv)
{
    testing::InitGoogleMock(&argc, argv);
    InstallTestFolders();
    return RUN_ALL_TESTS();
}
