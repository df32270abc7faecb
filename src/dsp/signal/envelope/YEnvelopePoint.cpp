/*
 * Describes what each point type offers, turns a point's settings into text, and loads and stores
 * a point. The table of traits is the common base: the editor texts come from it, and
 * HasNoCurvature() uses it to tell which of c and cx matter for a type. Serialize() depends on its
 * order, since some attributes supply the default of a later one or decide whether it is read at
 * all.
 */
#include "dsp/signal/envelope/YEnvelopePoint.h"

#include "core/math/Negligible.h"
#include "core/math/Rounding.h"
#include "core/text/YStringFormatter.h"
#include "data/xml/YXMLArchive.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace
{

using Type = YEnvelopePointType;

constexpr double kNoCurvature = 1e-20;
constexpr double kMaxPeriodicCount = 64.0;

constexpr const char* kSmoothDescription =
    "Fast, no curvature, provides smooth connection between neighboring segments.";

// Indexed by the numeric value of the type, so the entries must stay in the order of the
// enumeration.
constexpr std::array<YEnvelopePointTraits, kEnumCount<Type>> kPointTraits{{
    {.description = "Fastest, minimal curvature freedom.", .usesC = true, .handleOnCurve = true},
    {.description = "Fast, average curvature freedom.", .usesC = true, .handleOnCurve = true},
    {.description = "Very slow, very high curvature freedom.", .usesC = true, .handleOnCurve = true},
    {.description = "Normal speed, curvature adjustable in both axes.", .usesCx = true, .usesC = true},
    {.description = "Double curved shape.", .usesC = true, .handleOnCurve = true},
    {.description = kSmoothDescription, .handleOnCurve = true},
    {.description = kSmoothDescription, .handleOnCurve = true},
    {.description = "Stairs-like image, curvature controls number of stairs.", .usesC = true},
    {.description = "Pulses, curvature controls number of pulses.", .usesC = true},
    {.description = "Saw, curvature controls number of saw teeth.", .usesC = true},
    {.description = "Triangles, curvature controls number of triangles.", .usesC = true},
    {.description = "Sines, curvature controls number of waves.", .usesC = true},
}};

int ToPercent(double ratio)
{
    return RoundHalfUpToInt(ratio * 100.0);
}

YString CountText(int count, const YString& one, const YString& pluralSuffix)
{
    return count == 1 ? one : YString::FromInt(count) + pluralSuffix;
}

void SerializeLimited(YXMLArchive archive, const YString& name, double& value, double lowest)
{
    archive.Attribute(name, value, 0.0);
    // Only loaded values are limited; storing writes the value as it is.
    if (archive.IsLoading())
        value = std::clamp(value, lowest, 1.0);
}

template <YNamedEnum Enum>
void SerializeName(YXMLArchive archive, const YString& name, Enum& value, Enum usual)
{
    YString text = GetEnumName(value);
    archive.Attribute(name, text, GetEnumName(usual));
    if (archive.IsLoading())
        value = ParseEnumName<Enum>(text);
}

} // namespace

YEnvelopePointTraits GetPointTraits(YEnvelopePointType type) noexcept
{
    // A negative value would turn into a huge index, so the one comparison catches values outside
    // the table on both sides and gives default traits.
    const auto index = static_cast<std::size_t>(type);
    return index < kPointTraits.size() ? kPointTraits[index] : YEnvelopePointTraits();
}

YString GetSmoothingDescription(YEnvelopeSmoothingType type)
{
    return type == YEnvelopeSmoothingType::Mode1 ? "Slower, but usually gives less unnecessary curving."
                                                 : "Faster, but can give unnecessary curving.";
}

bool YEnvelopePoint::HasNoCurvature() const noexcept
{
    const YEnvelopePointTraits traits = GetPointTraits(type);
    // A parameter that the type does not use is ignored, whatever it holds. The smooth types use
    // neither, so they have no curvature at all; Free1 needs both to be near 0.
    return (!traits.usesCx || std::abs(cx) < kNoCurvature) && (!traits.usesC || std::abs(c) < kNoCurvature);
}

int YEnvelopePoint::GetPeriodicCount() const noexcept
{
    // The sign of c is lost in the square: 0.5 and -0.5 both give 16, and 1 gives the maximum of
    // 64. Values near 0 would round to none, so the result is at least 1.
    return std::max(RoundHalfUpToInt(c * c * kMaxPeriodicCount), 1);
}

YString YEnvelopePoint::GetCurvatureText() const
{
    switch (type)
    {
    case Type::Mode1:
    case Type::Mode2:
    case Type::Mode3:
    case Type::Double1:
        // The percentage is rounded to a whole number and keeps its sign: a c of 0.256 shows as
        // 26%.
        return YString::FromInt(ToPercent(c)) + u'%';
    case Type::Free1:
        return YStringFormatter("{0}% x {1}%").Arg(ToPercent(cx)).Arg(ToPercent(c)).ToString();
    case Type::Stairs:
        return CountText(GetPeriodicCount(), "1 stair", " stairs");
    case Type::Pulses:
        return CountText(GetPeriodicCount(), "1 pulse", " pulses");
    case Type::Saw:
        return CountText(GetPeriodicCount(), "1 tooth", " teeth");
    case Type::Triangles:
        return CountText(GetPeriodicCount(), "1 triangle", " triangles");
    case Type::Sines:
        return CountText(GetPeriodicCount(), "1 wave", " waves");
    // The smooth types have nothing to adjust, so their text is empty.
    default:
        return {};
    }
}

void YEnvelopePoint::Serialize(YXMLArchive archive)
{
    archive.Attribute("x", x, 0.0);
    archive.Attribute("y", y, 0.0);
    // Has to come before the type, whose default depends on c.
    SerializeLimited(archive, "c", c, -1.0);
    SerializeLimited(archive, "cx", cx, -1.0);

    // Envelopes stored before points had types knew only the curve of Mode 3, and one flag.
    SerializeName(archive, "Type", type, IsNegligible(c) ? Type::Mode2 : Type::Mode3);
    if (archive.IsLoading())
    {
        // The single old flag and the default flags are put in place first, so that "Flags", read
        // after them, has the last word.
        archive.Attribute("fixed", flags, 0);
        SetFlags(kDefaultFlags);
    }
    archive.Attribute("Flags", flags);

    SerializeName(archive, "SmoothingType", smoothingType, YEnvelopeSmoothingType::Mode1);
    SerializeLimited(archive, "SmoothX1", smoothX1, 0.0);
    // Needs the flags and SmoothX1 from above. With locked sides the right factor is overwritten
    // even while storing, and no SmoothX2 is written or read.
    if (HasAny(LockSides))
        smoothX2 = smoothX1;
    else
        SerializeLimited(archive, "SmoothX2", smoothX2, 0.0);
}
