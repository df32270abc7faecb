#include "products/bandpass/CutStage.h"

#include "plugin/core/parameters/ParameterText.h"

#include <cmath>
#include <utility>

using namespace YAudioFilters;

CutStage::CutStage(FilterType type, std::span<YParameterDescription, kParameterCount> parameters)
    : type_(type), parameters_(parameters)
{
    const bool highPass = type == FilterType::HighPass;
    const YString prefix = highPass ? "HP" : "LP";
    parameters_[kSwitch].SetGroup(
        {.name = highPass ? "High-pass filter" : "Low-pass filter",
         .identifier = prefix + "Enable",
         .help = highPass ? "<name>High-pass filter panel</name> contains high-pass filter parameters."
                          : "<name>Low-pass filter panel</name> contains low-pass filter parameters.",
         .enabled = &switchedOn_});
    parameters_[kFrequency].SetReal({.name = "Frequency",
                                     .identifier = prefix + "F",
                                     .help = "<name>Frequency</name> defines filter cut-off frequency.",
                                     .minimum = kLog20Hz,
                                     .maximum = kLog20kHz,
                                     .defaultValue = highPass ? kLog20Hz : kLog20kHz,
                                     .text = ParameterTextFrequencyLog});
    parameters_[kQ].SetReal(
        {.name = "Q",
         .identifier = prefix + "Q",
         .help = "<name>Q</name> defines resonance of the filter. Note that it is used only for 12dB/oct filter.",
         .minimum = 0.05,
         .maximum = 100.0,
         .defaultValue = kButterworthQ,
         .curve = YParameterCurve::FourthPower});
    parameters_[kSlope].SetList({.name = "Slope",
                                 .identifier = prefix + "Slope",
                                 .help = "<name>Slope</name> defines slope of the filter.",
                                 .names = highPass ? kEnumNames<HighPassSlope> : kEnumNames<LowPassSlope>,
                                 .defaultIndex = 1});
}

void CutStage::Prepare(int channelCount, double sampleRate)
{
    channelCount_ = channelCount;
    sampleRate_ = sampleRate;
    for (int channel = 0; channel < channelCount; ++channel)
        states_[channel].Prepare(filters_);
}

void CutStage::Update()
{
    // A filter that is off is not heard: it takes its settings at once, so that switched on it goes on at them, with no
    // glide from those that it had when it was switched off.
    active_ = switchedOn_;
    const double frequency = parameters_[kFrequency].GetReal();
    const double q = parameters_[kQ].GetReal();
    if (!active_)
    {
        for (const int moving : {kFrequency, kQ})
            parameters_[moving].real.Settle();
        // What the filter held answered its old design: carried into a new one it would ring out as a burst, heard if
        // it were switched on before that died away. It starts anew from rest, unheard.
        if (frequency != designedFrequency_ || q != designedQ_)
            runningSections_ = 0;
    }
    Design(frequency, q);
}

void CutStage::StartNewSections(const float* const* inputs, int frames)
{
    // What a section kept from when it last ran belongs to another signal and another design: carried into the new
    // one it would ring out as a burst. A new slope gives every section another place in the table of Q values, fed
    // by other sections before it: a section of a steeper cascade holds what a much louder resonance left it, which
    // the cascade that ends sooner plays out unattenuated. So a new slope starts the whole cascade anew, as a switch
    // does.
    const bool startsAnew = designedSlope_ != runningSlope_;
    runningSlope_ = designedSlope_;

    // A low-pass that starts anew goes on from the level of what it hears, which it passes: from rest it would first
    // rise to it and ring, a step where it changes nothing else. A high-pass from rest passes what it hears at once.
    if (startsAnew && type_ == FilterType::LowPass && frames > 0)
    {
        for (int channel = 0; channel < channelCount_; ++channel)
            states_[channel].StartFromConstant(filters_, inputs[channel][0]);
        runningSections_ = filters_.count;
        return;
    }
    if (startsAnew)
        runningSections_ = 0;
    for (int section = runningSections_; section < filters_.count; ++section)
    {
        for (int channel = 0; channel < channelCount_; ++channel)
            states_[channel].sections[section].Reset();
    }
    runningSections_ = filters_.count;
}

void CutStage::Process(const float* const* inputs, float* const* outputs, int frames)
{
    StartNewSections(inputs, frames);
    const YBlockRamp frequency = parameters_[kFrequency].real.TakeRamp(frames);
    const YBlockRamp q = parameters_[kQ].real.TakeRamp(frames);
    if (!frequency.moving && !q.moving)
        return Filter(inputs, outputs, 0, frames);

    for (int i = 0; i < frames; ++i)
    {
        Design(frequency.At(i), q.At(i));
        Filter(inputs, outputs, i, 1);
    }

    // The ramp ends one step short of its goal, which after a block of one sample is all of the way.
    Design(parameters_[kFrequency].real.value, parameters_[kQ].real.value);
}

void CutStage::Hear(const float* const* inputs, int frames)
{
    StartNewSections(inputs, frames);
    for (int channel = 0; channel < channelCount_; ++channel)
        ProcessCascade(filters_, states_[channel], std::span(inputs[channel], frames), unheard_.Get(frames));
}

void CutStage::Design(double logFrequency, double q)
{
    const double frequency = std::pow(10.0, logFrequency);
    const int order = parameters_[kSlope].GetItem();
    designedSlope_ = order;
    designedFrequency_ = logFrequency;
    designedQ_ = q;
    DesignButterworthCascade(filters_, type_, frequency, sampleRate_, order);
    if (order > 0)
    {
        const double sharpestQ = order == 1 ? q : q / kButterworthQ * GetButterworthQ(order, 0);
        filters_.sections[0].Design(type_, 0.0, frequency, sampleRate_, sharpestQ);
    }
}

void CutStage::Filter(const float* const* inputs, float* const* outputs, int start, int frames)
{
    for (int channel = 0; channel < channelCount_; ++channel)
    {
        ProcessCascade(filters_, states_[channel], std::span(inputs[channel] + start, frames),
                       std::span(outputs[channel] + start, frames));
    }
}

void CutStage::CopyRunningState(const CutStage& other)
{
    switchedOn_ = other.switchedOn_;
    active_ = other.active_;
    runningSections_ = other.runningSections_;
    runningSlope_ = other.runningSlope_;
    designedSlope_ = other.designedSlope_;
    designedFrequency_ = other.designedFrequency_;
    designedQ_ = other.designedQ_;
    channelCount_ = other.channelCount_;
    sampleRate_ = other.sampleRate_;
    filters_ = other.filters_;
    for (std::size_t channel = 0; channel < states_.size(); ++channel)
        states_[channel].CopyFrom(other.states_[channel]);
}
