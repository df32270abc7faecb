/*
 * Turns entities into characters and back, both ways by the one table in Entities.h, so that what
 * EncodeEntities() writes DecodeEntities() can read.
 */
#include "data/xml/Entities.h"

#include "core/text/Characters.h"

#include <algorithm>

namespace markup
{
namespace
{

// No name is the start of another, so the order of the table does not matter. Text shorter than a
// name fails to match.
const Entity* FindEntityAtStart(std::u16string_view text)
{
    const auto fold = [](char16_t character) { return ToLowerAscii(FoldAccent(character)); };
    for (const Entity& entity : kEntities)
    {
        if (std::ranges::equal(text.substr(0, entity.name.size()), entity.name, {}, fold))
            return &entity;
    }
    return nullptr;
}

} // namespace

YString DecodeEntities(std::u16string_view text)
{
    if (text.find(u'&') == std::u16string_view::npos)
        return YString(text);

    std::u16string decoded;
    for (std::size_t i = 0; i < text.size(); ++i)
    {
        // After a match the index passes the name and one more character: in "&lt;b" it goes from
        // 0 to 3, and the loop's own step leads to b. Output is not scanned again, so "&amp;lt;"
        // gives "&lt;".
        const Entity* entity = text[i] == u'&' ? FindEntityAtStart(text.substr(i + 1)) : nullptr;
        decoded.push_back(entity ? entity->character : text[i]);
        if (entity)
            i += entity->name.size() + 1;
    }
    return YString(decoded);
}

YString EncodeEntities(const YString& text)
{
    std::u16string encoded;
    for (int index = 0; index < text.GetLength(); ++index)
    {
        const char16_t character = text[index];
        const std::u16string_view name = EntityName(character);
        if (name.empty())
        {
            encoded.push_back(character);
            continue;
        }
        encoded += u'&';
        encoded += name;
        encoded += u';';
    }
    return YString(encoded);
}

} // namespace markup
