/*
 * Loads a table of named resources from its stored form and hands out streams over their bytes.
 * Both loading methods read the header and index, place the data and then build the entries, in
 * that order, because entries point into the index and the data. They work on a local table that
 * replaces this one only at the end, so an exception leaves the old contents alone.
 */
#include "data/resources/YResourceTable.h"

#include "core/object/YException.h"
#include "data/streams/YZLibStream.h"

#include <bit>

namespace
{
// Header is read and written as raw memory, which matches the little-endian stored form only on
// such a processor.
static_assert(std::endian::native == std::endian::little);

struct Header
{
    uint32_t reserved = 0;
    uint32_t indexSize = 0;
    uint32_t dataSize = 0;
};

/// Grows with the bytes that really arrive, so a header cannot ask for memory that its file does not fill.
std::vector<uint8_t> ReadBlock(YStream& stream, uint32_t size)
{
    constexpr size_t kStep = 64 * 1024;
    // Stream calls and SizeOf() count in int32_t, so a larger size would turn negative there.
    if (size > static_cast<uint32_t>(std::numeric_limits<int32_t>::max()))
        YStream::ThrowReadError();

    std::vector<uint8_t> block;
    while (block.size() < size)
    {
        const size_t start = block.size();
        // A size of 150,000 is read as 65,536, 65,536 and 18,928 bytes. If the stream ends early,
        // at most one step has been allocated in vain.
        block.resize(std::min<size_t>(start + kStep, size));
        stream.ReadExactly(block.data() + start, static_cast<int32_t>(block.size() - start));
    }
    return block;
}

int32_t SizeOf(std::span<const uint8_t> bytes)
{
    return static_cast<int32_t>(bytes.size());
}

/// An inflater together with the stream that it reads.
class InflatedResource final : public YStream
{
public:
    explicit InflatedResource(std::span<const uint8_t> bytes) : stored_(bytes.data(), SizeOf(bytes)) {}

    int32_t Read(void* data, int32_t size) override { return inflater_.Read(data, size); }
    int64_t GetPosition() override { return inflater_.GetPosition(); }
    bool IsEnd() override { return inflater_.IsEnd(); }

private:
    // Must stay declared before inflater_, which is built with a reference to it.
    YMemoryStream stored_;
    YZLibStream inflater_{stored_, YZLibStream::Mode::Decompress};
};
} // namespace

// Keeps a pointer to the item and a view of the data, no copies, so both must outlive the entry. A
// missing id, offset or size is an error; a missing `compressed` is not.
YResourceTable::Resource::Resource(const YXMLItem& item, std::span<const uint8_t> data)
    : item_(&item), id_(item.GetRequiredAttribute("id")), compressed_(item.GetAttributeInt("compressed") != 0)
{
    // As unsigned numbers, negative ones lie beyond the end too.
    const auto offset = static_cast<uint64_t>(YString::ParseInt(item.GetRequiredAttribute("offset")));
    const auto size = static_cast<uint64_t>(YString::ParseInt(item.GetRequiredAttribute("size")));
    // Subtracting instead of adding avoids an overflow. With 100 bytes of data, offset 90 and size
    // 20 fail because 20 > 10, while offset 100 with size 0 passes as an empty resource.
    if (offset > data.size() || size > data.size() - offset)
        ThrowInvalidFileContents("A resource lies outside the data.");
    bytes_ = data.subspan(offset, size);
}

std::unique_ptr<YStream> YResourceTable::Resource::Open() const
{
    if (compressed_)
        return std::make_unique<InflatedResource>(bytes_);
    return std::make_unique<YMemoryStream>(GetMemoryStream());
}

YMemoryStream YResourceTable::Resource::GetMemoryStream() const
{
    if (compressed_)
        ThrowError("Attempt to attach compressed resource using memory-stream.");
    return {bytes_.data(), SizeOf(bytes_)};
}

void YResourceTable::Read(YStream& stream)
{
    YResourceTable table;
    const uint32_t dataSize = table.ReadIndex(stream);
    // The vector lives on the heap behind a pointer, so data_ and the views in the entries stay
    // valid when the table is moved.
    table.ownedData_ = std::make_unique<const std::vector<uint8_t>>(ReadBlock(stream, dataSize));
    table.data_ = *table.ownedData_;
    table.BuildEntries();
    *this = std::move(table);
}

void YResourceTable::ReadFromMemoryStream(YMemoryStream& stream)
{
    YResourceTable table;
    const uint32_t dataSize = table.ReadIndex(stream);
    // The data is not read here, only pointed at, so its length has to be checked against what the
    // stream still holds.
    if (dataSize > stream.GetSize() - stream.GetPosition())
        YStream::ThrowReadError();
    table.data_ = {stream.GetCurrentData(), dataSize};
    table.BuildEntries();
    *this = std::move(table);
}

void YResourceTable::Save(YStream& stream) const
{
    // The index is packed into memory first, because the header in front of it states its
    // compressed length.
    YMemoryStream index;
    index_.SaveCompressed(index);

    const Header header{.indexSize = static_cast<uint32_t>(index.GetSize()),
                        .dataSize = static_cast<uint32_t>(data_.size())};
    stream.Write(&header, sizeof(header));
    stream.Write(index.GetBytes().data(), SizeOf(index.GetBytes()));
    stream.Write(data_.data(), SizeOf(data_));
}

void YResourceTable::Clear()
{
    // The entries go first, since they point into the index and the data that are released next.
    resources_.Clear();
    index_.Clear();
    data_ = {};
    ownedData_.reset();
}

bool YResourceTable::IsEmpty() const
{
    return index_.GetAttributes().IsEmpty() && index_.GetSubItemCount() == 0;
}

const YResourceTable::Resource& YResourceTable::Find(const YString& id) const
{
    const Resource* const resource = TryFind(id);
    if (resource == nullptr)
        ThrowError("Cannot find requested resource ({0}).", id);
    return *resource;
}

const YResourceTable::Resource* YResourceTable::TryFind(const YString& id) const noexcept
{
    // Ids are not checked for duplicates when loading; the earlier entry in the index wins.
    const int index = resources_.IndexOfIf([&id](const Resource& resource) { return resource.id_.EqualsNoCase(id); });
    return index >= 0 ? &resources_[index] : nullptr;
}

uint32_t YResourceTable::ReadIndex(YStream& stream)
{
    Header header;
    stream.ReadExactly(&header, sizeof(header));
    // Taking exactly indexSize bytes leaves the stream at the start of the data, where both
    // callers go on, however much of the block the XML reader uses.
    const std::vector<uint8_t> bytes = ReadBlock(stream, header.indexSize);
    YMemoryStream source(bytes.data(), SizeOf(bytes));
    index_.Load(source, YXMLCutShort::Accept, xml_limits::kResourceIndex);
    return header.dataSize;
}

void YResourceTable::BuildEntries()
{
    // An index without <resources> gets an empty one, and the table then has no entries.
    for (const YXMLItem& item : index_.GetOrAddSubItem("resources").SubItems())
    {
        // "Resource" and "resourceImage" are entries, "image" is skipped.
        if (item.GetName().StartsWithNoCase("resource"))
            resources_.Add(Resource(item, data_));
    }
}
