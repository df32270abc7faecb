#pragma once

#include <filesystem>

/// A folder below build/ that is made empty for the running test and removed after it.
///
/// Its path is also in the environment variable QUILLFERN_TEST_FOLDER, through which the system's own code finds
/// it: the native stand-ins take it for drive C:, and the project's Wine prefix keeps the application data in it.
const std::filesystem::path& TestFolder();

/// Takes away what the running test has put in its folder, for a test of many parts that must not find what an earlier
/// part stored.
void EmptyTestFolder();

/// Makes every test start in a new test folder. Call once, before the tests run.
void InstallTestFolders();
