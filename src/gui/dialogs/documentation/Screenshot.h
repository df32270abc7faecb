#pragma once

class YControl;

/// Saves a picture of the control's window as "C:/<product>00.png", or under the first free number up to 99, which is
/// replaced when all are taken. A failure is shown in an error box.
void SaveWindowScreenshot(YControl& control);
