#pragma once

#include "core/events/YEvent.h"
#include "gui/lists/listbox/ListBoxItems.h"

#include <optional>

class YMenu;
struct YPlainText;

/// A row of a menu. A YString is STML; give every name from a file, a preset, a host or the user as a YPlainText.
class YMenuItem : public YObject, public YListBoxItemBaseWithFeatures
{
public:
    YMenuItem(const YContent& shown, std::int64_t itemCommand);

    /// These start with a column for the picture. The bitmap is borrowed.
    YMenuItem(const YString& text, std::optional<YStdIcon> icon, std::int64_t itemCommand);
    YMenuItem(const YString& text, const YBitmap& image, std::int64_t itemCommand);
    YMenuItem(const YString& title, const YString& description, std::optional<YStdIcon> icon, std::int64_t itemCommand);
    YMenuItem(const YPlainText& text, std::optional<YStdIcon> icon, std::int64_t itemCommand);
    YMenuItem(const YPlainText& text, const YBitmap& image, std::int64_t itemCommand);
    YMenuItem(const YString& title, const YPlainText& description, std::optional<YStdIcon> icon,
              std::int64_t itemCommand);

    ~YMenuItem() override;

    YContent GetContent() const override { return content; }

    /// Gives the item a new, empty sub-menu of its own.
    YMenu& AddSubMenu();

    /// The menu stays the caller's, and must outlive the item.
    void SetSubMenu(YMenu* menu);
    YMenu* GetSubMenu() const noexcept { return subMenu_; }

    YContent content;
    std::int64_t command; ///< the menu's result when the item is chosen
    YVariant userData;
    YEvent<> onClick;         ///< posted when the item is chosen
    bool isSeparator = false; ///< a line between groups of items, as high as it needs, with the line in its middle

private:
    YMenu* subMenu_ = nullptr;
    std::unique_ptr<YMenu> ownSubMenu_;
};
