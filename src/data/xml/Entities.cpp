#include "data/xml/Entities.h"

#include "core/text/Characters.h"

#include <algorithm>
#include <array>

namespace markup
{
namespace
{

struct Entity
{
    char16_t character;
    std::u16string_view name;
};

constexpr Entity kEntities[] = {{u'&', u"amp"},   {u'<', u"lt"},   {u'>', u"gt"},
                                {u'\'', u"apos"}, {u'"', u"quot"}, {u'\n', u"#10"}};

/// By character; empty for one that is written as it is.
constexpr auto kEntityNames = [] {
    std::array<std::u16string_view, u'>' + 1> names;
    names.fill(u"");
    for (const Entity& entity : kEntities)
        names[entity.character] = entity.name;
    return names;
}();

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

void AppendEscaped(std::u16string& output, const YString& text)
{
    for (const char16_t character : text)
    {
        if (character < kEntityNames.size() && !kEntityNames[character].empty())
            output.append(u"&").append(kEntityNames[character]).append(u";");
        else
            output.push_back(character);
    }
}

YString DecodeEntities(std::u16string_view text)
{
    if (text.find(u'&') == std::u16string_view::npos)
        return YString(text);

    std::u16string decoded;
    for (std::size_t i = 0; i < text.size(); ++i)
    {
        const Entity* entity = text[i] == u'&' ? FindEntityAtStart(text.substr(i + 1)) : nullptr;
        decoded.push_back(entity ? entity->character : text[i]);
        if (entity)
            i += entity->name.size() + 1;
    }
    return YString(decoded);
}

} // namespace markup
