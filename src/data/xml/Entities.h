#pragma once

#include "core/text/YString.h"

#include <array>
#include <string>
#include <string_view>

/// The six entities of the dialect: amp, lt, gt, apos, quot and #10.
namespace markup
{

struct Entity
{
    char16_t character;
    std::u16string_view name;
};

inline constexpr Entity kEntities[] = {{u'&', u"amp"},   {u'<', u"lt"},   {u'>', u"gt"},
                                       {u'\'', u"apos"}, {u'"', u"quot"}, {u'\n', u"#10"}};

/// By character; empty for one that is written as it is.
inline constexpr auto kEntityNames = [] {
    std::array<std::u16string_view, u'>' + 1> names;
    names.fill(u"");
    for (const Entity& entity : kEntities)
        names[entity.character] = entity.name;
    return names;
}();

/// By character below 128: whether an entity stands for it.
inline constexpr auto kIsEscaped = [] {
    std::array<bool, 128> escaped{};
    for (const Entity& entity : kEntities)
        escaped[entity.character] = true;
    return escaped;
}();

/// The name of the entity that stands for a character, or an empty name for a character written as it is.
constexpr std::u16string_view EntityName(char16_t character) noexcept
{
    return character < kEntityNames.size() ? kEntityNames[character] : std::u16string_view();
}

/// Replaces entities in one pass. Their names ignore case and accents, and whatever follows the name is taken for
/// the semicolon. Any other ampersand stays.
YString DecodeEntities(std::u16string_view text);

/// Writes every character that has an entity as that entity, so that markup shows a name from a file or from the user
/// as it is: "Bass & <Drums>" becomes "Bass &amp; &lt;Drums&gt;".
YString EncodeEntities(const YString& text);

} // namespace markup
