#include "products/tuner/TunerNote.h"

#include <array>
#include <cmath>
#include <cstdlib>

namespace
{
constexpr int kReferenceNote = 60;
constexpr int kSemitones = 12;
constexpr double kCentsPerOctave = 1200.0;
constexpr double kStandardBase = 440.0; // Hz

/// The frequency of note 60 for a middle A of 440 Hz: 440 x 2^0.25.
const double kReferenceFrequency = kStandardBase * std::pow(2.0, 0.25);

constexpr std::array<const char*, kSemitones> kNoteNames = {"C",  "C#", "D",  "D#", "E",  "F",
                                                            "F#", "G",  "G#", "A",  "A#", "B"};

/// Half up, as a tuner reads: 0.5 goes to 1 and -0.5 to 0.
int RoundHalfUp(double value)
{
    const double whole = std::floor(value);
    return static_cast<int>(whole) + (value - whole >= 0.5 ? 1 : 0);
}
} // namespace

TunerNote TunerNote::Find(double frequency, double base)
{
    const double reference = base / kStandardBase * kReferenceFrequency;
    const double semitones = kSemitones * std::log2(frequency / reference) + kReferenceNote;
    TunerNote note;
    note.number = RoundHalfUp(semitones);
    const double exact = reference * std::pow(2.0, (note.number - kReferenceNote) / static_cast<double>(kSemitones));
    note.cents = RoundHalfUp(kCentsPerOctave * std::log2(frequency / exact));
    // The detector reports nothing below 50 Hz and the base is at least 400 Hz, so the number stays above 17; the
    // modulo still keeps any other caller inside the table.
    const int pitchClass = ((note.number % kSemitones) + kSemitones) % kSemitones;
    note.name = kNoteNames[static_cast<std::size_t>(pitchClass)];
    return note;
}

void TunerNoteHistory::Add(const TunerNote& note)
{
    if (!names_.IsEmpty())
    {
        if (names_.Last().EqualsNoCase(note.name) || std::abs(note.cents) > kInTuneCents)
            return;
        if (names_.GetCount() >= kCapacity)
            names_.RemoveAt(0);
    }
    names_.Add(note.name);
}
