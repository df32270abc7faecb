#pragma once

// What a test host learns of a hosted plug-in's parameters. Windows only.

#include "host/hosting/HostedPlugin.h"
#include "host/hosting/PluginLibrary.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

/// The number of the parameter of that full name. VST 2.4 hosts see long names shortened, so the name is looked up
/// through VST 3, which numbers the parameters alike.
inline int FindParameterByFullName(host::PluginLibrary& library, const std::string& name)
{
    return library.Create(host::Format::Vst3)->FindParameter(name);
}

/// Whether the plug-in has told its host of an edit of the parameter.
inline bool HostHeardOf(const host::HostedPlugin& plugin, int parameter)
{
    return std::ranges::any_of(plugin.notifications.edits,
                               [parameter](const auto& edit) { return edit.parameter == parameter; });
}
