/*
 * Describes the compressor's parameters, sets up the default hand-drawn curve, and saves and loads
 * the state that is not held in parameters. The constructor fills the descriptions group by group
 * and then resets the curve, so a new instance has a usable one before any state is loaded.
 * Loading also brings early states up to date, which rewrites parameter values and so relies on
 * them having been read already.
 */
#include "products/compressor/HaldeenAudioEffectPlugin.h"

#include "data/xml/YXMLArchive.h"
#include "plugin/core/parameters/GainParameter.h"
#include "plugin/core/parameters/ParameterText.h"

namespace
{
constexpr std::array kKneeNames{"Hard", "Linear", "Soft"};

// Works both ways: an empty `text` asks for the value's text, any other is what the user typed. Up
// to 0.00001 s (0.01 ms) the value reads "Peak", and typing "Peak" in any case is passed on as
// "0", so the displayed word can be entered again.
YString RmsLengthText(const YParameterDescription& parameter, double& value, const YString& text)
{
    constexpr double kLongestPeak = 1e-5; // seconds
    if (text.IsEmpty() && value <= kLongestPeak)
        return "Peak";
    return ParameterTextMs(parameter, value, text.EqualsNoCase("Peak") ? "0" : text);
}
} // namespace

HaldeenAudioEffectPlugin::HaldeenAudioEffectPlugin()
{
    DescribeGains();
    DescribeDetector();
    DescribeCurve();
    DescribeSwitches();
    description_.parameters = parameters_;
    ResetCustomShape();
}

void HaldeenAudioEffectPlugin::DescribeGains()
{
    const YString remark = " If you set ratio to 1:1 and custom shape is disabled, then the plugin works simply as a "
                           "fast gain processor.";
    parameters_[kGain].SetReal(GainOptions(
        "Gain", "gain", "<name>Gain</name> defines power modification applied on the incoming signal." + remark));
    parameters_[kOutputGain].SetReal(
        GainOptions("Output gain", "outputgain",
                    "<name>Output gain</name> defines power modification applied on the output signal." + remark));
    // Marks this one alone of the two gains as the output gain.
    parameters_[kOutputGain].flags.outputGain = true;
}

void HaldeenAudioEffectPlugin::DescribeDetector()
{
    // Times are held in seconds and shown in milliseconds: the default of 0.01 is 10 ms.
    parameters_[kAttack].SetReal(
        {.name = "Attack",
         .identifier = "attack",
         .help = "<name>Attack</name> defines time required for compressor to adapt to input signal power exceeding "
                 "threshold. Smaller value causes the power to increase faster.",
         .defaultValue = 0.01,
         .curve = YParameterCurve::FourthPower,
         .text = ParameterTextMs});
    parameters_[kRelease].SetReal(
        {.name = "Release",
         .identifier = "release",
         .help = "<name>Release</name> defines time required for compressor to adapt to input signal power falling "
                 "below threshold. Smaller value causes the power to decrease faster.",
         .defaultValue = 0.05,
         .curve = YParameterCurve::FourthPower,
         .text = ParameterTextMs});
    parameters_[kRmsLength].SetReal(
        {.name = "RMS length",
         .identifier = "rmslength",
         .help = "<name>RMS length</name> defines time to reach approximately 36% of original volume intensity when "
                 "receiving silence. Therefore increasing this value provides slower response. Conversely, setting "
                 "this value to minimal value makes it a peak compressor.",
         .maximum = 0.1,
         .defaultValue = 0.001,
         .curve = YParameterCurve::Square,
         .text = RmsLengthText});
}

void HaldeenAudioEffectPlugin::DescribeCurve()
{
    // The threshold is held as the square root of an amplitude, like the axes of the editor's
    // graph: the default of 0.5 means 0.25 (about -12 dB), and the minimum of 0.01 means 0.0001
    // (-80 dB). Code that needs the amplitude has to square it.
    parameters_[kThreshold].SetReal(
        {.name = "Threshold",
         .identifier = "threshold",
         .help = "<name>Threshold</name> determines minimal signal power, when the effect starts to apply.",
         .minimum = 0.01,
         .defaultValue = 0.5,
         .text = ParameterTextVolumeSquared});
    parameters_[kRatio].SetReal(
        {.name = "Ratio",
         .identifier = "ratio",
         .help = "<name>Ratio</name> defines compression ratio of input signal above threshold.",
         .minimum = 1.0,
         .maximum = 20.0,
         .defaultValue = 1.8,
         .curve = YParameterCurve::Square,
         .format = "{0.2} : 1"});
    parameters_[kKneeMode].SetList(
        {.name = "Knee mode",
         .identifier = "kneemode",
         .help =
             "<name>Knee type</name> defines the type of knee separating compressed part from the uncompressed one.",
         .names = kKneeNames});
    parameters_[kKneeSize].SetReal({.name = "Knee size",
                                    .identifier = "kneesize",
                                    .help = "<name>Knee size</name> defines size of the knee if not hard.",
                                    .defaultValue = 0.25,
                                    .text = ParameterTextPercent});
}

