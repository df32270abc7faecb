#pragma once

class YString;

/// Shows the system's own warning box and waits for it. It needs no user interface, so it can tell why there is none.
void ShowSystemWarning(const YString& text);
