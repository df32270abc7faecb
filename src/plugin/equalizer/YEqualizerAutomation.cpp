/*
 * Translates between the bands' fields, the host's parameter values from 0 to 1, and text. A
 * parameter's index splits into a band and a kind; the class members mostly pick the band and
 * leave the rest to helpers that switch on the kind. Changes from the host enter through
 * SetPosition(), and the user's edits leave through SendBandAutomation(), which compares each
 * value with the one in sentValues_. Both record what the host now knows there, which keeps a
 * host's own change from going back to it as an edit.
 */
#include "plugin/equalizer/YEqualizerAutomation.h"

#include "core/math/Rounding.h"
#include "core/text/TextUtilities.h"
#include "core/text/YStringFormatter.h"
#include "plugin/equalizer/YValueQ.h"
#include "values/text/ValueText.h"

#include <functional>

using YAudioFilters::FilterType;

namespace
{
using Kind = YEqualizerAutomation::Kind;

constexpr int kLastType = YAudioFilters::kBandFilterTypeCount - 1;
// Lies outside 0..1, so the first SendBandAutomation() for a parameter finds a difference and
// sends it, unless a value was recorded before.
constexpr double kNeverSent = -1.0;

/// A linear scale between a field's range and the host's 0..1.
struct Scale
{
    double minimum;
    double maximum;

