/*
 * Turns the pitch of the input's first channel into a control value from -1 to 1. Process()
 * handles one block: it feeds the detector, lets the auto-tune pull the result if that is on, and
 * places the frequency between two limits on a logarithmic scale. The frequency and the value stay
 * behind as state, so GetValue() can read the same pitch again through another window. Prepare()
 * has to come first, since it hands the sample rate to the detector and the quantizer.
 */
#include "plugin/modulators/lfo/YLFOPitch.h"

#include "plugin/modulators/SettingStorage.h"
#include "plugin/modulators/lfo/CommonSettings.h"

#include <cmath>

namespace
{
constexpr double kLowestPitch = 20.0; ///< Hz

// An octave above MIDI's middle C; only the pitch class matters to the auto-tune.
constexpr double kReferenceNote = 60.0;
constexpr double kReferenceFrequency = 523.2511306011972;

/// The overlap of the detector's frames, from 0.7 to 0.995.
double GetOverlap(double accuracy) noexcept
{
    // Squaring makes the overlap climb fast at first and flatten towards the top: an accuracy of 0
    // gives 0.7, 0.5 gives about 0.921 and 0.8 gives 0.9832.
    const double missing = 1.0 - std::clamp(accuracy, 0.0, 1.0);
    return 0.995 - missing * missing * 0.295;
}
} // namespace

YLFOPitch::YLFOPitch()
{
    lfoModulation.SetReal(PercentSetting("Pitch - LFO modulation", 0.0, 50));
    shiftOctaves.SetInteger(
        {.name = "Pitch - Shift octaves", .minimum = -10, .maximum = 10, .format = "{+0}", .orderKey = 50});
    shiftSemitones.SetInteger(
        {.name = "Pitch - Shift semitones", .minimum = -24, .maximum = 24, .format = "{+0}", .orderKey = 50});
    shiftCents.SetReal(
        {.name = "Pitch - Shift cents", .minimum = -100.0, .maximum = 100.0, .format = "{+0.1}", .orderKey = 50});
    minFrequency.SetReal(FrequencySetting("Pitch - Min frequency", kLog20Hz, 50));
    maxFrequency.SetReal(FrequencySetting("Pitch - Max frequency", kLog20kHz, 50));
    minRecognized.SetReal(FrequencySetting("Pitch - Min recognized frequency", std::log10(50.0), 54));
    maxRecognized.SetReal(FrequencySetting("Pitch - Max recognized frequency", std::log10(2000.0), 54));
    stabilization.SetReal(
        {.name = "Pitch - Stabilization", .defaultValue = 0.01, .text = ParameterTextMs, .orderKey = 55});
    speed.SetReal(PercentSetting("Pitch - Speed", 0.75, 74));
    threshold.SetReal(ThresholdSetting("Pitch - Threshold", 0.1, YParameterCurve::Linear, 51));
    accuracy.SetReal(PercentSetting("Pitch - Detection accuracy", 0.8, 51));
    autoTuneSpeed.SetReal(PercentSetting("Pitch - Auto-tune speed", 0.5, 50));
    autoTuneDepth.SetReal(PercentSetting("Pitch - Auto-tune depth", 0.5, 50));
}

std::array<YParameterDescription*, 14> YLFOPitch::GetSettings() noexcept
{
    // ResetToDefaults() walks this list too, so a setting left out here would keep its old value
    // there.
    return {&lfoModulation, &shiftOctaves,  &shiftSemitones, &shiftCents,    &minFrequency,
            &maxFrequency,  &minRecognized, &maxRecognized,  &stabilization, &speed,
            &threshold,     &accuracy,      &autoTuneSpeed,  &autoTuneDepth};
}

void YLFOPitch::ResetToDefaults() noexcept
{
    ResetSettings(GetSettings());
    // A plain bool outside GetSettings(), so it needs its own reset.
    autoTune = false;
}

void YLFOPitch::Prepare(double sampleRate) noexcept
{
    detector_.SetSampleRate(sampleRate);
    quantizer_.sampleRate = sampleRate;
    frequency_ = 0.0;
    value_ = 0.0;
}

