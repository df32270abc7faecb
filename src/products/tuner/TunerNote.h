#pragma once

#include "core/text/YStringList.h"

/// The note nearest to a frequency in equal temperament, and how far from it the frequency lies.
struct TunerNote
{
    int number = 0; ///< 60 is the C above the middle A's octave start (261.6 Hz for a middle A of 440 Hz), 69 that A
    int cents = 0;  ///< -50 .. +50, positive when the frequency is sharp
    YString name;   ///< "C", "C#" … "B"

    /// `frequency` and `base`, the frequency of the middle A, in Hz and above 0. The note is decided first, rounding
    /// half up, and the cents are measured from it, so a quarter tone above A is "A" +50 and just beyond it "A#" -50.
    static TunerNote Find(double frequency, double base);
};

/// The recently played notes, oldest first. A note joins when it differs from the last one and is in tune within
/// 25 cents; a repeated note or a badly tuned passing one leaves the list alone. User-interface thread only.
class TunerNoteHistory
{
public:
    static constexpr int kCapacity = 20;
    static constexpr int kInTuneCents = 25;

    void Add(const TunerNote& note);

    /// The names, oldest first, separated by spaces.
    YString Join() const { return names_.Join(" "); }

private:
    YStringList names_;
};
