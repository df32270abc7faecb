#pragma once

#include "dsp/spectrum/pitch/YPitchDetectorFFT.h"
#include "dsp/spectrum/pitch/YPitchQuantizer.h"
#include "plugin/core/parameters/YParameterDescription.h"
#include "plugin/modulators/lfo/YLFOInput.h"

class YXMLArchive;

/// The source of a modulator's mode "Pitch": the place of the first channel's pitch between two frequencies.
/// Frequencies are decimal logarithms of Hz. The processing lock guards it.
class YLFOPitch
{
public:
    YParameterDescription lfoModulation; ///< the share of the plain LFO in the control value

    YParameterDescription shiftOctaves;
    YParameterDescription shiftSemitones;
    YParameterDescription shiftCents;
    YParameterDescription minFrequency; ///< gives a control value of -1
    YParameterDescription maxFrequency; ///< gives +1

    // The detector
    YParameterDescription minRecognized;
    YParameterDescription maxRecognized;
    YParameterDescription stabilization; ///< seconds
    YParameterDescription speed;
    YParameterDescription threshold;
    YParameterDescription accuracy;

    bool autoTune = false; ///< pulls the pitch to the nearest semitone
    YParameterDescription autoTuneSpeed;
    YParameterDescription autoTuneDepth;

    YLFOPitch();

    /// In the order in which hosts get them.
    std::array<YParameterDescription*, 14> GetSettings() noexcept;

    void ResetToDefaults() noexcept;
    void Prepare(double sampleRate) noexcept;

    /// The control value after this block, -1..1. It stays where it is while there is no pitch.
    double Process(const YLFOInput& input);

    /// The last pitch in Hz, tuned but not shifted; 0 while there is none.
    double GetFrequency() const noexcept { return frequency_; }

    void Serialize(YXMLArchive archive);

private:
    double Detect(const YLFOInput& input);
    double Tune(double frequency, int frames) noexcept;
    double PlaceInWindow(double frequency) const noexcept;

    YPitchDetectorFFT detector_;
    YPitchQuantizer quantizer_;
    double frequency_ = 0.0;
    double value_ = 0.0;
};
