#pragma once

#include "gui/window/control/ControlTypes.h"

class YControl;

/// Asks where to write the HTML documentation of the control's window, starting in the user's documents folder, and
/// writes it there. The author's command of the help caption button. Gone if the control went while a window waited,
/// Cancel if the user cancelled or the page could not be written.
YModalValue AskAndGenerateDocumentation(YControl& control);
