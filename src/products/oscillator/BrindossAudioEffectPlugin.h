#pragma once

#include "plugin/core/effect/YAudioEffectPlugin.h"
#include "plugin/core/effect/YEarlyTakeUp.h"
#include "plugin/core/effect/YEffectShape.h"
#include "plugin/core/midi/YMIDIProcessorBase.h"

class YControlInvalidator;

/// The test-tone oscillator: any shape of the signal generator, at the pitch of a note or at a fixed frequency.
class BrindossAudioEffectPlugin : public YAudioEffectPlugin
{
public:
    static constexpr int kShapeIndex = 0; ///< of the signal generator, among the special parameters

    BrindossAudioEffectPlugin();

    void OnParametersChanged() override;
    void SerializeCustom(YXMLArchive archive) override;
    void Process(const YBlockTime& time, const float* const* inputs, float* const* outputs, int frames) override;
    int GetTailLength() override { return kEndlessTail; }
    bool CopiesRunningState() const noexcept override { return true; }
    void CopyRunningState(const YAudioEffectPlugin& from) override;
    /// The effect takes up its changed shape, and this instance hears it as the effect does.
    void FollowJoinsOf(YAudioEffectPlugin& effect) override;
    /// While a new table, taken at once beside a switch, is made in pieces (YEffectShape::StartMakingUnheard()).
    int StartAnewUnheard() override;
    double GetLongestUnheardStart() const noexcept override { return shape_.GetLongestMakingSeconds(); }

    /// The note that sounds unless "Frequency" overrides it, 0 at the lowest C of MIDI.
    int GetNote() const;
    /// The editor's piano chose `note`: it sounds, and the host hears that the state was edited. User-interface thread.
    void OnEditorChange(int note);
    /// What repaints the open editor's piano when a note-on picks another note; null when the editor goes. The audio
    /// thread only asks it for a repaint, which it makes later on the user-interface thread.
    void SetPianoRepainter(YControlInvalidator* repainter);

protected:
    void Prepare(int channelCount, double sampleRate) override;

private:
    enum Parameter
    {
        kDry,
        kWet,
        kOctaves,
        kSemitones,
        kCents,
        kPitch,
        kWidth,
        kFrequency,
        kParameterCount
    };

    static constexpr int kDefaultNote = 72;

    /// Lets a pressed key pick the note and the pitch wheel bend it.
    class MIDIProcessorType : public YMIDIProcessorBase
    {
    public:
        explicit MIDIProcessorType(BrindossAudioEffectPlugin& owner) : owner_(owner) {}

        void ProcessNote(const YMIDINoteEvent& note) override;
        void ProcessPitchBend(YMIDITime time, int channel, double value) override;

    private:
        BrindossAudioEffectPlugin& owner_;
    };

    void DescribePitchParameters();
    double GetBaseFrequency() const;
    double GetTransposition() const;
    /// Once a run, before the shape is read: takes up a changed shape, and answers whether it joins one.
    bool TakeUpShape();
    void Generate(float* const* outputs, int frames) noexcept;
    /// Where the width has come back to 0: lets every channel close on the first one's phase.
    void BringChannelsInPhase() noexcept;

    std::array<YParameterDescription, kParameterCount> parameters_;
    YSpecialParameterDescription shapeDescription_;
    YEffectShape shape_{*this};
    YEarlyTakeUp shapeTakenUp_;
    MIDIProcessorType midiProcessor_{*this};
    int note_ = kDefaultNote;
    YControlInvalidator* pianoRepainter_ = nullptr; ///< the open editor's, under the plug-in lock

    std::array<double, kMaxChannels> phases_{};      ///< cycles
    std::array<double, kMaxChannels> increments_{};  ///< cycles per sample
    std::array<double, kMaxChannels> phaseDrifts_{}; ///< cycles per sample, added to a channel's increment
    int phaseJoinLeft_ = 0; ///< samples until each channel plays in phase with the first, 0 when none closes on it
};
