#pragma once

#include "data/streams/YMemoryStream.h"
#include "data/xml/YXMLItem.h"

#include <algorithm>
#include <string>

inline YXMLItem ParseXml(std::string_view document)
{
    YMemoryStream stream(document.data(), static_cast<std::int32_t>(document.size()));
    YXMLItem item;
    item.Load(stream);
    return item;
}

/// A whole tree on one line, without the declaration and with apostrophes for quotes.
inline std::string XmlText(const YXMLItem& item)
{
    YMemoryStream stream;
    item.Save(stream, YXMLLayout::Compact);
    std::string text(stream.GetChars().substr(stream.GetChars().find('\n')));
    std::erase(text, '\n');
    std::ranges::replace(text, '"', '\'');
    return text;
}