    // The two are inverses, and neither clamps. On the gain scale 0.75 gives -24 + 48 * 0.75 = 12
    // dB.
    constexpr double From01(double value01) const { return minimum + (maximum - minimum) * value01; }
    constexpr double To01(double value) const { return (value - minimum) / (maximum - minimum); }
};

// Spans the logarithm, so equal steps of the host value are equal ratios: 0.5 is about 632 Hz, not
// 10 kHz.
constexpr Scale kFrequencyScale{BandPoint::kMinX, BandPoint::kMaxX};
constexpr Scale kGainScale{-BandPoint::kMaxGain, BandPoint::kMaxGain};
constexpr Scale kTypeScale{0.0, kLastType};
constexpr Scale kDepthScale{-1.0, 1.0};
constexpr Scale kSemitoneScale{BandHarmonics::kMinSemitones, BandHarmonics::kMaxSemitones};

int BandOf(int index)
{
    return index / YEqualizerAutomation::kKindCount;
}

// Index 16 has 16 / 7 = 2 as its band and 16 % 7 = 2 as its kind: the gain of the third band.
Kind KindOf(int index)
{
    return static_cast<Kind>(index % YEqualizerAutomation::kKindCount);
}

/// Sets the field of `kind` to what `position` stands for; `fresh` is the band where a fresh instance has it.
void SetField(BandPoint& band, Kind kind, const YPosition& position, const BandPoint& fresh)
{
    const auto scaled = [&position](const Scale& scale, double freshValue) {
        return position.ToValue([&scale](double value01) { return scale.From01(value01); }, freshValue);
    };
    switch (kind)
    {
    case Kind::Enable:
        band.enabled = position.ToValue([](double value01) { return value01 >= 0.5; }, fresh.enabled);
        break;
    case Kind::Frequency:
        band.x = scaled(kFrequencyScale, fresh.x);
        break;
    case Kind::Gain:
        band.y = scaled(kGainScale, fresh.y);
        break;
    // The width already runs from 0 to 1 and needs no scale, but it runs against Q: 0 is Q 20 and
    // 1 is Q 0.05.
    case Kind::Q:
        band.width = position.ToValue(std::identity(), fresh.width);
        break;
    // Rounds to the nearest type, so the first and the last get half the span of the others.
    // Truncating instead could turn a value from GetField() that lands just below its whole number
    // into the type before it.
    case Kind::Type:
        band.type = position.ToValue(
            [](double value01) { return static_cast<FilterType>(RoundHalfUpToInt(kTypeScale.From01(value01))); },
            fresh.type);
        break;
    case Kind::Harmonics:
        band.harmonics.depth = scaled(kDepthScale, fresh.harmonics.depth);
        break;
    case Kind::HarmonicsSemitones:
        band.harmonics.semitones = scaled(kSemitoneScale, fresh.harmonics.semitones);
        break;
    }
}

// The inverse of SetField(). A new kind needs a case here and in the other switches, or it reads
// as the 0 at the end.
double GetField(const BandPoint& band, Kind kind)
{
    switch (kind)
    {
    case Kind::Enable:
        return band.enabled ? 1.0 : 0.0;
    case Kind::Frequency:
        return kFrequencyScale.To01(band.x);
    case Kind::Gain:
        return kGainScale.To01(band.y);
    case Kind::Q:
        return band.width;
    case Kind::Type:
        return kTypeScale.To01(static_cast<int>(band.type));
    case Kind::Harmonics:
        return kDepthScale.To01(band.harmonics.depth);
    case Kind::HarmonicsSemitones:
        return kSemitoneScale.To01(band.harmonics.semitones);
    }
    return 0.0;
}

YString FormatType(FilterType type)
{
    return YAudioFilters::FormatFilterTypeText(type, 1, " ");
}

YString FormatField(const BandPoint& band, Kind kind)
{
    constexpr int kQDecimals = 6;
    switch (kind)
    {
    case Kind::Enable:
        return band.enabled ? "On" : "Off";
    case Kind::Frequency:
        return FormatFrequencyFromLog10(band.x);
    case Kind::Gain:
        return FormatDecibelValue(band.y);
    case Kind::Q:
        return YString::FromDouble(band.GetQ(), kQDecimals);
    case Kind::Type:
        return FormatType(band.type);
    case Kind::Harmonics:
        return FormatPercent(band.harmonics.depth);
    case Kind::HarmonicsSemitones:
        return FormatText("{0.02}", band.harmonics.semitones);
    }
    return {};
}

/// A name without its slope means the steeper of the two types that have it. Any other text gives Peak.
int ParseType(const YString& text)
{
    // The lowest number wins, so where two types share a display name, their order in the enum
    // decides which one a text without a slope picks.
    for (int number = 0; number <= kLastType; ++number)
    {
        const auto type = static_cast<FilterType>(number);
        if (text.EqualsNoCase(FormatType(type)) ||
            text.EqualsNoCase(YAudioFilters::GetFilterTypeProperties(type).displayName))
            return number;
    }
    return 0;
}

/// The host value of a typed text; it may lie outside 0..1.
double ParseField(Kind kind, const YString& text)
{
    switch (kind)
    {
    case Kind::Enable:
        return text.EqualsNoCase("On") ? 1.0 : static_cast<double>(YString::ParseInt(text));
    case Kind::Frequency:
        return kFrequencyScale.To01(ParseFrequencyToLog10(text).value_or(BandPoint::kMinX));
    case Kind::Gain:
        return kGainScale.To01(ParseFiniteNumber(text).value_or(0.0));
    // The host value is a width, so the fallback of 1.0 means the widest band, Q 0.05, and not a Q
    // of 1.
    case Kind::Q:
        return YValueQ::ParseQ(text).value_or(1.0);
    case Kind::Type:
        return kTypeScale.To01(ParseType(text));
    case Kind::Harmonics:
        return kDepthScale.To01(ParsePercent(text).value_or(0.0));
    case Kind::HarmonicsSemitones:
        // The fallback of 0 semitones lies below the range: (0 - 1) / 47 is about -0.02, which
        // ParseValueName() clamps to 0, hence 1 semitone.
        return kSemitoneScale.To01(ParseFiniteNumber(text).value_or(0.0));
    }
    return 0.0;
}
} // namespace

YEqualizerAutomation::YEqualizerAutomation(YEqualizerBase& equalizer)
    : YSpecialParameterAdapter(kParameterCount), equalizer_(equalizer)
{
    sentValues_.fill(kNeverSent);
}

void YEqualizerAutomation::SetPosition(int index, const YPosition& position, bool silent)
{
    // A silent step of a glide that SetInterpolating() holds is dropped before it touches the
    // field or the recorded value.
    if (silent && heldAtTarget_[static_cast<std::size_t>(index)])
        return;
    const int band = BandOf(index);
    SetField(equalizer_.bands[band], KindOf(index), position, freshBands_[band]);
    // Read back from the field, not taken from the position: 0.6 for Enable is recorded as 1, the
    // value that SendBandAutomation() will compare with.
    sentValues_[index] = GetValue01(index); // or an edit back to the value last sent would never reach the host
    if (!silent)
    {
        // Must follow the write, since the filters are designed from the bands' fields.
        equalizer_.UpdateFilters();
        NeedUpdateEditor();
    }
}

double YEqualizerAutomation::GetValue01(int index) const
{
    return GetField(equalizer_.bands[BandOf(index)], KindOf(index));
}

