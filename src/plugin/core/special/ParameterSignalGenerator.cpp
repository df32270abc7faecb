/*
 * Exposes the fields of one signal generator to hosts as six blocks of parameters. A write arrives
 * through the base class, which holds the lock; WriteSetting() has the block store the value,
 * raises changedFlag and notifies, and a read reaches the same field through GetSettingSource().
 * Randomize() bypasses that path: where a block takes part, it locks, works on the generator
 * directly and has the table made at once. In the other direction, SendEdits() works out which
 * parameters an edit touches and sends those. Where settings differ in kind, constant tables give
 * their names and fields by index.
 */
#include "plugin/core/special/ParameterSignalGenerator.h"

#include "core/random/YRandomGenerator.h"
#include "core/text/TextUtilities.h"
#include "dsp/signal/generator/ShapeTables.h"
#include "dsp/signal/generator/YSignalGenerator.h"

#include <array>
#include <cmath>

namespace
{
using enum YSettingScale;
using Generator = YSignalGenerator;

// Describes one setting for the blocks that mix scales or owners. `field` returns a reference, so
// the same entry serves both reading and writing; it is a plain function pointer, which keeps the
// tables constexpr, and so a lambda given here cannot capture.
struct Setting
{
    const char* name;
    YSettingScale scale;
    double& (*field)(Generator&);
};

// The row number is the parameter's index within the block, and the block's size comes from the
// table. Moving or inserting a row therefore gives the rows after it other indices.
constexpr std::array<Setting, 4> kMainSettings{{
    {"Shape", Shape, [](Generator& g) -> double& { return g.shape; }},
    {"Custom morph", Unipolar, [](Generator& g) -> double& { return g.envelopeDepth; }},
    {"Step sequencer", Unipolar, [](Generator& g) -> double& { return g.steps.depth; }},
    {"Smoothness", Unipolar, [](Generator& g) -> double& { return g.smoothness; }},
}};

// A member pointer is enough here, since these settings all live in the generator's `operations`
// and share one scale.
struct Transformation
{
    const char* name;
    double YShapeOperations::*field;
};

// Phase must stay first: SendEdits() of the transformations sends index 0 for an edit of the phase
// alone.
constexpr std::array<Transformation, 4> kTransformations{{
    {"Phase", &YShapeOperations::phase},
    {"Skew", &YShapeOperations::skew},
    {"Full skew", &YShapeOperations::fullSkew},
    {"Halve", &YShapeOperations::halve},
}};

// Turns a member pointer into a function with the signature of Setting::field, so that a table row
// can name a field nested inside the generator.
template <double YHarmonicsGenerator::*kField>
double& GeneratorField(Generator& generator)
{
    return generator.harmonicsGenerator.*kField;
}

using PostProcess = YHarmonicsGenerator::PostProcess;

template <double PostProcess::*kField>
double& PostProcessField(Generator& generator)
{
    return generator.harmonicsGenerator.postProcess.*kField;
}

// These rows take the indices below kFirstHarmonicIndex, so a row added or removed must change
// that constant too; the constructor of the harmonics block asserts it.
constexpr std::array<Setting, 10> kHarmonicsSettings{{
    {"Generator - Harmonicity", Bipolar, GeneratorField<&YHarmonicsGenerator::harmonicity>},
    {"Generator - Slope", Bipolar, GeneratorField<&YHarmonicsGenerator::slope>},
    {"Generator - Fullness", Unipolar, GeneratorField<&YHarmonicsGenerator::fullness>},
    {"Generator - Fundamental minimum", Unipolar, GeneratorField<&YHarmonicsGenerator::fundamentalMinimum>},
    {"Generator - Sample ratio", Unipolar, GeneratorField<&YHarmonicsGenerator::sampleRatio>},
    {"Post-processor - Sharpen", Bipolar, PostProcessField<&PostProcess::sharpen>},
    {"Post-processor - Noise", Unipolar, PostProcessField<&PostProcess::noise>},
    {"Post-processor - Clean", Unipolar, PostProcessField<&PostProcess::clean>},
    {"Post-processor - Compress", Unipolar, PostProcessField<&PostProcess::compress>},
    {"Post-processor - Harmonize", Unipolar, PostProcessField<&PostProcess::harmonize>},
}};

// Harmonics come in pairs of parameters: the level, then the phase.

bool IsLevel(int pairIndex)
{
    return pairIndex % 2 == 0;
}

// Pair index 5 is odd and 5 / 2 + 1 = 3, so it is "Phase 3"; pair index 4 is "Level 3".
YString GetPairName(int pairIndex)
{
    return (IsLevel(pairIndex) ? "Level " : "Phase ") + YString::FromInt(pairIndex / 2 + 1);
}

// The constness of the arrays carries over to the result, so one function serves both the const
// views and the stores. Both arrays must be of one type, which also lets the conditional yield the
// array itself and not a copy.
template <typename Values>
auto& GetPairValue(Values& levels, Values& phases, int pairIndex)
{
    return (IsLevel(pairIndex) ? levels : phases)[pairIndex / 2];
}

/// Uniform in -amount..amount.
double DrawStep(double amount)
{
    return (YRandomGenerator::NextFraction() - 0.5) * (2.0 * amount);
}

// The order and number of the draws decide what a seed gives. Both branches for the step depth
// draw once, so the amount does not shift the draws that come later. The smoothness is left as it
// is.
void RandomizeMainSettings(Generator& generator, double amount)
{
    constexpr double kStepDepthShare = 0.25;
    constexpr double kStepDepthRarity = 20.0; // steps cover the shape, so a fresh draw seldom brings them in

    // Dividing by kLastShape turns the shape into a 0..1 position, so the step is a share of the
    // whole run of shapes and not a number of them.
    generator.shape = SettingFrom01(Shape, DrawStep(amount) + generator.shape / kLastShape);

    // This draw is not used, but it belongs to the sequence that a seed stands for.
    YRandomGenerator::Next();
    // Drawn afresh whatever the amount is, unlike the shape, which moves from where it stands.
    generator.envelopeDepth = YRandomGenerator::NextFraction();

    // Below full amount the depth only moves a little from its present value: an amount of 0.4
    // shifts it by 0.4 * 0.25 = 0.1 at most, and the clamp keeps it in 0..1. At full amount the
    // old depth is dropped, and the power pushes the new one towards 0: a draw of 0.9 gives about
    // 0.12, and one of 0.5 about 0.000001.
    if (amount < 1.0)
        generator.steps.depth = ClampTo01(generator.steps.depth + DrawStep(amount) * kStepDepthShare);
    else
        generator.steps.depth = std::pow(YRandomGenerator::NextFraction(), kStepDepthRarity);
}
} // namespace

