/*
 * Finds the note nearest to a frequency and keeps a short list of those played. The note and its
 * cents are measured from one reference, so a new base frequency moves both together.
 */
#include "products/tuner/TunerNote.h"

#include "core/math/Rounding.h"
#include "values/text/NoteText.h"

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
} // namespace

TunerNote TunerNote::Find(double frequency, double base)
{
    // A base of 442 Hz scales the reference by 442 / 440, so 442 Hz reads as A with 0 cents; at a
    // base of 440 Hz it reads as A +8.
    const double reference = base / kStandardBase * kReferenceFrequency;
    const double semitones = kSemitones * std::log2(frequency / reference) + kReferenceNote;
    TunerNote note;
    note.number = RoundHalfUpToInt(semitones);
    const double exact = reference * std::pow(2.0, (note.number - kReferenceNote) / static_cast<double>(kSemitones));
    note.cents = RoundHalfUpToInt(kCentsPerOctave * std::log2(frequency / exact));
    note.name = NoteName(note.number);
    return note;
}

void TunerNoteHistory::Add(const TunerNote& note)
{
    if (!names_.IsEmpty())
    {
        if (names_.Last().EqualsNoCase(note.name) || std::abs(note.cents) > kInTuneCents)
            return;
        // At 20 names the oldest leaves first, so the list never grows past its capacity.
        if (names_.GetCount() >= kCapacity)
            names_.RemoveAt(0);
    }
    names_.Add(note.name);
}