YString YEqualizerAutomation::GetName(int index) const
{
    // In the order of Kind, since the remainder of the index picks the label.
    static constexpr std::array<const char*, kKindCount> kLabels{
        "Enable ", "Frequency ", "Gain ", "Q ", "Type ", "Harmonics ", "Harmonics semitones "};

    const YString number = YString::FromInt(BandOf(index) + 1);
    return JoinWithDash("Equalizer band " + number, kLabels[index % kKindCount] + number);
}

YString YEqualizerAutomation::GetValueName(int index) const
{
    return FormatField(equalizer_.bands[BandOf(index)], KindOf(index));
}

YString YEqualizerAutomation::GetValueNameAt(int index, const YPosition& position) const
{
    // A scratch band keeps the real one untouched. Its other fields don't matter, as FormatField()
    // reads only the one that SetField() has just written.
    BandPoint band;
    SetField(band, KindOf(index), position, freshBands_[BandOf(index)]);
    return FormatField(band, KindOf(index));
}

double YEqualizerAutomation::ParseValueName(int index, const YString& text) const
{
    // A typed gain of 30 dB gives 54 / 48 = 1.125 and becomes 1, which is 24 dB.
    return ClampTo01(ParseField(KindOf(index), text.Trimmed()));
}

void YEqualizerAutomation::KeepFreshSettings()
{
    // Must run while the bands still have their fresh settings, as SetField() falls back on this
    // copy. Until then it holds plain default bands.
    freshBands_ = equalizer_.bands;
}

bool YEqualizerAutomation::IsStepped(int index) const
{
    return KindOf(index) == Kind::Enable || KindOf(index) == Kind::Type;
}

bool YEqualizerAutomation::HearsStepOf(int index) const
{
    return KindOf(index) != Kind::Type || equalizer_.bands[BandOf(index)].enabled;
}

bool YEqualizerAutomation::IsInterpolated(int index) const
{
    return !IsStepped(index);
}

// Decides once for the whole glide: the bit stays until the next call for this index, and `on`
// being false clears it, so that silent steps reach the band again.
void YEqualizerAutomation::SetInterpolating(int index, bool on)
{
    // A band that comes or changes its type starts from rest. Glided to from where it was, it would first sound its
    // new filter at the settings of the old one, or of none, which may be far louder than either: a shelf at the
    // frequency, gain and Q of the high-pass that it replaces. An equalizer that fades into the host's new settings by
    // itself takes them at once as well.
    heldAtTarget_[static_cast<std::size_t>(index)] =
        on && (equalizer_.FadesChanges() || equalizer_.StartsAnew(BandOf(index)));
}

// Gives the field in its own unit, such as dB or the logarithm of Hz, and not as 0..1.
YNumberView YEqualizerAutomation::GetValueSource(int index) const
{
    const BandPoint& band = equalizer_.bands[BandOf(index)];
    switch (KindOf(index))
    {
    case Kind::Frequency:
        return YNumberView(band.x);
    case Kind::Gain:
        return YNumberView(band.y);
    case Kind::Q:
        return YNumberView(band.width);
    case Kind::Harmonics:
        return YNumberView(band.harmonics.depth);
    case Kind::HarmonicsSemitones:
        return YNumberView(band.harmonics.semitones);
    case Kind::Enable:
    case Kind::Type:
        break; // neither is interpolated
    }
    return {};
}

void YEqualizerAutomation::SendBandAutomation(int band, Kind first, Kind last)
{
    // Returning before anything is recorded leaves the differences to be found once there is an
    // owner.
    if (GetOwner() == nullptr)
        return;

    const YLockGuard guard = LockOwner();
    for (int kind = static_cast<int>(first); kind <= static_cast<int>(last); ++kind)
    {
        const int index = band * kKindCount + kind;
        const double value01 = GetValue01(index);
        // The exchange records the new value as it takes out the old one, so a second pass over
        // the same edit sends nothing.
        if (!IsNegligible(value01 - std::exchange(sentValues_[index], value01)))
            SendAutomationValue(index, value01);
    }
}

// Compares all 42 parameters whatever the edit was; the recorded values hold back those that have
// not moved.
void YEqualizerAutomation::SendEdits(const YSpecialEdit& /*edit*/)
{
    for (int band = 0; band < YEqualizerBase::kBandCount; ++band)
        SendBandAutomation(band);
}

void YEqualizerAutomation::MarkAllAsSent()
{
    const YLockGuard guard = LockOwner();
    for (int index = 0; index < kParameterCount; ++index)
        sentValues_[index] = GetValue01(index);
}
