/*
 * Loads an item from a file by path and saves it as plain or compressed text.
 */
#include "data/xml/YXMLItem.h"

#include "data/files/YFileReplacement.h"

void YXMLItem::LoadFromFile(const YString& path, YXMLCutShort cutShort, const YXMLLimits& limits)
{
    YStdFileStream file(path, YFileMode::Read);
    LoadFromStream(file, cutShort, limits);
}

void YXMLItem::SaveToFile(const YString& path, YXMLLayout layout, const YString& encoding) const
{
    YFileReplacement file(path);
    Save(file, layout, encoding);
    // A save that throws skips this line, so half a document is never committed.
    file.Commit();
}

void YXMLItem::SaveCompressedToFile(const YString& path, const YString& encoding) const
{
    YFileReplacement file(path);
    SaveCompressed(file, encoding);
    file.Commit();
}
