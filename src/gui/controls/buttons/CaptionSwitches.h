#pragma once

#include "core/events/EventParams.h"

class YButton;
class YCaptionButton;
class YControl;

/// For the style, when the real button that it made for `record` in the caption of `owner` has been clicked: passes the
/// button's state to the record, and calls the record's handlers.
void SyncCaptionButtonValue(YControl& owner, const YButton& button, YCaptionButton& record);

/// A handler for YCaptionButton::onClick that makes the button the switch of its control's children: they are enabled
/// while it is on. Connect it before any other.
void SetBoundStateFlag(const YOnItemParams<YCaptionButton*>& click);
