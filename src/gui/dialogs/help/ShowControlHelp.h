#pragma once

#include "core/text/YString.h"
#include "gui/window/control/ControlTypes.h"

class YControl;

/// What F1 does: shows the control's help in a modal window, from which the user may go on to its documentation in
/// the web browser. A control with `useParentHelp` stands for its parent. Gone if the control went while the help or
/// a box after it waited.
YModalValue ShowControlHelp(YHelpMode mode, YControl& control);

/// The STML of that window; empty for a control without help.
YString BuildControlHelp(YControl& control);
