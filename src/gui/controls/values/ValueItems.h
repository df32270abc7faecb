#pragma once

#include "core/text/YString.h"

#include <span>
#include <vector>

class YValue;

/// The item of a discrete value that is nearest to its position; 0 unless it has at least two.
int GetNearestItem(const YValue& value);

/// Splits a long list of item texts so that each run of items with the same first word is a group of its own, and
/// returns the index at which each group starts. Empty if the list is short, or has no long run.
std::vector<int> GroupItemsByFirstWord(std::span<const YString> texts);
