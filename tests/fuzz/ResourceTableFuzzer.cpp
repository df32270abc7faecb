/*
 * Reads one blob through both of the table's read methods and aborts if they disagree on its
 * validity or its number of resources.
 */
#include "core/object/YException.h"
#include "data/resources/YResourceTable.h"

#include <array>
#include <cstdlib>

namespace
{
void ReadEveryResource(const YResourceTable& table)
{
    // Caps the read at 4096 bytes per resource, however large it claims to be.
    std::array<uint8_t, 4096> start{};
    for (const YResourceTable::Resource& resource : table.GetResources())
        resource.Open()->Read(start.data(), start.size());
}

/// -1 if the blob is refused.
template <typename Read>
int CountResources(const uint8_t* data, size_t size, Read read)
{
    try
    {
        YMemoryStream blob(data, static_cast<int32_t>(size));
        YResourceTable table;
        (table.*read)(blob);
        YMemoryStream saved;
        table.Save(saved);
        ReadEveryResource(table);
        return table.GetResources().GetCount();
    }
    catch (const YException&)
    {
        // Saving and opening share the try, so their exceptions count as a refusal too. An
        // accepted but empty table gives 0 and stays distinct.
        return -1;
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Both ways of reading must judge a blob alike.
    if (CountResources(data, size, &YResourceTable::Read) !=
        CountResources(data, size, &YResourceTable::ReadFromMemoryStream))
    {
        std::abort();
    }
    return 0;
}