void YLFOPitch::Process(const YLFOInput& input)
{
    frequency_ = Detect(input);
    // A frequency of 0 stands for no pitch and has no finite logarithm, so it must not reach
    // Tune().
    if (autoTune && frequency_ > 0.0)
        frequency_ = Tune(frequency_, input.GetFrames());
    value_ = GetValue(GetWindow());
}

double YLFOPitch::GetValue(const Window& window) const noexcept
{
    // Below 20 Hz the value of an earlier block is returned as it was, whatever `window` says.
    return frequency_ >= kLowestPitch ? window.Place(frequency_) * 2.0 - 1.0 : value_;
}

double YLFOPitch::Detect(const YLFOInput& input)
{
    // The detector gets its settings again on every block, so a moved setting counts from the next
    // block on.
    detector_.magnitudeGate = threshold.real.value * threshold.real.value;
    detector_.lowestFrequency = std::pow(10.0, minRecognized.GetReal());
    detector_.highestFrequency = std::pow(10.0, maxRecognized.GetReal());
    detector_.SetOverlap(GetOverlap(accuracy.GetReal()));
    detector_.SetStabilityTime(stabilization.GetReal());
    detector_.SetSmoothing(speed.GetReal());

    // A block of 600 frames goes in as pieces of 256, 256 and 88.
    for (int start = 0; start < input.GetFrames(); start += YLFOInput::kPieceLength)
        detector_.Process(input.GetPiece(0, start));
    return detector_.GetPitch();
}

double YLFOPitch::Tune(double frequency, int frames) noexcept
{
    quantizer_.speed = autoTuneSpeed.GetReal();
    quantizer_.depth = autoTuneDepth.GetReal();
    // 440 Hz lies a quarter of an octave below the reference and becomes note 57. The return
    // statement inverts this mapping, so both have to use the same two constants.
    const double note = 12.0 * std::log2(frequency / kReferenceFrequency) + kReferenceNote;
    return kReferenceFrequency * std::exp2((quantizer_.Process(note, frames) - kReferenceNote) / 12.0);
}

YLFOPitch::Window YLFOPitch::GetWindow() const noexcept
{
    const double octaves =
        shiftOctaves.GetInteger() + shiftSemitones.GetInteger() / 12.0 + shiftCents.GetReal() / 1200.0;
    // Limits that meet or cross open the window to its full range, which keeps the divisor in
    // Place() above zero.
    const bool isEmpty = maxFrequency.GetReal() <= minFrequency.GetReal();
    return {octaves, isEmpty ? kLog20Hz : minFrequency.GetReal(), isEmpty ? kLog20kHz : maxFrequency.GetReal()};
}

double YLFOPitch::Window::Place(double frequency) const noexcept
{
    // From 20 Hz to 20 kHz (1.301 to 4.301), 440 Hz without a shift lands at (2.643 - 1.301) / 3 =
    // 0.447, a control value of about -0.105. A shift of one octave moves it to 0.548.
    return std::clamp((std::log10(std::exp2(shift) * frequency) - lowest) / (highest - lowest), 0.0, 1.0);
}

void YLFOPitch::Serialize(YXMLArchive archive)
{
    SerializeSetting(archive, "LFOModulation", lfoModulation);
    SerializeSetting(archive, "ShiftOctaves", shiftOctaves);
    SerializeSetting(archive, "ShiftSemitones", shiftSemitones);
    SerializeSetting(archive, "ShiftCents", shiftCents);
    SerializeSetting(archive, "MinFrequency", minFrequency);
    SerializeSetting(archive, "MaxFrequency", maxFrequency);
    SerializeSetting(archive, "MinFrequencyRec", minRecognized);
    SerializeSetting(archive, "MaxFrequencyRec", maxRecognized, kLog20kHz);
    // The value passed here differs from the constructor's default of 0.01, so neither can stand
    // in for the other.
    SerializeSetting(archive, "Stabilization", stabilization, 0.0);
    SerializeSetting(archive, "Speed", speed, 1.0);
    SerializeSetting(archive, "Threshold", threshold, 0.0);
    SerializeSetting(archive, "Accuracy", accuracy);
    archive.Attribute("AutoTuneEnable", autoTune, false);
    SerializeSetting(archive, "AutoTuneSpeed", autoTuneSpeed);
    SerializeSetting(archive, "AutoTuneDepth", autoTuneDepth);
}
