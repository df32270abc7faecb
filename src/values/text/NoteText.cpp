/*
 * Turns semitone counts and frequencies into note names and reads note names back. Both frequency
 * texts share one search for the nearest note, which works on a logarithmic scale of semitones and
 * takes the letter from NoteName(). The MIDI pair works on whole note numbers, with twelve to the
 * octave.
 */
#include "values/text/NoteText.h"

#include "core/math/Rounding.h"
#include "core/text/Characters.h"
#include "core/text/YStringFormatter.h"

#include <array>
#include <optional>
#include <string_view>

namespace
{

constexpr int kSemitonesPerOctave = 12;

/// Added to octave numbers so that the arithmetic stays positive.
constexpr int kOctaveBias = 100;

/// The semitones of the note letters "C" to "B" above C.
constexpr std::array<int, 7> kLetterSemitones = {0, 2, 4, 5, 7, 9, 11};
constexpr std::u16string_view kLetters = u"cdefgab";

struct NearestNote
{
    YString name;
    int octave;
    int cents;
};

std::optional<NearestNote> FindNearestNote(double frequency)
{
    constexpr double kFrequencyOfC5 = 523.2511306011972; // 440 Hz and three semitones
    constexpr int kSemitonesToC5 = 5 * kSemitonesPerOctave;

    // 440 Hz lies three semitones below C5, so it gives 57 + 1200 = 1257. Dividing by 12 yields
    // 104, less the bias octave 4, and the remainder 9 is "A".
    const double semitones = kSemitonesPerOctave * std::log2(frequency / kFrequencyOfC5) + kSemitonesToC5 +
                             kOctaveBias * kSemitonesPerOctave;
    const int note = RoundHalfUpToInt(semitones);
    // Both tests are needed: NaN, from a negative frequency, rounds to 0 and would pass as a note,
    // while a finite value below the bias gives a negative one.
    if (!std::isfinite(semitones) || note < 0)
    {
        return std::nullopt;
    }
    // The remainder after rounding to the nearest semitone, in hundredths, so it runs from -50 to
    // 50.
    return NearestNote{NoteName(note), note / kSemitonesPerOctave - kOctaveBias,
                       RoundHalfUpToInt((semitones - note) * 100)};
}

} // namespace

YString NoteName(int semitone)
{
    static constexpr std::array<const char*, kSemitonesPerOctave> kNames = {"C",  "C#", "D",  "D#", "E",  "F",
                                                                            "F#", "G",  "G#", "A",  "A#", "B"};
    // The remainder of a negative number is negative or zero in C++, so a second step lifts it: -1
    // becomes 11, "B".
    const int index = (semitone % kSemitonesPerOctave + kSemitonesPerOctave) % kSemitonesPerOctave;
    return kNames[static_cast<std::size_t>(index)];
}

YString MIDINoteText(int note)
{
    return NoteName(note) + YString::FromInt(note / kSemitonesPerOctave);
}

std::optional<int> ParseMIDINoteText(const YString& text)
{
    const std::size_t letter = kLetters.find(ToLowerAscii(text[0]));
    if (letter == std::u16string_view::npos)
    {
        return std::nullopt;
    }
    const bool isSharp = text[1] == u'#';
    const int octaveStart = isSharp ? 2 : 1;

    // "E#" and "B#" are not written, so they are not read either.
    const int semitone = kLetterSemitones[letter] + (isSharp ? 1 : 0);
    // A sharp that lands on a natural note has a one-letter name: "E#" gives 5, "F", and "B#"
    // gives 12, which wraps to "C".
    if (isSharp && NoteName(semitone).GetLength() == 1)
    {
        return std::nullopt;
    }

    int consumed = 0;
    const YString octaveText = text.Mid(octaveStart);
    const std::int64_t octave = YString::ParseInt(octaveText, 10, &consumed);
    // The minus sign is consumed but is no digit, so "-" alone is refused.
    const int digits = consumed - (octaveText.StartsWith("-") ? 1 : 0);
    constexpr int kLongestOctave = 6;
    // Six digits at most keep the product below within an int: 999999 * 12 + 11 is 11999999. Text
    // left over after the number is refused too.
    if (digits < 1 || digits > kLongestOctave || consumed != octaveText.GetLength())
    {
        return std::nullopt;
    }
    return static_cast<int>(octave * kSemitonesPerOctave + semitone);
}

YString NoteNameOfFrequency(double frequency)
{
    const std::optional<NearestNote> note = FindNearestNote(frequency);
    return note ? note->name + YString::FromInt(note->octave) : YString();
}

YString FrequencyToNoteText(double frequency)
{
    const std::optional<NearestNote> note = FindNearestNote(frequency);
    return note ? FormatText("{0}{1} ({2+} cents)", note->name, note->octave, note->cents) : YString();
}
