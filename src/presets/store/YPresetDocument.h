#pragma once

#include "data/streams/YChecksumStream.h"
#include "data/xml/YXMLItem.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class YPresetStore;

/// A preset file opened for editing. It may stay open for long, as in a preset window, while other instances
/// write the same file: saving keeps their work.
///
///     YPresetDocument document(store);
///     AddPresetFolder(document.GetRoot(), "Vocals");
///     document.Save();
class YPresetDocument
{
public:
    enum class Packing
    {
        Compress, ///< see CompressPresetItems(); kept as they are where compressed they would not be read again
        AsItIs
    };

    /// How long a save waits for another instance's, which takes milliseconds. Longer means that one is stuck: better
    /// to tell the user than to hang.
    static constexpr uint32_t kWaitForOthersMilliseconds = 10000;

    /// A missing or empty file gives an empty root of that name. Throws YException if the file is unreadable, so
    /// that it is never overwritten.
    YPresetDocument(YString path, const YString& newRootName);

    /// The same, with a new root named after the store.
    explicit YPresetDocument(const YPresetStore& store);

    YXMLItem& GetRoot() noexcept { return root_; }
    const YXMLItem& GetRoot() const noexcept { return root_; }

    /// Takes in what others have added, replaced and deleted since the file was last read or written, then replaces
    /// the file in one step. Where both sides replaced a preset, both versions stay.
    ///
    /// Returns whether there were such changes; views of the document must then be built again. Elements that leave
    /// the document that way stay valid, as roots, for as long as it lives.
    /// Throws YException and leaves the file as it is if that has become unreadable or cannot be written, or if what it
    /// would hold then could not be read again (see CheckReadable()).
    bool Save(Packing packing = Packing::Compress);

    /// Throws YException, saying so, if the document as it is now could not be read again once written: a store may
    /// not grow beyond what xml_limits::kPresetFile lets its reader build.
    void CheckReadable() const;

    /// Throws as CheckReadable() does, before anything is built, if what the document's folder holds could not be
    /// replaced by the sub-items of `content` without growing it beyond what can be read again, with its presets
    /// compressed or not. A replacement that passes may still be refused by Save().
    void CheckReplaceable(const YXMLItem& folder, const YXMLItem& content) const;

    /// Throws as CheckReadable() does, before anything is built, if MergePresetItems() of `source` into the root with
    /// that index would grow the document beyond what can be read again, its presets kept as they are: what Save()
    /// would throw for it, unless others change the file meanwhile.
    void CheckMergeable(const YXMLItem& source, std::int32_t exchangeIndex) const;

    /// Takes in what others have saved since the file was last read or written, as Save() does, without writing.
    /// Returns whether there was any such change. A missing file changes nothing.
    /// Throws YException if the file has become unreadable; the document then stays as it was.
    bool Refresh();

    /// Takes a preset or folder out of the document. Like the elements that a refresh takes out, it stays valid, as a
    /// root, for as long as the document lives: a view may still hold it.
    void Remove(YXMLItem& item) { Withdraw(item); }

    /// Drops every change that has not been written: the document holds the file again as it was last read or
    /// written. The elements that leave it stay valid, as roots, for as long as it lives.
    void DiscardChanges();

    /// Whether the element is part of the document, and not one that has left it.
    bool Holds(const YXMLItem& item) const noexcept;

    const YString& GetPath() const noexcept { return path_; }

private:
    /// Compresses the presets as asked, unless that would make the document unreadable where it is not as it is.
    /// Throws as CheckReadable() does.
    void Pack(Packing packing);

    /// Takes in what the file holds if that differs from what was last read or written. Returns whether anything
    /// changed.
    bool TakeChangesFromFile();

    bool TakeChangesFrom(YXMLItem& file);

    /// Throws what `check` throws, saying that no change is saved for it.
    void RefuseBeyond(const std::function<void()>& check) const;

    void Withdraw(YXMLItem& item);
    void SetLastSeen(const YXMLItem& item);

    YString path_;
    YXMLItem root_;
    YXMLItem lastSeen_;                               ///< the file as it was last read or written
    std::optional<YChecksumStream::Sum> lastSeenSum_; ///< of its bytes; nothing if it had none
    std::vector<std::unique_ptr<YXMLItem>> withdrawn_;
};
