#pragma once

class YControl;

/// Turns a key that the host passes on into character and key events of the editor's window, or of the modal window
/// that it waits for, and returns whether it used any. `virtualKey`, numbered as in both plug-in standards, counts only
/// where `character` is 0.
bool ProcessVSTKeyDown(int character, int virtualKey, YControl& editor, bool down) noexcept;
