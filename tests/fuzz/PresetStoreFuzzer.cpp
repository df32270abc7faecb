// Two versions of a preset file, split at the first zero byte: the one an instance read, and the one another instance
// has written since. Whatever they hold, the preset operations work or throw YException, and a save that takes in
// the other's changes ends with exactly the other's presets and its own new one.

#include "core/object/YException.h"
#include "data/files/YFile.h"
#include "data/files/YStdFileStream.h"
#include "data/streams/YMemoryStream.h"
#include "presets/store/PresetItems.h"
#include "presets/store/YPresetDocument.h"
#include "presets/store/YPresetStore.h"
#include "presets/store/YPresetTree.h"

#include <cstdlib>
#include <optional>
#include <string_view>

namespace
{
const YString kFolder = "C:/fuzz";
const YString kPath = kFolder + "/presets.xml";

std::optional<YXMLItem> Parse(std::string_view text)
{
    try
    {
        YMemoryStream stream(text.data(), static_cast<std::int32_t>(text.size()));
        YXMLItem root;
        root.Load(stream, YXMLCutShort::Refuse);
        return root;
    }
    catch (const YException&)
    {
        return std::nullopt;
    }
}

void WriteFile(std::string_view text)
{
    YStdFileStream file(kPath, YFileMode::Create);
    file.Write(text.data(), static_cast<std::int32_t>(text.size()));
    file.Close();
}

template <typename Operation>
void Try(Operation operation)
{
    try
    {
        operation();
    }
    catch (const YException&)
    {
    }
}

void ExerciseItems(const YXMLItem& mine, const YXMLItem& theirs)
{
    for (const YXMLItem* preset : CollectPresetItems(mine))
        Try([&] { ExpandPresetContent(*preset); });
    Try([&] {
        YXMLItem merged = mine;
        MergePresetItems(merged, theirs, 1);
    });
    Try([&] {
        YXMLItem compressed = mine;
        CompressPresetItems(compressed);
        MarkExchangeIndex(compressed, false, 0);
    });
    Try([&] {
        YXMLItem copy = mine;
        YPresetTree tree(copy);
    });
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t split = input.find('\0');
    if (split == std::string_view::npos)
        return 0;
    const std::string_view mineText = input.substr(0, split);
    const std::string_view theirsText = input.substr(split + 1);
    const std::optional<YXMLItem> mine = Parse(mineText);
    const std::optional<YXMLItem> theirs = Parse(theirsText);
    if (!mine || !theirs)
        return 0;
    ExerciseItems(*mine, *theirs);

    YFile::CreatePath(kFolder);
    WriteFile(mineText);
    YPresetDocument document(kPath, "presets");
    document.GetRoot().AddSubItem(kPresetElement).SetAttribute(kPresetNameAttribute, "Fuzzed");
    WriteFile(theirsText);
    document.Save(YPresetDocument::Packing::AsItIs);

    const std::optional<YXMLItem> saved = ReadPresetFile(kPath);
    if (!saved || CollectPresetItems(*saved).size() != CollectPresetItems(*theirs).size() + 1)
        std::abort();
    return 0;
}
