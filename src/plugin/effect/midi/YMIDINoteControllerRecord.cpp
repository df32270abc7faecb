/*
 * Converts keys to parameter positions, decides which keys gate or toggle, and stores these
 * settings.
 */
#include "plugin/effect/midi/YMIDINoteControllerRecord.h"

#include "plugin/core/midi/YMIDIProcessor.h"
#include "plugin/core/parameters/ParameterText.h"
#include "plugin/modulators/SettingStorage.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr int kKeysPerOctave = 12;

/// The key at 440 Hz: an octave below the usual one, and stored ranges were tuned to that.
constexpr double kReferenceKey = 57.0;
} // namespace

bool YMIDINoteControllerRecord::FollowsPitch() const noexcept
{
    return mode == YNoteControllerMode::Linear || mode == YNoteControllerMode::Logarithmic;
}

double YMIDINoteControllerRecord::MapPitch(double key) const noexcept
{
    // Twelve keys double the frequency: key 57 gives 440 Hz and key 69 gives 880 Hz.
    const double hertz = 440.0 * std::exp2((key - kReferenceKey) / kKeysPerOctave);
    // For 440 Hz the linear share is 420 / 19980, about 0.02, while the logarithmic one is about
    // 0.45. That is why the linear mode hardly moves for low notes.
    const double share = mode == YNoteControllerMode::Linear ? (hertz - 20.0) / (20000.0 - 20.0)
                                                             : (std::log10(hertz) - kLog20Hz) / (kLog20kHz - kLog20Hz);
    return value.GetReal() + (maxValue.GetReal() - value.GetReal()) * share;
}

bool YMIDINoteControllerRecord::MatchesKey(int key) const noexcept
{
    // Comparing the remainders ignores the octave: with note 48, key 60 matches, as both leave 0.
    if (mode == YNoteControllerMode::OnOffAllOctaves || mode == YNoteControllerMode::SwitchAllOctaves)
        return key % kKeysPerOctave == note % kKeysPerOctave;
    return key == note;
}

void YMIDINoteControllerRecord::Serialize(YXMLArchive archive)
{
    // Here a state without "MaxValue" means the full 1.0, whereas controller records take 0.0.
    SerializeAssignment(archive, 1.0);
    // This has to come before the older "Logarithmic" attribute is read, which overrides the mode
    // when it is there.
    SerializeMode(archive, "Mode", mode, YNoteControllerMode::Logarithmic);

    // Older states know only the first two modes.
    if (int logarithmic = 0; archive.IsLoading() && archive.GetItem().ReadAttribute("Logarithmic", logarithmic))
        mode = logarithmic != 0 ? YNoteControllerMode::Logarithmic : YNoteControllerMode::Linear;

    archive.Attribute("Note", note, kDefaultNote);
    note = std::clamp(note, 0, YMIDIProcessor::kKeyCount - 1);
}
