#pragma once

#include "data/streams/YMemoryStream.h"
#include "presets/YPresetManager.h"
#include "presets/store/PresetItems.h"
#include "support/ExpectError.h"
#include "support/data/TestFiles.h"

inline YXMLItem ParseXml(std::string_view text)
{
    YMemoryStream stream(text.data(), static_cast<int32_t>(text.size()));
    YXMLItem item;
    item.Load(stream);
    return item;
}

inline std::string ToHex(std::string_view bytes)
{
    return YMemoryStream(bytes.data(), static_cast<int32_t>(bytes.size())).ReadAllAsHex(true).ToUtf8();
}

inline YXMLItem ParseHex(const std::string& hex)
{
    YXMLItem holder;
    holder.SetText(YString::FromNarrow(hex));
    YXMLItem item;
    LoadItemFromHex(holder, item, YXMLBinary::Plain);
    return item;
}

/// "A B:3 F(C)": the presets with their exchange indices, and the folders, in document order.
inline std::string Outline(const YXMLItem& folder)
{
    std::string text;
    for (const YXMLItem& item : folder.SubItems())
    {
        text += (text.empty() ? "" : " ") + item.GetAttribute("name").ToUtf8();
        if (item.IsNamed("Directory"))
            text += "(" + Outline(item) + ")";
        else if (const YString* index = item.FindAttribute("ExchangeIndex"))
            text += ":" + index->ToUtf8();
    }
    return text;
}

inline YPresetNamePrompt Answer(std::optional<YString> name)
{
    return [name](const YString&) { return name; };
}

/// An object whose only setting is a number.
struct Instance : YPresetTarget
{
    void StorePreset(YXMLItem& preset) override
    {
        preset.SetAttributeInt("value", value);
        if (storeFails)
            ThrowError("Could not acquire mutex.");
    }
    bool HasNamedPresets() const override { return named; }

    bool LoadPreset(YXMLItem& preset) override
    {
        loaded = preset;
        value = preset.GetAttributeInt("value");
        return accepts;
    }

    int value = 0;
    bool named = true;
    bool accepts = true;
    bool storeFails = false; ///< after writing part of its settings
    YXMLItem loaded;
    YPresetManager manager{"Test", *this};
};

class PresetTest : public testing::Test
{
protected:
    void WriteStore(const std::string& content) { WriteTestFile(path, "<any>" + content + "</any>"); }

    /// A store near what its reader takes, at little cost: beside the content, `fillers` empty elements of a kind
    /// that the store passes over, as an imported file may bring.
    void WriteFilledStore(const std::string& content, int fillers)
    {
        std::string filled;
        filled.reserve(static_cast<std::size_t>(fillers) * 5);
        for (int filler = 0; filler < fillers; ++filler)
            filled += "<x/>\n";
        WriteStore(content + filled);
    }
    YXMLItem ReadStore() { return ParseXml(ReadTestFile(path)); }
    std::string StoreOutline() { return Outline(ReadStore()); }

    Instance instance;
    YPresetManager& manager = instance.manager;
    const YPresetStore& store = manager.GetStore();
    const YString path = store.GetStorePath();
};
