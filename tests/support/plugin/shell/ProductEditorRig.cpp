/*
 * Builds an XML tree of two presets, each with its settings stored as compressed hex, and writes
 * it out as the text of one file in the user data folder.
 */
#include "support/plugin/shell/ProductEditorRig.h"

#include "data/files/YFile.h"
#include "data/streams/YMemoryStream.h"
#include "data/xml/YXMLItem.h"
#include "support/data/TestFiles.h"

void WriteWetActivePresets(const YString& product, const YString& namePrefix)
{
    YXMLItem file("presets");
    for (const char* wet : {"0.25", "0.5"})
    {
        YXMLItem settings("settings");
        // The same text serves as value and as name ending, so "0.25" is stored under "Wet 0.25".
        settings.SetAttribute("parameterWet", wet);
        YXMLItem& preset = file.AddSubItem("preset");
        preset.SetAttribute("Name", namePrefix + wet);
        StoreItemAsHex(preset, settings, YXMLBinary::Compressed);
    }
    YMemoryStream text;
    file.Save(text);
    WriteTestFile(YFile::CombinePath(YFile::GetSystemPath(YFile::SystemPath::UserData), product + "presets.active"),
                  std::string(text.GetChars()));
}
