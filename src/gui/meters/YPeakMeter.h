#pragma once

#include "gui/window/content/YContent.h"
#include "gui/window/control/YPanel.h"

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <utility>

class MeterStrip;
class YBarMeter;
class YButton;
class YMenu;
class YStatic;

/// How a row of meters lays out its items.
enum class YMeterOrientation
{
    Vertical,   ///< bars side by side and growing upwards, the caption above them and the read-out below
    Horizontal, ///< the name in a column on the left, the bars stacked on its right and growing to the right
};

/// What one kind of editor fixes for all of its meters.
struct YMeterOptions
{
    int groupCapacity = 4;   ///< items that one strip resets and scrolls together
    int channelCapacity = 8; ///< bars that an item can show
    YMeterOrientation orientation = YMeterOrientation::Vertical;
    YStdFont nameFont = YStdFont::Bold;
    YStdFont contentFont = YStdFont::Normal; ///< of the read-out below the bars
    YStdFont barTextFont = YStdFont::Normal; ///< of a bar's own caption
    bool barCaptions = false;                ///< each bar has its own caption instead of the item's read-out
    int nameWidth = 100;                     ///< of the name column of a horizontal item, in style units
    int barTextWidth = 80;                   ///< of a bar's caption, in style units
};

/// The meters of most editors, of the stereo expander's (two channels), of the analyzer's strip (two items), of the
/// stereo scope's (small read-outs) and of the loudness analyzer's rows.
inline constexpr YMeterOptions kEditorMeters{};
inline constexpr YMeterOptions kStereoMeters{.channelCapacity = 2};
inline constexpr YMeterOptions kAnalyzerMeters{.groupCapacity = 2};
inline constexpr YMeterOptions kScopeMeters{
    .nameFont = YStdFont::Normal, .contentFont = YStdFont::Small, .barTextFont = YStdFont::Small};
inline constexpr YMeterOptions kLoudnessRows{.groupCapacity = 6,
                                             .orientation = YMeterOrientation::Horizontal,
                                             .barTextFont = YStdFont::Large2,
                                             .barCaptions = true};

/// The family of level meters. Its items are panels of up to eight channel bars with a caption and a read-out of the
/// highest value since the last reset; a click on the read-out resets the item's strip, and its context menu picks
/// which channels the strip shows. The kinds are declared in PeakMeters.h, LoudnessMeter.h and MeterAxes.h.
struct YPeakMeter
{
    static constexpr int kMaxChannels = 8;

    class Item;
    class PeakMeter;
    class GainReductionMeter;
    class GainReductionMeterLogarithmic;
    class LoudnessMeterITU1700Base;
    class LoudnessMeterITU1770;
    class LoudnessRangeMeterITU1770;
    class AxisBase;
    class AxisdB;
    class AxisdBLogarithmic;
};

/// The common part of every meter item. User-interface thread: levels reach it from a MeterStrip.
class YPeakMeter::Item : public YContainer
{
public:
    ~Item() override;

    const YMeterOptions& GetOptions() const noexcept { return options_; }

    /// The strip that resets, scrolls and feeds the item, or null.
    MeterStrip* GetStrip() const noexcept { return strip_; }
    void SetStrip(MeterStrip* strip) noexcept { strip_ = strip; }

    // Channels

    /// Limited to the bars the item has. Takes effect with UpdateChannelBars().
    virtual void SetChannelCount(int count);
    int GetChannelCount() const noexcept { return channelCount_; }

    /// Shows the bars of the counted channels, hides the others, and measures the window again.
    virtual void UpdateChannelBars();

    int GetBarCount() const noexcept { return barCount_; }
    YBarMeter& GetChannelBar(int channel) const;
    YButton* GetReadOut() const noexcept { return readOut_; }

    // Levels

    /// How long a level takes to fall and a peak is held, in frames of the sample rate.
    virtual void SetReleaseTime(double /*frames*/) {}

    /// A linear level that has held for `frames`. Values that are not finite are ignored.
    virtual void SetLevel(int /*channel*/, double /*level*/, int /*frames*/) {}

    /// Turns the largest value published for a channel since the last update into what SetLevel() takes. A kind
    /// whose worst reading is its lowest, as a gain's is, has 1 less it published, so that the mailbox keeps it.
    virtual double FromPublished(double published) const { return published; }

    /// SetLevel() with the largest magnitude of the block.
    void ProcessSamples(int channel, std::span<const float> samples);

    /// Forgets the highest values; the bars keep falling as they were.
    virtual void ResetPeak();

    /// Forgets the levels too.
    virtual void ResetLevels() { ResetPeak(); }

    /// Brings the bars and the captions up to what the item has taken; repaints only what changed.
    virtual void UpdateDisplay() { UpdateCaption(); }

    /// The read-out of a value: dB without the unit, or "silence".
    virtual YString GetValueText(double value) const;

    /// The highest value since the last reset, over all channels.
    double GetOverallPeak() const noexcept { return overallPeak_; }
    double GetChannelPeak(int channel) const { return channelPeaks_.at(static_cast<size_t>(channel)); }

    /// The channel menu of the strip, if it has more channels than the item shows. Kinds may offer their own.
    virtual void ShowContextMenu(YControl& owner);

    /// The menu last shown, until the next one replaces it.
    YMenu* GetContextMenu() const noexcept { return menu_.get(); }

protected:
    Item(YControl* parent, YString itemName, const YMeterOptions& options);

    /// Builds the caption, the read-out and `barCount` bars.
    void CreateControls(const YString& caption, int barCount);

    /// Shows GetValueText() of the overall peak on the read-out, or of each channel's peak on its bar.
    void UpdateCaption(TextLayoutFlags flags = YContent::kLabelFlags);

    /// Makes a new menu the item's and returns it; the one before is deleted.
    YMenu& ReplaceMenu();

    /// Shows the item's menu, if it has items, and calls `onChoice` with the chosen item's value.
    void ShowMenu(YControl& owner, std::function<void(std::int64_t)> onChoice);

    double overallPeak_ = 0.0;
    std::array<double, kMaxChannels> channelPeaks_{};

private:
    void CreateCaption(const YString& text);
    void CreateBars(int barCount);
    void OnContentClick();
    void OnContextClick(const YOnClickParams& params);

    const YMeterOptions options_;
    MeterStrip* strip_ = nullptr;
    int channelCount_ = kMaxChannels;
    int barCount_ = 0;
    std::array<YBarMeter*, kMaxChannels> bars_{};
    YStatic* name_ = nullptr;
    YButton* readOut_ = nullptr;
    std::unique_ptr<YMenu> menu_;
    /// The value that the item's own GetValueText() formatted last, and its text. A read-out shows one peak for many
    /// updates, and a text takes memory from the heap.
    mutable std::optional<std::pair<double, YString>> lastValueText_;
};
