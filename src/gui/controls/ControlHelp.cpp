/*
 * Fills a help document with translated texts: title and description become attributes of the
 * document itself, while each item gets a sub-item of its own.
 */
#include "gui/controls/ControlHelp.h"

#include "core/text/Translation.h"
#include "data/xml/YXMLItem.h"

void DescribeControl(YXMLItem& document, const YString& title, const YString& description)
{
    document.SetAttribute("controlname", TranslateText(title));
    document.SetAttribute("control", TranslateText(description));
}

void AddHelpItem(YXMLItem& document, const YString& text)
{
    document.AddSubItem("controlitem").SetText(TranslateText(text));
}
