#pragma once

#include "core/text/YString.h"

#include <cstddef>
#include <span>
#include <vector>

/// Names of at most `maxLength` characters for hosts that have no room for the full ones, which tell the parameters
/// apart as the full names do: no two of the results are equal, ignoring case, unless two full names are.
///
/// A full name is groups and a setting, joined by " - ": "MIDI note controllers - Note controller 12 MaxValue". A name
/// that fits stays as it is. A longer one is shortened step by step, and takes the first step that fits and that no
/// other name has taken: words that repeat across a " - " are said once ("MIDI - Note controller 12 MaxValue"), the
/// words that many names share are abbreviated ("MIDI - Note ctl 12 Max"), the dashes go, long words of the groups
/// are cut to four letters, inner groups are left out, and at last the groups are cut to what room the setting
/// leaves. Numbers are never cut. `names` are in the order of the parameters, and so are the results.
std::vector<YString> ShortenParameterNames(std::span<const YString> names, std::size_t maxLength);
