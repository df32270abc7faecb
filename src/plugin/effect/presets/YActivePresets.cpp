/*
 * Loads a product's list of ready-made settings, expands an entry on request, and stores which one
 * is current and whether the full editor is in use.
 */
#include "plugin/effect/presets/YActivePresets.h"

#include "core/diagnostics/EntryGuard.h"
#include "data/files/YFile.h"
#include "presets/store/PresetItems.h"

void YActivePresets::ReadActivePresetsFile(const YString& productName)
{
    // Entries are added only once the file has loaded, so a load that throws leaves the list as it
    // was.
    GuardEntry("ReadActivePresetsFile", [&] {
        const YString folder = YFile::GetSystemPath(YFile::SystemPath::UserData);
        YXMLItem file;
        file.LoadFromFile(YFile::CombinePath(folder, productName + "presets.active"), YXMLCutShort::Refuse,
                          xml_limits::kPresetFile);

        // The file can give a common start for all names, so each entry is kept with its full
        // name.
        const YString prefix = file.GetAttribute("NamePrefix");
        for (const YXMLItem& preset : file.SubItems(kPresetElement))
            entries_.push_back({prefix + preset.GetAttribute("Name"), preset.GetText()});
    });
}

YXMLItem YActivePresets::GetSettings(int index) const
{
    // Wraps the bare text in a preset element marked as compressed, the form that
    // ExpandPresetContent() is given to unpack.
    YXMLItem preset(kPresetElement);
    preset.SetAttributeBool(kCompressedAttribute, true);
    preset.SetText(entries_.at(index).data);
    return ExpandPresetContent(preset);
}

void YActivePresets::Serialize(YXMLArchive settings)
{
    if (const std::optional<YXMLArchive> archive = settings.OptionalSubItem("ActivePreset"))
    {
        archive->Attribute("Edit", editMode, false);
        archive->Attribute("CurrentActivePreset", current, 0);
    }
    else
    {
        // `current` keeps its earlier value here.
        editMode = true;
    }
}
