#include "gui/styles/definition/StyleFonts.h"

#include "core/object/YException.h"
#include "data/module/YModule.h"
#include "gui/styles/definition/YStyleSource.h"

#include <cmath>
#include <map>

namespace
{
constexpr double kDefaultHeight = 12.0;
constexpr double kLarge4OverLarge3 = 3.0;
constexpr float kShrinkFactor = 0.9f;

struct FontSize
{
    float height;
    float width; ///< 0: the natural one
};

/// A size that the face refuses is tried ever smaller.
void SetLargestAcceptedSize(YFont& font, FontSize size)
{
    if (size.height < 1.0f && size.width < 1.0f)
        return;
    do
    {
        try
        {
            font.SetSize(size.height, size.width);
            return;
        }
        catch (const YException&)
        {
            size.height *= kShrinkFactor;
        }
    } while (size.height >= 1.0f && std::isfinite(size.height));
}

/// Returns the element of the face that was taken, or null.
const YXMLItem* SelectInstalledFace(YFont& font, const YXMLItem& element)
{
    for (const YXMLItem& face : element.SubItems("face"))
    {
        const YString name = face.GetAttribute("name");
        if (name.IsEmpty())
            continue;
        try
        {
            font.Select(name, face.GetAttributeInt("bold") != 0, face.GetAttributeInt("italic") != 0, true);
            return &face;
        }
        catch (const YException&)
        {
            // It is not installed or cannot be read; the next one may do.
        }
    }
    return nullptr;
}

class FontLoader
{
public:
    explicit FontLoader(const YStyleSource& source) : source_(source) {}

    YFont Load(const YXMLItem& element, double factor)
    {
        YFont font;
        FontSize size = ReadSize(element, {static_cast<float>(kDefaultHeight), 0.0f}, factor);
        if (const YXMLItem* const face = SelectInstalledFace(font, element))
        {
            // A face without a size of its own is scaled a second time; definition files rely on it.
            size = ReadSize(*face, size, factor);
        }
        else
        {
            LoadFace(font, element.GetRequiredAttribute("id"));
            font.SetStyle(element.GetAttributeInt("bold") != 0, element.GetAttributeInt("italic") != 0);
        }
        SetLargestAcceptedSize(font, size);
        font.SetCharacterSpacing(ReadLength(element, "spacebetweenchars"));
        return font;
    }

private:
    FontSize ReadSize(const YXMLItem& element, FontSize fallback, double factor) const
    {
        const double height = element.GetAttributeDouble("height", fallback.height * factor);
        const double width = element.GetAttributeDouble("width", fallback.width * factor);
        return {static_cast<float>(height * factor * source_.resizeY),
                static_cast<float>(width * factor * source_.resizeX)};
    }

    /// The library's own font file is read where it lies; the fonts of any other file share a copy of it.
    void LoadFace(YFont& font, const YString& id)
    {
        const YResourceTable::Resource& resource = source_.GetResources().Find(id);
        if (!resource.IsCompressed() && IsInResourceBlob(resource.GetStoredBytes()))
        {
            font.LoadFromStaticMemory(resource.GetStoredBytes());
            return;
        }
        YSharedBytes& bytes = files_[&resource];
        if (bytes == nullptr)
            bytes = resource.GetMemoryStream().GetData();
        font.LoadFromMemory(bytes);
    }

    const YStyleSource& source_;
    std::map<const YResourceTable::Resource*, YSharedBytes> files_;
};
} // namespace

YEnumTable<YStdFont, YFont> LoadStyleFonts(const YStyleSource& source)
{
    const YXMLItem& element = source.GetRoot().GetRequiredSubItem("fonts");
    FontLoader loader(source);
    YEnumTable<YStdFont, YFont> fonts;
    for (const YStdFont font : EnumValues<YStdFont>())
    {
        const bool isDerived = font == YStdFont::Large4 && element.FindSubItem(GetEnumName(font)) == nullptr;
        const YXMLItem& item = element.GetRequiredSubItem(GetEnumName(isDerived ? YStdFont::Large3 : font));
        fonts[font] = loader.Load(item, isDerived ? kLarge4OverLarge3 : 1.0);
    }
    return fonts;
}
