#include "gui/lists/listbox/YListBox.h"

#include "data/xml/YXMLItem.h"

void YListBox::LoadAttributes(const YXMLItem& element)
{
    YListBoxT::LoadAttributes(element);
    for (const YXMLItem& item : element.SubItems("item"))
        AddItem().LoadAttributes(item);
    SetSelected(element.GetAttributeInt("selected", kNoItem));
    Actualise();
}
