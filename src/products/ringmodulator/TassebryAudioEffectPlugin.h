#pragma once

#include "plugin/core/effect/YAudioEffectPlugin.h"
#include "plugin/core/effect/YEarlyTakeUp.h"
#include "products/ringmodulator/RingOscillator.h"

/// The ring modulator: multiplies the signal by two oscillators, one after the other or by their sum.
class TassebryAudioEffectPlugin : public YAudioEffectPlugin
{
public:
    static constexpr int kOscillatorCount = 2;

    enum Parameter
    {
        kSumOscillators,
        kFirstOscillator,
        kSecondOscillator = kFirstOscillator + int{RingOscillator::kParameterCount},
        kParameterCount = kSecondOscillator + int{RingOscillator::kParameterCount}
    };

    /// The index of a parameter of an oscillator, which counts from 0.
    static constexpr int IndexOf(int oscillator, RingOscillator::Parameter parameter)
    {
        return kFirstOscillator + oscillator * int{RingOscillator::kParameterCount} + int{parameter};
    }

    /// Each oscillator's shape is the special parameter of its own number.
    static constexpr int ShapeIndexOf(int oscillator) { return oscillator; }

    TassebryAudioEffectPlugin();

    void OnParametersChanged() override;
    void Store(YXMLItem& item) override;
    void Load(YXMLItem& item) override;
    void RandomizeSpecialParameters() override;
    void Process(const YBlockTime& time, const float* const* inputs, float* const* outputs, int frames) override;
    void ProcessSilence(int frames) override;
    bool CopiesRunningState() const noexcept override { return true; }
    void CopyRunningState(const YAudioEffectPlugin& from) override;
    /// The effect takes up its oscillators' changed shapes, and this instance hears them as the effect does.
    void FollowJoinsOf(YAudioEffectPlugin& effect) override;
    /// While the new tables of the oscillators' shapes, taken at once beside a switch, are made in pieces: each
    /// oscillator makes its own, and the old settings play on alone until the later of the two is made.
    int StartAnewUnheard() override;
    double GetLongestUnheardStart() const noexcept override;
    /// "Modulate oscillators" changes nothing unless both oscillators are enabled.
    bool HearsStepOf(int index) const noexcept override;

protected:
    void Prepare(int channelCount, double sampleRate) override;

private:
    void ModulateBy(RingOscillator& oscillator, float* const* channels, int frames);
    void ModulateBySum(float* const* channels, int frames);
    /// Once a run, before the shapes are read; returns whether any is joined into a new one.
    bool TakeUpShapes();

    std::array<YParameterDescription, kParameterCount> parameters_;
    std::array<YSpecialParameterDescription, kOscillatorCount> shapes_;
    std::array<RingOscillator, kOscillatorCount> oscillators_;
    YEarlyTakeUp shapesTakenUp_;
};
