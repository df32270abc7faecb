#pragma once

#include "gui/controls/values/YDraggableValue.h"

#include <memory>
#include <span>
#include <vector>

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
    /// with the style's margins around it; of all the trackers that share the width, the widest.
    int GetWidestTextWidth() const;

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
    int GetOwnWidestTextWidth() const;
    void LeaveTextWidthShare();

    std::shared_ptr<std::vector<const YTracker*>> textWidthShare_;
};
