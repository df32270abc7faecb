#pragma once

#include "presets/YPresetManager.h"
#include "presets/store/YPresetDocument.h"
#include "presets/store/YPresetTree.h"

#include <memory>
#include <optional>
#include <vector>

class YExchangeProgress;

/// The store of one manager as a preset window edits it: one document, the tree of its folders, and every change the
/// window makes, without any dialog. Each change first takes in what other instances have saved since, then writes
/// the file at once; a change that cannot be written is dropped, and the session holds what the file holds.
///
///     YPresetSession session(manager);
///     if (YXMLItem* preset = session.AddPreset(session.GetRoot(), askName, 0))
///         ...
///
/// Folders and presets are named by their elements, which stay valid while the session lives, also when a refresh
/// takes them out of the document. A change to one that has left the document throws YException.
/// User-interface thread only.
class YPresetSession
{
public:
    /// Reads the store. A missing file gives an empty store; an unreadable one is kept as the open error, and every
    /// change then throws it, so that the file is never overwritten. Plain presets are compressed and written back.
    explicit YPresetSession(YPresetManager& manager);

    YPresetSession(const YPresetSession&) = delete;
    YPresetSession& operator=(const YPresetSession&) = delete;

    YPresetManager& GetManager() const noexcept { return manager_; }

    /// Empty while the store can be changed.
    const YString& GetOpenError() const noexcept { return openError_; }
    bool IsWritable() const noexcept { return document_.has_value(); }

    /// The store's root element; an empty one while the store is unreadable.
    YXMLItem& GetRoot() noexcept { return document_ ? document_->GetRoot() : emptyRoot_; }

    /// Rebuilt whenever the folders may have changed; see GetTreeVersion().
    YPresetTree& GetTree() const noexcept { return *tree_; }

    /// Counts the rebuilds of the tree, after which views must drop the nodes they hold. The nodes of earlier
    /// versions stay valid until DropOldTrees().
    int GetTreeVersion() const noexcept { return treeVersion_; }
    void DropOldTrees() noexcept { oldTrees_.clear(); }

    /// Takes in what others have saved since the last read or write. Returns whether there was anything.
    /// Throws YException if the file has become unreadable.
    bool Refresh();

    /// Whether the element is still part of the store.
    bool Holds(const YXMLItem& item) const noexcept;

    // Folders. `folder` is the root element or a "Directory" of the store.

    YXMLItem& AddFolder(YXMLItem& parent, const YString& name);
    void RenameFolder(YXMLItem& folder, const YString& name);

    /// Removes the folder with everything in it. The root stays.
    void DeleteFolder(YXMLItem& folder);

    /// Writes the folder's element as it is stored, as a document of its own.
    void ExportFolder(const YXMLItem& folder, const YString& path) const;

    /// Reads a file that ExportFolder() wrote, for ImportFolder(). Throws YException if it is not whole, or holds a
    /// folder without a name or a preset whose data is damaged.
    static YXMLItem ReadFolderFile(const YString& path);

    /// Replaces what the folder holds by what the file's root holds; the folder keeps its own name.
    void ImportFolder(YXMLItem& folder, const YXMLItem& fileRoot);

    // Presets

    /// Applies the preset to the manager's target and makes it the current one. False if the target refuses it.
    bool LoadPreset(const YXMLItem& preset);

    /// Appends the target's settings to the folder, asking a name with "Preset " and `listedCount` + 1 proposed, and
    /// makes it the current preset. Null if the user cancelled; nothing changes then.
    [[nodiscard]] YXMLItem* AddPreset(YXMLItem& folder, const YPresetNamePrompt& askName, std::int32_t listedCount);

    /// Gives the preset the target's settings; it keeps its name and marks. It stays as it was if the target fails.
    void ReplacePreset(YXMLItem& preset);

    void DeletePreset(YXMLItem& preset);

    // The online exchange

    /// Whether the manager's exchange is due for the store as it was read.
    bool IsOnlineExchangeDue() const;

    /// Runs the manager's exchange on the store file, then takes in what it changed, also when it failed, so that
    /// the next change keeps the exchange's marks. The exchange itself touches only the file: a window may run
    /// PerformOnlineExchange() on a worker thread and call Refresh() afterwards instead.
    std::int32_t ExchangeOnline(YExchangeProgress& progress);

private:
    YPresetDocument& Writable();
    void Require(const YXMLItem& item) const;
    void Save();
    void RebuildTree();
    void SetCurrent(const YXMLItem& preset);

    YPresetManager& manager_;
    std::optional<YPresetDocument> document_;
    YString openError_;
    YXMLItem emptyRoot_;
    std::unique_ptr<YPresetTree> tree_;
    std::vector<std::unique_ptr<YPresetTree>> oldTrees_;
    int treeVersion_ = 0;
};
