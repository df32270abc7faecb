#pragma once

#include "core/events/YEventTarget.h"
#include "core/threads/YLock.h"
#include "plugin/equalizer/BandPoint.h"
#include "plugin/equalizer/YFrequencyAreas.h"

#include <optional>

/// A Butterworth filter at one end of the spectrum, besides the bands.
template <typename Slope>
struct YCutFilter
{
    double logFrequency; ///< the base-10 logarithm of Hz; at its own end of the range the filter is off
    Slope slope = Slope::Db12;
};

/// What the user hears in place of the whole equalizer while dragging in its graph.
struct YEqualizerListening
{
    bool autoListen = false; ///< the only field that is stored
    int band = -1;           ///< with `autoListen`, only the change that this band makes is heard

    bool toFrequency = false;  ///< only a band-pass around `frequency` is heard
    double frequency = 1000.0; ///< Hz
    double width = kDefaultBandWidth;

    bool IsBandAlone() const noexcept { return autoListen && band >= 0; }
};

/// The settings of the six-band equalizer; YEqualizerProcessor makes them sound.
///
/// Hold GetLock() to use the fields, and call UpdateFilters() after changing them. The bands keep their addresses
/// for life, so controls may point at them.
class YEqualizerBase : public YEventTarget
{
public:
    static constexpr int kBandCount = 6;

    YEqualizerBase() { FillDefaultBands(); }

    YEqualizerBase(const YEqualizerBase&) = delete;
    YEqualizerBase& operator=(const YEqualizerBase&) = delete;

    /// Shares the owner's re-entrant lock, which it also holds while processing and which must outlive the
    /// equalizer; null goes back to the equalizer's own, which it has at first. An effect's equalizer answers the
    /// effect's lock instead (YLockedByEffect).
    void SetLock(YSynchronizer* lock) noexcept { lock_ = lock != nullptr ? lock : &ownLock_; }
    virtual YSynchronizer& GetLock() const noexcept { return *lock_; }

    /// Flat bands spread evenly over the spectrum, with shelves at both ends. Only the fourth is on.
    void FillDefaultBands();

    /// Where FillDefaultBands() puts a band, as the base-10 logarithm of Hz.
    static double GetDefaultBandX(int band) noexcept;

    /// BandPoint::Constrain() for all bands.
    void ConstrainPoints();

    /// The bands as the only children of the element. A band without a "point" loads as its default, switched off.
    void SerializeBands(YXMLArchive archive);

    /// Bands, areas, auto-listen and the cut filters that there are. Call UpdateFilters() after loading.
    void Serialize(YXMLArchive archive);

    /// Makes the sound follow the settings. Takes the lock and does not allocate.
    virtual void UpdateFilters() = 0;

    /// Whether the band sounds anew in the next block, having come or changed its filter type since the last one: its
    /// sections then start from rest, and a glide of its settings would begin from those of a filter that is gone.
    virtual bool StartsAnew(int /*band*/) const noexcept { return false; }

    /// Whether the sound fades from the old settings into a host's new ones over the host's block by itself, so that a
    /// glide of them would only bend its way.
    virtual bool FadesChanges() const noexcept { return false; }

    std::array<BandPoint, kBandCount> bands;
    YFrequencyAreas areas;
    YEqualizerListening listening;

    // An owner that offers these filters sets them once: `equalizer.lowCut = {BandPoint::kMinX};`
    std::optional<YCutFilter<YAudioFilters::HighPassSlope>> lowCut;
    std::optional<YCutFilter<YAudioFilters::LowPassSlope>> highCut;

private:
    YLock ownLock_;
    YSynchronizer* lock_ = &ownLock_;
};
