#pragma once

#include "gui/window/content/YContent.h"

#include <memory>
#include <optional>

class YControl;
class YXMLItem;

class YBitmap;

/// The swatch alone; null for a preset whose data is cut short.
[[nodiscard]] std::shared_ptr<YBitmap> MakeColorPresetSwatch(const YXMLItem& preset, const YControl& control);

/// The row of a colour preset in lists and menus: a swatch of 48 x 24 in the control's scale, every pixel the
/// preset's colour with its alpha. The colour is the attribute "value", read as colour text reads any length.
[[nodiscard]] std::optional<YContent> MakeColorPresetRow(const YXMLItem& preset, const YControl& control);