// All blocks

template <typename Base>
ParameterSignalGeneratorBlockT<Base>::ParameterSignalGeneratorBlockT(int count, const char* title,
                                                                     typename Base::Source source)
    : Base(count, source), title_(title)
{
}

template <typename Base>
YString ParameterSignalGeneratorBlockT<Base>::GetGroupName(int index) const
{
    return JoinWithDash(Base::GetGroupName(index), title_);
}

template <typename Base>
void ParameterSignalGeneratorBlockT<Base>::FinishRandomizing()
{
    // The table comes before the notice, because a listener may be called at once and should find
    // the new wave.
    this->GetValue().RecalculateTable();
    this->Notify(false);
}

template <typename Base>
void ParameterSignalGeneratorBlockT<Base>::WriteSetting(int index, double setting, bool)
{
    // The value and the flag must both be in place before Notify(), which can call a listener on
    // this very thread. The lock is already held by SetPosition().
    StoreSetting(index, setting);
    this->GetValue().changedFlag = true;

    // The editor follows a generator even while it is being modulated.
    this->Notify(false);
}

// Edits may carry an item that the block has no parameter for, and such an index is dropped here
// without a word to the host.
template <typename Base>
void ParameterSignalGeneratorBlockT<Base>::SendSetting(int index)
{
    if (this->IsIndex(index))
        this->SendAutomation(index);
}

namespace
{
using Part = YSpecialEdit::Part;

/// Whether the edit names that part and an item below `count`.
bool IsItemOf(const YSpecialEdit& edit, Part part, int count)
{
    // The range check of SendSetting() would not be enough for the paired blocks, since it sees
    // only the final index. In the harmonics block an item of -1 would become 10 - 2 = 8, a valid
    // index that belongs to a setting of the harmonics generator.
    return edit.part == part && edit.item >= 0 && edit.item < count;
}
} // namespace

// Main settings

template <typename Base>
ParameterSignalGeneratorT<Base>::ParameterSignalGeneratorT(typename Base::Source source)
    : ParameterSignalGeneratorBlockT<Base>(kMainSettings.size(), "", source)
{
}

