#include "gui/presets/PresetWindowTest.h"
#include "support/data/native/FullDisk.h"

#include <functional>

TEST_F(PresetWindowTest, AFullDiskLosesNoPresetAndSaysSo)
{
    WriteStore(kStore);
    YPresetWindow& shown = Open();
    const std::string before = ReadTestFile(path);

    {
        const FullDisk disk;
        WillType("Lost?");
        WillConfirm();
        Click(Find(shown.GetTree(), "add"));
    }
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(ReadTestFile(path), before) << "the store is replaced whole or not at all";

    // The change that was not written is gone, and the next one is written alone.
    WillType("Kept");
    Click(Find(shown.GetTree(), "add"));
    EXPECT_EQ(StoreOutline(), "Warm   Drums(Kick Snare Toms()) Kept()");
}

namespace
{
struct Change;

class FailedChange : public PresetWindowTest, public testing::WithParamInterface<Change>
{
public:
    using PresetWindowTest::Find;
    using PresetWindowTest::instance;
    using PresetWindowTest::SelectRow;
    using PresetWindowTest::WillChooseFile;
    using PresetWindowTest::WillConfirm;
    using PresetWindowTest::WillType;
};

/// A command of the window, made while the disk is full.
struct Change
{
    const char* what;
    int folder;    ///< shown index of the folder to select first
    int questions; ///< that the command asks before it changes anything
    /// Scripts what the command asks, and gives the button that makes the change.
    YControl& (*prepare)(FailedChange& test, YPresetWindow& shown);
};

const Change kChanges[]{
    {"NewFolder", 1, 0,
     [](FailedChange& test, YPresetWindow& shown) -> YControl& {
         test.WillType("Cymbals");
         return test.Find(shown.GetTree(), "add");
     }},
    {"RenamedFolder", 1, 0,
     [](FailedChange& test, YPresetWindow& shown) -> YControl& {
         test.WillType("Percussion");
         return test.Find(shown.GetTree(), "rename");
     }},
    {"DeletedFolder", 2, 1,
     [](FailedChange& test, YPresetWindow& shown) -> YControl& {
         test.WillConfirm();
         return test.Find(shown.GetTree(), "delete");
     }},
    {"ImportedFolder", 1, 1,
     [](FailedChange& test, YPresetWindow& shown) -> YControl& {
         WriteTestFile(TestPath("import.ypresets"), R"(<r><preset name="Clap"/><Directory Name="Cymbals"/></r>)");
         test.WillChooseFile("import.ypresets");
         test.WillConfirm();
         return test.Find(shown.GetTree(), "import");
     }},
    {"NewPreset", 1, 0,
     [](FailedChange& test, YPresetWindow& shown) -> YControl& {
         test.WillType("Clap");
         return test.Find(shown.GetList(), "add");
     }},
    {"ReplacedPreset", 1, 1,
     [](FailedChange& test, YPresetWindow& shown) -> YControl& {
         test.instance.value = 8;
         test.SelectRow(shown, 0);
         test.WillConfirm();
         return test.Find(shown.GetList(), "replace");
     }},
    {"DeletedPreset", 1, 1,
     [](FailedChange& test, YPresetWindow& shown) -> YControl& {
         test.SelectRow(shown, 1);
         test.WillConfirm();
         return test.Find(shown.GetList(), "delete");
     }},
};
} // namespace

INSTANTIATE_TEST_SUITE_P(, FailedChange, testing::ValuesIn(kChanges), [](const auto& test) { return test.param.what; });

TEST_P(FailedChange, LeavesTheWindowShowingWhatTheStoreHolds)
{
    WriteStore(kStore);
    YPresetWindow& shown = Open();
    SelectFolder(shown, GetParam().folder);
    const YString folder = shown.GetSelectedFolder()->GetAttribute("Name");
    const std::vector<YString> rows = Rows(shown);
    YControl& button = GetParam().prepare(*this, shown);
    {
        const FullDisk disk;
        WillConfirm(); // the error box
        Click(button);
    }
    EXPECT_EQ(messages.size(), GetParam().questions + 1u) << "the error box";
    EXPECT_EQ(StoreOutline(), "Warm   Drums(Kick Snare Toms())");
    EXPECT_EQ(Outline(shown.GetSession().GetRoot()), StoreOutline());
    EXPECT_EQ(shown.GetSelectedFolder()->GetAttribute("Name"), folder);
    EXPECT_EQ(Rows(shown), rows);
}
