#pragma once

#include "gui/window/control/YControl.h"

#include <array>
#include <memory>
#include <optional>

class YButton;
class YContent;

/// A level bar: a scale from a minimum to a maximum shown as a column (or a row) of small cells, over which colour
/// ranges paint spans of the scale, such as a level and its held peak. A bar at least as high as it is wide grows
/// upwards, any other to the right. It may carry a text button beside it or below it.
///
///     YBarMeter& bar = item.AddChild<YBarMeter>("Channel0");
///     auto& level = bar.AddRange<YBarMeter::Range2Colors>();
///     level.SetSpan(0.0, 0.7);
///     bar.Refresh(); // repaints only the cells that changed
///
/// Painting is retained: a range shows the span it was given at the last Refresh(), and Refresh() repaints only the
/// cells whose look it changed. User-interface thread.
class YBarMeter : public YControl
{
public:
    class Range;
    class RangeBase;
    class RangeColor;
    class Range2Colors;
    class Range3Colors;

    /// With `withText`, a button named "text" beside the bar (`textAtRight`, `textWidth` wide) or below it
    /// (`textHeight` high). The style scales both sizes.
    YBarMeter(YControl* parent, YString barName, bool withText = false, bool textAtRight = false,
              YStdFont textFont = YStdFont::Normal, int textWidth = 32, int textHeight = 16);
    ~YBarMeter() override;

    /// Adds a range, which the bar owns and paints after those added before it.
    template <std::derived_from<Range> T, typename... Arguments>
    T& AddRange(Arguments&&... arguments)
    {
        auto range = std::make_unique<T>(std::forward<Arguments>(arguments)...);
        T& added = *range;
        AppendRange(std::move(range));
        return added;
    }

    int GetRangeCount() const noexcept { return static_cast<int>(ranges_.size()); }
    Range& GetRange(int index) const { return *ranges_.at(static_cast<size_t>(index)); }

    /// Takes what every active range has been given, and repaints what that changes.
    void Refresh();

    /// Sets the thresholds of every three-colour range to -1 and +1 on a scale from `scaleMinimum` to
    /// `scaleMaximum`, as fractions of the scale limited to 0..1: the zone that a loudness target leaves.
    void UpdateZoneBounds(double scaleMinimum, double scaleMaximum);

    /// Shows a text on the text button, and repaints it if it changed. Nothing for a bar without one.
    void SetTextContent(const YContent& content);
    YButton* GetTextButton() const noexcept { return textButton_; }

    /// The scale. Changing it repaints the whole bar.
    void SetScale(double minimum, double maximum);
    double GetMinimum() const noexcept { return minimum_; }
    double GetMaximum() const noexcept { return maximum_; }

    /// Pixels for each cell along the bar, its one-pixel gap included; at least 2.
    void SetCellSize(int pixels);
    int GetCellSize() const noexcept { return cellSize_; }

    /// Paints the span [low, high] of the scale, clipped to its ends, in `color` and the shade that goes with it.
    void PaintSpan(YDrawer& drawer, double low, double high, YColor color) const;

    /// The part of the content rectangle that PaintSpan() may touch for a span; empty if none.
    YRect GetSpanRect(double low, double high) const;

    /// The second colour of a cell: lighter for a dark colour, darker for a light one; black gives grey 64.
    static YColor GetShade(YColor color) noexcept;

    YSize GetContentSize() const override { return {10, 10}; }
    void PaintContent(YDrawer& drawer) override;

    /// The text button's clicks, passed on as they come.
    YEvent<YOnClickParams> onTextClick;

private:
    struct CellRun
    {
        int first; ///< the cell position nearest the start of the scale, in pixels along the bar
        int last;
        bool isVertical;

        friend bool operator==(const CellRun&, const CellRun&) = default;
    };

    void AppendRange(std::unique_ptr<Range> range);
    bool IsVertical() const noexcept;

    /// The fractions of the scale that a span covers, or nothing when it paints nothing.
    std::optional<std::pair<double, double>> GetFractions(double low, double high) const noexcept;
    std::optional<CellRun> GetCells(double low, double high) const;

    double minimum_ = 0.0;
    double maximum_ = 1.0;
    YButton* textButton_ = nullptr;
    int cellSize_ = 2;
    std::vector<std::unique_ptr<Range>> ranges_;
};

