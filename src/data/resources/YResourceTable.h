#pragma once

#include "core/containers/YArray.h"
#include "data/streams/YMemoryStream.h"
#include "data/xml/YXMLItem.h"

/// A set of named images, fonts and documents: the blob embedded in a library, or a resource or style file.
///
/// The stored form is three little-endian 32-bit words (0, the index's length, the data's length), an XML index,
/// plain or compressed, and the data. In the index, each child of <resources> whose name begins with "resource"
/// is an entry, with the attributes id, offset, size and, optionally, compressed. tools/resources/pack writes it.
///
/// Any number of threads may read a table that is not being loaded.
class YResourceTable
{
public:
    /// A resource and the streams made from it are good until the table is loaded again, cleared or destroyed.
    class Resource
    {
    public:
        const YString& GetId() const noexcept { return id_; }
        bool IsCompressed() const noexcept { return compressed_; }

        /// The resource's element in the index, which may have further attributes.
        const YXMLItem& GetItem() const noexcept { return *item_; }

        /// The bytes as they are stored, compressed or not.
        std::span<const uint8_t> GetStoredBytes() const noexcept { return bytes_; }

        /// A stream over the contents that inflates them if need be; in that case it can seek only forward.
        std::unique_ptr<YStream> Open() const;

        /// A stream over the contents in place. Throws YException if they are compressed.
        YMemoryStream GetMemoryStream() const;

    private:
        friend class YResourceTable;

        Resource(const YXMLItem& item, std::span<const uint8_t> data);

        const YXMLItem* item_;
        YString id_;
        std::span<const uint8_t> bytes_;
        bool compressed_;
    };

    /// Reads the stored form and keeps a copy of its data.
    /// If it is damaged or cut short, throws YException and leaves the table as it was.
    void Read(YStream& stream);

    /// The same without the copy: the stream's memory must outlive the table's use of it.
    void ReadFromMemoryStream(YMemoryStream& stream);

    /// Writes the stored form, with the index compressed.
    void Save(YStream& stream) const;

    void Clear();

    /// Whether no index has been loaded, or one with neither attributes nor elements.
    bool IsEmpty() const;

    /// The first resource with that id, ignoring case and accents. Throws YException if there is none.
    const Resource& Find(const YString& id) const;

    /// The same, but null if there is none.
    const Resource* TryFind(const YString& id) const noexcept;

    const YArray<Resource>& GetResources() const noexcept { return resources_; }

    /// The root of the index; in a style file, the style's definition. Do not remove what is under <resources>.
    YXMLItem& GetIndex() noexcept { return index_; }
    const YXMLItem& GetIndex() const noexcept { return index_; }

private:
    /// Reads the header and the index, and returns the length of the data.
    uint32_t ReadIndex(YStream& stream);
    void BuildEntries();

    YXMLItem index_;
    YArray<Resource> resources_;
    std::span<const uint8_t> data_;
    std::unique_ptr<const std::vector<uint8_t>> ownedData_; ///< null when the data lies in outside memory
};
