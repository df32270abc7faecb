#include "gui/lists/listbox/ListBoxItems.h"

#include "data/xml/YXMLItem.h"

void YListBoxItem::LoadAttributes(const YXMLItem& element)
{
    content.Edit().LoadAttributes(element);
    SetCheck(ReadItemCheck(element));
    hasCheckBox = element.GetAttributeBool("hascheckbox", hasCheckBox);
    enabled = element.GetAttributeBool("enabled", enabled);
    selected = element.GetAttributeBool("selected", selected);
}

YCheckBoxState ReadItemCheck(const YXMLItem& element)
{
    constexpr int kCheckBits = 3;
    return std::min(YCheckBoxState{element.GetAttributeInt("check") & kCheckBits}, YCheckBoxState::Grayed);
}
