#pragma once

#include "plugin/core/special/YSpecialParameterAdapter.h"
#include "plugin/equalizer/YEqualizerBase.h"

#include <bitset>

/// Shows the equalizer's bands to the host, seven parameters each, and reports the user's edits of them. The edits
/// reach it through the handle of the bands' special parameter, as SendEdits(); a change that the host or a modulator
/// makes reaches the handle's followers through the effect's parameter view (UpdateEditor()).
/// The equalizer must outlive it and use the plug-in's processing lock.
class YEqualizerAutomation : public YSpecialParameterAdapter
{
public:
    /// A parameter's index is its band's index times kKindCount, plus its kind.
    enum class Kind
    {
        Enable,
        Frequency,
        Gain,
        Q,
        Type,
        Harmonics,
        HarmonicsSemitones
    };

    static constexpr int kKindCount = 7;
    static constexpr int kParameterCount = YEqualizerBase::kBandCount * kKindCount;

    explicit YEqualizerAutomation(YEqualizerBase& equalizer);

    double GetValue01(int index) const override;
    YString GetName(int index) const override;
    YString GetValueName(int index) const override;
    double ParseValueName(int index, const YString& text) const override;
    bool IsStepped(int index) const override;
    /// A band's type is heard only while the band is on; a band that comes or goes moves its switch, which is heard.
    bool HearsStepOf(int index) const override;
    bool IsInterpolated(int index) const override;
    void SetInterpolating(int index, bool on) override;
    YNumberView GetValueSource(int index) const override;

    /// Sends those of a band's parameters that differ from what the host was last told.
    void SendBandAutomation(int band, Kind first = Kind::Enable, Kind last = Kind::HarmonicsSemitones);

    /// SendBandAutomation() for every band, so that the host hears once of each setting that an edit has moved.
    void SendEdits(const YSpecialEdit& edit) override;

    /// Takes the host to know all current values, so that its own changes are not echoed back to it.
    void MarkAllAsSent();

private:
    void SetPosition(int index, const YPosition& position, bool silent) override;
    YString GetValueNameAt(int index, const YPosition& position) const override;
    void KeepFreshSettings() override;

    YEqualizerBase& equalizer_;
    std::array<BandPoint, YEqualizerBase::kBandCount> freshBands_; ///< as the bands stood when first numbered
    std::array<double, kParameterCount> sentValues_;
    /// The ramps of bands that start anew, whose steps are not heard: the bands take their new settings at once.
    std::bitset<kParameterCount> heldAtTarget_;
};
