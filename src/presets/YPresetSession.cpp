#include "presets/YPresetSession.h"

#include "core/object/YException.h"
#include "core/text/Translation.h"
#include "core/text/YStringFormatter.h"
#include "data/files/FileNames.h"
#include "data/xml/YXMLTreeIterator.h"
#include "presets/online/PresetExchange.h"
#include "presets/store/PresetItems.h"

#include <algorithm>
#include <map>

namespace
{
/// Keeps which folders are open across a rebuild: the elements outlive the nodes.
void CollectOpenStates(const YPresetTree& node, std::map<const YXMLItem*, bool>& states)
{
    states[&node.GetFolderElement()] = node.open;
    for (const auto& child : node.GetChildren())
        CollectOpenStates(*child, states);
}

void ApplyOpenStates(YPresetTree& node, const std::map<const YXMLItem*, bool>& states)
{
    if (const auto found = states.find(&node.GetFolderElement()); found != states.end())
        node.open = found->second;
    for (const auto& child : node.GetChildren())
        ApplyOpenStates(*child, states);
}

/// Whether saving would compress a preset; one that must stay plain would make every opening write the file.
bool HasCompressiblePreset(const YXMLItem& root)
{
    return std::ranges::any_of(CollectPresetItems(root),
                               [](const YXMLItem* preset) { return IsCompressible(*preset); });
}

void ValidateFolderFile(YXMLItem& root)
{
    for (YXMLTreeIterator walk(root); YXMLItem* item = walk.Next();)
    {
        if (item->IsNamed(kFolderElement) && item->FindAttribute(kFolderNameAttribute) == nullptr)
            ThrowError("The file holds a folder without a name.");
        if (item->IsNamed(kPresetElement))
            ExpandPresetContent(*item); // throws for damaged data
    }
}
} // namespace

YPresetSession::YPresetSession(YPresetManager& manager) : manager_(manager)
{
    const YPresetStore& store = manager_.GetStore();
    YString path;
    try
    {
        path = store.GetStorePath();
        document_.emplace(path, store.GetName() + "presets");
    }
    catch (const YException& error)
    {
        openError_ = FormatText("The presets in \"{0}\" cannot be read, so no change is saved to them: {1}",
                                DisplayPath(path), error.message);
        emptyRoot_ = YXMLItem(store.GetName() + "presets");
    }

    if (document_ && HasCompressiblePreset(document_->GetRoot()))
    {
        try
        {
            // Compressed in memory alone, they would differ from the file without being a change of the user's.
            document_->Save();
        }
        catch (const YException&)
        {
            // The next change writes them.
        }
    }
    RebuildTree();
}

bool YPresetSession::Refresh()
{
    if (!document_ || !document_->Refresh())
        return false;
    RebuildTree();
    return true;
}

bool YPresetSession::Holds(const YXMLItem& item) const noexcept
{
    return document_ && document_->Holds(item);
}

YPresetDocument& YPresetSession::Writable()
{
    if (!document_)
        throw YException(openError_);
    return *document_;
}

void YPresetSession::Require(const YXMLItem& item) const
{
    if (!Holds(item))
        ThrowError("Another window has changed or deleted this preset or folder meanwhile.");
}

void YPresetSession::Save()
{
    YPresetDocument& document = Writable();
    try
    {
        // Whatever else has arrived meanwhile shows as well.
        if (document.Save())
            RebuildTree();
        manager_.onStored.Call({&manager_});
    }
    catch (const YException&)
    {
        // A change that could not be written is dropped, so that what the window shows is what the store holds.
        document.DiscardChanges();
        RebuildTree();
        throw;
    }
}

void YPresetSession::RebuildTree()
{
    std::map<const YXMLItem*, bool> states;
    if (tree_)
        CollectOpenStates(*tree_, states);
    if (tree_)
        oldTrees_.push_back(std::move(tree_));
    tree_ = std::make_unique<YPresetTree>(GetRoot());
    ApplyOpenStates(*tree_, states);
    ++treeVersion_;
}

