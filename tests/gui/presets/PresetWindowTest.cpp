#include "gui/controls/buttons/YButton.h"
#include "gui/dialogs/DialogTest.h"
#include "gui/presets/YPresetUI.h"
#include "gui/presets/YPresetWindow.h"
#include "presets/PresetTesting.h"
#include "presets/store/YPresetDocument.h"

namespace
{
YPoint Middle(const YRect& rect)
{
    return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

class PresetWindowTest : public DialogTest
{
protected:
    PresetWindowTest() { Show(); }

    void WriteStore(const std::string& content) { WriteTestFile(path, "<any>" + content + "</any>"); }
    std::string StoreOutline() { return Outline(ParseXml(ReadTestFile(path))); }

    YPresetWindow& Open()
    {
        YPresetWindow& shown = ui.ShowPresetWindow(&window);
        screen.Settle();
        return shown;
    }

    /// The captions of the list's rows.
    std::vector<YString> Rows(YPresetWindow& shown)
    {
        std::vector<YString> rows;
        for (int row = 0; row < shown.GetList().GetCount(); ++row)
            rows.push_back(shown.GetList().GetItem(row).content.GetText());
        return rows;
    }

    void SelectFolder(YPresetWindow& shown, int shownIndex)
    {
        Click(shown.GetTree(), Middle(shown.GetTree().GetItemRect(shown.GetTree().GetItemAt(shownIndex))));
    }

    void SelectRow(YPresetWindow& shown, int row) { Click(shown.GetList(), Middle(shown.GetList().GetItemRect(row))); }

    /// Clicks one of the window's buttons, under the tree or under the list.
    void ClickButton(YControl& bar, const char* name) { Click(Find(bar, name)); }

    void WillType(const YString& text)
    {
        WhenWaiting([this, text] {
            Type(text);
            PressKey(YKey::Enter);
        });
    }

    /// Answers the next question box with "Yes", or the error box with its button, noting its text.
    void WillConfirm()
    {
        WhenWaiting([this] {
            messages.push_back(TextOf("Info"));
            Click(Find(ActiveWindow(), "Button"));
        });
    }

    Instance instance;
    YPresetManager& manager = instance.manager;
    YPresetUI ui{manager};
    const YString path = manager.GetStore().GetStorePath();
    std::vector<YString> messages;
};

constexpr const char* kStore = R"(<preset name="Warm"/><preset name=""/><preset/>)"
                               R"(<Directory Name="Drums"><preset name="Kick" value="3"/><preset name="Snare"/>)"
                               R"(<Directory Name="Toms"/></Directory>)";
} // namespace

TEST_F(PresetWindowTest, ShowsTheFoldersAndThePresetsOfTheSelectedOne)
{
    WriteStore(kStore);
    YPresetWindow& shown = Open();
    EXPECT_EQ(shown.GetName(), "Testpresets");
    EXPECT_EQ(shown.GetTree().GetItemContent(*shown.GetTree().GetItemAt(0)).GetText(), "Default");
    EXPECT_EQ(Rows(shown), (std::vector<YString>{"Warm", "Unnamed preset"}));
    EXPECT_FALSE(Find(shown.GetTree(), "rename").enabled);
    EXPECT_TRUE(Find(shown.GetList(), "load").enabled);

    SelectFolder(shown, 1);
    EXPECT_EQ(Rows(shown), (std::vector<YString>{"Kick", "Snare"}));
    EXPECT_TRUE(Find(shown.GetTree(), "rename").enabled);
    SelectFolder(shown, 2);
    EXPECT_TRUE(Rows(shown).empty());
    EXPECT_FALSE(Find(shown.GetList(), "load").enabled);
}

TEST_F(PresetWindowTest, OpensOnTheCurrentPreset)
{
    WriteStore(kStore);
    manager.SetCurrentPresetIndex(4);
    YPresetWindow& shown = Open();
    EXPECT_EQ(shown.GetSelectedFolder()->GetAttribute("Name"), "Drums");
    EXPECT_EQ(shown.GetSelectedPreset()->GetAttribute("name"), "Snare");
}

TEST_F(PresetWindowTest, EachButtonChangesTheStoreAsItSays)
{
    WriteStore(kStore);
    YPresetWindow& shown = Open();

    SelectFolder(shown, 1);
    WillType("Cymbals");
    ClickButton(shown.GetTree(), "add");
    EXPECT_EQ(StoreOutline(), "Warm   Drums(Kick Snare Toms() Cymbals())");
    EXPECT_EQ(shown.GetSelectedFolder()->GetAttribute("Name"), "Cymbals");

    WhenWaiting([this] {
        PressKey(YKey::End);
        Type(" & Bells");
        PressKey(YKey::Enter);
    });
    ClickButton(shown.GetTree(), "rename");
    EXPECT_EQ(StoreOutline(), "Warm   Drums(Kick Snare Toms() Cymbals & Bells())");

    WillConfirm();
    ClickButton(shown.GetTree(), "delete");
    EXPECT_EQ(StoreOutline(), "Warm   Drums(Kick Snare Toms())");
    EXPECT_EQ(shown.GetSelectedFolder()->GetAttribute("Name"), "Drums");

    SelectRow(shown, 0);
    ClickButton(shown.GetList(), "load");
    EXPECT_EQ(instance.value, 3);
    EXPECT_EQ(manager.GetCurrentPresetIndex(), 3);
    EXPECT_TRUE(shown.HasLoadedPreset());

    instance.value = 8;
    SelectRow(shown, 1);
    WillConfirm();
    ClickButton(shown.GetList(), "replace");
    EXPECT_EQ(ExpandPresetContent(*CollectPresetItems(ParseXml(ReadTestFile(path))).at(4)).GetAttributeInt("value"), 8);
    EXPECT_FALSE(shown.IsNativeWindowVisible()) << "replacing closes the window";

    YPresetWindow& again = Open();
    SelectFolder(again, 1);
    WhenWaiting([this] {
        PressKey(YKey::Delete); // an empty name is asked again
        PressKey(YKey::Enter);
    });
    WillType("Clap");
    ClickButton(again.GetList(), "add");
    EXPECT_EQ(StoreOutline(), "Warm   Drums(Kick Snare Toms() Clap)");
    EXPECT_EQ(manager.GetCurrentPresetIndex(), 5);

    YPresetWindow& third = Open();
    SelectRow(third, 0);
    WillConfirm();
    ClickButton(third.GetList(), "delete");
    EXPECT_EQ(StoreOutline(), "Warm   Drums(Snare Toms() Clap)");
}
