#include "plugin/core/settings/YConfigurationFile.h"

#include "core/object/YException.h"
#include "data/files/YFile.h"
#include "support/data/TestFiles.h"
#include "support/plugin/core/TestModule.h"

#include <gmock/gmock.h>

#include <thread>
#include <vector>

namespace
{
/// The names of the files beside the configuration file.
YStringList FilesBeside(const YString& path)
{
    YStringList names;
    YFile::GetFileList(YFile::ExtractPath(path), {.base = YFile::ExtractPath(path)}, names);
    return names;
}
} // namespace

TEST(YConfigurationFile, UpdatesAtTheSameTimeLoseNoSetting)
{
    const TestModule module;
    constexpr int kWriters = 6;
    constexpr int kSettingsEach = 8;

    // Each writer reads, changes and replaces the whole shared file; without turns, one would put back a version
    // that lacks another's setting.
    std::vector<std::jthread> writers;
    for (int writer = 0; writer < kWriters; ++writer)
    {
        writers.emplace_back([writer] {
            for (int setting = 0; setting < kSettingsEach; ++setting)
            {
                YConfigurationFile::Shared().Update([&](YXMLItem& document) {
                    document.SetAttributeInt("w" + YString::FromInt(writer) + "s" + YString::FromInt(setting), 1);
                    std::this_thread::yield();
                });
            }
        });
    }
    writers.clear();

    const YXMLItem document = YConfigurationFile::Shared().Load();
    for (int writer = 0; writer < kWriters; ++writer)
    {
        for (int setting = 0; setting < kSettingsEach; ++setting)
        {
            const YString key = "w" + YString::FromInt(writer) + "s" + YString::FromInt(setting);
            EXPECT_EQ(document.GetAttributeInt(key, 0), 1) << key.ToUtf8();
        }
    }
    EXPECT_THAT(FilesBeside(YConfigurationFile::Shared().GetPath()),
                testing::ElementsAre("YPluginConfiguration.xml", "YPluginConfiguration.xml.lock"));
}

TEST(YConfigurationFile, AnUpdateRemovesWhatSavesAndBackupsCutShortLeftBehind)
{
    const TestModule module;
    const YConfigurationFile file = YConfigurationFile::Shared();
    const YString path = file.GetPath();
    file.SetFlag("Kept", true);
    // As replacements name their temporary files: of the file itself, and of its first and second backups.
    for (const char* end : {".1a4-0.tmp", ".bak.c4-0.tmp", ".2.bak.c8-3.tmp"})
        WriteTestFile(path + end, R"(<Configuration Other=")");

    // Even an update that changes nothing, here one that fails, sweeps them up.
    EXPECT_THROW(file.Update([](YXMLItem&) { ThrowError("Changed my mind."); }), YException);
    EXPECT_THAT(FilesBeside(path), testing::ElementsAre("YPluginConfiguration.xml", "YPluginConfiguration.xml.lock"));
    EXPECT_TRUE(file.GetFlag("Kept", false));
}

TEST(YConfigurationFile, WritesNothingThatItsReadingWouldRefuse)
{
    const TestModule module;
    const YConfigurationFile file = YConfigurationFile::Shared();
    file.SetFlag("Kept", true);
    const std::string before = ReadTestFile(file.GetPath());

    const auto tooMany = [](YXMLItem& document) {
        for (int element = 0; element < xml_limits::kConfiguration.elements; ++element)
            document.AddSubItem("Entry");
    };
    EXPECT_THROW(file.Update(tooMany), YException);
    EXPECT_EQ(ReadTestFile(file.GetPath()), before);
    EXPECT_FALSE(YFile::Exists(file.GetPath() + ".bak"));
    EXPECT_TRUE(file.GetFlag("Kept", false));
}
