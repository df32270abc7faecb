/*
 * Numbers the metrics of a style and gives each a lower-case name. The two lists are tied by
 * position alone, so an entry added, moved or dropped in one needs the same change in the other.
 */
#pragma once

#include "values/enums/EnumNames.h"

/// The numbers that a style defines: sizes in pixels, and two alphas.
enum class YStdMetric : std::int32_t
{
    DefLayoutSpace,
    ScrollerLayoutSpace,
    XSpaceInYContent,
    YSpaceInYContent,
    XBorderInYContent,
    YBorderInYContent,
    DefaultListBoxItemHeight,
    ListBoxItemCheckBoxSize,
    DefaultTreeItemHeight,
    TreeItemCheckBoxSize,
    // These two are alphas, not lengths, so code that treats the metrics as pixel sizes must leave
    // them out.
    AlphaEnabled,
    AlphaDisabled,
    TabSetLeftSize,
    TabSetRightSize,
    TabSetOverlapSize,
    MenuBarLeftSize,
    MenuBarRightSize,
    MenuBarOverlapSize,
    CheckBoxIconSize,
    MaxStdIconSizeX,
    MaxStdIconSizeY,
    MaxStdBitmapSizeX,
    MaxStdBitmapSizeY,
    HSplitterSize,
    VSplitterSize,
    WindowBorderSizeX,
    WindowBorderSizeY,
};

// The name alphaenabled stands eleventh, just as AlphaEnabled is the eleventh enumerator, with
// value 10.
template <>
inline constexpr auto kEnumNames<YStdMetric> =
    EnumNames("deflayoutspace", "scrollerlayoutspace", "xspaceinycontent", "yspaceinycontent", "xborderinycontent",
              "yborderinycontent", "defaultlistboxitemheight", "listboxitemcheckboxsize", "defaulttreeitemheight",
              "treeitemcheckboxsize", "alphaenabled", "alphadisabled", "tabsetleftsize", "tabsetrightsize",
              "tabsetoverlapsize", "menubarleftsize", "menubarrightsize", "menubaroverlapsize", "checkboxiconsize",
              "maxstdiconsizex", "maxstdiconsizey", "maxstdbitmapsizex", "maxstdbitmapsizey", "hsplittersize",
              "vsplittersize", "windowbordersizex", "windowbordersizey");
