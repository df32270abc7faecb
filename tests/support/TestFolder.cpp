/*
 * Gives each test a scratch folder through a listener on the test events. At a test's start it
 * picks a random name, creates the folder and publishes its path in the environment; at the end it
 * deletes the folder. TestFolder() reads the path that the listener last set, so it is empty
 * before the first test.
 */
#include "support/TestFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <string>

namespace
{
constexpr const char* kVariable = "QUILLFERN_TEST_FOLDER";

std::filesystem::path currentFolder;

/// As a test finds it: empty but for the folder of the application data.
void MakeFresh(const std::filesystem::path& folder)
{
    std::filesystem::create_directories(folder / "AppData");
}

void Publish(const std::filesystem::path& folder)
{
#ifdef _WIN32
    _putenv_s(kVariable, folder.string().c_str());
#else
    setenv(kVariable, folder.c_str(), 1);
#endif
}

class TestFolderListener : public testing::EmptyTestEventListener
{
    void OnTestStart(const testing::TestInfo&) override
    {
        // Absolute, so that the path still holds if a test changes the working directory.
        currentFolder = std::filesystem::absolute("build") / "scratch" / std::to_string(names_());
        MakeFresh(currentFolder);
        Publish(currentFolder);
    }

    void OnTestEnd(const testing::TestInfo&) override
    {
        std::error_code ignored;
        // The error code keeps a failed removal from throwing out of the listener.
        std::filesystem::remove_all(currentFolder, ignored);
    }

    std::mt19937_64 names_{std::random_device{}()}; ///< random, because test programs run side by side
};
} // namespace

const std::filesystem::path& TestFolder()
{
    return currentFolder;
}

void EmptyTestFolder()
{
    // The path stays the same, so the published variable remains right.
    std::filesystem::remove_all(currentFolder);
    MakeFresh(currentFolder);
}

void InstallTestFolders()
{
    // The listener list takes ownership and deletes the listener.
    testing::UnitTest::GetInstance()->listeners().Append(new TestFolderListener);
}
