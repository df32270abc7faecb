/*
 * Presents an envelope as eleven numbered settings, all described by one table. Names, scales,
 * reading and writing go through the table by index, and its member pointers lead to the fields of
 * the YADSR. A change to the shape first rebuilds the curve with UpdateEnvelope() and then
 * notifies. Randomize() sets the fields directly, so that one rebuild and one notification cover
 * them all.
 */
#include "plugin/core/special/ParameterADSR.h"

#include "core/random/YRandomGenerator.h"
#include "dsp/signal/envelope/YADSR.h"

#include <array>

namespace
{
struct Setting
{
    const char* name;
    YSettingScale scale;
    double YADSR::*field;
    bool shapesEnvelope = true; ///< false for the reserved number, whose change needs no new curve
};

// Hosts address these by position, which is why the release stays before the sustain.
constexpr std::array<Setting, 11> kSettings{{
    {"Delay", YSettingScale::Time, &YADSR::delay},
    {"Attack", YSettingScale::Time, &YADSR::attack},
    {"Hold", YSettingScale::Time, &YADSR::hold},
    {"Decay", YSettingScale::Time, &YADSR::decay},
    {"Release", YSettingScale::Time, &YADSR::release},
    {"Sustain", YSettingScale::Unipolar, &YADSR::sustain},
    {"Smoothing", YSettingScale::Unipolar, &YADSR::smoothing},
    {"Attack shape", YSettingScale::Bipolar, &YADSR::attackShape},
    {"Decay shape", YSettingScale::Bipolar, &YADSR::decayShape},
    {"Release shape", YSettingScale::Bipolar, &YADSR::releaseShape},
    {"Reserved", YSettingScale::Number, &YADSR::reserved, false},
}};

/// In 0..1, and more often small.
double DrawSquared()
{
    // Squaring turns a draw of 0.5 into 0.25 and one of 0.1 into 0.01, and keeps the range.
    const double draw = YRandomGenerator::NextFraction();
    return draw * draw;
}

double DrawCurvature()
{
    // The result lies in -1..1 and gathers around 0, so strong curvatures are rare.
    const double magnitude = DrawSquared();
    return YRandomGenerator::NextCoin() ? -magnitude : magnitude;
}
} // namespace

template <typename Base>
ParameterADSRT<Base>::ParameterADSRT(typename Base::Source source) : Base(kSettings.size(), source)
{
}

template <typename Base>
void ParameterADSRT<Base>::Randomize(double)
{
    // Full draws reach these limits; a draw of 0.5 is squared to 0.25 and gives an attack of 0.025
    // and a release of 2.5.
    constexpr double kLongestAttackOrDecay = 0.1;
    constexpr double kLongestHold = 0.01;
    constexpr double kLongestRelease = 10.0;

    // Held through the notification, so that no other holder of this lock meets an envelope with
    // only some of its nine fields drawn.
    const YLockGuard guard = this->LockOwner();
    YADSR& adsr = this->GetValue();
    adsr.attack = DrawSquared() * kLongestAttackOrDecay;
    adsr.hold = DrawSquared() * kLongestHold;
    adsr.decay = DrawSquared() * kLongestAttackOrDecay;
    adsr.release = DrawSquared() * kLongestRelease;
    adsr.sustain = YRandomGenerator::NextFraction();
    adsr.smoothing = DrawSquared();
    adsr.attackShape = DrawCurvature();
    adsr.decayShape = DrawCurvature();
    adsr.releaseShape = DrawCurvature();
    adsr.UpdateEnvelope();
    this->Notify(false);
}

template <typename Base>
YString ParameterADSRT<Base>::GetSettingName(int index) const
{
    return kSettings[index].name;
}

template <typename Base>
YSettingScale ParameterADSRT<Base>::GetScale(int index) const
{
    return kSettings[index].scale;
}

template <typename Base>
double ParameterADSRT<Base>::ReadSetting(int index) const
{
    return this->GetValue().*kSettings[index].field;
}

template <typename Base>
void ParameterADSRT<Base>::WriteSetting(int index, double setting, bool silent)
{
    const Setting& described = kSettings[index];
    this->GetValue().*described.field = setting;
    // The reserved number is stored and can be read back, but changes no curve and notifies
    // nobody, whatever `silent` says.
    if (!described.shapesEnvelope)
        return;

    this->GetValue().UpdateEnvelope();
    this->Notify(silent);
}

// The member definitions are visible in this file alone, so another base needs a line here and an
// extern one in the header.
template class ParameterADSRT<ParameterSpecialBase<YADSR>>;
template class ParameterADSRT<ParameterSpecialBaseCustom<YADSR>>;
