#pragma once

#include "host/hosting/HostedPlugin.h"
#include "plugin/shell/YQuillfernAudioEffectPlugin.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

/// Where each parameter of a product is heard under a 100 Hz tone: the settings that both surveys of a host's moves,
/// of the scales and of every other parameter, make before the tone starts.
namespace tone
{
/// A host parameter and the values between which it moves, in the host's 0..1.
struct Move
{
    int id = -1;
    std::string name;
    double from = 0.0;
    double to = 0.0;
};

/// The 100 Hz tone held steady, or made to move, so that what follows the input hears it move.
enum class Tone
{
    Steady,
    /// Its level holds for a while, fades out, stays silent and comes back: a level that rises and falls, and a gate
    /// that opens and closes.
    Swelling,
    /// Its pitch sweeps up and down half an octave, smoothly: a pitch to track as it moves.
    Gliding
};

/// The middle of the name of a step's level, between its shape's name and the step's number from 1.
inline constexpr std::string_view kStepLevel = " - Step sequencer - Value ";

/// A step sequence of which a context plays every step: the host parameters that turn its shape's phase and that set
/// the level of each step, in the order in which the steps play.
struct StepSequence
{
    Move phase;
    std::vector<std::string> levels;
};

/// Settings made before the tone starts, each to its `to`; empty for the defaults. What `earlier` sets plays for the
/// first half of the settling and is then taken back to `from`, as where a switch comes on again.
struct Context
{
    std::string name;
    std::vector<Move> settings;
    std::vector<Move> earlier;
    /// Where set, only the parameters whose names start with one of these are heard here, other than the last of
    /// `settings`: a group's own switch on hears the group's other parameters, a driven target the settings of what
    /// drives it, a step sequence turned up its steps.
    std::vector<std::string> heard;
    /// What the host's parameters do not reach: the targets that a modulator, a multiparameter or a MIDI assignment
    /// drives, and how, a curve that the editor draws, a signal generator's mode. Made on a new instance before its
    /// settings.
    std::function<void(YQuillfernAudioEffectPlugin&)> wire;
    /// Passed on at the start of every block, as from a controller or a keyboard that the host plays.
    std::vector<host::MidiMessage> eachBlock;
    /// What the tone does, over and over within the settling.
    Tone tone = Tone::Steady;
    /// Where `heard` names whole parameters, not the starts of their names, each of which these settings hear.
    bool heardWhole = false;
    /// The step sequence of which these settings play every step, where they do.
    StepSequence steps = {};

    /// Whether a move of the parameter is heard under these settings where it is not under the defaults.
    bool Hears(const Move& move) const;
    /// Makes the settings, and what the context set earlier, on a new instance whose plug-in is `plugin`.
    void SetUp(host::HostedPlugin& hosted, YQuillfernAudioEffectPlugin& plugin) const;
    /// The value at which these settings hold the parameter, in the host's 0..1: `otherwise` where they leave it.
    double ValueOf(int id, double otherwise) const;
};

/// Whether the parameter is stepped: a switch, a choice or a count.
bool IsStepped(const YQuillfernAudioEffectPlugin& plugin, int id);

/// Whether the parameter is a setting of a composite value, as a shape's: the effect takes up the whole value anew when
/// it changes, and joins what it heard into it over a time of its own.
bool IsOfComposite(const YQuillfernAudioEffectPlugin& plugin, int id);

/// The group of a parameter: what its name says before " - ", or nothing.
std::string GroupOf(const std::string& name);

/// The settings under which a product's parameters are heard: its defaults first, with its own sound off where
/// `ownSoundOff` (its "Wet" at 0), then the settings that the product's table names, and each group's own switch on
/// ("Delay - Delay", "Oscillator 2 - Enable"), and each shape's step sequence and harmonics turned fully up with the
/// groups that hold it on, and each signal generator whose harmonics hosts see in harmonics mode, each beside the
/// first. Throws std::invalid_argument for a name that the product does not show.
std::vector<Context> HeardContexts(const YQuillfernAudioEffectPlugin& plugin, bool ownSoundOff);

/// Where a context that plays every step of a sequence heard the levels of only some of them (`heardSteps`, by step),
/// the contexts beside it that turn the shape's phase by whole steps, each so that steps which it did not hear play
/// where some that it heard played, and each hearing those alone. The sound is judged over a few blocks at one place
/// in the shape's period, which a slow or a standing shape passes within a step or two: turned, each step plays there.
std::vector<Context> TurnedSteps(const Context& full, const std::vector<bool>& heardSteps);

/// The settings under which what drives other parameters is heard, each beside the first of `HeardContexts()`: each
/// multiparameter, also as a switch on its way, each modulator in each of its modes and ways of placing its value and
/// through each of its first targets, and each MIDI controller
/// and note controller, driving `target`, a parameter that is heard under the defaults. The MIDI assignments hear a
/// controller's message, or a note, at the start of every block.
std::vector<Context> DrivingContexts(YQuillfernAudioEffectPlugin& plugin, const Context& first, int target);
} // namespace tone
