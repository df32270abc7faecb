/*
 * Gives the bands their defaults, brings them into range, and moves them, the areas and the cut
 * filters to and from XML. Loading first restores the defaults, then lays the stored points over
 * them in order. The calls from Serialize() down to FillDefaultBands() each take the lock, so it
 * must be re-entrant.
 */
#include "plugin/equalizer/YEqualizerBase.h"

#include "core/math/Limit.h"
#include "core/threads/YLockGuard.h"

namespace
{
constexpr const char* kBandElement = "point";

/// `off` is the frequency at which the filter does nothing.
template <typename Slope>
void SerializeCutFilter(YXMLArchive archive, const YString& prefix, YCutFilter<Slope>& filter, double off)
{
    archive.Attribute(prefix + "F", filter.logFrequency, off);
    if (archive.IsStoring())
    {
        archive.GetItem().SetAttribute(prefix + "Type", GetEnumName(filter.slope));
        return;
    }
    filter.logFrequency = LimitTo(filter.logFrequency, BandPoint::kMinX, BandPoint::kMaxX);
    // Without the attribute the filter keeps the slope it has.
    if (const YString* name = archive.GetItem().FindAttribute(prefix + "Type"))
        filter.slope = ParseEnumName<Slope>(*name);
}
} // namespace

void YEqualizerBase::FillDefaultBands()
{
    constexpr int kEnabledBand = 3;

    const YLockGuard guard(GetLock());
    for (int index = 0; index < kBandCount; ++index)
    {
        // Assigned in place, so the address stays. Fields not named here return to their own
        // defaults; only the dynamic gain survives.
        bands[index] = {
            .x = GetDefaultBandX(index), .enabled = index == kEnabledBand, .dynamicGain = bands[index].dynamicGain};
    }
    bands.front().type = YAudioFilters::FilterType::LowShelf;
    bands.back().type = YAudioFilters::FilterType::HighShelf;
}

double YEqualizerBase::GetDefaultBandX(int band) noexcept
{
    // Six bands cut the logarithmic range into seven equal steps and leave its ends free: band 0
    // lies at about 54 Hz, band 3 at about 1036 Hz.
    return BandPoint::kMinX + (BandPoint::kMaxX - BandPoint::kMinX) * (band + 1) / (kBandCount + 1);
}

void YEqualizerBase::ConstrainPoints()
{
    const YLockGuard guard(GetLock());
    for (BandPoint& band : bands)
        band.Constrain();
}

void YEqualizerBase::SerializeBands(YXMLArchive archive)
{
    const YLockGuard guard(GetLock());
    YXMLItem& item = archive.GetItem();
    if (archive.IsStoring())
    {
        // Otherwise storing twice into one element would leave twelve points.
        item.DeleteSubItems();
        for (BandPoint& band : bands)
            band.Serialize(archive.For(item.AddSubItem(kBandElement)));
        return;
    }

    FillDefaultBands();
    auto band = bands.begin();
    for (YXMLItem& point : item.SubItems(kBandElement))
    {
        if (band != bands.end())
            (band++)->Serialize(archive.For(point));
    }
    // With two points stored, bands 2 to 5 go off, even band 3, which the defaults switch on.
    for (; band != bands.end(); ++band)
        band->enabled = false;
}

void YEqualizerBase::Serialize(YXMLArchive archive)
{
    const YLockGuard guard(GetLock());
    SerializeBands(archive.SubItem("Graph"));
    areas.Serialize(archive.SubItem("Areas"));
    archive.Attribute("AutoListenEnabled", listening.autoListen, false);
    // Stored settings are read only if the owner has set the filter before loading.
    if (lowCut)
        SerializeCutFilter(archive, "HighPass", *lowCut, BandPoint::kMinX);
    if (highCut)
        SerializeCutFilter(archive, "LowPass", *highCut, BandPoint::kMaxX);
}
