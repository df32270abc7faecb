/*
 * Fills the effect's table of parameters: captions, identifiers, help, ranges, defaults, texts and
 * flags of the panels and their controls. The constructor runs the Describe methods, which write
 * their entries of parameters_ by index, and then hands the table to description_. Panels that can
 * be switched off point into panelSwitches_ of the same object, at the index of their own entry.
 * No audio is played here; the ramps of the levels later read and move the values of these same
 * entries. What an options list leaves out keeps the default of its options type.
 */
#include "products/utility/OrvanelAudioEffectPlugin.h"

#include "plugin/core/parameters/GainParameter.h"
#include "plugin/core/parameters/ParameterText.h"

namespace
{
// The array is as long as the DC blocker can have stages, one name for each count of them: index 0
// is -6 dB and index 3 is -24 dB per octave. If kMaxStages grows, the names must grow with it,
// since the entries left over would be null pointers; if it shrinks below six, this no longer
// compiles.
constexpr std::array<const char*, DCBlockerState::kMaxStages> kAttenuationNames{
    "-6dB / octave", "-12dB / octave", "-18dB / octave", "-24dB / octave", "-30dB / octave", "-36dB / octave"};
// The order counts for whatever reads the choice by its position: 0 is base 2, 1 is e and 2 is 10.
// A new base belongs at the end, so that the positions before it keep their meaning.
constexpr std::array kBaseNames{"2", "e", "10"};
// The first two entries name opposite directions of one conversion. As with the bases, a position
// must keep its meaning, so add new modes at the end.
constexpr std::array kCoderModeNames{"Left+Right -> Mono+Stereo", "Mono+Stereo -> Left+Right", "Left+Right -> Mono",
                                     "Left+Right -> Stereo"};

// Changes randomizable alone; updatesAll and the other flags stay at their defaults. The delay,
// the RMS length and several panel switches take this set.
constexpr YParameterFlags kNotRandomized{.randomizable = false};
// Clears updatesAll as well as randomizable, so a parameter that takes this set needs nothing more
// from kNotRandomized. Pick between the two by whether updatesAll may be cleared for the
// parameter.
constexpr YParameterFlags kReadPerBlock{.updatesAll = false, .randomizable = false};

/// Hosts list the two after all the others.
constexpr int kPlacementOrderKey = 62;
} // namespace

// The calls write separate entries by index, so their order among themselves does not decide where
// a parameter stands in the table.
OrvanelAudioEffectPlugin::OrvanelAudioEffectPlugin()
{
    DescribeLevels();
    DescribeChannelSwitches();
    DescribeDcBlocker();
    DescribeDelay();
    DescribeRms();
    DescribeEnvelope();
    DescribeMath();
    DescribeExpression();
    DescribeCoder();
    // Comes after all the Describe calls, so that the table is complete when the description gets
    // it.
    description_.parameters = parameters_;
}

// The levels at the start of the chain. Their five controls are all sources of ramps: TakeRamps
// reads them from these entries by index, and JoinLevels looks at them together to decide whether
// they must move jointly.
void OrvanelAudioEffectPlugin::DescribeLevels()
{
    // This panel gets no enabled pointer, unlike the other groups of the table, so no entry of
    // panelSwitches_ is tied to it.
    parameters_[kBasic].SetGroup(
        {.name = "Basic", .help = "<name>Basic panel</name> contains basic audio processing features."});
    parameters_[kVolume].SetReal({.name = "Volume",
                                  .identifier = "Volume",
                                  .help = "<name>Volume</name> defines input volume adjustment, which is basically "
                                          "only alternative to gain with different range.",
                                  .defaultValue = 1.0,
                                  .text = ParameterTextVolumeSquared,
                                  .flags = kReadPerBlock});
    // GainOptions supplies the whole set of options, so the flags are set on the entry afterwards.
    parameters_[kGain].SetReal(GainOptions("Gain", "Gain", "<name>Gain</name> defines input gain."));
    parameters_[kGain].flags = kReadPerBlock;
    // The assignment above replaces all the flags at once, so this one has to be raised after it;
    // set before, it would fall back to what kReadPerBlock holds.
    parameters_[kGain].flags.outputGain = true;
    // The range reaches below zero because the centre is at 0: there ApplyLevels applies the
    // volume alone, without panning. A move from -0.5 to 0.5 has ends whose product is -0.25,
    // which JoinLevels takes as crossing the centre, and the gains then glide instead of the
    // position.
    parameters_[kPanorama].SetReal({.name = "Panorama",
                                    .identifier = "panorama",
                                    .help = "<name>Panorama</name> defines panorama applied on the input.",
                                    .minimum = -1.0,
                                    .text = ParameterTextPanorama,
                                    .flags = kReadPerBlock});
    // Where the left input is placed. At its default of -1, with the right one at its default of
    // 1, ApplyLevels copies the inputs instead of placing them. A change of either default would
    // send an untouched stereo signal through PlaceChannels.
    parameters_[kPanoramaLeft].SetReal(
        {.name = "Panorama left",
         .identifier = "panoramaleft",
         .help = "<name>Panorama left</name> defines panorama applied on the left channel only.",
         .minimum = -1.0,
         .defaultValue = -1.0,
         .text = ParameterTextPanorama,
         .orderKey = kPlacementOrderKey,
         .flags = kReadPerBlock});
    // The mirror of the left placement: same range and order key, but a default at the other end.
    parameters_[kPanoramaRight].SetReal(
        {.name = "Panorama right",
         .identifier = "panoramaright",
         .help = "<name>Panorama right</name> defines panorama applied on the right channel only.",
         .minimum = -1.0,
         .defaultValue = 1.0,
         .text = ParameterTextPanorama,
         .orderKey = kPlacementOrderKey,
         .flags = kReadPerBlock});
}

