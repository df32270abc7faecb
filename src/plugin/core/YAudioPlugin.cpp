// The plug-in's life, state and presets. Its set-up and its blocks are in processing/.

#include "plugin/core/YAudioPlugin.h"

#include "core/diagnostics/EntryGuard.h"
#include "data/files/YFile.h"
#include "data/module/YModule.h"
#include "data/streams/YMemoryStream.h"
#include "plugin/core/editor/YEditor.h"
#include "plugin/core/processing/YSignalPath.h"
#include "plugin/core/settings/YPluginConfiguration.h"

#include <utility>

namespace
{
/// The product that wrote a state. Marked states are told apart by it alone, so that one written by a later build,
/// which may hold keys that this one does not know, still loads; older states are judged by their keys.
constexpr const char* kWriterAttribute = "Product";
} // namespace

YAudioPlugin::YAudioPlugin() : path_(std::make_unique<YSignalPath>())
{
    // A document that is cut short is accepted here, whereas LoadPresetFile() refuses one.
    presetDocument_.LoadFromStream(*YModule::Get().GetResources().Find("ypresets").Open(), YXMLCutShort::Accept,
                                   xml_limits::kPresetFile);
}

// Defined here and not in the header, because the owning pointers can destroy the signal path and
// the editor only where both types are complete.
YAudioPlugin::~YAudioPlugin() = default;

void YAudioPlugin::Store(YXMLArchive)
{
}

std::vector<std::uint8_t> YAudioPlugin::SaveState()
{
    YXMLItem document("settings");
    Store(YXMLArchive::Storing(document));
    // LoadState() judges a state by this mark. The default settings are stored without it, and
    // LoadDefaultSettings() does not ask for it.
    document.SetAttribute(kWriterAttribute, productName);

    YMemoryStream stream;
    document.SaveCompressed(stream);
    return {stream.GetBytes().begin(), stream.GetBytes().end()};
}

bool YAudioPlugin::LoadState(std::span<const std::uint8_t> bytes) noexcept
{
    if (bytes.empty() || std::ssize(bytes) > xml_limits::kMaxStateBytes)
        return false;

    return GuardEntry("YAudioPlugin::LoadState", false, [&] {
        YMemoryStream stream(bytes.data(), static_cast<std::int32_t>(bytes.size()));
        YXMLItem document;
        document.Load(stream, YXMLCutShort::Refuse, xml_limits::kPluginState);
        // Until this check has passed, all work is done on a local document, so a refused state
        // has not touched the plug-in.
        if (!IsStateOfThisProduct(document))
            return false;
        Store(YXMLArchive::Loading(document));
        return true;
    });
}

bool YAudioPlugin::IsStateOfThisProduct(const YXMLItem& state) const
{
    if (const YString* writer = state.FindAttribute(kWriterAttribute))
        return *writer == productName;
    // The base class answers false, so an unmarked state is accepted unless a subclass recognizes
    // it as foreign.
    return !IsStateOfAnotherProduct(state);
}

bool YAudioPlugin::SetDefaultSettingsToCurrent() noexcept
{
    // The lambda returns no value: success means that it ran to its end without an exception.
    return GuardEntry("YAudioPlugin::SetDefaultSettingsToCurrent", [this] {
        YXMLItem settings("Settings");
        Store(YXMLArchive::Storing(settings));
        YPluginConfiguration::SetDefaultSettings(settings);
    });
}

bool YAudioPlugin::LoadDefaultSettings() noexcept
{
    return GuardEntry("YAudioPlugin::LoadDefaultSettings", false, [this] {
        YXMLItem settings;
        if (!YPluginConfiguration::GetDefaultSettings(settings))
            return false;
        Store(YXMLArchive::Loading(settings));
        return true;
    });
}

std::vector<YXMLItem*> YAudioPlugin::GetFactoryPresets()
{
    std::vector<YXMLItem*> presets;
    // The pointers lead into the preset document itself. They must not be kept across
    // LoadPresetFile(), which replaces that document.
    for (YXMLItem& preset : presetDocument_.SubItems("preset"))
        presets.push_back(&preset);
    return presets;
}

bool YAudioPlugin::LoadPresetFile(const YString& path) noexcept
{
    return GuardEntry("YAudioPlugin::LoadPresetFile", false, [&] {
        if (!YFile::Exists(path))
            return false;
        YXMLItem document;
        document.LoadFromFile(path, YXMLCutShort::Refuse, xml_limits::kPresetFile);
        // The new document takes the old one's place only after it has loaded completely, so an
        // exception while reading leaves the old presets in use.
        presetDocument_ = std::move(document);
        return true;
    });
}

YString YAudioPlugin::GetConfigurationName() const
{
    // Works on a copy, so the displayed name keeps its spaces: "Frequency Shifter" gives
    // "FrequencyShifter".
    return YString(productName).RemoveWhiteSpace();
}

YEditorMode YAudioPlugin::GetEditorMode() const noexcept
{
    return YPluginConfiguration::GetEditorMode(defaultEditorMode);
}
