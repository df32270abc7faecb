/*
 * Finds a symbol's mask by its enum name in a resource table, which is parsed anew from the
 * built-in bytes on every call.
 */
#include "gui/graphics/bitmaps/Symbols.h"

#include "data/resources/YResourceTable.h"

std::span<const uint8_t> GetSymbolResources();

YAlphaMask LoadSymbol(YSymbol symbol)
{
    const std::span<const uint8_t> blob = GetSymbolResources();
    YMemoryStream stream(blob.data(), static_cast<std::int32_t>(blob.size()));
    YResourceTable table;
    table.ReadFromMemoryStream(stream);

    YAlphaMask mask;
    mask.LoadFromMemory(table.Find(GetEnumName(symbol)).GetStoredBytes());
    return mask;
}