// The identifiers are kept apart from the captions, "InvertLeft" beside "Invert left channel", so
// a caption can be reworded without touching what a parameter is identified by.
void OrvanelAudioEffectPlugin::DescribeChannelSwitches()
{
    parameters_[kInvertLeft].SetSwitch(
        {.name = "Invert left channel",
         .identifier = "InvertLeft",
         .help = "<name>Invert left channel</name> inverts sign of all samples in left channel. It is useful when "
                 "processing recordings, that are out-of-phase. It should not be used as a form of stereo-expansion.",
         .flags = kReadPerBlock});
    parameters_[kInvertRight].SetSwitch(
        {.name = "Invert right channel",
         .identifier = "InvertRight",
         .help = "<name>Invert right channel</name> inverts sign of all samples in right channel. It is useful when "
                 "processing recordings, that are out-of-phase. It should not be used as a form of stereo-expansion.",
         .flags = kReadPerBlock});
    parameters_[kSwap].SetSwitch(
        {.name = "Swap left and right",
         .identifier = "SwapLeftRight",
         .help = "<name>Swap left and right</name> swaps samples between left and right channels.",
         .flags = kReadPerBlock});
}

void OrvanelAudioEffectPlugin::DescribeDcBlocker()
{
    // The pointer leads into this very object, so a copy of the table in another object would
    // still refer to the switches of this one. This is the one panel switch in the table with
    // updatesAll cleared; the others leave it at its default.
    parameters_[kDcBlocker].SetGroup(
        {.name = "DC blocker",
         .identifier = "DCBlocker",
         .help =
             "<name>DC blocker</name> activates a DC blocking filter. DC is a zero-frequency usually caused by analog "
             "to digital converters, tube simulations etc. and you can imagine it by simply moving the waveform up or "
             "down. It can be considered an artifact, because, although it cannot be heard, it lowers available "
             "bitspace, so it may be needed to remove it. However since it is a filter and you should minimize "
             "filtering of the audio, you should use it only when needed, not as a general precaution.",
         .enabled = &panelSwitches_[kDcBlocker],
         .flags = kReadPerBlock});
    parameters_[kDcQuality].SetReal(
        {.name = "Quality",
         .identifier = "DCBlockerQuality",
         .help = "<name>Quality</name> defines cut-off frequency of the DC blocker filter. There is no difference in "
                 "CPU requirements, however higher quality causes longer filter tail. This means, that after the audio "
                 "signal finishes, the filter will decay for longer time, which may be perceived as post-ringing.",
         .defaultValue = 0.5,
         .text = ParameterTextPercent,
         .flags = kReadPerBlock});
    // The names have static storage, so they outlive the entry even if it keeps no copy of them.
    parameters_[kDcAttenuation].SetList(
        {.name = "Attenuation",
         .identifier = "DCBlockerAttenuation",
         .help = "<name>Attenuation</name> defines attenuation for the DC component. Higher attenuation causes longer "
                 "filter tail, higher affection of the frequencies above DC and higher CPU cost.",
         .names = kAttenuationNames,
         .flags = kReadPerBlock});
}

