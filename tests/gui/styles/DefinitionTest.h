#pragma once

#include "support/gui/styles/StyledTest.h"

/// Tests that rewrite parts of the standard definition.
class DefinitionTest : public StyledTest
{
protected:
    static YXMLItem Parse(std::string_view xml)
    {
        YMemoryStream stream(xml.data(), static_cast<std::int32_t>(xml.size()));
        YXMLItem item;
        item.LoadFromStream(stream);
        return item;
    }

    YXMLItem& Root() { return style.GetResources().GetIndex(); }

    /// Puts the element in place of the root's one of that name, and applies the definition.
    void Define(std::string_view xml)
    {
        const YXMLItem item = Parse(xml);
        Root().RemoveNamedSubItems(item.GetName());
        Root().AddSubItemCopy(item);
        style.ApplyDefinition();
    }

    void Configure(std::string_view xml)
    {
        style.YBaseStyle::LoadConfiguration(Parse(xml));
        style.ApplyDefinition();
    }

    /// The definition as the bytes of a style file.
    std::string SavedDefinition() const
    {
        YMemoryStream stream;
        style.SaveDefinition(stream);
        return std::string(stream.GetChars());
    }

    const YStyleTables& tables = style.GetTables();
};

inline constexpr YColor kRed = YColor::FromRGB(255, 0, 0);
inline constexpr YColor kGreen = YColor::FromRGB(0, 255, 0);
inline constexpr YColor kBlue = YColor::FromRGB(0, 0, 255);
