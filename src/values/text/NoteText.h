#pragma once

#include "core/text/YString.h"

#include <optional>

/// "C" to "B", with sharps, for a count of semitones from any C.
[[nodiscard]] YString NoteName(int semitone);

/// A MIDI note with octaves counted from 0: note 60 is "C5".
[[nodiscard]] YString MIDINoteText(int note);

/// Reads what MIDINoteText() writes, in either case; nothing for any other text.
[[nodiscard]] std::optional<int> ParseMIDINoteText(const YString& text);

/// The nearest note in scientific pitch notation: 440 Hz is "A4". Empty for 0 Hz and below.
[[nodiscard]] YString NoteNameOfFrequency(double frequency);

/// The same with the deviation: "A4 (+20 cents)".
[[nodiscard]] YString FrequencyToNoteText(double frequency);