// Two ways to set the delay, a count of samples and a time. Both leave updatesAll at its default,
// unlike the levels and the math controls.
void OrvanelAudioEffectPlugin::DescribeDelay()
{
    parameters_[kDelay].SetGroup({.name = "Delay",
                                  .identifier = "DelayEnabled",
                                  .help = "<name>Delay panel</name> contains multiple ways of delaying the input "
                                          "signal. You may use it to fix phase problems, compensate for latency etc.",
                                  .enabled = &panelSwitches_[kDelay],
                                  .flags = kNotRandomized});
    parameters_[kDelaySamples].SetInteger(
        {.name = "Samples",
         .identifier = "DelaySamples",
         .help = "<name>Samples</name> defines number of samples to delay the signal.",
         .maximum = 10000,
         .flags = kNotRandomized});
    // The flags are written out because neither shared set has interpolated, and this control
    // needs it together with randomizable cleared. ParameterTextMs also writes the RMS, attack and
    // release times, so the values of all of them have to be in one unit.
    parameters_[kDelayTime].SetReal({.name = "Milliseconds",
                                     .identifier = "DelayMilliseconds",
                                     .help = "<name>Milliseconds</name> defines time to delay the signal.",
                                     .maximum = 10.0,
                                     .curve = YParameterCurve::FourthPower,
                                     .text = ParameterTextMs,
                                     .flags = {.interpolated = true, .randomizable = false}});
}

// The length and the panel's switch are kept from being randomized; the hold names no flags and
// keeps the defaults.
void OrvanelAudioEffectPlugin::DescribeRms()
{
    parameters_[kRms].SetGroup({.name = "RMS",
                                .identifier = "RMSEnabled",
                                .help = "<name>RMS panel</name> contains RMS (root-mean-square) detection parameters. "
                                        "RMS is usually used as input for envelope detector for dynamic processors.",
                                .enabled = &panelSwitches_[kRms],
                                .flags = kNotRandomized});
    parameters_[kRmsLength].SetReal({.name = "Length",
                                     .identifier = "RMSLength",
                                     .help = "<name>Length</name> defines length of the RMS. Higher value provides "
                                             "smoother results, but slower response to transients.",
                                     .defaultValue = 0.01,
                                     .curve = YParameterCurve::Square,
                                     .text = ParameterTextMs,
                                     .flags = kNotRandomized});
    parameters_[kRmsHold].SetReal(
        {.name = "Hold",
         .identifier = "RMSHold",
         .help = "<name>RMS hold</name> defines the time that signal RMS level holds its maximum.",
         .curve = YParameterCurve::FourthPower,
         .text = ParameterTextMs});
}

// The default release is ten times the default attack, 0.1 against 0.01, so the level rises faster
// than it falls. Both times keep the default flags, while the switch of the panel is not
// randomized.
void OrvanelAudioEffectPlugin::DescribeEnvelope()
{
    parameters_[kEnvelope].SetGroup(
        {.name = "Envelope",
         .identifier = "EnvelopeEnabled",
         .help = "<name>Envelope panel</name> provides a simplified envelope detector. It doesn't make sense on its "
                 "own, but you can use it to prepare secondary input for a side-chain compressor for example.",
         .enabled = &panelSwitches_[kEnvelope],
         .flags = kNotRandomized});
    parameters_[kAttack].SetReal({.name = "Attack",
                                  .identifier = "Attack",
                                  .help = "<name>Attack</name> defines speed the envelope level can rise. The lower "
                                          "the value is, the faster the level can increase.",
                                  .defaultValue = 0.01,
                                  .curve = YParameterCurve::FourthPower,
                                  .text = ParameterTextMs});
    parameters_[kRelease].SetReal({.name = "Release",
                                   .identifier = "Release",
                                   .help = "<name>Release</name> defines speed the envelope level can fall. The lower "
                                           "the value is, the faster the level can decrease.",
                                   .defaultValue = 0.1,
                                   .curve = YParameterCurve::FourthPower,
                                   .text = ParameterTextMs});
}

// The group names no flags and keeps the defaults, while the controls in it all take
// kReadPerBlock.
void OrvanelAudioEffectPlugin::DescribeMath()
{
    parameters_[kMath].SetGroup(
        {.name = "Math",
         .identifier = "MathEnabled",
         .help =
             "<name>Math panel</name> contains mathematical operations which may come handy for some audio processing.",
         .enabled = &panelSwitches_[kMath]});
    // The range goes below zero so that the offset can be of either sign.
    parameters_[kAdd].SetReal(
        {.name = "Add",
         .identifier = "Add",
         .help =
             "<name>Add</name> increases every sample by specified value. Note that this basically adds DC component.",
         .minimum = -1.0,
         .flags = kReadPerBlock});
    parameters_[kExponential].SetReal(
        {.name = "Exp",
         .identifier = "Exp",
         .help = "<name>Exp</name> makes every sample y = x ^ base and mixes it with the original value. This "
                 "operation inverts logarithm, however note that these operations can be completely inverted only for "
                 "positive input values.",
         .text = ParameterTextPercent,
         .flags = kReadPerBlock});
    // The help promises a floor at 1E-20, which in base 10 gives -20 for silence and for negative
    // samples. The text and the floor that the stage applies have to change together.
    parameters_[kLogarithm].SetReal(
        {.name = "Log",
         .identifier = "Log",
         .help = "<name>Log</name> makes every sample y = log_base(x) and mixes it with the original value. This "
                 "operation inverts exponential, however note that these operations can be completely inverted only "
                 "for positive input values. Logarithm returns correct values for samples above zero only. For samples "
                 "lower than or equal to 1E-20, it returns the same value as for 1E-20.",
         .text = ParameterTextPercent,
         .flags = kReadPerBlock});
    // One base serves both the exponential and the logarithm, which is what lets one undo the
    // other for positive input.
    parameters_[kBase].SetList({.name = "Base",
                                .identifier = "Base",
                                .help = "<name>Base</name> defines base for the logarithm and exponential functions.",
                                .names = kBaseNames,
                                .flags = kReadPerBlock});
}

