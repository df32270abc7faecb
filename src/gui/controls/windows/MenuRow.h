#pragma once

#include "gui/window/content/YContent.h"

#include <optional>

/// Text that a row shows as it stands, never read as markup: every name that comes from a file, a preset, a host or
/// the user, in which "<" and "&" are only characters.
struct YPlainText
{
    YString text;
};

// The contents of menu rows that start with a column for an icon. A YString is STML; a YPlainText is escaped.

YContent MakeMenuRow(const YString& text, std::optional<YStdIcon> icon);
YContent MakeMenuRow(const YPlainText& text, std::optional<YStdIcon> icon);

/// The bitmap is borrowed.
YContent MakeMenuRow(const YString& text, const YBitmap& image);
YContent MakeMenuRow(const YPlainText& text, const YBitmap& image);

/// A bold title above a description.
YContent MakeMenuRow(const YString& title, const YString& description, std::optional<YStdIcon> icon);
YContent MakeMenuRow(const YString& title, const YPlainText& description, std::optional<YStdIcon> icon);