/// Something that a bar paints over its scale.
class YBarMeter::Range
{
public:
    virtual ~Range() = default;

    virtual void Paint(const YBarMeter& meter, YDrawer& drawer) const = 0;

    /// Takes what the range has been given since the last update, and has the meter repaint what that changes.
    virtual void Update(YBarMeter& meter) = 0;

    /// An inactive range is neither updated nor painted.
    bool IsActive() const noexcept { return active_; }

    /// Takes effect at the meter's next refresh.
    void SetActive(bool isActive) noexcept { wantsActive_ = isActive; }

protected:
    bool active_ = true;
    bool wantsActive_ = true;
};

/// A range that spans from one value of the scale to another.
class YBarMeter::RangeBase : public Range
{
public:
    void SetLow(double value) noexcept { lowSource_ = value; }
    void SetHigh(double value) noexcept { highSource_ = value; }
    void SetSpan(double low, double high) noexcept
    {
        lowSource_ = low;
        highSource_ = high;
    }

    /// What the range shows since its last update.
    double GetLow() const noexcept { return low_; }
    double GetHigh() const noexcept { return high_; }

    void Paint(const YBarMeter& meter, YDrawer& drawer) const final;
    void Update(YBarMeter& meter) override;

protected:
    /// A stretch of the scale painted in one of the range's colours.
    struct Span
    {
        double low = 0.0;
        double high = 0.0;
        int color = 0; ///< the range's first, second or third
    };

    /// What the range paints from one value to another, in the order painted.
    struct Spans
    {
        static constexpr int kMost = 3;

        void Add(double low, double high, int color) noexcept { items[count++] = {low, high, color}; }

        std::array<Span, kMost> items{};
        int count = 0;
    };

    virtual Spans GetSpans(double low, double high) const = 0;
    virtual YColor GetColor(const YDrawer& drawer, int index) const = 0;

    /// The literal colour when its alpha is not 0, else the style's colour.
    static YColor Resolve(const YDrawer& drawer, YStdColor styleColor, YColor literal);

    double low_ = 0.0;
    double high_ = 0.0;

private:
    /// Whether the two spans paint the same cells in the same colours.
    bool LooksAlike(const YBarMeter& meter, double low1, double high1, double low2, double high2) const;

    double lowSource_ = 0.0;
    double highSource_ = 0.0;
};

/// One colour over the whole span.
class YBarMeter::RangeColor : public RangeBase
{
public:
    explicit RangeColor(YStdColor color = YStdColor::Shape) noexcept : styleColor(color) {}

    YStdColor styleColor;
    YColor literalColor; ///< used instead when its alpha is not 0

protected:
    Spans GetSpans(double low, double high) const override;
    YColor GetColor(const YDrawer& drawer, int index) const override;
};

/// One colour up to a split of the scale, another above it.
class YBarMeter::Range2Colors : public RangeBase
{
public:
    YStdColor styleColor1 = YStdColor::Shape;
    YStdColor styleColor2 = YStdColor::Red;
    YColor literalColor1; ///< used instead when its alpha is not 0
    YColor literalColor2;
    double split = 0.5;

protected:
    Spans GetSpans(double low, double high) const override;
    YColor GetColor(const YDrawer& drawer, int index) const override;
};

/// Three colours, below, between and above two thresholds of the scale.
class YBarMeter::Range3Colors : public RangeBase
{
public:
    /// Repaints the whole bar at the next refresh if they changed.
    void SetThresholds(double lower, double upper) noexcept;
    double GetLowerThreshold() const noexcept { return threshold1_; }
    double GetUpperThreshold() const noexcept { return threshold2_; }

    void Update(YBarMeter& meter) override;

    YStdColor styleColor1 = YStdColor::Shape;
    YStdColor styleColor2 = YStdColor::Shape;
    YStdColor styleColor3 = YStdColor::Red;
    YColor literalColor1; ///< each used instead when its alpha is not 0
    YColor literalColor2;
    YColor literalColor3;

protected:
    Spans GetSpans(double low, double high) const override;
    YColor GetColor(const YDrawer& drawer, int index) const override;

private:
    double threshold1_ = 1.0 / 3.0;
    double threshold2_ = 2.0 / 3.0;
    bool thresholdsChanged_ = false;
};
