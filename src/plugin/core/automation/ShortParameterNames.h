#pragma once

#include "core/text/YString.h"

#include <cstddef>
#include <span>
#include <vector>

/// Names of at most `maxLength` characters for hosts that have no room for the full ones, which tell the parameters
/// apart: no two of the results are equal, ignoring case and accents as a host's 8-bit text does, whatever the names,
/// provided that the room holds a mark ("~" and a number of as many digits as there are names).
///
/// A full name is groups and a setting, joined by " - ": "MIDI note controllers - Note controller 12 MaxValue". A
/// family of names, those whose groups differ at most in their numbers, is shortened alike, and only if one of them is
/// too long: step by step, until all fit, words that repeat across a " - " are said once ("MIDI - Note controller 12
/// MaxValue"), the words of the groups that many names share are abbreviated ("MultiParameter" to "MP"), then those of
/// the settings that a name needs ("MIDI - Note ctl 12 MaxVal"), the dashes go, long words of the settings that a name
/// needs and then of the groups are cut to four letters, inner groups are left out, the groups are cut to the room that
/// the longest setting leaves, and at last only the setting is kept, cut to the room. Each step that a later one made
/// needless is then taken back, unless a setting would lose a word for it. Where a setting's words had to be cut, the
/// family is shortened again with the dashes and the long words of its first group going before any word of the
/// settings, and that form is kept if it shows more settings whole ("Basi Invert left speaker", not
/// "Basic Inve left speaker"). A name without groups that is a family's groups ("MultiParameter 1" beside
/// "MultiParameter 1 - Value") is that group's own parameter and shows the group as its family does. Numbers are never
/// cut, nor a surrogate pair. Where names still collide, all but one of them, the one that kept its full name or else
/// the first, end in a mark that no other result has, "~2", "~3" and so on. `names` are in the order of the
/// parameters, and so are the results.
std::vector<YString> ShortenParameterNames(std::span<const YString> names, std::size_t maxLength);
