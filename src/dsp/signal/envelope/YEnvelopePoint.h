#pragma once

#include "values/enums/EnumNames.h"

#include <cstdint>

class YXMLArchive;

/// The shape of the segment from a point to the next one.
enum class YEnvelopePointType : std::int32_t
{
    Mode1,   ///< a parabola
    Mode2,   ///< a quartic
    Mode3,   ///< a superellipse
    Free1,   ///< a quadratic Bezier curve
    Double1, ///< two quartics that form an S
    Smooth1, ///< a cubic that continues the neighbouring segments
    Smooth2, ///< a cubic whose slopes come from the neighbouring points
    Stairs,
    Pulses,
    Saw,
    Triangles,
    Sines
};

template <>
inline constexpr auto kEnumNames<YEnvelopePointType> = EnumNames("Mode 1", "Mode 2", "Mode 3", "Free 1", "Double 1",
                                                                 "Smooth 1", "Smooth 2", "Stairs", "Pulses", "Saw",
                                                                 "Triangles", "Sines");

/// How the corner at a point is rounded.
enum class YEnvelopeSmoothingType : std::int32_t
{
    Mode1, ///< a Bezier curve through the crossing of the two tangents, or the cubic where they do not cross
    Mode2  ///< a cubic between the two tangents
};

template <>
inline constexpr auto kEnumNames<YEnvelopeSmoothingType> = EnumNames("Mode 1", "Mode 2");

/// What an editor needs to know about a point type.
struct YEnvelopePointTraits
{
    const char* description = "";
    bool usesCx = false;
    bool usesC = false;
    bool handleOnCurve = false; ///< the curvature handle sits on the middle of the curve, not on the control point
};

/// A value outside the enumeration has no description and uses nothing.
[[nodiscard]] YEnvelopePointTraits GetPointTraits(YEnvelopePointType type) noexcept;

[[nodiscard]] YString GetSmoothingDescription(YEnvelopeSmoothingType type);

/// One control point of a YEnvelope, with the shape of the segment that starts at it.
struct YEnvelopePoint
{
    /// The bits of `flags`, as they are stored.
    enum Flag : std::uint8_t
    {
        Fixed = 0x01,        ///< an end point: it keeps its x and cannot be deleted
        Undeletable = 0x02,  ///< it keeps its y and cannot be deleted
        LockSides = 0x04,    ///< smoothX1 serves both sides
        Proportional = 0x08, ///< the smoothing window is as wide on both sides as on the narrower one
        Selected = 0x10,
        Locked = 0x40 ///< the user cannot move or change it
    };

    static constexpr std::uint8_t kDefaultFlags = LockSides | Proportional;

    double x = 0.0;
    double y = 0.0;
    std::uint8_t flags = kDefaultFlags;
    double cx = 0.0;       ///< horizontal curvature, -1..1
    double c = 0.0;        ///< curvature, -1..1; of a periodic type, the count and the direction
    double smoothX1 = 0.0; ///< the share of the smoothing window's left side that is rounded, 0..1
    double smoothX2 = 0.0; ///< the same for the right side
    YEnvelopePointType type = YEnvelopePointType::Mode2;
    YEnvelopeSmoothingType smoothingType = YEnvelopeSmoothingType::Mode1;

    [[nodiscard]] bool HasAny(int mask) const noexcept { return (flags & mask) != 0; }
    [[nodiscard]] bool HasAll(int mask) const noexcept { return (flags & mask) == mask; }
    void SetFlags(int mask, bool on = true) noexcept
    {
        flags = static_cast<std::uint8_t>(on ? flags | mask : flags & ~mask);
    }

    /// The smoothing factor in effect on the right side.
    [[nodiscard]] double GetRightSmoothing() const noexcept { return HasAny(LockSides) ? smoothX1 : smoothX2; }

    /// Whether every curvature that the type uses is zero.
    [[nodiscard]] bool HasNoCurvature() const noexcept;

    /// How many stairs, pulses, teeth, triangles or waves a periodic type has: 1 to 64.
    [[nodiscard]] int GetPeriodicCount() const noexcept;

    /// The editor's label for the curvature, such as "35%" or "4 stairs".
    [[nodiscard]] YString GetCurvatureText() const;

    /// Loading limits curvatures and smoothing factors to their ranges.
    void Serialize(YXMLArchive archive);

    bool operator==(const YEnvelopePoint&) const = default;
};
