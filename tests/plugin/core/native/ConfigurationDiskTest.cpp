#include "data/files/YFile.h"
#include "plugin/core/settings/YConfigurationFile.h"
#include "support/data/TestFiles.h"
#include "support/data/native/FullDisk.h"
#include "support/plugin/core/TestModule.h"

#include <gtest/gtest.h>

namespace
{
/// More than the full disk lets a file hold, so that a rewrite fails.
const YString kLong = YString::FromUtf8(std::string(200, 'x'));

/// The names of the files beside the configuration file, which a failed write must leave as they were.
YString FilesBeside(const YString& path)
{
    YStringList names;
    YFile::GetFileList(YFile::ExtractPath(path), {.base = YFile::ExtractPath(path)}, names);
    return names.Join(",");
}
} // namespace

TEST(ConfigurationOnAFullDisk, ADamagedFileStaysUntilItsRewriteIsWholeAndNoBackupIsOverwritten)
{
    const TestModule module;
    const YConfigurationFile configuration = YConfigurationFile::Shared();
    const YString path = configuration.GetPath();
    const auto setLong = [&] {
        configuration.Update([](YXMLItem& document) { document.SetAttribute("Long", kLong); });
    };
    const std::string small = R"(<Configuration Surround="1")";
    WriteTestFile(path, small);

    // The backup fits, the rewrite does not: the damaged file stays beside its backup, again and again.
    for (int attempt = 0; attempt < 2; ++attempt)
    {
        EXPECT_TRUE(FailsOnAFullDisk(setLong));
        EXPECT_EQ(ReadTestFile(path), small);
        EXPECT_EQ(ReadTestFile(path + ".bak"), small);
        EXPECT_FALSE(YFile::Exists(path + ".2.bak")) << "the same damage is backed up once";
    }

    // Another damage, too large for even its backup: nothing changes, the earlier backup included.
    const std::string large = R"(<Configuration Other=")" + std::string(150, 'y') + R"(")";
    WriteTestFile(path, large);
    const YString before = FilesBeside(path);
    EXPECT_TRUE(FailsOnAFullDisk(setLong));
    EXPECT_EQ(ReadTestFile(path), large);
    EXPECT_EQ(ReadTestFile(path + ".bak"), small);
    EXPECT_EQ(FilesBeside(path), before) << "no backup and no temporary file is left";

    // With room again, the second damage gets a backup of its own and the file its new text.
    setLong();
    EXPECT_EQ(ReadTestFile(path + ".bak"), small);
    EXPECT_EQ(ReadTestFile(path + ".2.bak"), large);
    EXPECT_EQ(configuration.Load().GetAttribute("Long"), kLong);
}