void YPresetSession::SetCurrent(const YXMLItem& preset)
{
    manager_.SetCurrentPresetIndex(FindPresetIndex(GetRoot(), preset));
}

YXMLItem& YPresetSession::AddFolder(YXMLItem& parent, const YString& name)
{
    Writable();
    Refresh();
    Require(parent);
    YXMLItem& folder = AddPresetFolder(parent, name);
    RebuildTree();
    Save();
    return folder;
}

void YPresetSession::RenameFolder(YXMLItem& folder, const YString& name)
{
    Writable();
    Refresh();
    Require(folder);
    folder.SetAttribute(kFolderNameAttribute, name);
    RebuildTree();
    Save();
}

void YPresetSession::DeleteFolder(YXMLItem& folder)
{
    Writable();
    Refresh();
    Require(folder);
    if (folder.GetParent() == nullptr)
        return;
    document_->Remove(folder);
    RebuildTree();
    Save();
}

void YPresetSession::ExportFolder(const YXMLItem& folder, const YString& path) const
{
    folder.SaveToFile(path);
}

YXMLItem YPresetSession::ReadFolderFile(const YString& path)
{
    YXMLItem root;
    root.LoadFromFile(path, YXMLCutShort::Refuse, xml_limits::kPresetFile);
    ValidateFolderFile(root);
    return root;
}

void YPresetSession::ImportFolder(YXMLItem& folder, const YXMLItem& fileRoot)
{
    Writable();
    Refresh();
    Require(folder);
    document_->CheckReplaceable(folder, fileRoot);
    // Copied before anything changes. What the folder held leaves the document as a deleted preset does, so that
    // the views that still show it stay valid, and a write that fails brings it back.
    std::vector<std::unique_ptr<YXMLItem>> copies;
    for (const YXMLItem& item : fileRoot.SubItems())
        copies.push_back(std::make_unique<YXMLItem>(item));
    while (folder.GetSubItemCount() > 0)
        document_->Remove(folder.GetSubItem(folder.GetSubItemCount() - 1));
    for (std::unique_ptr<YXMLItem>& copy : copies)
        folder.InsertSubItem(folder.GetSubItemCount(), std::move(copy));
    RebuildTree();
    Save();
}

bool YPresetSession::LoadPreset(const YXMLItem& preset)
{
    const bool loaded = manager_.LoadPreset(preset);
    SetCurrent(preset);
    return loaded;
}

YXMLItem* YPresetSession::AddPreset(YXMLItem& folder, const YPresetNamePrompt& askName, std::int32_t listedCount)
{
    Writable();
    // The name is asked first: another instance may save while the prompt is open.
    std::optional<YXMLItem> made = manager_.MakePreset(askName, listedCount);
    if (!made)
        return nullptr;
    Refresh();
    Require(folder);
    YXMLItem& preset = folder.AddSubItemCopy(*made);
    Save();
    SetCurrent(preset);
    return &preset;
}

void YPresetSession::ReplacePreset(YXMLItem& preset)
{
    Writable();
    Refresh();
    Require(preset);
    manager_.ReplacePreset(preset);
    Save();
    SetCurrent(preset);
}

void YPresetSession::DeletePreset(YXMLItem& preset)
{
    Writable();
    Refresh();
    Require(preset);
    document_->Remove(preset);
    Save();
}

bool YPresetSession::IsOnlineExchangeDue() const
{
    return document_ && manager_.IsOnlineExchangeDue(document_->GetRoot());
}

std::int32_t YPresetSession::ExchangeOnline(YExchangeProgress& progress)
{
    struct RefreshAfterwards
    {
        ~RefreshAfterwards()
        {
            try
            {
                session.Refresh();
            }
            catch (const YException&)
            {
                // The next change reports it.
            }
        }
        YPresetSession& session;
    } const refresh{*this};
    Writable();
    return PerformOnlineExchange(manager_.GetStore(), manager_.exchangeAddress, progress);
}
