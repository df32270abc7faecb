#pragma once

#include "core/text/YString.h"

class YButton;
class YControl;

/// The button that the style has made for a caption button and shows, anywhere below `root`, found by its text or,
/// for a button that shows an image, by its help; null if there is none.
YButton* FindCaptionButton(YControl& root, const YString& textOrHelp);