void HaldeenAudioEffectPlugin::DescribeSwitches()
{
    parameters_[kLinkChannels].SetSwitch(
        {.name = "Link channels",
         .identifier = "linkchannels",
         .help = "<name>Link channels</name> defines if the power is defined by all channels together instead of "
                 "compression based on separate channel signal powers.",
         .defaultValue = true});
    parameters_[kMaximize].SetSwitch({.name = "Maximize to 0dB",
                                      .identifier = "maximize",
                                      .help = "<name>Maximize to 0dB</name> defines if the resulting signal power "
                                              "should be maximized to approach 0dB if possible."});
    parameters_[kCustomShape].SetSwitch(
        {.name = "Custom shape",
         .identifier = "customshape",
         .help = "<name>Custom shape</name> is useful to specify your own dynamics processing shape, whether for "
                 "compression, gating or some more extraordinary effects."});
}

void HaldeenAudioEffectPlugin::ResetCustomShape()
{
    // Leaves every level as it is: the line runs from 0 to 1 and its middle point lies on it. The
    // line must be set before the insertion, since index 1 is the place between its two ends.
    customShape_.points.Clear();
    customShape_.SetLine(0.0, 1.0);
    customShape_.InsertPoint(1, {0.5, 0.5});
}

void HaldeenAudioEffectPlugin::SerializeCustom(YXMLArchive archive)
{
    YXMLItem& state = archive.GetItem();
    sideChain_.Serialize(archive);
    if (archive.IsStoring())
    {
        // Empties the item first, so that points from an earlier save into the same state do not
        // mix with the present ones.
        state.GetOrAddSubItem("graph").Clear();
        customShape_.Serialize(archive.SubItem("graph"));
        MarkGainsAsWhole(state);
        // Tells loading that the ratio already has its present meaning. A state without this
        // attribute reads as 1 below and is converted, so leaving it out would change the ratio on
        // every load.
        state.SetAttributeInt("amplituderatio", 0);
        return;
    }

    customShape_.Serialize(archive.SubItem("graph"));
    // A curve needs two ends, so a state with no graph or a single point falls back to the
    // straight line.
    if (customShape_.points.GetCount() < 2)
        ResetCustomShape();
    // Comes after the fallback, when the number of points to make room for is final.
    AskRoomToCopy();
    RestoreHalvedGain(state, parameters_[kGain]);
    if (state.GetAttributeInt("amplituderatio", 1) != 0)
        ConvertAmplitudeRatio();
}

/// In early states the ratio divided the amplitude above the threshold. This finds the one with the same curve.
void HaldeenAudioEffectPlugin::ConvertAmplitudeRatio()
{
    // Squared to get the amplitude. At a threshold of 1 the logarithm below would be 0 and the
    // division would fail, and nothing lies above the threshold to convert.
    const double threshold = std::pow(parameters_[kThreshold].real.value, 2);
    if (threshold == 1.0)
        return;
    double& ratio = parameters_[kRatio].real.value;
    // Where the early curve takes an input at full scale. With threshold 0.25 and ratio 2 that is
    // 0.25 + 0.75 / 2 = 0.625.
    const double fullScaleLevel = threshold + (1.0 - threshold) / ratio;
    // Solves threshold^(1 - 1 / ratio) = fullScaleLevel, so that both curves meet at the threshold
    // and at full scale. In the example, log(0.625) / log(0.25) = 0.339, which gives a ratio of
    // about 1.51. A ratio of 1 stays 1.
    ratio = 1.0 / (1.0 - std::log(fullScaleLevel) / std::log(threshold));
    parameters_[kRatio].ClampValue();
}
