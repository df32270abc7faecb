#pragma once

#include "core/events/YEventTarget.h"
#include "gui/meters/YPeakMeter.h"

#include <cstdint>
#include <functional>
#include <vector>

/// The meters of an editor that show the same channels. They reset together, show a window of as many adjacent
/// channels as their bars allow, and are fed together on the editor's idle with the largest levels that the audio
/// thread has published since the last time. User-interface thread.
///
///     strip.Add(input, published.input);   // anything with Take(channel), such as YPublishedPeaks<8>
///     strip.SetChannels(channelCount, sampleRate);
///     ...
///     strip.Update(); // on every idle
class MeterStrip : public YEventTarget
{
public:
    /// Milliseconds of a steady clock; only differences count.
    using Clock = std::function<std::uint32_t()>;

    /// The seconds in which a level falls by 1/e over 0.3 of them and a peak holds for 2 of them.
    static constexpr double kReleaseSeconds = 1.0;

    /// Without a clock, the strip takes the window system's, which a test drives.
    explicit MeterStrip(Clock clock = {});
    ~MeterStrip() override;

    MeterStrip(const MeterStrip&) = delete;
    MeterStrip& operator=(const MeterStrip&) = delete;

    /// Makes the item one of the strip's, up to the capacity of its options; an item leaves when it is destroyed.
    /// Throws YException when the strip is full.
    void Add(YPeakMeter::Item& item);

    /// The same, and feeds the item's channels from the strip's first shown channel on with what the audio thread
    /// has raised in `peaks` (a YPublishedPeaks, or anything with Take(channel)) since the last update. `peaks` must
    /// outlive the item's place in the strip.
    template <typename Peaks>
    void Add(YPeakMeter::Item& item, Peaks& peaks)
    {
        AddFed(item, [&peaks](int channel) {
            // A mailbox that does not tell its size has one place for each channel that a meter can show.
            std::size_t places = YPeakMeter::kMaxChannels;
            if constexpr (requires { peaks.size(); })
                places = peaks.size();
            if (channel < 0 || static_cast<std::size_t>(channel) >= places)
                return 0.0;
            return static_cast<double>(peaks.Take(channel));
        });
    }

    void Remove(YPeakMeter::Item& item) noexcept;
    int GetItemCount() const noexcept { return static_cast<int>(entries_.size()); }
    YPeakMeter::Item& GetItem(int index) const { return *entries_.at(static_cast<size_t>(index)).item; }

    // The channel window

    /// Shows the first channels of `count`, at most as many as an item has bars, keeps the first shown channel in
    /// reach, and restarts the items.
    void SetChannels(int count, double sampleRate);

    /// Ignored unless it leaves a whole window of channels to show.
    void SetFirstChannel(int channel);

    /// The scroll control's handler: its position becomes the first shown channel.
    void OnScroll(int position);

    int GetChannelCount() const noexcept { return channelCount_; }
    int GetShownChannels() const noexcept { return shownChannels_; }
    int GetFirstChannel() const noexcept { return firstChannel_; }
    double GetSampleRate() const noexcept { return sampleRate_; }

    /// Items of one kind of editor share their options; those of the first item, or the editors' default.
    const YMeterOptions& GetOptions() const noexcept;

    // Feeding and resetting

    /// Hands each fed item the levels since the last update, as having held for the time that has passed, and
    /// brings every item's display up to date.
    void Update();

    /// Every item's peaks, or only that of `item`; then repaints them.
    void ResetPeaks(YPeakMeter::Item* only = nullptr);

    /// The channel menu: one choice for every window of adjacent channels, the shown one checked. Its value is the
    /// window's first channel.
    void FillChannelMenu(YMenu& menu) const;

    /// "Show channels 3 & 4" for the window of two from 2 on, counted from 1.
    static YString GetWindowText(int first, int count);

    /// A choice of that menu; a value that names no window, such as that of a cancelled menu, changes nothing.
    void OnChannelChoice(std::int64_t value);

private:
    using Source = std::function<double(int channel)>;

    struct Entry
    {
        YPeakMeter::Item* item;
        Source source; ///< empty for an item that reads its measurement itself
    };

    void AddFed(YPeakMeter::Item& item, Source source);
    int GetWindowLimit() const noexcept;
    int TakeElapsedFrames();

    Clock clock_;
    std::vector<Entry> entries_;
    double sampleRate_ = 0.0;
    int shownChannels_ = YPeakMeter::kMaxChannels;
    int channelCount_ = YPeakMeter::kMaxChannels;
    int firstChannel_ = 0;
    std::uint32_t lastUpdate_ = 0;
    bool updatedBefore_ = false;
    double pendingFrames_ = 0.0; ///< the fraction of a frame that the last update left over
};
