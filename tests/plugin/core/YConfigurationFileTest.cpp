#include "plugin/core/settings/YConfigurationFile.h"

#include "core/object/YException.h"
#include "data/files/YFile.h"
#include "support/data/TestFiles.h"
#include "support/plugin/core/TestModule.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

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
