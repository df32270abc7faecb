#pragma once

#include "gui/controls/buttons/YButton.h"
#include "gui/dialogs/files/YFileDialog.h"
#include "gui/presets/YPresetUI.h"
#include "gui/presets/YPresetWindow.h"
#include "presets/PresetTesting.h"
#include "presets/store/YPresetDocument.h"
#include "support/gui/dialogs/DialogTest.h"

inline YPoint Middle(const YRect& rect)
{
    return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

class PresetWindowTest : public DialogTest
{
public:
    void ClickOk(YControl& dialog) { Click(Find(dialog, "ok")); }

protected:
    PresetWindowTest() { Show(); }

    void WriteStore(const std::string& content) { WriteTestFile(path, "<any>" + content + "</any>"); }
    std::string StoreOutline() { return Outline(ParseXml(ReadTestFile(path))); }

    YPresetWindow& Open()
    {
        YPresetWindow& shown = *ui.ShowPresetWindow(&window);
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

    /// Chooses a file of the test folder in the next file dialog.
    void WillChooseFile(const YString& name)
    {
        WhenWaiting([this, name] {
            auto& dialog = dynamic_cast<YFileDialog&>(ActiveWindow());
            EXPECT_EQ(dialog.SetPath(TestPath()), YModalValue::Ok);
            dialog.SetFileName(name);
            ClickOk(dialog);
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

/// Folders, a preset without a name, and one with the empty name.
inline constexpr const char* kStore = R"(<preset name="Warm"/><preset name=""/><preset/>)"
                                      R"(<Directory Name="Drums"><preset name="Kick" value="3"/><preset name="Snare"/>)"
                                      R"(<Directory Name="Toms"/></Directory>)";
