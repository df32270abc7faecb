#pragma once

#include "gui/window/control/ControlTypes.h"

class YControl;

/// Saves a picture of the control's window as "C:/<product>00.png", or under the first free number up to 99, which is
/// replaced when all are taken. A failure is shown in an error box: Cancel then, or Gone if the control went while the
/// box waited.
YModalValue SaveWindowScreenshot(YControl& control);
