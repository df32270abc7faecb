#pragma once

#include <array>

/// Pulls a pitch towards the nearest allowed note of a scale. Notes are in semitones, with a C at 0.
/// It serves the pitch corrector and the auto-tune of the modulators.
class YPitchQuantizer
{
public:
    static constexpr int kNoNote = -1;
    static constexpr int kNotesPerOctave = 12;

    double speed = 0.5;      ///< 0..1: how soon after a change of note the correction is complete
    double depth = 0.5;      ///< 0..1: how closely the correction follows the wobble of the input
    double sampleRate = 0.0; ///< Hz

    /// The pitch classes of the scale, from C up.
    std::array<bool, kNotesPerOctave> allowedNotes{true, true, true, true, true, true,
                                                   true, true, true, true, true, true};

    /// Takes the note of the next `frames` samples and returns the corrected one.
    /// A note without an allowed neighbour at or above 0 comes back unchanged.
    double Process(double note, int frames) noexcept;

    /// Forgets the notes it has followed, as before the first Process(); the settings stay.
    void Restart() noexcept;

    /// Takes over the notes that another has followed and how far it has corrected them; the settings stay.
    void ContinueFrom(const YPitchQuantizer& other) noexcept
    {
        targetNote_ = other.targetNote_;
        inputNote_ = other.inputNote_;
        outputNote_ = other.outputNote_;
        progress_ = other.progress_;
        offset_ = other.offset_;
    }

    double GetInputNote() const noexcept { return inputNote_; }   ///< -1 before the first Process()
    double GetOutputNote() const noexcept { return outputNote_; } ///< -1 before the first Process()
    int GetTargetNote() const noexcept { return targetNote_; }    ///< or kNoNote

private:
    int FindTarget(double note) const noexcept;

    int targetNote_ = kNoNote;
    double inputNote_ = kNoNote;
    double outputNote_ = kNoNote;
    double progress_ = 0.0; ///< 0..1: the share of the correction that is applied
    double offset_ = 0.0;   ///< the smoothed distance of the input from the target
};
