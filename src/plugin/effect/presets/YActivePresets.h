#pragma once

#include "data/xml/YXMLArchive.h"

#include <vector>

/// The ready-made settings that a product may come with, in "<product>presets.active" in the maker's folder.
/// With any, its editor offers a reduced view that has only their names and the multiparameters.
class YActivePresets
{
public:
    /// Reads the file, once and for all. A missing or unreadable one gives an empty list.
    void ReadActivePresetsFile(const YString& productName);

    int GetCount() const noexcept { return static_cast<int>(entries_.size()); }

    /// Both throw for an index outside the list, and the second also if the entry is damaged.
    const YString& GetName(int index) const { return entries_.at(index).name; }
    YXMLItem GetSettings(int index) const;

    /// Whether the editor shows the reduced view.
    bool IsViewShown() const noexcept { return !entries_.empty() && !editMode; }

    /// The two values below. Settings that lack them were made in the full editor.
    void Serialize(YXMLArchive settings);

    // Under the processing lock
    int current = 0;       ///< a loaded state may put it outside the list
    bool editMode = false; ///< the user has gone over to the full editor

private:
    struct ActivePresetEntry
    {
        YString name;
        YString data; ///< an XML document, compressed or not, in hexadecimal digits
    };

    std::vector<ActivePresetEntry> entries_;
};
