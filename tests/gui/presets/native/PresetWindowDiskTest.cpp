/*
 * Runs the commands of the preset window and its menu while the disk is full, and checks that the
 * store file stays as it was and that an error box says so. FullDisk works for the scope that
 * holds it, so files are written before that block and compared after it. The window's commands
 * come from a table: an entry names the folder to select, counts the questions and supplies a
 * function that queues the answers and returns the button, and one test body runs them all.
 */
#include "gui/lists/menus/YMenu.h"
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
        // The name prompt comes before the error box, so the answers are queued in that order.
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

TEST_F(PresetWindowTest, TheMenuSaysWhenAnAddedPresetCannotBeStored)
{
    WriteStore(kStore);
    const std::string before = ReadTestFile(path);
    constexpr int kAddRow = 3; ///< below the top level's three presets
    WhenWaiting([this] {
        auto& menu = dynamic_cast<YMenu&>(ActiveWindow());
        Click(menu, Middle(menu.GetItemRect(kAddRow)));
    });
    WillType("Lost?");
    WillConfirm(); // the error box
    {
        const FullDisk disk;
        // Called directly, as this test places no caption button. It returns once the menu, the
        // name prompt and the error box have been answered, so the disk is full for the whole
        // exchange.
        ui.OnPresetsMenuClick(&window);
    }
    ASSERT_EQ(messages.size(), 1u) << "the error box";
    EXPECT_FALSE(messages.front().IsEmpty());
    EXPECT_EQ(ReadTestFile(path), before);
    EXPECT_EQ(ui.GetWindow(), nullptr);
}

namespace
{
// Declared ahead because the two types refer to each other: the fixture takes Change as its
// parameter, and Change points to functions that take the fixture.
struct Change;

// The functions in kChanges are not members of the fixture, so the using declarations make public
// the inherited members that they call.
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

/// Two folders of one name, each with a sub-folder of one name: a change acts on the one the user chose.
const std::string kTwinStore = std::string(kStore) +
                               R"(<Directory Name="Drums"><preset name="Ride"/><preset name="Crash"/>)"
                               R"(<Directory Name="Toms"/></Directory>)";
// Counted as shown: the root 0, the first "Drums" 1 and its "Toms" 2, then the second "Drums" 3
// and its "Toms" 4.
constexpr int kSecondDrums = 3; ///< shown index
constexpr int kSecondToms = 4;

/// A command of the window, made while the disk is full.
struct Change
{
    const char* what;
    int folder;    ///< shown index of the folder to select first
    int questions; ///< that the command asks before it changes anything
    /// Scripts what the command asks, and gives the button that makes the change.
    YControl& (*prepare)(FailedChange& test, YPresetWindow& shown);
};

// Only boxes answered by WillConfirm count as questions, since those are the ones noted in
// messages. Prompts for a name or a file do not, so "NewFolder" has 0 although it asks for a name.
const Change kChanges[]{
    {"NewFolder", kSecondDrums, 0,
     [](FailedChange& test, YPresetWindow& shown) -> YControl& {
         test.WillType("Cymbals");
         return test.Find(shown.GetTree(), "add");
     }},
    {"RenamedFolder", kSecondDrums, 0,
     [](FailedChange& test, YPresetWindow& shown) -> YControl& {
         test.WillType("Percussion");
         return test.Find(shown.GetTree(), "rename");
     }},
    {"DeletedFolder", kSecondToms, 1,
     [](FailedChange& test, YPresetWindow& shown) -> YControl& {
         test.WillConfirm();
         return test.Find(shown.GetTree(), "delete");
     }},
    {"ImportedFolder", kSecondDrums, 1,
     [](FailedChange& test, YPresetWindow& shown) -> YControl& {
         // Written here because prepare runs before the disk is full.
         WriteTestFile(TestPath("import.ypresets"), R"(<r><preset name="Clap"/><Directory Name="Cymbals"/></r>)");
         test.WillChooseFile("import.ypresets");
         test.WillConfirm();
         return test.Find(shown.GetTree(), "import");
     }},
    {"NewPreset", kSecondDrums, 0,
     [](FailedChange& test, YPresetWindow& shown) -> YControl& {
         test.WillType("Clap");
         return test.Find(shown.GetList(), "add");
     }},
    {"ReplacedPreset", kSecondDrums, 1,
     [](FailedChange& test, YPresetWindow& shown) -> YControl& {
         test.instance.value = 8;
         // "Replace" acts on the selected row, so "Ride", row 0 of the second "Drums", is chosen
         // first.
         test.SelectRow(shown, 0);
         test.WillConfirm();
         return test.Find(shown.GetList(), "replace");
     }},
    {"DeletedPreset", kSecondDrums, 1,
     [](FailedChange& test, YPresetWindow& shown) -> YControl& {
         test.SelectRow(shown, 1);
         test.WillConfirm();
         return test.Find(shown.GetList(), "delete");
     }},
};
} // namespace

// The field what becomes part of the test's name, so it must be unique in the table and consist of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(, FailedChange, testing::ValuesIn(kChanges), [](const auto& test) { return test.param.what; });

TEST_P(FailedChange, LeavesTheWindowShowingWhatTheStoreHolds)
{
    WriteStore(kTwinStore);
    YPresetWindow& shown = Open();
    SelectFolder(shown, GetParam().folder);
    const std::string before = StoreOutline();
    const std::vector<YString> rows = Rows(shown);
    // Must run before the error box's answer is queued below, because the command asks its own
    // questions first.
    YControl& button = GetParam().prepare(*this, shown);
    {
        const FullDisk disk;
        WillConfirm(); // the error box
        Click(button);
    }
    // "DeletedFolder" asks one question, so two messages are expected; "NewPreset" asks none, so
    // one.
    EXPECT_EQ(messages.size(), GetParam().questions + 1u) << "the error box";
    EXPECT_EQ(StoreOutline(), before);
    EXPECT_EQ(Outline(shown.GetSession().GetRoot()), StoreOutline());
    // Compares the tree items themselves, since the name would be the same for the other folder
    // called "Drums" or "Toms".
    EXPECT_EQ(shown.GetTree().GetCurrent(), shown.GetTree().GetItemAt(GetParam().folder)) << "the folder chosen";
    EXPECT_EQ(Rows(shown), rows);
}
