/*
 * Keeps an object as one XML attribute; only a missing attribute restores the default, while an
 * empty one goes through FromString().
 */
#include "values/YStorable.h"

#include "data/xml/YXMLItem.h"

bool YStorable::Store(YXMLItem& item) const
{
    item.SetAttribute(name_, ToString());
    return true;
}

void YStorable::Load(const YXMLItem& item)
{
    if (const YString* text = item.FindAttribute(name_))
    {
        FromString(*text);
    }
    else
    {
        SetToDefault();
    }
}
