#pragma once

#include "gui/controls/values/YDraggableValue.h"

#include <memory>
#include <optional>
#include <span>
#include <vector>

class YFont;
class YStyle;

/// A horizontal slider, which the style draws. With an upper value it edits a range: the left button moves the lower
/// end and the right button the upper one.
class YTracker : public YDraggableValue
{
public:
    YTracker(YControl* parent, YString trackerName, YOwnedPointer<YValue> value = {},
             YOwnedPointer<YValue> upperValue = {});
    ~YTracker() override;

    YStretch GetStretchDirections() const override { return YStretch::Across; }
    void GetHelp(YXMLItem& document) const override;
    YStdCursor GetCursor(YPoint localPoint, const YCursor*& ownCursor) const override;

    /// The style may keep a part at the right end for the text (its value button), where a click opens the text entry.
    bool showTextPart = true;

    /// The room that the text part needs for the widest of the texts at the ends of the range and the present one,
    /// with the style's margins around it; of all the trackers that share the width, the widest. A tracker measures
    /// its texts again once they have been set anew (Actualise(), which every change of its value and every placement
    /// runs) or the style or font has changed; until then, and for the others of its share, the widths are kept.
    int GetWidestTextWidth() const;

    /// Measures the texts again, for a change of the value that the tracker has not been told of.
    void Actualise() override;

    /// Gives the text parts of these trackers one width, so that the fields of a window stand in one column. Each
    /// leaves the trackers that it shared with before.
    static void ShareTextWidth(std::span<YTracker* const> trackers);

protected:
    bool HandleGesture(const YSystemEvent& event, Drag drag) override;
    bool IsInTextPart(YPoint localPoint) const override;

private:
    void OnButtonDown(const YSystemEvent& event, YRangeEnd end);
    bool OnButtonUp(const YSystemEvent& event, Drag ended, YRangeEnd end);
    bool OnMove(const YSystemEvent& event, Drag drag);
    void FollowPointer(const YSystemEvent& event, YRangeEnd end);
    void DescribeRangeInput(YXMLItem& document) const;

    /// What measuring depends on beside the texts.
    struct Measure
    {
        const YStyle* style;
        const YFont* font;
        int scale; ///< of a length, which the style scales
        friend bool operator==(const Measure&, const Measure&) = default;
    };

    /// A width as it was measured.
    struct MeasuredWidth
    {
        Measure measure;
        int width;
    };

    /// The trackers of one column, and the widest of their widths while none has changed.
    struct TextWidthShare
    {
        std::vector<const YTracker*> trackers;
        std::optional<MeasuredWidth> widest;
    };

    Measure GetMeasure() const;
    int GetOwnWidestTextWidth() const;
    int MeasureOwnWidestTextWidth() const;
    void ForgetTextWidth() noexcept;
    void LeaveTextWidthShare();

    std::shared_ptr<TextWidthShare> textWidthShare_;
    mutable std::optional<MeasuredWidth> ownTextWidth_;
};
