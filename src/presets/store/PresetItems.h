#pragma once

#include "data/xml/YXMLItem.h"
#include "data/xml/YXMLLimits.h"

#include <functional>
#include <vector>

// The format of preset files. A folder is the root, whatever its name, or a "Directory" with a "Name"; it holds
// folders and "preset" elements. A preset carries its settings either directly or, if it has the attribute
// "compressed", as a whole document in hexadecimal text. One file may hold both forms.

inline constexpr const char* kPresetElement = "preset";
inline constexpr const char* kPresetNameAttribute = "name";
inline constexpr const char* kCompressedAttribute = "compressed";
inline constexpr const char* kFolderElement = "Directory";
inline constexpr const char* kFolderNameAttribute = "Name";

/// On a preset: it came from the online exchange or was offered to it. On the root: how far the exchange has got.
inline constexpr const char* kExchangeIndexAttribute = "ExchangeIndex";

/// Whether the name is one that the prompts for a preset's or a folder's name could give: a line that is not empty,
/// has no control characters and is no longer than xml_limits::kMaxPresetNameLength. Names are only ever shown, never
/// made into paths.
bool IsValidPresetName(const YString& name);

/// A folder's own presets, then those of each of its folders. Stored preset positions count in this order.
std::vector<YXMLItem*> CollectPresetItems(YXMLItem& folder);
std::vector<const YXMLItem*> CollectPresetItems(const YXMLItem& folder);

/// The position of a preset in that order, or -1.
std::int32_t FindPresetIndex(const YXMLItem& folder, const YXMLItem& preset);

/// Appends an empty folder.
YXMLItem& AddPresetFolder(YXMLItem& parent, const YString& name);

/// A copy of the preset in its uncompressed form. Throws YException if its data is damaged or cut short.
YXMLItem ExpandPresetContent(const YXMLItem& preset);

/// Whether CompressPresetItems() compresses the preset, if the pass gets to it: one that is plain, named, and whose
/// compressed form ExpandPresetContent() would take. A file's own limits take a plain preset that one state's would
/// refuse, and such a one, compressed, would never load again.
bool IsCompressible(const YXMLItem& preset);

/// Compresses the presets below `root` that are compressible and returns how many. A preset without a name ends the
/// pass, which then reports 0. `goOn`, if given, is asked after each preset is compressed, with that preset; false
/// ends the pass and leaves the rest as they are.
std::int32_t CompressPresetItems(YXMLItem& root, const std::function<bool(const YXMLItem&)>& goOn = {});

/// Appends the presets whose names the target lacks, with that exchange index, and returns their number. Folders of
/// one name are merged. Throws YException if a preset or folder that must be compared has no name.
std::int32_t MergePresetItems(YXMLItem& target, const YXMLItem& source, std::int32_t exchangeIndex);

/// Calls `visit` with each preset and folder of the source that MergePresetItems() would append, and the folder of the
/// target that it would go into, in that order, and changes nothing. Throws as MergePresetItems() does.
void ForEachMergedItem(const YXMLItem& target, const YXMLItem& source,
                       const std::function<void(const YXMLItem& into, const YXMLItem& item)>& visit);

/// Gives the index to the presets that have none, or with `overwrite` to all. Returns how many got it.
std::int32_t MarkExchangeIndex(YXMLItem& folder, bool overwrite, std::int32_t exchangeIndex);