template <typename Base>
void ParameterSignalGeneratorT<Base>::Randomize(double amount)
{
    // Held until the table is made and the notice given, as FinishRandomizing() requires.
    const YLockGuard guard = this->LockOwner();
    RandomizeMainSettings(this->GetValue(), amount);
    this->FinishRandomizing();
}

template <typename Base>
void ParameterSignalGeneratorT<Base>::SendEdits(const YSpecialEdit& edit)
{
    // An edit of the shape sends the whole block, not just the first setting.
    if (edit.part == Part::Shape || edit.part == Part::Everything)
        this->SendAllAutomation();
}

template <typename Base>
YString ParameterSignalGeneratorT<Base>::GetSettingName(int index) const
{
    return kMainSettings[index].name;
}

template <typename Base>
YSettingScale ParameterSignalGeneratorT<Base>::GetScale(int index) const
{
    return kMainSettings[index].scale;
}

template <typename Base>
YNumberView ParameterSignalGeneratorT<Base>::GetSettingSource(int index) const
{
    // The view refers to the generator's own field, and ReadSetting() reads through it, so it
    // shows the live value and not a copy taken now.
    return YNumberView(kMainSettings[index].field(this->GetValue()));
}

template <typename Base>
void ParameterSignalGeneratorT<Base>::StoreSetting(int index, double setting)
{
    kMainSettings[index].field(this->GetValue()) = setting;
}

// Step levels

template <typename Base>
ParameterSignalGeneratorStepSequencerT<Base>::ParameterSignalGeneratorStepSequencerT(typename Base::Source source)
    : ParameterSignalGeneratorBlockT<Base>(YStepSequence::kMaxSteps, "Step sequencer", source)
{
}

template <typename Base>
void ParameterSignalGeneratorStepSequencerT<Base>::SendEdits(const YSpecialEdit& edit)
{
    // Everything names no single step, so `item` is used only for an edit of one level.
    if (edit.part == Part::Everything)
        this->SendAllAutomation();
    else if (edit.part == Part::StepLevel)
        this->SendSetting(edit.item);
}

template <typename Base>
YString ParameterSignalGeneratorStepSequencerT<Base>::GetSettingName(int index) const
{
    return "Value " + YString::FromInt(index + 1);
}

template <typename Base>
YNumberView ParameterSignalGeneratorStepSequencerT<Base>::GetSettingSource(int index) const
{
    return YNumberView(this->GetValue().steps.items[index]);
}

template <typename Base>
void ParameterSignalGeneratorStepSequencerT<Base>::StoreSetting(int index, double setting)
{
    // The level is narrowed to float, so reading it back can differ from the written double in the
    // last digits.
    this->GetValue().steps.items[index] = static_cast<float>(setting);
}

// Step types

template <typename Base>
ParameterSignalGeneratorStepSequencerTypesT<Base>::ParameterSignalGeneratorStepSequencerTypesT(
    typename Base::Source source)
    : ParameterSignalGeneratorBlockT<Base>(YStepSequence::kMaxSteps, "Step sequencer", source)
{
}

template <typename Base>
void ParameterSignalGeneratorStepSequencerTypesT<Base>::SendEdits(const YSpecialEdit& edit)
{
    // The index is checked here because this branch does not go through SendSetting(). Without the
    // check GetValue01() would report 0 for a step that does not exist, and that would be sent as
    // if it were a type.
    if (edit.part == Part::Everything)
        this->SendAllAutomation();
    else if (edit.part == Part::StepType && this->IsIndex(edit.item))
        this->SendAutomationValueWithChange(edit.item, this->GetValue01(edit.item));
}

template <typename Base>
YString ParameterSignalGeneratorStepSequencerTypesT<Base>::GetSettingName(int index) const
{
    return "Shape " + YString::FromInt(index + 1);
}

template <typename Base>
YNumberView ParameterSignalGeneratorStepSequencerTypesT<Base>::GetSettingSource(int index) const
{
    return YNumberView(this->GetValue().steps.types[index]);
}

template <typename Base>
bool ParameterSignalGeneratorStepSequencerTypesT<Base>::HearsStepOf(int index) const
{
    return this->GetValue().PlaysStep(index);
}

template <typename Base>
void ParameterSignalGeneratorStepSequencerTypesT<Base>::StoreSetting(int index, double setting)
{
    // The cast drops any fraction, so 2.9 is stored as type 2. The result must fit in -128..127.
    this->GetValue().steps.types[index] = static_cast<std::int8_t>(setting);
}

