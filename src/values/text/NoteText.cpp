#include "values/text/NoteText.h"

#include "core/math/Rounding.h"
#include "core/text/YStringFormatter.h"

#include <array>
#include <optional>

namespace
{

constexpr int kSemitonesPerOctave = 12;

/// Added to octave numbers so that the arithmetic stays positive.
constexpr int kOctaveBias = 100;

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

    const double semitones = kSemitonesPerOctave * std::log2(frequency / kFrequencyOfC5) + kSemitonesToC5 +
                             kOctaveBias * kSemitonesPerOctave;
    const int note = RoundHalfUpToInt(semitones);
    if (!std::isfinite(semitones) || note < 0)
    {
        return std::nullopt;
    }
    return NearestNote{NoteName(note), note / kSemitonesPerOctave - kOctaveBias,
                       RoundHalfUpToInt((semitones - note) * 100)};
}

} // namespace

YString NoteName(int semitone)
{
    static constexpr std::array<const char*, kSemitonesPerOctave> kNames = {"C",  "C#", "D",  "D#", "E",  "F",
                                                                            "F#", "G",  "G#", "A",  "A#", "B"};
    const int index = (semitone % kSemitonesPerOctave + kSemitonesPerOctave) % kSemitonesPerOctave;
    return kNames[static_cast<std::size_t>(index)];
}

YString MIDINoteText(int note)
{
    return NoteName(note) + YString::FromInt(note / kSemitonesPerOctave);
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
