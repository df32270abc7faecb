// A style definition comes from a file in the user's folder. Whatever its XML says, with the standard style's
// pictures and fonts beside it, reading it either succeeds or throws YException.

#include "core/object/YException.h"
#include "data/resources/YResourceTable.h"
#include "data/streams/YMemoryStream.h"
#include "gui/styles/definition/YStyleTables.h"
#include "gui/styles/definition/YTexturedElements.h"

#include <span>
#include <string>

std::span<const std::uint8_t> GetLibraryResources();

namespace
{
/// The standard style: the resource list of its index, and the data block that the list locates.
struct StandardStyle
{
    StandardStyle()
    {
        const std::span<const std::uint8_t> blob = GetLibraryResources();
        YMemoryStream stream(blob.data(), static_cast<std::int32_t>(blob.size()));
        YResourceTable library;
        library.ReadFromMemoryStream(stream);
        YResourceTable style;
        style.Read(*library.Find("ystyle").Open());
        resources = style.GetIndex().GetRequiredSubItem("resources");

        YMemoryStream saved;
        style.Save(saved);
        const std::string_view file = saved.GetChars();
        data = file.substr(kHeaderSize + ReadWord(file, kIndexLengthOffset));
    }

    static std::uint32_t ReadWord(std::string_view bytes, std::size_t offset)
    {
        std::uint32_t word = 0;
        for (std::size_t index = 0; index < 4; ++index)
            word |= std::uint32_t{static_cast<std::uint8_t>(bytes[offset + index])} << (8 * index);
        return word;
    }

    static constexpr std::size_t kIndexLengthOffset = 4;
    static constexpr std::size_t kHeaderSize = 12;

    YXMLItem resources;
    std::string data;
};

void AppendWord(std::string& bytes, std::size_t word)
{
    for (int index = 0; index < 4; ++index)
        bytes.push_back(static_cast<char>(word >> (8 * index)));
}

/// A style file whose index is that document, with the standard style's resources.
std::string MakeStyleFile(const StandardStyle& standard, YXMLItem& document)
{
    document.RemoveNamedSubItems("resources");
    document.AddSubItemCopy(standard.resources);
    YMemoryStream index;
    document.Save(index);

    std::string file;
    AppendWord(file, 0);
    AppendWord(file, index.GetChars().size());
    AppendWord(file, standard.data.size());
    file += index.GetChars();
    file += standard.data;
    return file;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const StandardStyle standard;
    try
    {
        YMemoryStream text(data, static_cast<std::int32_t>(size));
        YXMLItem document;
        document.LoadFromStream(text);

        const std::string file = MakeStyleFile(standard, document);
        YMemoryStream stream(file.data(), static_cast<std::int32_t>(file.size()));
        YResourceTable resources;
        resources.Read(stream);
        const YStyleSource source(resources);
        YStyleTables tables(source);
        YTexturedElements elements;
        elements.Load(source, tables);
    }
    catch (const YException&)
    {
    }
    return 0;
}
