#pragma once

class YControl;

/// Turns a key that the host passes on into the window's character and key events, and returns whether it used any.
/// `virtualKey`, numbered as in both plug-in standards, counts only where `character` is 0.
bool ProcessVSTKeyDown(int character, int virtualKey, YControl& window, bool down) noexcept;
