/*
 * Passes the audio through unchanged while feeding it to the level measurements and the spectrum
 * analyzer. Parameter changes are copied into the analyzer's settings under the effect's lock, and
 * a new average length forces the analyzer to rebuild. A saved state holds the analyzer's own
 * settings plus the two values that the parameters govern.
 */
#include "products/analyzer/DrovikAudioEffectPlugin.h"

#include "core/threads/YLockGuard.h"
#include "plugin/core/parameters/ParameterText.h"

DrovikAudioEffectPlugin::DrovikAudioEffectPlugin()
{
    parameters_[kBasicSettings].SetGroup({.name = "Basic settings"});
    parameters_[kAverageLength].SetReal(
        {.name = "Average length",
         .identifier = "average",
         .help = "<name>Averaging</name> makes the analyser show mean values over a specified period of time, which "
                 "makes the values \"jump\" less and display more user-friendly value, which is however not so "
                 "accurate in the time-domain.",
         .maximum = YAnalyzerSettings::kMaxAverageLength,
         .defaultValue = YAnalyzerSettings::kDefaultAverageLength,
         .text = ParameterTextMs});
    parameters_[kSmoothness].SetReal(
        {.name = "Smoothness",
         .identifier = "smooth",
         .help = "<name>Smoothness</name> makes the analyser smooth out the curve, so it contains fewer bumps. It "
                 "approximates energy in each frequency and resulting graph may be easier to understand.",
         .maximum = 0.2,
         .defaultValue = YAnalyzerSettings::kDefaultSmoothness,
         .text = ParameterTextPercent});

    description_.parameters = parameters_;
}

void DrovikAudioEffectPlugin::Prepare(int channelCount, double sampleRate)
{
    YMeasuringEffectT::Prepare(channelCount, sampleRate);
    analyzer_.Prepare(sampleRate);
}

void DrovikAudioEffectPlugin::OnParametersChanged()
{
    using enum YSpectralAnalyzerAdvanced::Rebuild;

    const YLockGuard guard(GetLock());
    // A change that comes before Prepare() leaves the analyzer untouched; the values stay in the
    // parameters.
    if (!IsPrepared())
        return;

    const double averageLength = parameters_[kAverageLength].GetReal();
    // std::exchange stores the new length and returns the old one, so going from 100 to 200 gives
    // true, and setting 200 again gives false.
    const bool newLength = std::exchange(analyzer_.settings.averageLength, averageLength) != averageLength;
    analyzer_.settings.smoothness = parameters_[kSmoothness].GetReal();
    // A change of smoothness alone does not force the rebuild but leaves the decision to the
    // analyzer.
    analyzer_.ApplySettings(newLength ? Always : IfNeeded);
}

void DrovikAudioEffectPlugin::SerializeCustom(YXMLArchive archive)
{
    analyzer_.SerializeSettings(archive);

    // The analyzer takes these from the parameters before its next block, and a load gives them the parameters' values.
    if (archive.IsStoring())
    {
        archive.Attribute("AverageLength", parameters_[kAverageLength].real.value,
                          YAnalyzerSettings::kDefaultAverageLength);
        archive.Attribute("Smoothness", parameters_[kSmoothness].real.value, YAnalyzerSettings::kDefaultSmoothness);
    }
}

void DrovikAudioEffectPlugin::Process(const YBlockTime&, const float* const* inputs, float* const* outputs, int frames)
{
    // The copy is all that happens to the audio; what follows only reads the inputs.
    CopyInputsToOutputs(inputs, outputs, frames);
    // Null unless measuring has been started, as the editor does for its meters.
    if (measurements_)
        measurements_->Process(std::span(inputs, GetChannelCount()), frames);
    // With the editor hidden, the cost of the analysis is spent only if the applied settings ask
    // for it.
    if (GetRampSet().editorShown || analyzer_.GetApplied().enableWhenHidden)
        analyzer_.ProcessInput(std::span(inputs, GetChannelCount()), frames);
}

void DrovikAudioEffectPlugin::ProcessSilence(int frames)
{
    if (measurements_)
        measurements_->ProcessSilence(GetChannelCount(), frames);
    analyzer_.ProcessSilence(frames);
}
