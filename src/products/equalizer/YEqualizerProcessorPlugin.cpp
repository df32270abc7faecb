/*
 * Extends the equalizer's processor with host notification, random changes of the bands and the
 * reading of old states. RandomizeBands() and ConvertOldState() both hold the lock while they
 * change the bands and finish with ConstrainPoints(), but they leave the filters as they were
 * until the caller runs UpdateFilters().
 */
#include "products/equalizer/YEqualizerProcessorPlugin.h"

#include "core/random/YRandomGenerator.h"
#include "core/threads/YLockGuard.h"
#include "plugin/core/effect/YPlugin.h"
#include "plugin/core/parameters/GainParameter.h"

#include <cmath>

using YAudioFilters::FilterType;

namespace
{
/// The attributes of one of the earliest states' bands.
struct FixedBand
{
    // Place in the equalizer's bands; the three fixed bands go to 0, 3 and 5, and loading them
    // leaves the others untouched.
    int index;
    const char* frequency; ///< Hz
    const char* gain;
    const char* q;
    const char* isShelf; ///< null for a band that is always a peak
    FilterType shelf;
};

constexpr FixedBand kLowBand{
    0, "parameterlowfreq", "parameterlowgain", "parameterlowq", "parameterlowshelf", FilterType::LowShelf};
// With no shelf key the type comes out as a peak, so the last field is not read for this band.
constexpr FixedBand kMiddleBand{3,       "parametermidfreq", "parametermiddlegain", "parametermiddleq",
                                nullptr, FilterType::Peak};
constexpr FixedBand kHighBand{
    5, "parameterhighfreq", "parameterhighgain", "parameterhighq", "parameterhighshelf", FilterType::HighShelf};

void LoadFixedBand(const YXMLItem& state, const FixedBand& keys, BandPoint& band)
{
    band.enabled = true;
    band.type = keys.isShelf != nullptr && state.GetAttributeBool(keys.isShelf) ? keys.shelf : FilterType::Peak;
    // A missing frequency counts as 1000 Hz, which gives an x of 3.0; a missing Q counts as 1.0.
    band.x = std::log10(state.GetAttributeDouble(keys.frequency, 1000.0));
    band.y = state.GetAttributeDouble(keys.gain);
    band.width = QToBandWidth(state.GetAttributeDouble(keys.q, 1.0));
}

double RandomOffset(double reach)
{
    // Stretches a fraction of 0..1 to -reach..reach: 0.25 with a reach of 24 gives -12.
    return (2.0 * YRandomGenerator::NextFraction() - 1.0) * reach;
}
} // namespace

void YEqualizerProcessorPlugin::UpdateFilters()
{
    effect_.SendHostRequest(YHostRequest::StateEdited);
    YEqualizerProcessor::UpdateFilters();
}

void YEqualizerProcessorPlugin::RandomizeBands(double amount)
{
    // An amount of 0.1 moves x by up to 0.3, which is about a factor of two in frequency.
    constexpr double kDecades = 3.0;
    constexpr double kAmountForNewTypes = 0.5;

    const YLockGuard guard(GetLock());
    for (BandPoint& band : bands)
    {
        band.x += RandomOffset(kDecades * amount);
        band.y += RandomOffset(BandPoint::kMaxGain * amount);
        band.width += RandomOffset(amount);
        if (amount >= kAmountForNewTypes)
        {
            band.type = static_cast<FilterType>(YRandomGenerator::NextIndex(YAudioFilters::kBandFilterTypeCount));
            band.enabled = YRandomGenerator::NextCoin();
        }
    }
    // The offsets are added unchecked, so a point may lie outside its range until here.
    ConstrainPoints();
}

std::vector<YString> YEqualizerProcessorPlugin::GetFixedBandKeys()
{
    std::vector<YString> keys;
    for (const FixedBand& band : {kLowBand, kMiddleBand, kHighBand})
    {
        for (const char* key : {band.frequency, band.gain, band.q, band.isShelf})
        {
            if (key != nullptr)
                keys.emplace_back(key);
        }
    }
    // Eleven keys: four each for the low and high bands and three for the middle one.
    return keys;
}

void YEqualizerProcessorPlugin::ConvertOldState(const YXMLItem& state)
{
    const YLockGuard guard(GetLock());
    // The high band's frequency key marks a state with fixed bands; without it the bands stay as
    // they are.
    if (state.HasAttribute(kHighBand.frequency))
    {
        for (const FixedBand& keys : {kLowBand, kMiddleBand, kHighBand})
            LoadFixedBand(state, keys, bands[keys.index]);
    }
    // Follows the loading, so gains just read from fixed bands are doubled too, 6 to 12, and are
    // then constrained with the rest.
    if (HoldsHalvedGains(state))
    {
        for (BandPoint& band : bands)
            band.y *= 2.0;
    }
    ConstrainPoints();
}
