/*
 * Joins an edit to a menu of ready texts. The button and the arrow keys open the menu without
 * waiting for it; the choice is taken up when onClose calls OnMenuClosed(), which writes the text
 * into the edit.
 */
#include "gui/lists/combo/YComboEdit.h"

#include "data/xml/YXMLItem.h"
#include "gui/controls/ControlHelp.h"
#include "gui/controls/buttons/YButton.h"
#include "gui/window/input/YSystemEvent.h"
#include "gui/window/layouts/YLayoutSide.h"

#include <vector>

// The base is initialized before text_, so it copies the text while it is still whole, and only
// then is it moved. Each item has the same number 0, so OnMenuClosed() asks for the chosen item
// itself.
YComboEdit::MenuItem::MenuItem(YString text) : YMenuItem(YContent(text), 0), text_(std::move(text))
{
}

YComboEdit::YComboEdit(YControl* parent, YString editName, YString text, bool showKeyButton)
    : YEdit(parent, std::move(editName), std::move(text), showKeyButton),
      menuButton_(AddChild<YButton>("Menu", YContent(YStdIcon::Down)))
{
    menuButton_.onClick.Connect(this, &YComboEdit::ShowMenu);
    menuButton_.useParentHelp = true;
    menu_.onClose.Connect(this, &YComboEdit::OnMenuClosed);
    AddLayout<YLayoutRight>().Add(menuButton_);
}

YComboEdit::~YComboEdit()
{
    // The menu closes as it is destroyed, and the edit is half gone by then.
    DisconnectFromEvents();
}

void YComboEdit::SetItems(std::span<const YString> texts)
{
    menu_.Clear();
    for (const YString& text : texts)
        menu_.AddItem<MenuItem>(text);
}

void YComboEdit::ShowMenu()
{
    menu_.ShowModeless(this);
}

void YComboEdit::OnMenuClosed()
{
    const auto* const chosen = dynamic_cast<const MenuItem*>(menu_.GetChosenItem());
    // Nothing happens if the menu closed without a choice, if the item is of another type, which
    // GetMenu() lets others add, or if the edit already holds the text.
    if (menu_.GetResult() < 0 || chosen == nullptr || chosen->GetText() == GetText())
        return;
    // The text is set before the event is posted, so that listeners find the new one.
    SetText(chosen->GetText());
    PostChangeEvent();
}

void YComboEdit::LoadAttributes(const YXMLItem& element)
{
    YEdit::LoadAttributes(element);
    std::vector<YString> texts;
    if (const YXMLItem* const items = element.FindSubItem("items"))
    {
        for (const YXMLItem& item : items->SubItems("item"))
            texts.push_back(item.GetRequiredAttribute("text"));
    }
    // Called even without an "items" element, which then leaves the menu empty.
    SetItems(texts);
}

bool YComboEdit::HandleEvent(const YSystemEvent& event)
{
    // Up and Down are kept from the edit on release as well as on press, but only the press opens
    // the menu.
    if (!event.IsKey(YKey::Up) && !event.IsKey(YKey::Down))
        return YEdit::HandleEvent(event);
    if (event.kind == YEventKind::KeyDown)
        ShowMenu();
    return true;
}

void YComboEdit::GetHelp(YXMLItem& document) const
{
    const auto lock = LockForReading();
    YEdit::GetHelp(document);
    DescribeControl(document, "Combo-edit",
                    "Combo-edit control is editable like normal editor, however you can use button located on the "
                    "right side to show a menu containing predefined values ");
    AddHelpItem(document, "<control>Up, Down or Space key</control> or a click on the button shows the menu.");
}
