// The help texts of the modulator editor and of the row of modulator buttons, as users know them.

#include "plugin/modulators/editor/ModulatorHelpTexts.h"

#include <algorithm>
#include <array>

namespace
{
// Keeps the help of the modulator editor in two constant tables and finds entries by name. The
// first table leads from a modulator setting to the control that edits it, together with that
// control's label and help. The second leads from a control's own name straight to help, for
// things such as buttons, panels and modes. Each table has one lookup function, a linear scan that
// copies nothing and hands out pointers to constant data. There is no mutable state, so the calls
// need no order. The two sets of names are separate: "Follower - Attack" is found by the setting
// lookup and "lfo" by the control lookup.
struct SettingText
{
    // The lookup key, compared as a whole with the name the caller passes. The part before the
    // dash is needed to tell settings apart, because the same short name occurs in several modes:
    // "Follower - Phase", "Envelope - Phase" and "Randomizer - Phase" are three entries whose
    // control is "Phase" each time. The spelling has to match the setting's name wherever that is
    // defined. A setting renamed there but not here still compiles, and simply stops being found.
    const char* setting;
    // Stored by value inside the entry, so that the lookup can return its address without building
    // anything. The inner braces fill it in the order control, label, help. All three are plain C
    // strings, so swapping two of them compiles without complaint. Control and label often look
    // the same but are independent: "Pitch - Min frequency" has the control "MinFrequency" and
    // "Pitch - Min recognized frequency" has "MinFrequencyRec", while both show the label "Min
    // frequency".
    YModulatorSettingText text;
};

// Built at compile time, so it can be read even while other static objects are still being
// initialised. That works because the entries hold only pointers to literals; a member that
// allocates memory would not fit here. The order of the entries does not affect the result as long
// as each setting name occurs once. With a duplicate, the first entry would win and the later one
// would never be returned. Some help is repeated word for word, such as the text of the three
// "Phase" settings, and each copy is a separate literal, so a change to one has to be carried over
// to the others by hand.
constexpr SettingText kSettingTexts[] =
    {
        {"Frequency", {"Frequency", "Frequency", R"(<name>Frequency</name> defines modulation speed.)"}},
        {"Follower - Attack",
         {"Attack", "Attack",
          R"(<name>Attack</name> defines level follower attack time, thus how quickly the level can rise.)"}},
        {"Follower - Release",
         {"Release", "Release",
          R"(<name>Release</name> defines level follower release time, thus how quickly the level can fall.)"}},
        {"Follower - Hold",
         {"Hold", "Hold",
          R"(<name>Hold</name> defines level follower hold time, thus how long the maximum input level should be held. It is useful to stabilize the level and keep it high longer even after the actual level falls.)"}},
        {"Follower - RMS length",
         {"RMSLength", "RMS length",
          R"(<name>RMS length</name> defines window length used for smoothing the input. In most cases the input waveform contains lots of separate peaks and short transients. RMS can be used to smoothen them out.)"}},
        {"Follower - Level min",
         {"LevelMin", "Level min",
          R"(<name>Level min</name> defines the minimum input level transformed into 0%. For example when you set the range to -50dB..-20dB, then input level of -50dB or lower results in value 0% and input level at -20dB or above results in 100%.)"}},
        {"Follower - Level max",
         {"LevelMax", "Level max",
          R"(<name>Level max</name> defines the maximum input level transformed into 100%. For example when you set the range to -50dB..-20dB, then input level of -50dB or lower results in value 0% and input level at -20dB or above results in 100%.)"}},
        {"Follower - LFO modulation",
         {"LFOAmount", "LFO modulation",
          R"(<name>LFO modulation</name> defines the amount of LFO modulation in addition to the follower. With 0% the modulator uses only the follower, with 100% the modulator does the same job as being in <value>Normal</value> mode. Switch to normal mode temporarily to set LFO features.)"}},
        {"Follower - Bandpass min",
         {"Minimum", "Minimum",
          R"(<name>Minimum</name> defines the high-pass filter cutoff frequency. The bandpass is disabled if both frequencies are set to their limits, thus from 20Hz to 20kHz.)"}},
        {"Follower - Bandpass max",
         {"Maximum", "Maximum",
          R"(<name>Maximum</name> defines the low-pass filter cutoff frequency. The bandpass is disabled if both frequencies are set to their limits, thus from 20Hz to 20kHz.)"}},
        // The slider beside "Maximize" carries that box's text.
        {"Follower - Threshold",
         {"Threshold", "Threshold",
          R"(<name>Maximize</name> enables threshold-based maximization. Normally the input signal is used to drive the level follower. In this mode however each input sample is treated as 0 or 1, depending on if it is above the threshold. As a result you can get very fast and sharp transitions.)"}},
        {"Follower - Bandpass Q",
         {"Q", "Q", R"(<name>Q</name> defines the bandwidth for the high-pass and low-pass filters.)"}},
        {"Envelope - Threshold on",
         {"Threshold On", "Threshold On",
          R"(<name>Threshold On</name> defines level which, when reached, starts the envelope, thus it reacts like note-on event.)"}},
        {"Envelope - Threshold off", {"Threshold Off", "Threshold Off", R"(<name>Threshold Off</name> defines note off level. When input level reaches <reference>Threshold on</reference>, the envelope is started. Then it stays in sustain until the level goes below this threshold off, when the release stage is initiated.)"}},
        {"Envelope - RMS length",
         {"RMSLength", "RMS length",
          R"(<name>RMS length</name> defines window length used for smoothing the input. In most cases the input waveform contains lots of separate peaks and short transients. All of them would generate note-on events and spaces between them would similarly cause note-offs. Therefore RMS is used to smoothen the input. The longer the window is, the longer interval it takes and the longer delay it exhibits. If it is too short, an unpredictable behaviour can be expected.)"}},
        {"Envelope - LFO modulation",
         {"LFOAmount", "LFO modulation",
          R"(<name>LFO modulation</name> defines the amount of LFO modulation in addition to the envelope. With 0% the modulator uses only the envelope, with 100% the modulator does the same job as being in <value>Normal</value> mode. Switch to normal mode temporarily to set LFO features.)"}},
        {"Randomizer - Speed",
         {"Speed", "Speed",
          R"(<name>Speed</name> defines speed of the random changes proportional to the current tempo. 0% means the speed is the same as your song's tempo.)"}},
        {"Randomizer - Smoothness",
         {"Smoothness", "Smoothness",
          R"(<name>Smoothness</name> defines amount of smoothing of the randomizer curve in order to minimize abrupt edges.)"}},
        {"Randomizer - LFO modulation",
         {"LFOAmount", "LFO modulation",
          R"(<name>LFO modulation</name> defines the amount of LFO modulation in addition to the random generator. With 0% the modulator uses only the randomizer, with 100% the modulator does the same job as being in <value>Normal</value> mode. Switch to normal mode temporarily to set LFO features.)"}},
        {"Pitch - Min frequency",
         {"MinFrequency", "Min frequency",
          R"(<name>Min frequency</name> defines the frequency, which will cause the modulated parameters to have minimum value. This basically manipulates the range of the parameters, but it is based on frequency rather than parameter values.)"}},
        {"Pitch - Max frequency", {"MaxFrequency", "Max frequency", R"(<name>Max frequency</name> defines the frequency, which will cause the modulated parameters to have maximum value. This basically manipulates the range of the parameters, but it is based on frequency rather than parameter values.)"}},
        {"Pitch - LFO modulation",
         {"LFOAmount", "LFO modulation",
          R"(<name>LFO modulation</name> defines the amount of LFO modulation in addition to the pitch detector. With 0% the modulator uses only the pitch detector, with 100% the modulator does the same job as being in <value>Normal</value> mode. Switch to normal mode temporarily to set LFO features.)"}},
        {"Pitch - Min recognized frequency",
         {"MinFrequencyRec", "Min frequency",
          R"(<name>Min frequency</name> defines the minimum recognizable frequency. Any frequency below this value will be considered an error and ignored. For example fundamental frequency of female vocals rarely goes below 100 Hz, so it may be useful to set this value to this limit to ensure the detector won't pick hum or vocal tract noises.)"}},
        {"Pitch - Max recognized frequency",
         {"MaxFrequencyRec", "Max frequency",
          R"(<name>Max frequency</name> defines the maximum recognizable frequency. Any frequency above this value will be considered an error and ignored. For example fundamental frequency of female vocals rarely goes below 100 Hz, so it may be useful to set this value to this limit to ensure the detector won't pick hum or vocal tract noises.)"}},
        {"Pitch - Stabilization",
         {"Stabilization", "Stabilization",
          R"(<name>Stabilization</name> specifies how quickly can the pitch make bigger changes. This can be useful for more complicated material, such as voice, which often contains short pieces of inharmonic material, which would normally make the detector jump too quickly.)"}},
        {"Pitch - Speed",
         {"Speed", "Speed",
          R"(<name>Speed</name> specifies how quickly can the pitch change. By lowering this value the pitch won't be able to change quickly, which can improve audio quality when modulating parameters, which are not handling abrupt changes well. It can also be used creatively.)"}},
        {"Pitch - Detection accuracy",
         {"Accuracy", "Accuracy",
          R"(<name>Accuracy</name> defines how quickly and accurately the detector will work at the expense of higher CPU usage.)"}},
        {"Pitch - Threshold", {"Threshold", "Threshold", R"(<name>Threshold</name> controls the minimum input level for the pitch to change. This is provided to minimize artifacts caused by beginning and ending sections of vocals for example, where the pitch usually fluctuates a lot. It also makes the detector ignore noise in between actual performances.)"}},
        {"Pitch - Shift octaves",
         {"Octaves", "Octaves", R"(<name>Octaves</name> shifts the detected pitch by specified number of octaves.)"}},
        {"Pitch - Shift semitones",
         {"Semitones", "Semitones",
          R"(<name>Semitones</name> shifts the detected pitch by specified number of semitones.)"}},
        {"Pitch - Shift cents",
         {"Cents", "Cents",
          R"(<name>Cents</name> shifts the detected pitch by specified number of cents of a semitone.)"}},
        {"Pitch - Auto-tune speed",
         {"Speed", "Speed",
          R"(<name>Speed</name> defines how quickly the plugin adjusts, when a note has been changed. Higher speed makes the results immediately in tune, but can cause less natural results.)"}},
        {"Pitch - Auto-tune depth",
         {"Depth", "Depth",
          R"(<name>Depth</name> defines how accurate the output should be. With 100% depth the output of the detector shall be exactly in tune. With lower depth the plugin tolerates more deviations.)"}},
        {"Follower - Phase",
         {"Phase", "Phase",
          R"(<name>Phase</name> defines offset of zero on the signal curve. By default it is 75%, because when you look at common oscillator shapes, such as a sine or triangle, at position 75% its value is minimal. Then when you look at the right side, the value is growing up to the 25%, where it becomes maximum.)"}},
        {"Follower - Interval size",
         {"Interval", "Interval",
          R"(<name>Interval</name> defines size of the interval from the oscillator shape in addition to <control>Phase</control>. As a result, phase defines where you start on the shape and interval specifies size of the window on the shape. Default value is 50% as for example sine grows from minimum to maximum in 50% of the period.)"}},
        {"Envelope - Phase",
         {"Phase", "Phase",
          R"(<name>Phase</name> defines offset of zero on the signal curve. By default it is 75%, because when you look at common oscillator shapes, such as a sine or triangle, at position 75% its value is minimal. Then when you look at the right side, the value is growing up to the 25%, where it becomes maximum.)"}},
        {"Envelope - Interval size",
         {"Interval",
          "Interval", R"(<name>Interval</name> defines size of the interval from the oscillator shape in addition to <control>Phase</control>. As a result, phase defines where you start on the shape and interval specifies size of the window on the shape. Default value is 50% as for example sine grows from minimum to maximum on 50% of the period.)"}},
        {"Randomizer - Phase",
         {"Phase", "Phase",
          R"(<name>Phase</name> defines offset of zero on the signal curve. By default it is 75%, because when you look at common oscillator shapes, such as a sine or triangle, at position 75% its value is minimal. Then when you look at the right side, the value is growing up to the 25%, where it becomes maximum.)"}},
        {"Randomizer - Interval size",
         {"Interval", "Interval",
          R"(<name>Interval</name> defines size of the interval from the oscillator shape in addition to <control>Phase</control>. As a result, phase defines where you start on the shape and interval specifies size of the window on the shape. Default value is 50% as for example sine grows from minimum to maximum on 50% of the period.)"}},
};

// The smaller counterpart of SettingText, for things that are looked up by control name and need
// nothing but help. It has no label field, so a caller that wants a caption has to get it from
// elsewhere. An entry belongs here when the code asking for help knows the control's name, and in
// the settings table when it starts from a modulator setting and also needs to learn which control
// and label go with it.
struct ControlText
{
    // Matched exactly, including case: "random" is the button that generates random settings,
    // while "Random" is the modulator mode, and both are entries. It must not be null, because the
    // comparison turns it into a string view, which reads characters up to the terminating zero.
    // Names may also occur as control names in the settings table without meaning the same thing.
    // "Depth" here explains the modulation range, whereas the control "Depth" of "Pitch -
    // Auto-tune depth" has its own help about tuning accuracy, so the two tables cannot simply be
    // merged by control name.
    const char* key;
    // STML source, returned exactly as written here, with tags such as name, value and reference
    // still in it. The raw literals allow quotes and apostrophes without escapes, but a closing
    // parenthesis directly followed by a double quote ends the text, wherever it stands. Line
    // breaks and indentation inside a raw literal would become part of the string, which is why
    // every text stays on a single source line and uses a p tag to start a paragraph.
    const char* help;
};

// Several texts contain worked numbers, which have to be recalculated if the behaviour they
// describe changes. In "FollowerMode" a level of -40dB is 10^(-40/20) = 0.01, so linear gives 1%.
// Squared gives the square root of that, 0.1 or 10%. Logarithmic places -40 between -60 and 0, and
// 20/60 is about 33%. In "RangeMode", a value of 10% with range 100% leaves only 10% of room below
// the centre, so the interval is compressed to 10% on either side, giving 0% to 20%.
constexpr ControlText
    kControlTexts[] =
        {
            {"random",
             R"(<name>Random button</name> generates random settings. Note that unlike copy & paste, presets & randomization does NOT affect the set of parameters being modified, hence it serves to optimize adjustment of modulator behaviour assuming you already specified set of parameters to control.<p>If you hold <control>Shift</control>, the plugin will undo previous randomization.)"},
            {"AutomationR",
             R"(<name>R button</name> enables automation read. This way you can actually automate the modulation value. First you use <reference>W button</reference> to record the modulator value. After that you can modify it anyhow and enable automation read to override the normal modulator behaviour. Note that the results may be different when automation is used with potentially lower audio quality and slower response.)"},
            {"AutomationW",
             R"(<name>W button</name> enables automation write. This way you can actually automate the modulation value. Use the button to record the modulator value. After that you can modify it anyhow and enable automation read to override the normal modulator behaviour. Note that the results may be different when automation is used with potentially lower audio quality and slower response.)"},
            {"LFOParameters",
             R"(<name>Parameters panel</name> configures how the modulator assigns values to the target parameters.)"},
            {"RestoreWhenDisabled",
             R"(<name>Restore when disabled button</name> makes the LFO restore the original parameter values when disabled by automation or modulation. Normally when you manually disable the LFO, the original values are restored as it is usually desired. However when you control the LFO enable state by automation or modulation, you may or may not want this to happen.)"},
            {"add",
             R"(<name><img icon=add> button</name> adds a parameter to the list of controlled parameters. Alternatively you can use the learn feature available by right clicking the modulator button for example.)"},
            {"delete",
             R"(<name><img icon=delete> button</name> deletes the selected parameter from the list of controlled parameters.)"},
            {"Parameter",
             R"(<name>Parameter</name> defines target parameter being modulated. The set contains all automatable parameters.)"},
            {"RangeMode",
             R"(<name>Range mode</name> defines how the parameter range is deduced. <p><value>Up and down</value> mode makes the values go above and below selected <reference>Value</reference>, which is considered the center. The interval is compressed if necessary. For example, when value is 10% and range 100%, possible outputs are going from 0% to 20%, thus maximal interval around 10%.<p><value>Full range mode</value> is similar, except the interval is never compressed, so the selected value may not be the center anymore. For example, when value is 10% and range 50%, possible outputs are going from 0% to 50%. But if value is 50%, then the interval is from 25% to 75%.<p><value>Up/down only modes</value> goes from the selected value up/down only. For example, when value is 10% and range 50%, possible outputs are going from 10% to 60% in up only mode.<p><value>Interval mode</value> is the most simple and goes between specified value and maximal value.)"},
            {"Value", R"(<name>Value</name> defines center value of the modulation.)"},
            {"MaxValue",
             R"(<name>Maximal value</name> defines limit when <reference>interval mode</reference> is being used.)"},
            {"Depth",
             R"(<name>Depth</name> defines modulation range, size of the interval from which the values are used. Higher depth causes higher modulation and more audible effect.)"},
            {"Invert", R"(<name>Invert</name> checkbox inverts the modulator shape, so minimum becomes maximum etc.)"},
            {"UseFirstRange",
             R"(<name>Use first parameter's range</name> makes the parameter use the same range as the first parameter in the list. This is often useful if you want to control the range somehow and apply the range to multiple parameters.)"},
            {"Shape",
             R"(<name>Shape graph</name> lets you tweak the shape of the curve used to control selected parameter. X axis shows the original values, Y axis defines the results. Note that this takes some CPU, therefore you have to enable it using the <img icon=enable> button in the caption.)"},
            {"Mode",
             R"(<name>Mode</name> defines the way the modulator works. <value>Normal</value> mode uses a standard oscillator to drive the parameters. <value>Follower</value> mode uses level of input signal. <value>Envelope</value> generates an envelope using MIDI notes or following input signal level. <value>Random</value> generates randomized output which is however the same every time you render the song. <value>Pitch</value> detects and follows pitch of the input.)"},
            {"Normal",
             R"(<name>Normal mode</name> makes the modulator work as a traditional low-frequency oscillator (LFO).)"},
            {"Follower", R"(<name>Follower mode</name> makes the modulator follow the input level.)"},
            {"Envelope",
             R"(<name>Envelope mode</name> makes the modulator generate arbitrary envelopes from input MIDI or by analyzing audio input level.)"},
            {"Random", R"(<name>Random mode</name> makes the modulator generate pseudorandom sequence.)"},
            {"Pitch", R"(<name>Pitch mode</name> makes the modulator detect input pitch.)"},
            {"SignalGenerator", R"(<name>Signal generator</name> defines modulation LFO shape.)"},
            {"FrequencyPanel",
             R"(<name>Frequency panel</name> controls the LFO frequency and is available only when the to-host synchronization is off.)"},
            {"High-speed", R"(<name>High-speed</name> checkbox makes the modulator 10x faster.)"},
            {"PhaseSyncGroup",
             R"(<name>Sync group</name> lets you synchronize the modulators between each other and potentially with other parts of the plugin. It can be controlled only when to-host synchronization is disabled, because in that case it doesn't make sense to use it. By using the same group for all modulators you ensure they will always be in-sync despite no other synchronization is used. This can be useful, for example, when you want to modulate different parameters with different shapes or using some more advanced method, such as using a follower. When the synchronization is enabled, it works on the 'first is the leader' basis, hence the first modulator controls the rest of them.)"},
            {"FollowerMode", R"(<name>Mode</name> controls the way the audio level is treated. <value>Linear</value> mode takes the audio level and uses it directly. This often tends to result in very low values. <value>Squared</value> mode treats the squared levels. This is some kind of compromise between linear and logarithmic modes. <value>Logarithmic</value> mode is the most aggressive one and usually also the most natural as it emulates the human logarithmic audition system behaviour.<p><value>Direct</value> mode is quite different as it doesn't really follow the level but instead takes the audio directly without any attack/release processing. It always takes the average value, (min + max)/2, from each audio block. This is mostly useful for control signals.<p><example>For example, let's say your audio level is now -40dB. Then in linear mode it is treated as 1%, because the value of -40dB equals 0.01. In squared mode it becomes 10%. And finally in logarithmic mode it is 33%, because -40dB is in 33% from -60dB to 0dB.</example>)"},
            {"Maximize",
             R"(<name>Maximize</name> enables threshold-based maximization. Normally the input signal is used to drive the level follower. In this mode however each input sample is treated as 0 or 1, depending on if it is above the threshold. As a result you can get very fast and sharp transitions.)"},
            {"AdvancedPanel",
             R"(<name>Advanced panel</name> contains some more advanced features of the level follower.)"},
            {"FollowerProject",
             R"(<name>Project onto the LFO shape panel</name> contains parameters of projection onto the LFO oscillator shape, which takes the value generated by the follower and puts it onto the oscillator shape. This feature is useful for several creative effects.)"},
            {"EnvelopeProject",
             R"(<name>Project onto the LFO shape panel</name> contains parameters of projection onto the LFO oscillator shape, which takes the value generated by the envelope and puts it onto the oscillator shape. This feature is useful for several creative effects.)"},
            {"RandomProject",
             R"(<name>Project onto the LFO shape panel</name> contains parameters of projection onto the LFO oscillator shape, which takes the value generated by the randomizer and puts it onto the oscillator shape. This feature is useful for several creative effects.)"},
            {"ProjectEnabled",
             R"(<name><img icon=enable> button</name> enables or disables the projection onto the LFO oscillator shape.)"},
            {"BandPass",
             R"(<name>Bandpass panel</name> contains parameters of the follower band-pass. Using this feature you can make the follower detect level of just part of the spectrum instead of all frequencies. For example, when using band-pass from 20Hz to 100Hz the modulator will react mainly to bass-drum.)"},
            {"Detector",
             R"(<name>Detector panel</name> contains parameters affecting the pitch detection. These you can use to make the detector work well with your audio material.)"},
            {"Shift",
             R"(<name>Shift panel</name> lets you shift the detected frequency by specified different amounts. All parameters do basically the same thing, but in different units.)"},
            {"AutoTunePanel",
             R"(<name>Auto-tune panel</name> contains the automatic tuner parameters. When the pitch detector computes the pitch of the input signal, it can further adjust this value the same way as an automatic tuner plugin, such as Ilderock, works. Note that there are no modifications in the input signal, only the pitch is detected differently.)"},
            {"AutoTune", R"(<name><img icon=enable> button</name> enables or disables the auto-tuner.)"},
            {"SideChain",
             R"(<name>Use side-chain</name> makes any detection in follower or envelope modes use side-chain instead of regular input.)"},
            {"lfo",
             R"(<name>Modulator button</name> displays settings of the modulator. It also contains checkbox which you can use to enable or disable the modulator. Click on it using your right mouse button or use the <reference><img icon=pencil> button</reference> to display additional menu with learning capabilities - <reference>Learn</reference> activates the learning mode, <reference>Clear & learn</reference> also deletes all associated parameters and then activates the learning mode. After that every parameter you touch will be associated to the modulator including the range you moved. Learning mode is then stopped by clicking the modulator button.)"},
            {"Menu",
             R"(<name><img icon=Pencil> button</name> shows <reference>smart learn</reference> menu. You can also use right mouse button. In smart learn mode the modulator does not work and rather records your actions. You can use every automatable parameter and use it normally. When you change a parameter, the plugin associates it with the modulator and also records the interval of values you set.<p><example>For example, to record a frequency slider and make a modulator control it from 1Hz to 10Hz, just enable the smart learn mode, click the slider and move it from 1Hz to 10Hz. Then disable the learning mode by clicking on the button.</example>)"},
            {"LFOMenu",
             R"(<name><img icon=process> button</name> displays additional menu containing features for modulator presets and randomization.)"},
};
} // namespace

