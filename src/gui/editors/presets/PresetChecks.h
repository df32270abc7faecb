#pragma once

#include "core/text/YString.h"

class YXMLItem;

// Checks of preset content that comes from files and other instances. Each throws YException with a message that
// names the attribute and its text when the content is damaged, so that a caller can refuse the preset before it
// changes anything. An absent attribute passes: it loads as its default.

/// A decimal number that is finite, within `lowest`..`highest` and nothing else.
void CheckPresetNumber(const YXMLItem& item, const YString& name, double lowest, double highest);

/// A decimal integer within `lowest`..`highest` and nothing else.
void CheckPresetInteger(const YXMLItem& item, const YString& name, std::int64_t lowest, std::int64_t highest);

/// The number that CheckPresetNumber() accepted, or `fallback` when the attribute is absent.
[[nodiscard]] double ReadPresetNumber(const YXMLItem& item, const YString& name, double fallback);
