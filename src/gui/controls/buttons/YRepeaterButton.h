#pragma once

#include "gui/controls/buttons/YButton.h"

/// Clicks when it is pressed, and then ever faster for as long as it is held.
class YRepeaterButton : public YButton
{
public:
    YRepeaterButton(YControl* parent, YString buttonName, const YContent& content = "")
        : YButton(parent, std::move(buttonName), content)
    {
    }

    bool HandleEvent(const YSystemEvent& event) override;
    void Redraw() override;

    // Milliseconds between clicks
    int initialInterval = 200;
    int minimalInterval = 40;

protected:
    void OnPress(YPoint point) override { StartRepeat(point); }
    void OnKeyPress(YPoint point) override { StartRepeat(point); }
    void OnRelease(YPoint /*point*/) override { StopTimer(); }
    void OnKeyRelease(YPoint /*point*/) override { StopTimer(); }

private:
    void StartRepeat(YPoint point);
    void OnTimer();

    int currentInterval_ = 0;
};