// Expects the full setting name. For "Follower - Attack" the scan passes "Frequency", matches the
// second entry and returns its text, with "Attack" as both control and label; "Attack" alone
// matches nothing and gives null. Callers have to test for null before reading a field, since
// settings without an entry are an expected case. The result points into the constant table, so it
// stays valid for the whole run, must not be freed, and is the same address each time the same
// name is asked for.
const YModulatorSettingText* FindModulatorSettingText(const YString& settingName)
{
    // Stops at the first match, and a name that is not in the table costs one comparison per
    // entry. With a few dozen entries that is cheap enough for building an editor, but it is
    // better to keep the returned pointer than to repeat the search in a tight loop. The lambda
    // captures the name by reference, which is fine because it is used only during this call.
    // Since the table is a named array and not a temporary, the algorithm returns a real pointer
    // into it.
    const auto found =
        std::ranges::find_if(kSettingTexts, [&](const SettingText& entry) { return settingName == entry.setting; });
    // The end position lies one past the last entry and must not be dereferenced, so it is tested
    // before the address of the text is taken. Null was chosen over a blank entry as the answer
    // for a miss, which lets a caller tell a setting without a text from one that has a control, a
    // label and help.
    return found == std::end(kSettingTexts) ? nullptr : &found->text;
}

// Takes a string view, so a literal, a std::string or a slice of a longer name can be passed
// without an allocation, and the characters need not end in a zero. The view is read only during
// the call and is not kept. The result does not depend on it: it points to a literal that lives as
// long as the program, so the caller may drop the key at once and must not free the text.
const char* GetModulatorHelp(std::string_view key)
{
    // The comparison covers length and content, so a prefix does not match: "AutoTune" passes over
    // "AutoTunePanel", which stands earlier in the table, and goes on to its own entry. A
    // default-constructed view is fine too; it has length zero, equals none of the keys and ends
    // as a miss.
    const auto found = std::ranges::find_if(kControlTexts, [&](const ControlText& entry) { return key == entry.key; });
    // Unlike the setting lookup, a miss here gives an empty string and not null, so the result can
    // be used as text without a null check. To find out whether a control has help, look at the
    // first character; comparing the pointer with null would report help for every name. A
    // mistyped key therefore raises no error and shows up only as a control without help.
    return found == std::end(kControlTexts) ? "" : found->help;
}
