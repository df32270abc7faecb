#pragma once

#include "core/object/YObject.h"
#include "core/text/YString.h"
#include "data/xml/YAttributeList.h"
#include "data/xml/YXMLItemRange.h"
#include "data/xml/YXMLLimits.h"

#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class YStream;

enum class YXMLLayout
{
    Indented, ///< for files that people may read
    Compact
};

/// How a block of bytes is kept in an item's text. The text does not tell; the reader must know.
enum class YXMLBinary
{
    Plain,
    Compressed
};

/// What loading makes of input that is not one whole document: empty, ended before the root's end tag, or going on
/// after it with more than blanks, comments and declarations.
enum class YXMLCutShort
{
    Accept, ///< the item holds what there was, and reading ends at the root's end tag
    Refuse  ///< throws YException; the whole input is read
};

/// One XML element: a name, a text, attributes sorted by name, and the sub-items that it owns.
///
///     YXMLItem& band = settings.AddSubItem("band");
///     band.SetAttributeDouble("gain", gain);
///
///     for (const YXMLItem& band : settings.SubItems("band"))
///         gains.push_back(band.GetAttributeDouble("gain", 1.0));
///
/// All names compare without regard to case or accents. Failures throw YException. One thread uses a tree at a
/// time. YXMLArchive serves code that stores and loads with one function; YMLParser describes the dialect.
class YXMLItem
{
public:
    /// Documents nested deeper are refused: copying, writing and destroying a tree recurse.
    static constexpr std::int32_t kMaxDepth = xml_limits::kMaxDepth;

    YXMLItem() = default;
    explicit YXMLItem(YString name) : name_(std::move(name)) {}

    /// Copying is deep. Copying and moving take name, text, attributes and sub-items; the target keeps its own
    /// place in its tree and its held object. The source may be any item, also one of the same tree.
    YXMLItem(const YXMLItem& other);
    YXMLItem& operator=(const YXMLItem& other);

    /// As copying, but the source must not contain the target.
    YXMLItem(YXMLItem&& other) noexcept;
    YXMLItem& operator=(YXMLItem&& other) noexcept;

    ~YXMLItem();

    const YString& GetName() const { return name_; }
    void SetName(YString name) { name_ = std::move(name); }
    bool IsNamed(const YString& name) const;

    /// Saving and loading collapses runs of blanks in a text and trims it. Attributes keep theirs.
    const YString& GetText() const { return text_; }
    void SetText(YString text) { text_ = std::move(text); }

    /// Adds a piece to the text, after a space if there is text already.
    void AppendText(const YString& piece);

    /// Removes text, attributes and sub-items. The name stays.
    void Clear();

    /// An object that lives as long as the item. It is neither copied nor saved.
    YObject* GetHeldObject() const { return heldObject_.get(); }
    void SetHeldObject(std::unique_ptr<YObject> object) { heldObject_ = std::move(object); }

    // Reading attributes

    const YAttributeList& GetAttributes() const { return attributes_; }

    /// The value, or null. The pointer is good until the item's attributes change.
    const YString* FindAttribute(const YString& name) const { return attributes_.Find(name); }

    YString GetAttribute(const YString& name, const YString& fallback = {}) const;
    YString GetRequiredAttribute(const YString& name) const;

    /// The number that the value starts with (0 if none), or `fallback` if the attribute is missing.
    /// A real number that is not finite counts as missing.
    std::int32_t GetAttributeInt(const YString& name, std::int32_t fallback = 0) const;
    double GetAttributeDouble(const YString& name, double fallback = 0.0) const;
    bool GetAttributeBool(const YString& name, bool fallback = false) const;

    /// Reads as the getters above do; false leaves `value` as it was. An integer keeps the low bits that fit.
    bool ReadAttribute(const YString& name, YString& value) const;
    bool ReadAttribute(const YString& name, double& value) const;
    bool ReadAttribute(const YString& name, float& value) const;
    bool ReadAttribute(const YString& name, std::int64_t& value) const;
    template <std::integral Integer>
    bool ReadAttribute(const YString& name, Integer& value) const
    {
        std::int64_t number = 0;
        if (!ReadAttribute(name, number))
            return false;
        using Stored = std::conditional_t<std::same_as<Integer, bool>, std::uint8_t, Integer>; // a flag is one byte
        value = static_cast<Stored>(number);
        return true;
    }

    /// Also remembers the value for GetCachedAttribute(), which throws if there was none or if an attribute
    /// has been removed since.
    bool HasAttribute(const YString& name) const;
    YString GetCachedAttribute() const;

