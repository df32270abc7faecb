#pragma once

// What a test host learns of a hosted plug-in's parameters. Windows only.

#include "host/hosting/HostedPlugin.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

/// The first parameter whose name begins with `start`, as VST 2.4 cuts names to 24 characters; -1, and a failure of
/// the test, if there is none.
inline int FindParameterByStart(host::HostedPlugin& plugin, const std::string& start)
{
    for (int index = 0; index < plugin.GetParameterCount(); ++index)
    {
        if (plugin.GetParameterName(index).starts_with(start))
            return index;
    }
    ADD_FAILURE() << "no parameter " << start;
    return -1;
}

/// Whether the plug-in has told its host of an edit of the parameter.
inline bool HostHeardOf(const host::HostedPlugin& plugin, int parameter)
{
    return std::ranges::any_of(plugin.notifications.edits,
                               [parameter](const auto& edit) { return edit.parameter == parameter; });
}
