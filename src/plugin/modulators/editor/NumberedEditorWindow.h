#pragma once

class YWindow;

/// Gives the window that edits one modulator or multiparameter what every such window has: a normal caption, a
/// client at least `minimalWidth` pixels wide (unscaled) and, where a module is loaded, its documentation `topic` as
/// the window's help. GUI thread, from the window's constructor.
void SetUpNumberedEditorWindow(YWindow& window, int minimalWidth, const char* topic);
