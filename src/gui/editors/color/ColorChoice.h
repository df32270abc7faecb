#pragma once

#include "gui/graphics/colors/YColor.h"

#include <functional>
#include <optional>

class YControl;

/// The modal "Select a color" window: a colour editor over `initial` with "Ok" and "Cancel". `onPreview` follows
/// every change while the window is open. Nothing if the user cancels or closes it.
[[nodiscard]] std::optional<YColor> ChooseColor(YControl& owner, YColor initial,
                                                const std::function<void(YColor)>& onPreview);
