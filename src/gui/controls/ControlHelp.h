#pragma once

class YString;
class YXMLItem;

// For overrides of YControl::GetHelp(). Both translate their texts.

/// Gives the document the title and the description of a kind of control.
void DescribeControl(YXMLItem& document, const YString& title, const YString& description);

/// Appends what one key or mouse button does. The text is STML, with the input's name in a <control> element.
void AddHelpItem(YXMLItem& document, const YString& text);
