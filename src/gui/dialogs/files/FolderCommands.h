#pragma once

#include "core/text/YString.h"

class YDirectoryTreeControl;
class YFileListBox;

// The commands of the file selector's buttons beside its directory tree and its file list. Each asks the user first,
// changes the disk, updates its control and shows a failure in an error box; none throws. A typed name is trimmed and
// may not lead out of the tree's root. The tree's root, the drives and the folder above them are neither renamed nor
// deleted.
// User-interface thread only.
//
//     createButton.onClick.Connect(&tree, [&] { OnCreateFolder(tree); });

/// Asks for a name and creates that folder, with any missing ones on the way, in the current folder; then selects it.
void OnCreateFolder(YDirectoryTreeControl& tree);

/// Asks for a new name of the current folder, which stays in its parent folder.
void OnRenameFolder(YDirectoryTreeControl& tree);

/// Asks whether to delete the current folder with everything in it. A link is removed, never entered.
void OnDeleteFolder(YDirectoryTreeControl& tree);

/// Asks for a new name of the list's current file. A list that shows names without their one extension gets them so
/// and gives it back.
void OnRenameEntry(YFileListBox& list);

/// Asks whether to delete the list's current file.
void OnDeleteEntry(YFileListBox& list);

/// Whether any step of a path, with either separator, is "..".
bool HasParentStep(const YString& path);

/// Whether a typed name may be used below a folder: not empty, with no "..", no drive and, unless `mayHoldFolders`,
/// no separator.
bool IsNameWithinFolder(const YString& name, bool mayHoldFolders);
