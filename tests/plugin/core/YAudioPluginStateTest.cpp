/*
 * Checks what a plug-in keeps outside itself: saved states, default settings, preset files and
 * configuration files. A state is saved from one plug-in and loaded into another, and the
 * parameter values tell whether the load took effect. The configuration tests write a file
 * directly, go through YPluginConfiguration and read the text back. Damaged states and preset
 * files have to be refused without changing what was there, while a damaged configuration file is
 * backed up and replaced at the next write.
 */
#include "data/files/YFile.h"
#include "plugin/core/settings/YConfigurationFile.h"
#include "plugin/core/settings/YPluginConfiguration.h"
#include "support/ExpectError.h"
#include "support/data/TestFiles.h"
#include "support/plugin/core/GainPlugin.h"
#include "support/plugin/core/TestModule.h"

using testing::HasSubstr;

namespace
{
std::vector<uint8_t> Bytes(std::string_view text)
{
    return {text.begin(), text.end()};
}

struct StateTest : testing::Test
{
    // Gives two factory presets, a and b: the nested presets element is not one, and PRESET counts
    // in spite of its capitals. The module comes before the plug-in, whose constructor throws
    // without factory presets.
    TestModule module{R"(<presets><preset name="a"/><presets/><PRESET name="b"/></presets>)"};
    GainPlugin plugin;
    const YString productFile = YConfigurationFile::Product().GetPath();
    const YString sharedFile = YConfigurationFile::Shared().GetPath();
};

TEST_F(StateTest, TravelsCompressedAndLoadsAsPlainTextToo)
{
    plugin.SetParameter(GainEffect::kGain, 0.125);
    const std::vector<uint8_t> state = plugin.SaveState();
    // 0x78 0xDA begins a zlib stream of the highest compression level. The parentheses build the
    // vector from the iterator range; braces would give a vector of two iterators.
    EXPECT_THAT(std::vector(state.begin(), state.begin() + 2), testing::ElementsAre(0x78, 0xDA));

    GainPlugin other;
    EXPECT_TRUE(other.LoadState(state));
    EXPECT_EQ(other.GetParameter(GainEffect::kGain), 0.125);
    EXPECT_EQ(other.SaveState(), state);

    // The attribute holds the real gain, so 1.5 reads back as 0.75. The factor of -7 must not
    // switch oversampling on, which would add latency.
    EXPECT_TRUE(other.LoadState(Bytes(R"(<state parametergain="1.5" upsampling="-7"/>)")));
    EXPECT_EQ(other.GetParameter(GainEffect::kGain), 0.75);
    EXPECT_EQ(other.ComputeLatency(), 0);
}

TEST_F(StateTest, DamagedOrForeignBytesChangeNothing)
{
    const std::vector<uint8_t> good = plugin.SaveState();
    plugin.SetParameter(GainEffect::kGain, 0.125);

    std::vector damaged{Bytes(" \n"), Bytes("<settings><a>"), Bytes(R"(<settings parametergain="1")"),
                        Bytes("RIFF\x01<a>\x02"), Bytes("x\xDA\x01<a/>")};
    for (size_t position = 0; position < good.size(); ++position)
    {
        damaged.emplace_back(good.begin(), good.begin() + position);
        // emplace_back returns the new copy, in which the lowest bit of this byte is flipped. The
        // checksum at the end of a zlib stream reveals such a change even where the data still
        // unpacks.
        damaged.emplace_back(good)[position] ^= 0x01;
    }
    for (const std::vector<uint8_t>& bytes : damaged)
        EXPECT_FALSE(plugin.LoadState(bytes)) << testing::PrintToString(bytes);

    // More than any state may hold is refused unread.
    std::vector<uint8_t> padded = Bytes(R"(<settings parametergain="1.5"/>)");
    // Spaces after the root are legal XML, so the size alone is the reason to refuse this.
    padded.resize(xml_limits::kMaxStateBytes + 1, ' ');
    EXPECT_FALSE(plugin.LoadState(padded));
    EXPECT_EQ(plugin.GetParameter(GainEffect::kGain), 0.125);
}

TEST_F(StateTest, DefaultSettingsReplaceTheEarlierOnesAndSpareOtherKeys)
{
    EXPECT_FALSE(plugin.LoadDefaultSettings());
    YPluginConfiguration::SetEditorMode(YEditorMode::Buttons);
    for (const double gain : {0.25, 0.75})
    {
        plugin.SetParameter(GainEffect::kGain, gain);
        EXPECT_TRUE(plugin.SetDefaultSettingsToCurrent());
    }

    GainPlugin other;
    EXPECT_TRUE(other.LoadDefaultSettings());
    EXPECT_EQ(other.GetParameter(GainEffect::kGain), 0.75);
    EXPECT_EQ(other.GetEditorMode(), YEditorMode::Buttons);

    // Starts like a compressed state in hexadecimal digits, but ends too early to unpack.
    WriteTestFile(productFile, "<Configuration><DefaultSettings>78DA00</DefaultSettings></Configuration>");
    EXPECT_FALSE(other.LoadDefaultSettings());
}

TEST_F(StateTest, OnlyAReadablePresetFileReplacesTheFactoryPresets)
{
    const YString path = TestPath("presets.xml");
    EXPECT_FALSE(plugin.LoadPresetFile(path));
    // The last text breaks off after one whole preset. Not even that one may be taken over, and
    // the file must stay as it is.
    for (const char* text : {"", "<presets>", R"(<presets><preset name="c"/><preset)"})
    {
        WriteTestFile(path, text);
        EXPECT_FALSE(plugin.LoadPresetFile(path));
        EXPECT_EQ(ReadTestFile(path), text);
    }
    ASSERT_EQ(plugin.GetFactoryPresets().size(), 2u);
    EXPECT_EQ(plugin.GetFactoryPresets()[1]->GetAttribute("name"), "b");

    WriteTestFile(path, "<presets/>");
    EXPECT_TRUE(plugin.LoadPresetFile(path));
    EXPECT_TRUE(plugin.GetFactoryPresets().empty());
}

TEST_F(StateTest, ReadingTheConfigurationGivesDefaultsAndWritesNothing)
{
    plugin.defaultEditorMode = YEditorMode::Knobs;
    EXPECT_EQ(plugin.GetEditorMode(), YEditorMode::Knobs);
    EXPECT_FALSE(YPluginConfiguration::GetSurround());
    EXPECT_TRUE(YPluginConfiguration::GetConfirmationEnabled());
    EXPECT_TRUE(YPluginConfiguration::GetTabletMode(true));
    EXPECT_EQ(YPluginConfiguration::GetDefaultSize("A"), YEditorSize{});
    EXPECT_FALSE(YFile::Exists(productFile) || YFile::Exists(sharedFile));
}

TEST_F(StateTest, SettersKeepForeignKeysAndSetADamagedFileAside)
{
    // The setter renames the root and keeps both attributes, written in order of name.
    WriteTestFile(sharedFile, R"(<Old Other="x" ConfirmationEnabled="0"/>)");
    YPluginConfiguration::SetSurround(true);
    EXPECT_THAT(ReadTestFile(sharedFile),
                HasSubstr(R"(<Configuration ConfirmationEnabled="0" Other="x" Surround="1")"));

    // Cut inside an attribute, cut at an element's end before the root's, and going on after the root: each damage
    // keeps a backup of its own.
    const std::vector<std::pair<const char*, const char*>> damages{
        {R"(<Configuration Surround="1")", ".bak"},
        {"<Configuration Other=\"x\"><DefaultSettings>78DA</DefaultSettings>\n", ".2.bak"},
        {"<Configuration/>\n<Configuration Other=\"x\"/>\n", ".3.bak"}};
    for (const auto& [damaged, backup] : damages)
    {
        WriteTestFile(sharedFile, damaged);
        // Nothing is taken from a damaged file: the first one says Surround="1", yet the default
        // comes back. The setter below then starts a new file, without Other.
        EXPECT_FALSE(YPluginConfiguration::GetSurround());
        YPluginConfiguration::SaveTabletMode(true);
        EXPECT_TRUE(YPluginConfiguration::GetTabletMode(false));
        EXPECT_THAT(ReadTestFile(sharedFile), testing::Not(HasSubstr("Other")));
    }
    for (const auto& [damaged, backup] : damages)
        EXPECT_EQ(ReadTestFile(sharedFile + backup), damaged) << backup;

    // The same damage again needs no further backup.
    WriteTestFile(sharedFile, damages.back().first);
    YPluginConfiguration::SaveTabletMode(false);
    EXPECT_FALSE(YFile::Exists(sharedFile + ".4.bak"));
}

TEST_F(StateTest, DefaultSizeIsKeptUnderTheProductsNameAndFitsTheScreen)
{
    const YString name = plugin.GetConfigurationName();
    YPluginConfiguration::SetDefaultSize(name, {900, 2000});
    EXPECT_THAT(ReadTestFile(productFile), HasSubstr(R"(DefaultSizeTestGain="900,2000")"));
    // The limit of 800 reduces the width and leaves the height of 2000 alone.
    EXPECT_EQ(YPluginConfiguration::GetDefaultSize(name, 800), (YEditorSize{769, 2000}));
    YPluginConfiguration::ResetDefaultSize(name);
    EXPECT_EQ(YPluginConfiguration::GetDefaultSize(name), YEditorSize{});

    // A semicolon between the numbers is read as well as the comma that the setter writes.
    WriteTestFile(productFile, R"(<Configuration DefaultSizeTestGain="640;480"/>)");
    EXPECT_EQ(YPluginConfiguration::GetDefaultSize(name), (YEditorSize{640, 480}));
}

TEST(AudioPluginTest, CannotBeCreatedWithoutFactoryPresets)
{
    const YModule module;
    EXPECT_THROW(YAudioPlugin(), YException);
}
} // namespace
