#pragma once

#include "core/object/YObject.h"
#include "gui/graphics/geometry/YRect.h"
#include "gui/window/control/YControlPointer.h"
#include "gui/window/layouts/YLayout.h"
#include "values/enums/StandardResources.h"

class YButton;
class YCaptionButton;
class YContent;

/// The buttons in a control's caption bar: real controls, in a child named "CaptionPanel" that lies over the bar.
/// The control owns the instance through its tag table, and each of its YCaptionButtons owns the button made for it.
class ControlCaptionInstance final : public YObject
{
public:
    /// Null unless the control has been prepared with a caption.
    static ControlCaptionInstance* Find(const YControl& control);
    static ControlCaptionInstance& GetOrCreate(YControl& control);

    /// Deletes the instance with its panel and all the buttons, if there is one.
    static void Release(YControl& control);

    /// Null until the control has been prepared with that caption button.
    static YControl* FindButtonControl(const YCaptionButton& button);

    explicit ControlCaptionInstance(YControl& control);
    ~ControlCaptionInstance() override;

    /// Shows the panel in that part of the control, with the buttons that now apply. Where they need more than that
    /// and the control lets them scroll, the panel is as wide as they need and lies as far to the left as the
    /// control's `captionScroll` says.
    void UpdateCaptionButtons(const YRect& area);
    /// Lays the panel's buttons out, as the control's placement does after UpdateCaptionButtons().
    void PlacePanel();
    void Hide();

    /// Its content rectangle is what the buttons leave for the text.
    const YControl& GetPanel() const noexcept { return *panel_; }

    /// What the buttons shown by the last update take of the bar's width, with the gaps between them.
    int GetButtonsWidth() const noexcept { return extent_.used.width; }

private:
    using Handler = void (YControl::*)();

    void UpdateStandardButtons();
    void UpdateStandardButton(YControlPointer& slot, bool show, const char* name, YStdIcon icon, Handler onClick,
                              Handler onRightClick);
    void UpdateOwnButton(YCaptionButton& description, int index);
    YButton& CreateButton(const YString& name, const YContent& content);

    /// Puts the button to the left of those placed so far.
    void PlaceButton(YControl& button);

    YControl& control_;
    YControlPointer panel_;
    YLayoutExtent extent_; ///< of the buttons' layouts

    // Each is made when it is first shown.
    YControlPointer close_;
    YControlPointer maximize_;
    YControlPointer minimize_;
    YControlPointer collapse_;
    YControlPointer help_;
};
