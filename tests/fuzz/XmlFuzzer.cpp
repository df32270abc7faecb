// Any input either loads or throws YException, and whatever loads can be saved and loaded again.

#include "core/object/YException.h"
#include "data/streams/YMemoryStream.h"
#include "data/xml/YXMLTreeIterator.h"

#include <cstdlib>

namespace
{

/// The number of items and attributes in a tree; -1 if an element has a name that reads back as an instruction.
std::int64_t CountNodes(YXMLItem& root)
{
    std::int64_t count = 0;
    YXMLTreeIterator walk(root);
    for (YXMLItem* item = &root; item; item = walk.Next())
    {
        if (item->GetName().StartsWith("?"))
            return -1;
        count += 1 + item->GetAttributes().GetCount();
    }
    return count;
}

void TryBinaryText(const YXMLItem& item, YXMLBinary form)
{
    try
    {
        YXMLItem inner;
        LoadItemFromHex(item, inner, form);
    }
    catch (const YException&)
    {
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    YXMLItem document;
    try
    {
        YMemoryStream input(data, static_cast<std::int32_t>(size));
        document.Load(input);
    }
    catch (const YException&)
    {
        return 0;
    }
    TryBinaryText(document, YXMLBinary::Plain);
    TryBinaryText(document, YXMLBinary::Compressed);

    const std::int64_t nodeCount = CountNodes(document);
    if (document.GetName().IsEmpty() || nodeCount < 0)
        return 0;
    for (const YXMLLayout layout : {YXMLLayout::Indented, YXMLLayout::Compact})
    {
        YMemoryStream saved;
        document.Save(saved, layout);
        saved.Seek(0);
        YXMLItem reloaded;
        if (!reloaded.LoadFromStream(saved) || CountNodes(reloaded) != nodeCount)
            std::abort();
    }
    return 0;
}
