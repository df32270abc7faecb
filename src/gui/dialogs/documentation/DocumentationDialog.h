#pragma once

class YControl;

/// Asks where to write the HTML documentation of the control's window, starting in the user's documents folder, and
/// writes it there. The author's command of the help caption button.
void AskAndGenerateDocumentation(YControl& control);
