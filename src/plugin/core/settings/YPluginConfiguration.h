#pragma once

#include "plugin/core/YEditorSize.h"
#include "plugin/core/settings/YEditorMode.h"

#include <optional>

class YXMLItem;

/// The settings that belong to the user and to no host project. Every call goes to the file (see YConfigurationFile):
/// a getter gives its default if that cannot be read, and a setter throws YException if it cannot be written.
class YPluginConfiguration
{
public:
    YPluginConfiguration() = delete;

    // Shared by all products

    /// Whether new instances offer buses of eight channels. Off by default.
    static bool GetSurround();
    static void SetSurround(bool on);

    /// On by default.
    static bool GetConfirmationEnabled();
    static void SetConfirmationEnabled(bool on);

    /// Whether the presets take part in the online exchange. Off by default; the first reading writes the key as off
    /// where it is missing, so that the user finds it.
    static bool GetOnlinePresetExchange();
    static void SetOnlinePresetExchange(bool on);

    /// Whether controls must never move the mouse pointer; `current` if nothing is stored.
    static bool GetTabletMode(bool current) noexcept;
    static void SaveTabletMode(bool on);

    // Of this product

    static YEditorMode GetEditorMode(YEditorMode fallback) noexcept;
    static void SetEditorMode(YEditorMode mode);

    /// The size at which new editors open, or 0 x 0. `name` is YAudioPlugin::GetConfigurationName(). Given the width
    /// of the screen's work area, the result fits into it.
    static YEditorSize GetDefaultSize(const YString& name, std::optional<int> workAreaWidth = {});
    static void SetDefaultSize(const YString& name, YEditorSize size);
    static void ResetDefaultSize(const YString& name);

    /// The state in which new instances start. Returns false if there is none, and throws YException if it is damaged.
    static bool GetDefaultSettings(YXMLItem& settings);
    static void SetDefaultSettings(const YXMLItem& settings);
};
