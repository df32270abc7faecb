/*
 * Picks ready texts for an edit from its drop-down menu, by keys and clicks, and checks the text,
 * the menu and the number of reported changes. The fixture shows the window first, and each test
 * then loads its combo from XML through LoadRates. The inherited changes counter separates a
 * user's pick from a text that code sets.
 */
#include "MenuUserTest.h"

#include "gui/controls/buttons/YButton.h"
#include "gui/lists/InstallLists.h"
#include "gui/lists/combo/YComboEdit.h"
#include "support/ExpectError.h"

namespace
{
class ComboEdit : public MenuUserTest
{
protected:
    ComboEdit()
    {
        InstallLists(windows.popups);
        Show();
    }

    // Gives a menu of three items: 0 is 44100, 1 is 96000 and 2 is Auto. ITEM counts because tag
    // names match in any case, while the other tag is passed over. The window is already shown by
    // now, so size and layout are set by hand.
    YComboEdit& LoadRates()
    {
        auto& combo = Watch(Load<YComboEdit>(R"(<comboedit text="48000"><items><item text="44100"/>
            <other text="skipped"/><ITEM text="96000"/><item text="Auto"/></items></comboedit>)"));
        combo.CalculateMinimalSize();
        combo.size = {160, 24};
        combo.UpdateLayout();
        return combo;
    }
};

TEST_F(ComboEdit, ChoosingAReadyTextReplacesTheText)
{
    YComboEdit& combo = LoadRates();
    YMenu& menu = combo.GetMenu();
    ASSERT_EQ(menu.GetCount(), 3);
    EXPECT_EQ(dynamic_cast<YComboEdit::MenuItem&>(menu.GetItem(1)).GetText(), "96000");

    combo.SetFocus();
    EXPECT_TRUE(PressKey(YKey::Down, YModifiers::Shift));
    ASSERT_TRUE(menu.IsNativeWindowVisible());
    ClickMenuItem(menu, 1);
    EXPECT_FALSE(menu.IsNativeWindowVisible());
    EXPECT_EQ(combo.GetText(), "96000");
    EXPECT_EQ(changes, 1);

    // SetText adds nothing to changes: the count goes from 1 to 2 by the pick alone.
    combo.SetText("auto");
    PressKey(YKey::Up);
    ClickMenuItem(menu, 2);
    EXPECT_EQ(combo.GetText(), "Auto") << "a pick that differs only in case is a change";
    EXPECT_EQ(changes, 2);

    PressKey(YKey::Up);
    ClickMenuItem(menu, 2);
    EXPECT_EQ(changes, 2) << "the text that the edit already shows";

    PressKey(YKey::Up);
    PressKey(YKey::Escape);
    EXPECT_FALSE(menu.IsNativeWindowVisible());
    EXPECT_EQ(combo.GetText(), "Auto");
    EXPECT_EQ(changes, 2);

    Click(Find<YButton>(combo, "Menu"));
    EXPECT_TRUE(menu.IsNativeWindowVisible());
    ClickMenuItem(menu, 0);
    EXPECT_EQ(combo.GetText(), "44100");
}

TEST_F(ComboEdit, KeepsItsTextsWhenAnItemLacksOne)
{
    YComboEdit& combo = LoadRates();
    // The first item is valid and the second throws. The count stays at 3 instead of becoming 1,
    // so a failed load leaves the old list whole.
    EXPECT_ERROR(combo.LoadAttributes(ParseXml(R"(<comboedit><items><item text="1"/><item/></items></comboedit>)")),
                 "Could not find required attribute (text).", General);
    EXPECT_EQ(combo.GetMenu().GetCount(), 3);

    combo.LoadAttributes(ParseXml("<comboedit/>"));
    EXPECT_EQ(combo.GetMenu().GetCount(), 0);
    combo.SetFocus();
    PressKey(YKey::Down);
    EXPECT_TRUE(combo.GetMenu().IsNativeWindowVisible()) << "even an empty menu opens";
}

TEST_F(ComboEdit, DescribesTheMenuInItsHelp)
{
    YXMLItem document;
    LoadRates().GetHelp(document);
    EXPECT_EQ(document.GetAttribute("controlname"), "Combo-edit");
    std::vector<YString> lines;
    for (const YXMLItem& line : document.SubItems("controlitem"))
        lines.push_back(line.GetText());
    ASSERT_EQ(lines.size(), 6U);
    EXPECT_EQ(lines.back(), "<control>Up, Down or Space key</control> or a click on the button shows the menu.");
}
} // namespace
