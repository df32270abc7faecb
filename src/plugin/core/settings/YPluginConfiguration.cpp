/*
 * Keeps each user setting under a key of its own in one of two files: Shared() for what all
 * products have in common, Product() for the rest. Getters load the file anew, so they see what
 * other processes have stored. Setters go through Update(), which reads the file again before it
 * changes the one key, so the other settings survive. Nothing is held in memory here.
 */
#include "plugin/core/settings/YPluginConfiguration.h"

#include "core/diagnostics/EntryGuard.h"
#include "core/text/YStringFormatter.h"
#include "core/text/YStringScanner.h"
#include "plugin/core/settings/YConfigurationFile.h"

#include <algorithm>

namespace
{
// These names stand in the users' files: under a changed key, a stored setting would no longer be
// found and its default would apply.
constexpr const char* kSurroundKey = "Surround";
constexpr const char* kConfirmationKey = "ConfirmationEnabled";
constexpr const char* kTabletModeKey = "TabletMode";
constexpr const char* kOnlineExchangeKey = "OnlinePresetExchange";
constexpr const char* kEditorModeKey = "EditorMode";
constexpr const char* kDefaultSizeKey = "DefaultSize";
constexpr const char* kDefaultSettingsKey = "DefaultSettings";

YEditorSize ParseSize(const YString& text)
{
    YEditorSize size;
    // "800;600" does not give two numbers under the comma pattern, so the loop goes on to the
    // semicolon.
    for (const char* pattern : {"{0},{1}", "{0};{1}"})
    {
        if (YStringScanner(pattern, text).ReadInt(size.width).ReadInt(size.height).GetCount() == 2)
            break;
    }
    return size;
}
} // namespace

bool YPluginConfiguration::GetSurround()
{
    return YConfigurationFile::Shared().GetFlag(kSurroundKey, false);
}

void YPluginConfiguration::SetSurround(bool on)
{
    YConfigurationFile::Shared().SetFlag(kSurroundKey, on);
}

bool YPluginConfiguration::GetConfirmationEnabled()
{
    return YConfigurationFile::Shared().GetFlag(kConfirmationKey, true);
}

void YPluginConfiguration::SetConfirmationEnabled(bool on)
{
    YConfigurationFile::Shared().SetFlag(kConfirmationKey, on);
}

bool YPluginConfiguration::GetOnlinePresetExchange()
{
    // Shared() returns by value; binding it to this reference keeps the object alive to the end of
    // the function.
    const YConfigurationFile& file = YConfigurationFile::Shared();
    if (!file.Load().HasAttribute(kOnlineExchangeKey))
        file.Update([](YXMLItem& document) {
            // Asked again inside the update, because another process may have stored its choice
            // between the Load() above and this turn.
            if (!document.HasAttribute(kOnlineExchangeKey))
                document.SetAttribute(kOnlineExchangeKey, "0");
        });
    return file.GetFlag(kOnlineExchangeKey, false);
}

void YPluginConfiguration::SetOnlinePresetExchange(bool on)
{
    YConfigurationFile::Shared().SetFlag(kOnlineExchangeKey, on);
}

bool YPluginConfiguration::GetTabletMode(bool current) noexcept
{
    // `current` serves twice: as the flag's fallback where the key is missing, and as the value
    // handed to GuardEntry().
    return GuardEntry("YAudioPlugin::GetTabletMode", current,
                      [current] { return YConfigurationFile::Shared().GetFlag(kTabletModeKey, current); });
}

void YPluginConfiguration::SaveTabletMode(bool on)
{
    YConfigurationFile::Shared().SetFlag(kTabletModeKey, on);
}

YEditorMode YPluginConfiguration::GetEditorMode(YEditorMode fallback) noexcept
{
    return GuardEntry("YAudioPlugin::GetEditorMode", fallback, [fallback] {
        const YXMLItem document = YConfigurationFile::Product().Load();
        // A missing attribute yields the name of `fallback`, which parses back to it: Knobs gives
        // "Knobs" and then Knobs again.
        return ParseEnumName<YEditorMode>(document.GetAttribute(kEditorModeKey, GetEnumName(fallback)));
    });
}

void YPluginConfiguration::SetEditorMode(YEditorMode mode)
{
    YConfigurationFile::Product().Update(
        [mode](YXMLItem& document) { document.SetAttribute(kEditorModeKey, GetEnumName(mode)); });
}

YEditorSize YPluginConfiguration::GetDefaultSize(const YString& name, std::optional<int> workAreaWidth)
{
    constexpr int kHostFrameWidth = 31;
    YEditorSize size = ParseSize(YConfigurationFile::Product().Load().GetAttribute(kDefaultSizeKey + name));
    // In a work area 1920 wide, a stored width of 2000 becomes 1889, while 0 stays 0. The height
    // is not limited.
    if (workAreaWidth)
        size.width = std::min(size.width, *workAreaWidth - kHostFrameWidth);
    return size;
}

void YPluginConfiguration::SetDefaultSize(const YString& name, YEditorSize size)
{
    YConfigurationFile::Product().Update([&](YXMLItem& document) {
        // The comma matches the pattern that ParseSize() tries first.
        document.SetAttribute(kDefaultSizeKey + name, FormatText("{0.6},{1.6}", size.width, size.height));
    });
}

void YPluginConfiguration::ResetDefaultSize(const YString& name)
{
    YConfigurationFile::Product().Update([&](YXMLItem& document) { document.RemoveAttribute(kDefaultSizeKey + name); });
}

bool YPluginConfiguration::GetDefaultSettings(YXMLItem& settings)
{
    const YXMLItem document = YConfigurationFile::Product().Load();
    // Points into `document`, which therefore has to be a named local that outlives the decoding
    // below.
    const YXMLItem* const stored = document.FindSubItem(kDefaultSettingsKey);
    if (stored == nullptr)
        return false;
    LoadItemFromHex(*stored, settings, YXMLBinary::Compressed, xml_limits::kPluginState);
    // An item without a name counts as no stored state.
    return !settings.GetName().IsEmpty();
}

void YPluginConfiguration::SetDefaultSettings(const YXMLItem& settings)
{
    YConfigurationFile::Product().Update([&](YXMLItem& document) {
        // Reuses the sub-item if there is one, so a new state replaces the old. The format has to
        // match the one that GetDefaultSettings() passes.
        StoreItemAsHex(document.GetOrAddSubItem(kDefaultSettingsKey), settings, YXMLBinary::Compressed);
    });
}
