#pragma once

#include "plugin/effect/midi/YMIDIAssignment.h"
#include "values/enums/EnumNames.h"

enum class YNoteControllerMode : std::int32_t
{
    Linear,      ///< the note's frequency, with 20 Hz at the value and 20 kHz at the maximal value
    Logarithmic, ///< the same on a logarithmic scale
    OnOff,       ///< the maximal value while the note is held
    OnOffAllOctaves,
    Switch, ///< each press of the note changes between the two values
    SwitchAllOctaves
};

template <>
inline constexpr auto kEnumNames<YNoteControllerMode> = EnumNames("Linear", "Logarithmic", "On/Off",
                                                                  "On/Off (all octaves)", "Switch",
                                                                  "Switch (all octaves)");

/// Lets notes tune, gate or toggle one parameter.
struct YMIDINoteControllerRecord : YMIDIAssignment
{
    static constexpr int kDefaultNote = 48;

    bool FollowsPitch() const noexcept;

    /// The parameter's position for a key, which may be fractional. Beyond the audible range it leaves the span.
    double MapPitch(double key) const noexcept;

    /// Whether a key gates or toggles the parameter.
    bool MatchesKey(int key) const noexcept;

    /// The settings that hosts see, in their order.
    auto GetHostSettings() noexcept { return std::array{&enabled, &value, &maxValue}; }

    void Serialize(YXMLArchive archive);

    YNoteControllerMode mode = YNoteControllerMode::Logarithmic;
    int note = kDefaultNote;
};
