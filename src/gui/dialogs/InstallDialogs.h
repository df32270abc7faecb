#pragma once

struct YPopupService;

/// Gives the controls their error boxes, questions, value entry and help. Call it once for each YWindows.
void InstallDialogs(YPopupService& popups);
