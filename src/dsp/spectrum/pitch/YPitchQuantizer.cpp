/*
 * Moves a note towards the scale: each call picks a target, smooths the note's distance from it
 * and takes a growing share of that distance off. Target, progress and offset carry over between
 * calls, so calls must follow the signal in order.
 */
#include "dsp/spectrum/pitch/YPitchQuantizer.h"

#include "core/math/Rounding.h"

#include <algorithm>
#include <cmath>

double YPitchQuantizer::Process(double note, int frames) noexcept
{
    inputNote_ = note;
    outputNote_ = note;

    const int target = FindTarget(note);
    if (target != targetNote_)
    {
        // A new target starts with no correction, so the output leaves from the input note instead
        // of jumping.
        targetNote_ = target;
        progress_ = 0.0;
        offset_ = 0.0;
    }
    if (target == kNoNote)
        return outputNote_;

    const double followSamples = std::pow(1.0 - depth, 4) * sampleRate;
    // At depth 1 there is no time constant to divide by; the memory is then 0 and the offset
    // follows the input at once.
    const double memory = followSamples > 0.0 ? std::exp(-frames / followSamples) : 0.0;
    offset_ = (1.0 - memory) * (note - target) + memory * offset_;
    outputNote_ = note - progress_ * offset_;

    const double fadeSamples = std::pow(1.0 - speed, 4) * sampleRate + 1.0;
    // Raised only after use, so the first call on a new target returns the note unchanged. At
    // speed 0.5 and 48,000 Hz the fade takes 0.0625 * 48,000 + 1 = 3,001 samples.
    progress_ = std::min(progress_ + frames / fadeSamples, 1.0);
    return outputNote_;
}

void YPitchQuantizer::Restart() noexcept
{
    targetNote_ = kNoNote;
    inputNote_ = kNoNote;
    outputNote_ = kNoNote;
    progress_ = 0.0;
    offset_ = 0.0;
}

int YPitchQuantizer::FindTarget(double note) const noexcept
{
    // Written so that the logarithm of a missing frequency, which is no number, fails too.
    constexpr double kHighestNote = 1e6;
    if (!(note >= -0.5 && note < kHighestNote))
        return kNoNote;

    int candidate = RoundHalfUpToInt(note);
    int direction = note > candidate ? 1 : -1;
    for (int step = 1; step <= kNotesPerOctave; ++step)
    {
        if (allowedNotes[(candidate + kNotesPerOctave) % kNotesPerOctave])
            return std::max(candidate, kNoNote);
        // The growing steps alternate sides, nearer side first: 60.3 tries 60, 61, 59, 62, 58 and
        // so on. Twelve tries cover each pitch class once.
        candidate += step * direction;
        direction = -direction;
    }
    return kNoNote;
}
