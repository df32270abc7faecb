#pragma once

struct YPopupService;

/// Teaches the XML loader the composite editors and gives the controls the colour choice. Call it at start-up for
/// each YWindows; calling it again does no harm.
void InstallEditors(YPopupService& popups);