// Transformations

template <typename Base>
ParameterSignalGeneratorTransformationsT<Base>::ParameterSignalGeneratorTransformationsT(typename Base::Source source)
    : ParameterSignalGeneratorBlockT<Base>(kTransformations.size(), "Transformations", source)
{
}

// Draws nothing and leaves the four transformations as they are, whatever the amount; it only has
// the table made anew and tells of it.
template <typename Base>
void ParameterSignalGeneratorTransformationsT<Base>::Randomize(double)
{
    const YLockGuard guard = this->LockOwner();
    this->FinishRandomizing();
}

template <typename Base>
void ParameterSignalGeneratorTransformationsT<Base>::SendEdits(const YSpecialEdit& edit)
{
    if (edit.part == Part::Transformations || edit.part == Part::Everything)
        this->SendAllAutomation();
    else if (edit.part == Part::Phase)
        this->SendAutomation(0);
}

template <typename Base>
YString ParameterSignalGeneratorTransformationsT<Base>::GetSettingName(int index) const
{
    return kTransformations[index].name;
}

template <typename Base>
YNumberView ParameterSignalGeneratorTransformationsT<Base>::GetSettingSource(int index) const
{
    return YNumberView(this->GetValue().operations.*kTransformations[index].field);
}

template <typename Base>
void ParameterSignalGeneratorTransformationsT<Base>::StoreSetting(int index, double setting)
{
    this->GetValue().operations.*kTransformations[index].field = setting;
}

// Shape harmonics

template <typename Base>
ParameterSignalGeneratorShapeHarmonicsT<Base>::ParameterSignalGeneratorShapeHarmonicsT(typename Base::Source source)
    : ParameterSignalGeneratorBlockT<Base>(2 * YShapeOperations::kHarmonicCount, "Shape harmonics", source)
{
}

template <typename Base>
void ParameterSignalGeneratorShapeHarmonicsT<Base>::SendEdits(const YSpecialEdit& edit)
{
    // Item n sits at indices 2n and 2n + 1: item 3 is sent as index 6 for its level, "Level 4", or
    // as index 7 for its phase, "Phase 4".
    constexpr int kCount = YShapeOperations::kHarmonicCount;
    if (edit.part == Part::Everything)
        this->SendAllAutomation();
    else if (IsItemOf(edit, Part::ShapeHarmonicLevel, kCount))
        this->SendSetting(2 * edit.item);
    else if (IsItemOf(edit, Part::ShapeHarmonicPhase, kCount))
        this->SendSetting(2 * edit.item + 1);
}

template <typename Base>
YString ParameterSignalGeneratorShapeHarmonicsT<Base>::GetSettingName(int index) const
{
    return GetPairName(index);
}

template <typename Base>
YSettingScale ParameterSignalGeneratorShapeHarmonicsT<Base>::GetScale(int index) const
{
    // A level here can be negative, unlike the levels in the harmonics block, which are unipolar.
    return IsLevel(index) ? Bipolar : Unipolar;
}

template <typename Base>
YNumberView ParameterSignalGeneratorShapeHarmonicsT<Base>::GetSettingSource(int index) const
{
    const YShapeOperations& operations = this->GetValue().operations;
    return YNumberView(GetPairValue(operations.harmonic, operations.harmonicPhase, index));
}

template <typename Base>
void ParameterSignalGeneratorShapeHarmonicsT<Base>::StoreSetting(int index, double setting)
{
    YShapeOperations& operations = this->GetValue().operations;
    // GetPairValue() returns a reference into one of the two arrays, so the assignment lands in
    // the generator.
    GetPairValue(operations.harmonic, operations.harmonicPhase, index) = static_cast<float>(setting);
}

// Harmonics

template <typename Base>
ParameterSignalGeneratorHarmonicsT<Base>::ParameterSignalGeneratorHarmonicsT(typename Base::Source source)
    : ParameterSignalGeneratorBlockT<Base>(kFirstHarmonicIndex + 2 * kHarmonicCount, "", source)
{
    // The block tells generator settings from harmonics by this index alone. If the table were
    // shorter, an index below the limit would read past its end; if it were longer, its last rows
    // could not be reached.
    static_assert(kHarmonicsSettings.size() == kFirstHarmonicIndex);
}

