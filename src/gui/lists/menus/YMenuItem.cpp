/*
 * Builds menu rows and manages the sub-menu a row may open. Each convenience constructor has
 * MakeMenuRow turn its text and picture into content, then delegates to the first constructor,
 * which stores content and command.
 */
#include "gui/lists/menus/YMenuItem.h"

#include "gui/controls/windows/MenuRow.h"
#include "gui/lists/menus/YMenu.h"

YMenuItem::YMenuItem(const YContent& shown, std::int64_t itemCommand) : content(shown), command(itemCommand)
{
}

YMenuItem::YMenuItem(const YString& text, std::optional<YStdIcon> icon, std::int64_t itemCommand)
    : YMenuItem(MakeMenuRow(text, icon), itemCommand)
{
}

YMenuItem::YMenuItem(const YString& text, const YBitmap& image, std::int64_t itemCommand)
    : YMenuItem(MakeMenuRow(text, image), itemCommand)
{
}

YMenuItem::YMenuItem(const YString& title, const YString& description, std::optional<YStdIcon> icon,
                     std::int64_t itemCommand)
    : YMenuItem(MakeMenuRow(title, description, icon), itemCommand)
{
}

YMenuItem::YMenuItem(const YPlainText& text, std::optional<YStdIcon> icon, std::int64_t itemCommand)
    : YMenuItem(MakeMenuRow(text, icon), itemCommand)
{
}

YMenuItem::YMenuItem(const YPlainText& text, const YBitmap& image, std::int64_t itemCommand)
    : YMenuItem(MakeMenuRow(text, image), itemCommand)
{
}

YMenuItem::YMenuItem(const YString& title, const YPlainText& description, std::optional<YStdIcon> icon,
                     std::int64_t itemCommand)
    : YMenuItem(MakeMenuRow(title, description, icon), itemCommand)
{
}

YMenuItem::~YMenuItem() = default;

YMenu& YMenuItem::AddSubMenu()
{
    // Calling this again destroys the sub-menu made before, so references returned earlier become
    // invalid. subMenu_ is redirected at once to the new menu.
    ownSubMenu_ = std::make_unique<YMenu>();
    subMenu_ = ownSubMenu_.get();
    return *subMenu_;
}

void YMenuItem::SetSubMenu(YMenu* menu)
{
    // Passing the menu already set keeps it, even when the item owns it. Another menu, or null,
    // destroys the owned one first.
    if (menu != subMenu_)
        ownSubMenu_.reset();
    subMenu_ = menu;
}
