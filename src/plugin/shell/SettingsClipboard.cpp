/*
 * Passes the plug-in's settings through a local XML element to and from the system clipboard. One
 * name serves as both the element's name and the clipboard format's.
 */
#include "plugin/shell/SettingsClipboard.h"

#include "core/object/YException.h"
#include "data/xml/YXMLItem.h"
#include "gui/window/clipboard/YClipboard.h"
#include "plugin/effect/YAudioEffectPluginToAudioPluginAdapter.h"

namespace
{
constexpr const char* kSettingsName = "YAudioPluginSettings";
} // namespace

void CopySettingsToClipboard(YAudioEffectPluginToAudioPluginAdapter& plugin)
{
    try
    {
        YXMLItem settings(kSettingsName);
        plugin.StoreSettings(YXMLArchive::Storing(settings));
        YClipboard::SetXML(YClipboard::RegisterFormat(kSettingsName), settings);
    }
    catch (const YException&)
    {
        // Nothing to tell: the clipboard has what it had.
    }
}

void PasteSettingsFromClipboard(YAudioEffectPluginToAudioPluginAdapter& plugin)
{
    YXMLItem settings(kSettingsName);
    try
    {
        // Settings are a state, whoever put them there.
        YClipboard::GetXML(YClipboard::RegisterFormat(kSettingsName), settings, xml_limits::kPluginState);
    }
    catch (const YException&)
    {
        return;
    }
    // Outside the try block, so that only clipboard errors are swallowed; a failed read has
    // returned by now with the plug-in untouched.
    plugin.LoadSettings(settings);
}