    // Writing attributes

    /// An existing attribute keeps its spelling.
    void SetAttribute(const YString& name, YString value);
    void SetAttributeInt(const YString& name, std::int64_t value);
    void SetAttributeUInt(const YString& name, std::uint64_t value);

    /// "1" or "0".
    void SetAttributeBool(const YString& name, bool value) { SetAttributeInt(name, value ? 1 : 0); }

    /// Twelve significant digits, or the form that YString::FromDouble() gives for `decimals`.
    void SetAttributeDouble(const YString& name, double value, std::int32_t decimals = 12);

    /// Replaces all attributes.
    void SetAttributes(YAttributeList attributes);

    /// Does nothing if there is no such attribute.
    void RemoveAttribute(const YString& name);

    // Finding sub-items

    YXMLItemRange<YXMLItem> SubItems() { return {FirstSubItem(), std::nullopt}; }
    YXMLItemRange<const YXMLItem> SubItems() const { return {FirstSubItem(), std::nullopt}; }
    YXMLItemRange<YXMLItem> SubItems(const YString& name) { return {FirstSubItem(), name}; }
    YXMLItemRange<const YXMLItem> SubItems(const YString& name) const { return {FirstSubItem(), name}; }

    std::int32_t GetSubItemCount() const { return static_cast<std::int32_t>(subItems_.size()); }

    /// Throws if the index is out of range.
    YXMLItem& GetSubItem(std::int32_t index) { return At(index); }
    const YXMLItem& GetSubItem(std::int32_t index) const { return At(index); }

    /// The first sub-item of that name, or null.
    YXMLItem* FindSubItem(const YString& name) { return Find(name); }
    const YXMLItem* FindSubItem(const YString& name) const { return Find(name); }

    YXMLItem& GetRequiredSubItem(const YString& name) { return Require(name); }
    const YXMLItem& GetRequiredSubItem(const YString& name) const { return Require(name); }

    /// The first sub-item called `name` whose `attribute` equals `value` as names do, or null.
    YXMLItem* FindChildWithAttribute(const YString& name, const YString& attribute, const YString& value);
    const YXMLItem* FindChildWithAttribute(const YString& name, const YString& attribute, const YString& value) const;

    /// Also remembers the sub-item for GetCachedSubItem(), which throws if there was none or if a sub-item has
    /// been removed since.
    bool HasSubItem(const YString& name) const;
    YXMLItem& GetCachedSubItem() { return Cached(); }
    const YXMLItem& GetCachedSubItem() const { return Cached(); }

    // The item's place in its tree

    YXMLItem* GetParent() { return parent_; }
    const YXMLItem* GetParent() const { return parent_; }
    YXMLItem* GetNextSibling() { return Sibling(1); }
    const YXMLItem* GetNextSibling() const { return Sibling(1); }
    YXMLItem* GetPreviousSibling() { return Sibling(-1); }
    const YXMLItem* GetPreviousSibling() const { return Sibling(-1); }

    /// The position among the parent's sub-items; 0 for a root.
    std::int32_t GetIndex() const { return index_; }

    /// 0 for a root.
    std::int32_t GetDepth() const;

    // Changing sub-items. A sub-item keeps its address for as long as it lives.

    /// Appends an empty sub-item.
    YXMLItem& AddSubItem(YString name);

    /// Appends a deep copy.
    YXMLItem& AddSubItemCopy(const YXMLItem& item);

    YXMLItem& GetOrAddSubItem(const YString& name);

    /// Adopts a root item at `index`, 0 to GetSubItemCount().
    YXMLItem& InsertSubItem(std::int32_t index, std::unique_ptr<YXMLItem> item);

    /// Takes a sub-item out of the tree; it becomes a root.
    std::unique_ptr<YXMLItem> DetachSubItem(std::int32_t index);

    /// Replaces the sub-items with deep copies of the source's.
    void CopySubItemsFrom(const YXMLItem& source);

    void RemoveSubItem(std::int32_t index) { DetachSubItem(index); }
    void RemoveNamedSubItems(const YString& name);

    /// Takes out of the tree, in one pass however many go, the sub-items for which `condition` holds, and returns them
    /// in document order; each becomes a root. The condition sees each sub-item once, in document order, while all are
    /// still in place; it may change the sub-item that it is given, but no other. If it throws, every sub-item stays.
    std::vector<std::unique_ptr<YXMLItem>> DetachSubItemsIf(const std::function<bool(YXMLItem&)>& condition);

