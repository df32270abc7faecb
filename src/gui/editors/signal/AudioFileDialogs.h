#pragma once

#include "core/text/YString.h"

#include <optional>

class YAudioData;
class YControl;

/// The extensions of the audio files that the editors offer to read.
inline constexpr const char* kReadableAudioExtensions = "wav;mp3;flac";

/// Lets the user choose an audio file on any drive, modal for `owner`, and reads it. Both audio dialogs of the signal
/// generator share one saved folder. Nothing if the user cancels; a file that cannot be read shows its error and
/// gives nothing as well.
[[nodiscard]] std::optional<YString> LoadAudioFile(YControl& owner, const YString& title, YAudioData& audio);
