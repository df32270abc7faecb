#pragma once

#include "plugin/core/midi/YMIDIProcessorBase.h"

class YXMLArchive;

/// Which notes restart an oscillator, and at what phase.
struct YMIDIResetSettings
{
    bool enabled = false;
    bool noteOn = true;
    bool noteOnOnlyFirst = false; ///< not while other notes of the channel are held
    bool noteOff = false;
    bool noteOffOnlyLast = false; ///< likewise
    double minVelocity = 0.0;
    double maxVelocity = 1.0;
    int minNote = 0;
    int maxNote = 127;
    int channel = 0;    ///< 1..16, or 0 for any
    double phase = 0.0; ///< cycles

    bool Accepts(const YMIDINoteEvent& note) const noexcept;

    /// Defaults are not stored.
    void Serialize(YXMLArchive archive);
};

/// Restarts an oscillator on matching notes, so that modulation keeps in step with the playing.
class YMIDIResetProcessor : public YMIDIProcessorBase
{
public:
    YMIDIResetSettings resetSettings;

    void ProcessNote(const YMIDINoteEvent& note) override;

protected:
    /// `phase` is at least 0 and below 1.
    virtual void OnReset(double phase) = 0;
};
