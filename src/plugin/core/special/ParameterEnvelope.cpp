/*
 * Lays an envelope out as a flat run of parameters, four to a point, for up to five points. Index
 * / kFieldCount picks the point and index % kFieldCount the field, both in the texts and in the
 * access to the value. The base class asks HasSetting() before it reads or writes, so a point that
 * the envelope lacks is not looked up in `points`. A write goes through WriteField(), which
 * honours the point's flags, and then on to Notify().
 */
#include "plugin/core/special/ParameterEnvelope.h"

#include "core/text/YStringFormatter.h"
#include "dsp/signal/envelope/YEnvelope.h"

#include <algorithm>
#include <array>

namespace
{
// The order must match kNamePatterns, and it fixes the index of each parameter.
enum Field
{
    kX,
    kY,
    kCurvature,
    kSmoothness,
    kFieldCount
};

constexpr int kPointCount = 5;
constexpr std::array<const char*, kFieldCount> kNamePatterns{"Point {0} X", "Point {0} Y", "Point {0} curvature",
                                                             "Point {0} smoothness"};

double ShareOfRange(double value, double minimum, double maximum)
{
    // An empty range gives 0 rather than a division by zero; 5 in 0..20 gives 0.25.
    return maximum > minimum ? (value - minimum) / (maximum - minimum) : 0.0;
}

/// Stops short of the neighbours, so that the points keep their order and with it their parameters.
void MovePoint(YEnvelope& envelope, int point, double x)
{
    // The first point has no neighbour on the left and the last none on the right, so each limit
    // applies only where that neighbour exists.
    if (point > 0)
        x = std::max(x, envelope.points[point - 1].x + YEnvelope::kPointSpacing);
    if (point + 1 < envelope.points.GetCount())
        x = std::min(x, envelope.points[point + 1].x - YEnvelope::kPointSpacing);
    envelope.points[point].x = x;
    envelope.Validate();
}

void WriteField(YEnvelope& envelope, int index, double setting)
{
    YEnvelopePoint& point = envelope.points[index / kFieldCount];
    const int field = index % kFieldCount;
    if (point.HasAny(YEnvelopePoint::Locked))
        return;

    // One parameter drives both smoothing values, and ReadSetting() reports the first of them.
    if (field == kSmoothness)
        point.smoothX1 = point.smoothX2 = setting;
    else if (field == kCurvature)
        point.c = setting;
    else if (field == kY && !point.HasAny(YEnvelopePoint::Undeletable))
        point.y = envelope.minY + setting * (envelope.maxY - envelope.minY);
    else if (field == kX && !point.HasAny(YEnvelopePoint::Fixed))
        MovePoint(envelope, index / kFieldCount, envelope.minX + setting * (envelope.maxX - envelope.minX));
}
} // namespace

ParameterEnvelope::ParameterEnvelope(Source source) : ParameterSpecialBase(kPointCount * kFieldCount, source)
{
}

std::int64_t ParameterEnvelope::GetNumbering() const
{
    return GetValue().points.GetCount();
}

YString ParameterEnvelope::GetSettingName(int index) const
{
    // Index 6 gives 6 % 4 = 2 and 6 / 4 + 1 = 2, hence "Point 2 curvature".
    return YStringFormatter(kNamePatterns[index % kFieldCount]).Arg(index / kFieldCount + 1).ToString();
}

YSettingScale ParameterEnvelope::GetScale(int index) const
{
    return index % kFieldCount == kCurvature ? YSettingScale::Bipolar : YSettingScale::Unipolar;
}

bool ParameterEnvelope::HasSetting(int index) const
{
    return index / kFieldCount < GetValue().points.GetCount();
}

double ParameterEnvelope::ReadSetting(int index) const
{
    const YEnvelope& envelope = GetValue();
    const YEnvelopePoint& point = envelope.points[index / kFieldCount];
    switch (index % kFieldCount)
    {
    case kX:
        return ShareOfRange(point.x, envelope.minX, envelope.maxX);
    case kY:
        return ShareOfRange(point.y, envelope.minY, envelope.maxY);
    case kCurvature:
        return point.c;
    default:
        return point.smoothX1;
    }
}

void ParameterEnvelope::WriteSetting(int index, double setting, bool silent)
{
    WriteField(GetValue(), index, setting);
    Notify(silent);
}
