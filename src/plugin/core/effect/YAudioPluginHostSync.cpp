/*
 * Turns a note length and note type into an oscillator's speed and phase, locked to the host's
 * tempo and song position. Initialize() must come first, since it binds the records that the other
 * methods index. Refresh() condenses length and type into lengthFactor_, from which the rate,
 * phase and note length methods all compute, so changed records have no effect on them until it
 * runs. The last known tempo is held between blocks.
 */
#include "plugin/core/effect/YAudioPluginHostSync.h"

#include "data/xml/YXMLArchive.h"
#include "plugin/core/parameters/ParameterText.h"

#include <algorithm>
#include <cmath>

namespace
{
// One name more than kLengthCount, so that Initialize() can slide a window of fifteen along it:
// index 7 reads "1", or "1 / 2" with halved names, while the factor for that index stays the same.
constexpr std::array kLengthNames{"128",   "64",    "32",    "16",     "8",      "4",      "2",       "1",
                                  "1 / 2", "1 / 4", "1 / 8", "1 / 16", "1 / 32", "1 / 64", "1 / 128", "1 / 256"};
constexpr int kQuarterNoteIndex = 9;

// In the order of kTypeFactors, which Refresh() indexes with the chosen item.
constexpr std::array kTypeNames{"Straight", "Triplets", "Dotted", "Tuplets"};

// A dotted note would be 2/3, but stored settings are tuned to 4/3.
constexpr std::array kTypeFactors{1.0, 1.5, 4.0 / 3.0, 1.25};

constexpr double kDefaultPhase = 0.25;
constexpr double kQuartersPerWholeNote = 4.0;

/// The seconds that a whole note lasts at one beat per minute.
constexpr double kWholeNoteSeconds = 60.0 * kQuartersPerWholeNote;
} // namespace

void YAudioPluginHostSync::Initialize(std::span<YParameterDescription> parameters, const YString& suffix,
                                      bool halvedNames)
{
    // At least three records are needed, as the first three are filled unconditionally; the fourth
    // decides HasPhase().
    parameters_ = parameters.first(std::min<std::size_t>(parameters.size(), kParameterCount));
    parameters_[kSwitch].SetGroup(
        {.name = "Synchronization",
         .identifier = "sync" + suffix,
         .help = "<name>Synchronization panel</name> contains parameters for to-host synchronization.",
         .enabled = &enabled_});
    parameters_[kLength].SetList({.name = "Length",
                                  .identifier = "synclength__" + suffix,
                                  .help = "<name>Length</name> defines note length, therefore speed.",
                                  .names = std::span(kLengthNames).subspan(halvedNames ? 1 : 0, kLengthCount),
                                  .defaultIndex = kQuarterNoteIndex});
    parameters_[kType].SetList({.name = "Type",
                                .identifier = "synctype" + suffix,
                                .help = "<name>Type</name> defines note type, such as straight notes or triplets.",
                                .names = kTypeNames});
    if (HasPhase())
    {
        parameters_[kPhase].SetReal({.name = "Phase",
                                     .identifier = "syncphase" + suffix,
                                     .help = "<name>Phase</name> defines phase offset of the to-host synchronization.",
                                     .defaultValue = kDefaultPhase,
                                     .text = ParameterTextDegrees});
    }
    Refresh();
}

void YAudioPluginHostSync::Refresh() noexcept
{
    const double typeFactor = kTypeFactors[parameters_[kType].GetItem()];
    // Each step along the list doubles the speed: index 9 with "Straight" gives 1.0 * 2^(9 - 7) =
    // 4 cycles per whole note, and with "Triplets" 6.
    lengthFactor_ = std::ldexp(typeFactor, parameters_[kLength].GetItem() - kWholeNoteIndex);
}

double YAudioPluginHostSync::GetPhase() const noexcept
{
    return HasPhase() ? parameters_[kPhase].GetReal() : 0.0;
}

void YAudioPluginHostSync::ComputeRateAndPhase(const YBlockTime& time, double& phase, double& increment,
                                               double sampleRate) noexcept
{
    // A tempo of 0 counts as told and stops the oscillator; a negative one leaves the last tempo
    // in place.
    if (time.tempo >= 0.0)
        heardTempo_ = time.tempo;
    if (!enabled_ || time.tempo < 0.0)
        return;
    ComputeRate(increment, sampleRate);
    if (time.position >= 0.0)
    {
        // With phase 0.25, position 2.5 and factor 4 this is 0.25 + 2.5 * 4 / 4 = 2.75 cycles, so
        // the phase becomes 0.75.
        const double cycles = GetPhase() + time.position * lengthFactor_ / kQuartersPerWholeNote;
        phase = cycles - std::floor(cycles);
    }
}

void YAudioPluginHostSync::ComputeRate(double& increment, double sampleRate) const noexcept
{
    // At 120 beats per minute, 48000 Hz and factor 4: 120 / (48000 * 240) * 4 = 1 / 24000 cycle
    // per sample.
    if (enabled_ && heardTempo_ >= 0.0)
        increment = heardTempo_ / (sampleRate * kWholeNoteSeconds) * lengthFactor_;
}

double YAudioPluginHostSync::GetNoteLengthSamples(double tempo, double sampleRate) const noexcept
{
    // The test for a tempo above 0 also keeps the division from a zero divisor.
    return enabled_ && tempo > 0.0 ? std::trunc(sampleRate * kWholeNoteSeconds / (tempo * lengthFactor_)) : 0.0;
}

void YAudioPluginHostSync::Serialize(YXMLArchive archive)
{
    int& lengthIndex = parameters_[kLength].list.index;
    // Stored relative to the whole note, so index 9 is written as 2.
    int storedLength = archive.IsStoring() ? lengthIndex - kWholeNoteIndex : 0;

    archive.Attribute("Enabled", enabled_, false);
    archive.Attribute("Length", storedLength);
    archive.Attribute("Type", parameters_[kType].list.index, 0);
    if (HasPhase())
        archive.Attribute("Phase", parameters_[kPhase].real.value, kDefaultPhase);

    if (archive.IsLoading())
    {
        // Limiting the stored number first keeps the addition from overflowing; the sum may still
        // lie outside the list, which is left to ClampValue().
        lengthIndex = std::clamp(storedLength, -kLengthCount, kLengthCount) + kWholeNoteIndex;
        for (YParameterDescription& parameter : parameters_)
            parameter.ClampValue();
        // Only after the clamping, because Refresh() indexes kTypeFactors without a check.
        Refresh();
    }
}

void YAudioPluginHostSync::OnSettingChanged(const YOnNotifyParams& params)
{
    // Before the event, so that its listeners already read the new length factor.
    Refresh();
    onChange.Fire(params);
}
