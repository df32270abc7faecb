#pragma once

#include "gui/controls/edit/YEdit.h"
#include "gui/lists/menus/YMenu.h"

#include <span>

/// An edit with a button at its right edge that drops down a menu of ready texts. Choosing one replaces the text.
///
///     auto& rate = panel.AddChild<YComboEdit>("rate", "48000");
///     rate.SetItems(std::vector<YString>{"44100", "48000", "96000"});
///
/// The button, or Up or Down, opens the menu at the pointer. A choice that changes the text posts `onChange`.
class YComboEdit : public YEdit
{
public:
    /// A ready text. It shows the text as it is, without markup.
    class MenuItem : public YMenuItem
    {
    public:
        explicit MenuItem(YString text);

        const YString& GetText() const noexcept { return text_; }

    private:
        YString text_;
    };

    YComboEdit(YControl* parent, YString editName, YString text = {}, bool showKeyButton = true);
    ~YComboEdit() override;

    /// Replaces the menu's texts.
    void SetItems(std::span<const YString> texts);

    void ShowMenu();
    YMenu& GetMenu() noexcept { return menu_; }

    /// Reads the edit's attributes, then a text from the "text" of each "item" in "items".
    void LoadAttributes(const YXMLItem& element) override;
    bool HandleEvent(const YSystemEvent& event) override;
    void GetHelp(YXMLItem& document) const override;

private:
    void OnMenuClosed();

    YMenu menu_; ///< a window of its own, not a child
    YButton& menuButton_;
};
