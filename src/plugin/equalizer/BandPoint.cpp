/*
 * Keeps one equalizer band within its limits, converts its width to and from Q, and stores it. In
 * memory the width runs from 0, the narrowest, to 1, the broadest, while files hold Q, so each
 * load and store passes through the conversion pair. The two functions must stay inverse to each
 * other, or bands would drift whenever they are saved and loaded. Loading ends with Constrain(),
 * so stored numbers cannot leave the ranges.
 */
#include "plugin/equalizer/BandPoint.h"

#include "core/math/Limit.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr double kQSpan = 19.95;
// This is 1 / kQSpan and has to change along with it.
constexpr double kInverseQSpan = 0.050125313283208024;

// Without "q" the attribute reads as 0, which is raised to kMinBandQ and so gives a broad band.
void SerializeWidth(YXMLArchive archive, double& width)
{
    constexpr int kDecimals = 6;
    if (archive.IsStoring())
        archive.GetItem().SetAttributeDouble("q", BandWidthToQ(width), kDecimals);
    else
        width = QToBandWidth(archive.GetItem().GetAttributeDouble("q", 0.0));
}

void SerializeType(YXMLArchive archive, YAudioFilters::FilterType& type)
{
    // Types are stored by name, so renaming one would change what existing files mean, while
    // renumbering would not.
    YString name = GetEnumName(type);
    archive.Attribute("type", name);
    if (archive.IsLoading())
        type = YAudioFilters::ParseFilterType(name);
}
} // namespace

double BandWidthToQ(double width) noexcept
{
    // The fourth root gives narrow bands finer control over Q: with a top of 20, width 0.0625 has
    // the root 0.5 and yields 20 - 9.975 = 10.025.
    return kMaxBandQ - kQSpan * std::pow(width, 0.25);
}

double QToBandWidth(double q) noexcept
{
    // Beyond Q 20 the curve would turn back towards the broadest band. A NaN still ends at width 0, as Constrain()
    // does.
    const double limited = std::clamp(q, kMinBandQ, kMaxBandQ);
    // The way back for Q 10.025: -9.975 / 19.95 = -0.5, and its fourth power is 0.0625. The base
    // is never positive, but the even power removes the sign. The limit catches rounding just
    // above 1.
    return LimitTo(std::pow((limited - kMaxBandQ) * kInverseQSpan, 4.0), 0.0, 1.0);
}

double BandPoint::GetFrequency() const noexcept
{
    // `x` is the decimal logarithm of the frequency, so 3 stands for 1000 Hz.
    return std::pow(10.0, x);
}

void BandPoint::Constrain() noexcept
{
    using YAudioFilters::FilterType;
    x = LimitTo(x, kMinX, kMaxX);
    y = LimitTo(y, -kMaxGain, kMaxGain);
    width = LimitTo(width, 0.0, 1.0);
    // This relies on the order of the enum: a type placed before Peak or after Notch would be
    // turned into one of these two.
    type = LimitTo(type, FilterType::Peak, FilterType::Notch);
    order = LimitTo(order, 0, kMaxOrder);
    harmonics.depth = LimitTo(harmonics.depth, -1.0, 1.0);
    harmonics.maxCount = LimitTo(harmonics.maxCount, 1, BandHarmonics::kMaxCount);
    harmonics.semitones = LimitTo(harmonics.semitones, BandHarmonics::kMinSemitones, BandHarmonics::kMaxSemitones);
    dynamicGain = LimitTo(dynamicGain, -kMaxGain, kMaxGain);
}

void BandPoint::Serialize(YXMLArchive archive)
{
    archive.Attribute("x", x);
    archive.Attribute("y", y);
    archive.Attribute("enabled", enabled, true);
    SerializeWidth(archive, width);
    SerializeType(archive, type);
    archive.Attribute("Order", order, 0);
    archive.Attribute("Harmonics.Depth", harmonics.depth, 0.0);
    archive.Attribute("Harmonics.MaxCount", harmonics.maxCount, BandHarmonics::kMaxCount);
    archive.Attribute("Harmonics.Semitones", harmonics.semitones, BandHarmonics::kOctave);
    archive.Attribute("Harmonics.Linear", harmonics.linear, false);
    archive.Attribute("L", left, true);
    archive.Attribute("R", right, true);
    // Settings without this sub-item leave the switches as they are.
    if (const std::optional<YXMLArchive> switches = archive.OptionalSubItem("Harmonics"))
        SerializeIndexedValues(*switches, harmonics.switches, "Item", 0, 1);

    // Runs after everything is read, since the values come from the file unchecked.
    if (archive.IsLoading())
        Constrain();
}
