#pragma once

#include "gui/window/content/YContent.h"

#include <optional>

// The contents of menu rows that start with a column for an icon. All texts are STML, so pass any that come from a
// file or from the user through markup::EncodeEntities().

YContent MakeMenuRow(const YString& text, std::optional<YStdIcon> icon);

/// The bitmap is borrowed.
YContent MakeMenuRow(const YString& text, const YBitmap& image);

/// A bold title above a description.
YContent MakeMenuRow(const YString& title, const YString& description, std::optional<YStdIcon> icon);
