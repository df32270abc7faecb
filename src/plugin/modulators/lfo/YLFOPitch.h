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

    /// The window in which the settings place a pitch, as they stand at one time.
    struct Window
    {
        double shift = 0.0; ///< octaves
        double lowest = 0.0;
        double highest = 0.0;

        /// 0..1 for a frequency in Hz.
        double Place(double frequency) const noexcept;
    };

    YLFOPitch();

    /// In the order in which hosts get them.
    std::array<YParameterDescription*, 14> GetSettings() noexcept;

    void ResetToDefaults() noexcept;
    void Prepare(double sampleRate) noexcept;

    /// Follows the pitch through a block.
    void Process(const YLFOInput& input);

    Window GetWindow() const noexcept;

    /// The control value after the last block in `window`, -1..1. It stays where it was while there is no pitch.
    double GetValue(const Window& window) const noexcept;

    /// The last pitch in Hz, tuned but not shifted; 0 while there is none.
    double GetFrequency() const noexcept { return frequency_; }

    void Serialize(YXMLArchive archive);

private:
    double Detect(const YLFOInput& input);
    double Tune(double frequency, int frames) noexcept;

    YPitchDetectorFFT detector_;
    YPitchQuantizer quantizer_;
    double frequency_ = 0.0;
    double value_ = 0.0;
};
