/*
 * Exercises a resource table that is read from one packed blob: a header of three 32-bit numbers,
 * an XML index, then the data the index points into. One blob comes from GetTestResources() and is
 * checked by ExpectPackedContents(); MakeBlob() builds tiny ones whose header or index can be
 * false. The two ways in, Read() and ReadFromMemoryStream(), differ in ownership: after Read() the
 * stream may go, while ReadFromMemoryStream() leaves the resources where they lie.
 */
#include "data/resources/YResourceTable.h"

#include "core/object/YException.h"

#include <gmock/gmock.h>

using testing::ThrowsMessage;

std::span<const uint8_t> GetTestResources();

namespace
{
YMemoryStream PackedBlob()
{
    // The stream refers to the array itself. The in-place test below relies on that when it
    // compares addresses with the end of the array.
    return {GetTestResources().data(), static_cast<int32_t>(GetTestResources().size())};
}

/// The header's lengths are the true ones plus the given excess.
YMemoryStream MakeBlob(const std::string& entries, uint32_t indexExcess = 0, uint32_t dataExcess = 0)
{
    const std::string index = "<solution><resources>" + entries + "</resources></solution>";
    // The data section is the four bytes "abcd", so an entry fits as long as its offset plus size
    // is at most 4.
    const uint32_t header[] = {0, static_cast<uint32_t>(index.size()) + indexExcess, 4 + dataExcess};
    YMemoryStream blob;
    blob.Write(header, sizeof(header));
    blob.WriteText(YString::FromNarrow(index + "abcd"));
    // Writing leaves the position at the end, and the table reads from the position on.
    blob.Seek(0);
    return blob;
}

void ExpectPackedContents(const YResourceTable& table)
{
    EXPECT_EQ(table.GetIndex().GetAttribute("title"), u"Tom & \"Zoë\"");
    EXPECT_EQ(table.Find("LOGO").GetMemoryStream().GetChars(), "first resource");
    EXPECT_EQ(table.Find("logo").Open()->ReadAllText(false), "first resource");
    EXPECT_EQ(table.Find("logo").GetItem().GetAttribute("hotspot"), "3");
    EXPECT_EQ(table.Find("packed").Open()->ReadAllText(false), "squeezed squeezed squeezed squeezed");
}
} // namespace

TEST(YResourceTable, ReadsWhatTheBuildEmbeddedInPlace)
{
    YMemoryStream blob = PackedBlob();
    YResourceTable table;
    table.ReadFromMemoryStream(blob);
    ExpectPackedContents(table);

    const std::span<const uint8_t> last = table.Find("packed").GetStoredBytes();
    // The entry ends at the very address where the array ends, which could not hold if the bytes
    // had been copied.
    EXPECT_EQ(std::to_address(last.end()), std::to_address(GetTestResources().end()));
    // A compressed entry has no plain bytes to hand out in place; Open() is the way to its
    // inflated content.
    EXPECT_THAT([&] { table.Find("packed").GetMemoryStream(); },
                ThrowsMessage<YException>("Attempt to attach compressed resource using memory-stream."));
    EXPECT_THAT([&] { table.Find("ystyle"); }, ThrowsMessage<YException>("Cannot find requested resource (ystyle)."));

    table.Clear();
    EXPECT_TRUE(table.IsEmpty());
    EXPECT_EQ(table.TryFind("logo"), nullptr);
}

TEST(YResourceTable, ASavedTableReadsBackAndOutlivesItsStream)
{
    YResourceTable table;
    {
        YMemoryStream blob = PackedBlob();
        table.Read(blob);
        YMemoryStream saved;
        table.Save(saved);
        // The saved index is not plain text as in MakeBlob(), so reading it back covers the other
        // form of index.
        EXPECT_THAT(saved.GetChars(), testing::Not(testing::HasSubstr("<solution")));
        saved.Seek(0);
        table.Read(saved);
    }
    // Both streams are gone by now, so the table must hold its own bytes.
    ExpectPackedContents(table);
    EXPECT_EQ(table.GetResources().GetCount(), 2);
}

TEST(YResourceTable, TheFirstOfTwoEqualIdsWins)
{
    // Ids and element names match in either case. Both entries stay in the list, but a search
    // finds the first: offset 2, size 2 of "abcd" is "cd". The second, empty and right at the end
    // of the data, is still within bounds.
    YMemoryStream blob = MakeBlob(R"(<resource id="a" offset="2" size="2"/><RESOURCE id="A" offset="4" size="0"/>)");
    YResourceTable table;
    table.Read(blob);
    EXPECT_EQ(table.GetResources().GetCount(), 2);
    EXPECT_EQ(table.Find("A").GetMemoryStream().GetChars(), "cd");
}

TEST(YResourceTable, ADamagedBlobIsRefusedAndTheOldTableKept)
{
    const std::string cutShort = "Could not read required data from stream.";
    const std::string outside = "Invalid file contents. A resource lies outside the data.";
    // The first blob is shorter than the 12-byte header. A length of 0x7000'0000 still fits a
    // signed 32-bit number, 0xF000'0000 would turn negative. Offset -1 with size 2 ends at 1, so a
    // check of the end alone would let it pass, and 4294967296 is 2^32, which becomes 0 if cut to
    // 32 bits.
    const std::pair<YMemoryStream, std::string> cases[] = {
        {YMemoryStream("8 bytes.", 8), cutShort},
        {MakeBlob("", 0x7000'0000), cutShort},
        {MakeBlob("", 0xF000'0000), cutShort},
        {MakeBlob("", 0, 1), cutShort},
        {MakeBlob("", 0, 0x7000'0000), cutShort},
        {MakeBlob(R"(<resource id="a" size="1"/>)"), "Could not find required attribute (offset)."},
        {MakeBlob(R"(<resource id="a" offset="2" size="3"/>)"), outside},
        {MakeBlob(R"(<resource id="a" offset="-1" size="2"/>)"), outside},
        {MakeBlob(R"(<resource id="a" offset="2" size="-1"/>)"), outside},
        {MakeBlob(R"(<resource id="a" offset="4294967296" size="1"/>)"), outside},
    };

    YMemoryStream good = PackedBlob();
    YResourceTable table;
    table.Read(good);
    for (const auto& [blob, message] : cases)
    {
        // Each way in gets a fresh copy, as reading moves the position.
        YMemoryStream copied = blob;
        YMemoryStream inPlace = blob;
        EXPECT_THAT([&] { table.Read(copied); }, ThrowsMessage<YException>(message));
        EXPECT_THAT([&] { table.ReadFromMemoryStream(inPlace); }, ThrowsMessage<YException>(message));
    }
    // After twenty refused reads the first content must still be whole, so a read may replace the
    // table only once it has succeeded.
    ExpectPackedContents(table);
}