template <typename Base>
void ParameterSignalGeneratorHarmonicsT<Base>::Randomize(double amount)
{
    const YLockGuard guard = this->LockOwner();
    // The harmonics are generated here and not left to generateHarmonicsFlag, since
    // FinishRandomizing() makes the table straight away and needs them ready.
    this->GetValue().RandomizeHarmonics(amount);
    this->GetValue().GenerateHarmonics();
    this->FinishRandomizing();
}

template <typename Base>
void ParameterSignalGeneratorHarmonicsT<Base>::SendEdits(const YSpecialEdit& edit)
{
    // The generator's settings regenerate every harmonic, and Randomize or a conversion replace them all: the host
    // hears every level and phase, so that none it records is left stale.
    if (edit.part == Part::HarmonicsGenerator || edit.part == Part::Everything)
        this->SendAllAutomation();
    else if (IsItemOf(edit, Part::HarmonicLevel, kHarmonicCount))
        this->SendSetting(kFirstHarmonicIndex + 2 * edit.item);
    else if (IsItemOf(edit, Part::HarmonicPhase, kHarmonicCount))
        this->SendSetting(kFirstHarmonicIndex + 2 * edit.item + 1);
}

template <typename Base>
YString ParameterSignalGeneratorHarmonicsT<Base>::GetSettingName(int index) const
{
    if (index < kFirstHarmonicIndex)
        return kHarmonicsSettings[index].name;
    // Index 13 is pair index 3, "Harmonics - Phase 2".
    return "Harmonics - " + GetPairName(index - kFirstHarmonicIndex);
}

template <typename Base>
YSettingScale ParameterSignalGeneratorHarmonicsT<Base>::GetScale(int index) const
{
    return index < kFirstHarmonicIndex ? kHarmonicsSettings[index].scale : Unipolar;
}

template <typename Base>
YNumberView ParameterSignalGeneratorHarmonicsT<Base>::GetSettingSource(int index) const
{
    Generator& generator = this->GetValue();
    if (index < kFirstHarmonicIndex)
        return YNumberView(kHarmonicsSettings[index].field(generator));
    const YHarmonics& harmonics = generator.harmonics;
    // Only the first kHarmonicCount entries of these arrays are within reach of a parameter.
    return YNumberView(GetPairValue(harmonics.magnitudes, harmonics.phases, index - kFirstHarmonicIndex));
}

template <typename Base>
void ParameterSignalGeneratorHarmonicsT<Base>::StoreSetting(int index, double setting)
{
    Generator& generator = this->GetValue();
    YHarmonics& harmonics = generator.harmonics;
    // Indices 0 to 9 go to the harmonics generator; 10 is the level of harmonic 1, and 137 the
    // phase of harmonic 64.
    if (index < kFirstHarmonicIndex)
        kHarmonicsSettings[index].field(generator) = setting;
    else
        GetPairValue(harmonics.magnitudes, harmonics.phases, index - kFirstHarmonicIndex) = static_cast<float>(setting);

    // Generating would overwrite a harmonic that has just been set.
    generator.generateHarmonicsFlag = index < kFirstHarmonicIndex;
}

// The member functions are defined in this file and not in the header, so a block can be used
// elsewhere only with a base for which it is instantiated here. Each line pairs with an `extern
// template` in the header; one missing here fails at link time.
template class ParameterSignalGeneratorBlockT<ParameterEffectGeneratorBase>;
template class ParameterSignalGeneratorT<ParameterEffectGeneratorBase>;
template class ParameterSignalGeneratorStepSequencerT<ParameterEffectGeneratorBase>;
template class ParameterSignalGeneratorStepSequencerTypesT<ParameterEffectGeneratorBase>;
template class ParameterSignalGeneratorTransformationsT<ParameterEffectGeneratorBase>;
template class ParameterSignalGeneratorShapeHarmonicsT<ParameterEffectGeneratorBase>;
template class ParameterSignalGeneratorHarmonicsT<ParameterEffectGeneratorBase>;
// The custom base gets five of the seven templates: shape harmonics and harmonics are instantiated
// for the effect's own generator only.
template class ParameterSignalGeneratorBlockT<ParameterCustomGeneratorBase>;
template class ParameterSignalGeneratorT<ParameterCustomGeneratorBase>;
template class ParameterSignalGeneratorStepSequencerT<ParameterCustomGeneratorBase>;
template class ParameterSignalGeneratorStepSequencerTypesT<ParameterCustomGeneratorBase>;
template class ParameterSignalGeneratorTransformationsT<ParameterCustomGeneratorBase>;
