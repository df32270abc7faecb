/*
 * Connects the list layer to the code below it: the popup service gets a factory for menus, and
 * the XML loader gets a creator for each element name. Both have to be in place before a menu is
 * asked for or such an element is loaded.
 */
#include "gui/lists/InstallLists.h"

#include "gui/lists/combo/YComboEdit.h"
#include "gui/lists/directory/YDirectoryTreeControl.h"
#include "gui/lists/files/YFileListBox.h"
#include "gui/lists/listbox/YListBox.h"
#include "gui/lists/menus/YMenu.h"
#include "gui/lists/menus/YMenuBar.h"
#include "gui/lists/trees/YTreeControl.h"
#include "gui/window/loader/YXmlLoader.h"
#include "gui/window/system/YPopupService.h"

namespace
{
// Owns a YMenu and forwards to it. The window that GetMenuWindow() returns lives only as long as
// this object.
class PopupMenu final : public YPopupMenu
{
public:
    explicit PopupMenu(const YString& name) : menu_(name) {}

    void AddChoice(const YContent& content, int choice, bool enabled) override
    {
        menu_.AddItem(content, choice).enabled = enabled;
    }

    void SetColumnCount(int count) override { menu_.SetColumnCount(count); }
    YControl& GetMenuWindow() override { return menu_; }
    int GetChoice() const override { return static_cast<int>(menu_.GetResult()); }

private:
    // GetChoice() passes the menu's result on untranslated, so both classes must use the same
    // number for no choice.
    static_assert(kNoChoice == YMenu::kNoResult);
    YMenu menu_;
};
} // namespace

void InstallLists(YPopupService& popups)
{
    popups.createMenu = [](const YString& name) { return std::make_unique<PopupMenu>(name); };
    YControl::YXmlLoader::AddCreator<YListBox>("listbox");
    YControl::YXmlLoader::AddCreator<YTreeControl>("treecontrol");
    // The extra arguments line up with rootPath, includeFiles and showIcons of the constructor.
    YControl::YXmlLoader::AddCreator<YDirectoryTreeControl>("directorytree", YString(), false, true);
    YControl::YXmlLoader::AddCreator<YFileListBox>("filelistbox", false, true);
    YControl::YXmlLoader::AddCreator<YMenuBar>("menubar");
    YControl::YXmlLoader::AddCreator<YComboEdit>("comboedit");
}
