/*
 * Stores an envelope in a preset item and loads it back, using the envelope and lock that a
 * subclass supplies. Storing writes the range bounds and then the envelope's own data under one
 * hold of the lock. Loading checks the whole item first, parses it into a local envelope without
 * the lock, and takes the lock again to copy the result over. The edited envelope's bounds are
 * never assigned, so the new points are validated against them.
 */
#include "gui/editors/envelope/YEnvelopePresetBase.h"

#include "core/math/Negligible.h"
#include "core/object/YException.h"
#include "core/threads/YLockGuard.h"
#include "data/xml/YXMLArchive.h"
#include "dsp/signal/envelope/YEnvelope.h"
#include "gui/editors/presets/PresetChecks.h"

#include <limits>

namespace
{

constexpr double kAny = std::numeric_limits<double>::max();
constexpr int kRangeDigits = 12;
constexpr int kPointDecimals = 6;

struct RangeKey
{
    const char* name;
    double YEnvelope::*bound;
};

// Checking, comparing and storing all loop over this table, so a bound added here reaches them
// together; LoadPreset() copies the bounds by hand and needs its own line.
constexpr RangeKey kRangeKeys[] = {
    {"minx", &YEnvelope::minX}, {"maxx", &YEnvelope::maxX}, {"miny", &YEnvelope::minY}, {"maxy", &YEnvelope::maxY}};

} // namespace

void YEnvelopePresetBase::CheckPreset(const YXMLItem& preset)
{
    for (const char* name : {"DrawingMode", "SnapToGridX", "SnapToGridY"})
        CheckPresetInteger(preset, name, -128, 255);
    for (const char* name : {"OverrideUnitsX", "OverrideUnitsY"})
        CheckPresetInteger(preset, name, std::numeric_limits<std::int32_t>::min(),
                           std::numeric_limits<std::int32_t>::max());
    for (const RangeKey& key : kRangeKeys)
        CheckPresetNumber(preset, key.name, -kAny, kAny);

    // Attribute names are found regardless of case, so "minx" is also the "MinX" of the envelope's own range.
    YEnvelope range;
    for (const RangeKey& key : kRangeKeys)
        range.*key.bound = ReadPresetNumber(preset, key.name, range.*key.bound);
    // The negated comparisons also refuse a NaN bound, and equal bounds count as empty.
    if (!(range.minX < range.maxX) || !(range.minY < range.maxY))
        ThrowError(YErrorCode::InvalidData, "The preset is damaged: its range is empty.");

    // Bounds are stored with limited digits, so a point on the edge may read back just outside.
    // The wider axis sets the slack for both: 0..1000 by 0..1 allows 1e-9 * 1000 = 1e-6.
    const double slack = 1e-9 * std::max({1.0, range.maxX - range.minX, range.maxY - range.minY});
    for (const YXMLItem& point : preset.SubItems("Point"))
    {
        CheckPresetNumber(point, "x", range.minX - slack, range.maxX + slack);
        CheckPresetNumber(point, "y", range.minY - slack, range.maxY + slack);
        for (const char* name : {"c", "cx"})
            CheckPresetNumber(point, name, -1.0, 1.0);
        for (const char* name : {"SmoothX1", "SmoothX2"})
            CheckPresetNumber(point, name, 0.0, 1.0);
        CheckPresetInteger(point, "Flags", 0, 255);
        CheckPresetInteger(point, "fixed", 0, 255);
    }
}

bool YEnvelopePresetBase::HasRangeOf(const YXMLItem& preset, const YEnvelope& envelope)
{
    for (const RangeKey& key : kRangeKeys)
    {
        const double own = envelope.*key.bound;
        const double stored =
            YString::ParseDouble(preset.GetAttribute(key.name, YString::FromDouble(own, kPointDecimals)));
        if (!IsNegligible(stored - own))
            return false;
    }
    return true;
}

void YEnvelopePresetBase::StorePreset(YXMLItem& preset)
{
    YEnvelope* envelope = GetPresetEnvelope();
    const YLockGuard guard(GetPresetLock());
    for (const RangeKey& key : kRangeKeys)
        preset.SetAttributeDouble(key.name, envelope->*key.bound, kRangeDigits);
    envelope->Serialize(YXMLArchive::Storing(preset));
}

bool YEnvelopePresetBase::LoadPreset(YXMLItem& preset)
{
    CheckPreset(preset);
    YEnvelope* envelope = GetPresetEnvelope();

    // Read into a copy, so that the audio thread waits only for the points to be swapped.
    YEnvelope loaded;
    {
        const YLockGuard guard(GetPresetLock());
        loaded.minX = envelope->minX;
        loaded.maxX = envelope->maxX;
        loaded.minY = envelope->minY;
        loaded.maxY = envelope->maxY;
    }
    // Needs no lock, as the copy is local. Whatever this does to the copy's bounds stays there,
    // because they are not copied back below.
    loaded.Serialize(YXMLArchive::Loading(preset));
    {
        const YLockGuard guard(GetPresetLock());
        envelope->points = loaded.points;
        envelope->drawingMode = loaded.drawingMode;
        envelope->snapToGridX = loaded.snapToGridX;
        envelope->snapToGridY = loaded.snapToGridY;
        envelope->overrideUnitsX = loaded.overrideUnitsX;
        envelope->overrideUnitsY = loaded.overrideUnitsY;
        // Must run under the same hold of the lock as the copying, since the points were made for
        // the preset's range and may not fit this one.
        envelope->Validate();
    }
    NotifyPresetChanged();
    return true;
}
