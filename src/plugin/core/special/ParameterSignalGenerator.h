#pragma once

#include "plugin/core/special/ParameterSpecialBase.h"
#include "plugin/core/special/ParameterSpecialBaseCustom.h"

#include <type_traits>

class YSignalGenerator;

// The settings of a signal generator, in six blocks. `Base` is either special base over YSignalGenerator.

/// What the blocks share. A write only flags the generator, which makes its table anew when it is next used.
template <typename Base>
class ParameterSignalGeneratorBlockT : public Base
{
public:
    YString GetGroupName(int index) const override;
    bool IsInterpolated(int /*index*/) const override { return true; }

    /// Most blocks take no part in random settings.
    void Randomize(double /*amount*/) override {}

    /// Sends only the settings of this block among those that the edit names.
    void SendEdits(const YSpecialEdit& edit) override = 0;

protected:
    /// `title` ends the group name.
    ParameterSignalGeneratorBlockT(int count, const char* title, typename Base::Source source);

    /// Makes the table anew at once and tells of it. The caller holds the processing lock.
    void FinishRandomizing();

    /// Sends the setting at `index`, if the block has one there.
    void SendSetting(int index);

private:
    virtual void StoreSetting(int index, double setting) = 0;
    void WriteSetting(int index, double setting, bool silent) final;

    double ReadSetting(int index) const final { return GetSettingSource(index).Get(); }
    YNumberView GetSettingSource(int index) const override = 0;

    const char* title_;
};

/// The shape, the depths of the drawn wave and of the steps, and the smoothness.
template <typename Base>
class ParameterSignalGeneratorT final : public ParameterSignalGeneratorBlockT<Base>
{
public:
    explicit ParameterSignalGeneratorT(typename Base::Source source);
    void Randomize(double amount) override;

private:
    void SendEdits(const YSpecialEdit& edit) override;
    YString GetSettingName(int index) const override;
    YSettingScale GetScale(int index) const override;
    YNumberView GetSettingSource(int index) const override;
    void StoreSetting(int index, double setting) override;
};

/// The levels of all 32 steps, however many are in use.
template <typename Base>
class ParameterSignalGeneratorStepSequencerT final : public ParameterSignalGeneratorBlockT<Base>
{
public:
    explicit ParameterSignalGeneratorStepSequencerT(typename Base::Source source);

private:
    void SendEdits(const YSpecialEdit& edit) override;
    YString GetSettingName(int index) const override;
    YSettingScale GetScale(int /*index*/) const override { return YSettingScale::Bipolar; }
    YNumberView GetSettingSource(int index) const override;
    void StoreSetting(int index, double setting) override;
};

/// Their types.
template <typename Base>
class ParameterSignalGeneratorStepSequencerTypesT final : public ParameterSignalGeneratorBlockT<Base>
{
public:
    explicit ParameterSignalGeneratorStepSequencerTypesT(typename Base::Source source);

    /// A step's type of the effect's own shape is a choice among shapes: the effect takes it at once, and a twin's
    /// fade from the old shape joins it in the sound, as for any other choice. A crossfade of the two shapes' values
    /// would sweep what the LFO moves along a way that neither shape takes, louder than both where that crosses a
    /// resonance. A modulator's step types stay values that its shape's join crossfades: what they shape moves other
    /// parameters, which glide.
    bool IsStepped(int /*index*/) const override { return kOfEffect; }
    bool IsInterpolated(int /*index*/) const override { return !kOfEffect; }
    /// A step that plays no part in the wave changes nothing heard, and no fade joins it.
    bool HearsStepOf(int index) const override;

private:
    static constexpr bool kOfEffect = std::is_same_v<Base, ParameterSpecialBase<YSignalGenerator>>;

    void SendEdits(const YSpecialEdit& edit) override;
    YString GetSettingName(int index) const override;
    YSettingScale GetScale(int /*index*/) const override { return YSettingScale::StepType; }
    YNumberView GetSettingSource(int index) const override;
    void StoreSetting(int index, double setting) override;
};

/// Phase, skew, full skew and halve.
template <typename Base>
class ParameterSignalGeneratorTransformationsT final : public ParameterSignalGeneratorBlockT<Base>
{
public:
    explicit ParameterSignalGeneratorTransformationsT(typename Base::Source source);
    void Randomize(double amount) override;

private:
    void SendEdits(const YSpecialEdit& edit) override;
    YString GetSettingName(int index) const override;
    YSettingScale GetScale(int /*index*/) const override { return YSettingScale::Bipolar; }
    YNumberView GetSettingSource(int index) const override;
    void StoreSetting(int index, double setting) override;
};

/// The level and the phase, in turn, of the seven faster copies of the wave.
template <typename Base>
class ParameterSignalGeneratorShapeHarmonicsT final : public ParameterSignalGeneratorBlockT<Base>
{
public:
    explicit ParameterSignalGeneratorShapeHarmonicsT(typename Base::Source source);

private:
    void SendEdits(const YSpecialEdit& edit) override;
    YString GetSettingName(int index) const override;
    YSettingScale GetScale(int index) const override;
    YNumberView GetSettingSource(int index) const override;
    void StoreSetting(int index, double setting) override;
};

/// The ten settings of the harmonics generator, then the level and the phase, in turn, of the first 64 harmonics.
template <typename Base>
class ParameterSignalGeneratorHarmonicsT final : public ParameterSignalGeneratorBlockT<Base>
{
public:
    static constexpr int kFirstHarmonicIndex = 10;
    static constexpr int kHarmonicCount = 64;

    explicit ParameterSignalGeneratorHarmonicsT(typename Base::Source source);
    void Randomize(double amount) override;

private:
    void SendEdits(const YSpecialEdit& edit) override;
    YString GetSettingName(int index) const override;
    YSettingScale GetScale(int index) const override;
    YNumberView GetSettingSource(int index) const override;
    void StoreSetting(int index, double setting) override;
};

using ParameterEffectGeneratorBase = ParameterSpecialBase<YSignalGenerator>;
using ParameterCustomGeneratorBase = ParameterSpecialBaseCustom<YSignalGenerator>;

extern template class ParameterSignalGeneratorBlockT<ParameterEffectGeneratorBase>;
extern template class ParameterSignalGeneratorT<ParameterEffectGeneratorBase>;
extern template class ParameterSignalGeneratorStepSequencerT<ParameterEffectGeneratorBase>;
extern template class ParameterSignalGeneratorStepSequencerTypesT<ParameterEffectGeneratorBase>;
extern template class ParameterSignalGeneratorTransformationsT<ParameterEffectGeneratorBase>;
extern template class ParameterSignalGeneratorShapeHarmonicsT<ParameterEffectGeneratorBase>;
extern template class ParameterSignalGeneratorHarmonicsT<ParameterEffectGeneratorBase>;

extern template class ParameterSignalGeneratorBlockT<ParameterCustomGeneratorBase>;
extern template class ParameterSignalGeneratorT<ParameterCustomGeneratorBase>;
extern template class ParameterSignalGeneratorStepSequencerT<ParameterCustomGeneratorBase>;
extern template class ParameterSignalGeneratorStepSequencerTypesT<ParameterCustomGeneratorBase>;
extern template class ParameterSignalGeneratorTransformationsT<ParameterCustomGeneratorBase>;