    /// As DetachSubItemsIf(), destroying them; returns their number.
    std::int32_t RemoveSubItemsIf(const std::function<bool(YXMLItem&)>& condition);
    void DeleteSubItems();

    /// Removes this item from its parent, which destroys it. A root belongs to its holder and only loses its
    /// sub-items.
    void Remove();

    /// Mixes another tree into this one at random, drawing from the shared generator. Sub-items are paired by
    /// name, and those of `other` that find a partner are consumed.
    void Merge(YXMLItem& other, bool recursive);

    // Loading. The item's content is replaced; after a failure it holds what had been read. A document beyond the
    // limits, which xml_limits gives for each kind, is refused.

    /// Reads plain XML up to the root's end tag. False if the input is empty or blank.
    bool LoadFromStream(YStream& stream, YXMLCutShort cutShort = YXMLCutShort::Accept,
                        const YXMLLimits& limits = xml_limits::kAnyDocument);

    /// Reads compressed XML; anything else throws.
    void LoadCompressed(YStream& stream, YXMLCutShort cutShort = YXMLCutShort::Accept,
                        const YXMLLimits& limits = xml_limits::kAnyDocument);

    /// Reads compressed or plain XML. The stream must be able to seek back.
    void Load(YStream& stream, YXMLCutShort cutShort = YXMLCutShort::Accept,
              const YXMLLimits& limits = xml_limits::kAnyDocument);

    /// Reads plain XML.
    void LoadFromFile(const YString& path, YXMLCutShort cutShort = YXMLCutShort::Accept,
                      const YXMLLimits& limits = xml_limits::kAnyDocument);

    // Saving

    void Save(YStream& stream, YXMLLayout layout = YXMLLayout::Indented, const YString& encoding = "utf-8") const;

    /// Writes the compact layout through zlib. Returns the bytes of the text, as a reader inflates it.
    std::int64_t SaveCompressed(YStream& stream, const YString& encoding = "utf-8") const;

    /// The bytes that the item, with all below it, takes in a document that Save() writes in "utf-8" in that layout,
    /// where the item stands `depth` levels below the root: what a writer counts of a change before it makes it.
    std::int64_t GetSavedSize(YXMLLayout layout, std::int32_t depth) const;

    /// If saving fails, the old file stays whole.
    void SaveToFile(const YString& path, YXMLLayout layout = YXMLLayout::Indented,
                    const YString& encoding = "utf-8") const;
    void SaveCompressedToFile(const YString& path, const YString& encoding = "utf-8") const;

    // Bytes kept in the text as hexadecimal digits

    void SetHexData(const void* data, std::int32_t size, YXMLBinary form);

    /// Fills at most `size` bytes. Plain data that is shorter leaves the rest as it was; compressed data that is
    /// shorter throws.
    void GetHexData(void* buffer, std::int32_t size, YXMLBinary form) const;

    /// Takes the whole stream, from its start.
    void SetHexFromStream(YStream& stream, YXMLBinary form);

    /// Writes the bytes at the stream's position and seeks back to it.
    void WriteHexToStream(YStream& stream, YXMLBinary form) const;

private:
    YXMLItem* FirstSubItem() const { return subItems_.empty() ? nullptr : subItems_.front().get(); }
    YXMLItem* Sibling(std::int32_t distance) const;
    YXMLItem& At(std::int32_t index) const;
    YXMLItem* Find(const YString& name) const;
    YXMLItem& Require(const YString& name) const;
    YXMLItem& Cached() const;
    void LinkSubItemsFrom(std::int32_t index) noexcept;

    YXMLItem* parent_ = nullptr;
    std::int32_t index_ = 0;
    YString name_;
    YString text_;
    YAttributeList attributes_;
    std::vector<std::unique_ptr<YXMLItem>> subItems_;
    std::unique_ptr<YObject> heldObject_;
    mutable std::optional<YString> cachedAttribute_;
    mutable YXMLItem* cachedSubItem_ = nullptr;
};

/// Keeps the whole of `source`, as an XML document, in the text of `target`.
void StoreItemAsHex(YXMLItem& target, const YXMLItem& source, YXMLBinary form);

/// Loads `target` from the document that StoreItemAsHex() put into `source`.
void LoadItemFromHex(const YXMLItem& source, YXMLItem& target, YXMLBinary form,
                     const YXMLLimits& limits = xml_limits::kAnyDocument);