void OrvanelAudioEffectPlugin::DescribeExpression()
{
    parameters_[kExpression].SetGroup(
        {.name = "Expression",
         .identifier = "ExpressionEnabled",
         .help = "<name>Expression panel</name> lets you perform processing based on mathematical expressions. Note "
                 "that this processing is much slower than using standard components and also the audio quality may be "
                 "worse. However it may serve for specific purposes or testing new ideas.",
         .enabled = &panelSwitches_[kExpression],
         .flags = kNotRandomized});
    // The variables in the help are what users write in their formulas, so the list has to match
    // the names that the expression stage knows. The second example at a sampling rate of 48000
    // repeats every 48 samples: at n = 12 the angle is a quarter turn and the sine is 1.
    parameters_[kFormula].SetText(
        {.name = "Expression",
         .identifier = "Expression",
         .help =
             "<name>Expression</name> defines the mathematical expression to use. The expression is calculated on "
             "every sample and the output is limited to -1..1 to avoid problems with invalid formulas. Some hosts do "
             "not let keyboard events pass in which case you may need to edit the formula in some text editor and then "
             "copy&paste it into the plugin. Following variables are provided: <p><value>x</value> equals current "
             "input sample.<p><value>x1,x2,x3,x4</value> are previous input samples.<p><value>y1,y2,y3,y4</value> are "
             "previous output samples.<p><value>p1,p2</value> equal parameter values.<p><value>sr</value> equals "
             "current sampling rate.<p><value>n</value> equals index of current sample from the "
             "initialization.<p><p><example>Example 1: following expression implements a special case of a biquad "
             "filter:<p>0.3*x + 0.2*x1 - 0.3*x2 - 0.1*y1 + 0.4*y2</example><p><p><example>Example 2: following "
             "expression implements a 1000Hz sine wave generator:<p>sin(1000 * 2 * pi * n / sr)</example><p><p>"});
    // The starting formula, set here since the options above carry none. It gives back the input
    // sample, so switching the panel on changes nothing within the limit of -1..1: 0.3 stays 0.3,
    // while 1.5 would come out as 1.
    parameters_[kFormula].text = "x";
    // No range is given, so that of the options holds; the help states 0..1 for p1, and for p2
    // below, and must follow if a range is ever set.
    parameters_[kFormulaParameter1].SetReal(
        {.name = "Parameter 1",
         .identifier = "Param1",
         .help =
             "<name>Parameter 1</name> defines variable <value>p1</value> (0..1), which may be used in the expression.",
         .text = ParameterTextPercent,
         .flags = kReadPerBlock});
    parameters_[kFormulaParameter2].SetReal(
        {.name = "Parameter 2",
         .identifier = "Param2",
         .help =
             "<name>Parameter 2</name> defines variable <value>p2</value> (0..1), which may be used in the expression.",
         .text = ParameterTextPercent,
         .flags = kReadPerBlock});
}

// The switch of this panel keeps the default flags, as that of the math panel does, and the mode
// in it takes kReadPerBlock.
void OrvanelAudioEffectPlugin::DescribeCoder()
{
    parameters_[kCoder].SetGroup({.name = "Coder",
                                  .identifier = "Coder",
                                  .help = "<name>Coder panel</name> contains operations for encoding and decoding the "
                                          "audio signal between different representations.",
                                  .enabled = &panelSwitches_[kCoder]});
    parameters_[kCoderMode].SetList({.name = "Mode",
                                     .identifier = "CoderMode",
                                     .help = "<name>Mode</name> defines type of the encoding to perform.",
                                     .names = kCoderModeNames,
                                     .flags = kReadPerBlock});
}
