/*
 * Ties the element names of XML layouts to the control classes that the loader creates for them.
 * The calls do not depend on each other; they are grouped by kind of control.
 */
#include "gui/controls/ControlCreators.h"

#include "gui/controls/buttons/YCheckBox.h"
#include "gui/controls/buttons/YColorSelectButton.h"
#include "gui/controls/buttons/YRepeaterButton.h"
#include "gui/controls/edit/YMultiLineEdit.h"
#include "gui/controls/labels/YProgressBar.h"
#include "gui/controls/labels/YStaticMultiLine.h"
#include "gui/controls/panels/YSplitter.h"
#include "gui/controls/panels/YTabSet.h"
#include "gui/controls/scrolling/YScrollBar.h"
#include "gui/controls/scrolling/YZoomer.h"
#include "gui/controls/values/YKnob.h"
#include "gui/controls/values/YSwitcher.h"
#include "gui/controls/values/YTracker.h"
#include "gui/window/control/YPanel.h"
#include "gui/window/loader/YXmlLoader.h"

// A new control needs a line here and a complete class type. YContainer, YStatic, YButton, YEdit
// and YRotator have no include of their own above; their declarations arrive through the headers
// of other controls, so removing an include can break a line that seems unrelated to it.
void RegisterControlCreators()
{
    using Loader = YControl::YXmlLoader;

    Loader::AddCreator<YPanel>("panel");
    Loader::AddCreator<YContainer>("container");
    Loader::AddCreator<YTabSet>("tabset");
    Loader::AddCreator<YSplitter>("splitter");

    Loader::AddCreator<YStatic>("static");
    // The one name that is not simply the class name in lower case without its Y: the words are
    // swapped.
    Loader::AddCreator<YStaticMultiLine>("multilinestatic");
    Loader::AddCreator<YProgressBar>("progressbar");

    Loader::AddCreator<YButton>("button");
    Loader::AddCreator<YRepeaterButton>("repeaterbutton");
    Loader::AddCreator<YCheckBox>("checkbox");
    Loader::AddCreator<YColorSelectButton>("colorselectbutton");

    Loader::AddCreator<YEdit>("edit");
    Loader::AddCreator<YMultiLineEdit>("multilineedit");

    Loader::AddCreator<YTracker>("tracker");
    Loader::AddCreator<YRotator>("rotator");
    Loader::AddCreator<YKnob>("knob");
    Loader::AddCreator<YSwitcher>("switcher");

    Loader::AddCreator<YScrollBar>("scrollbar");
    Loader::AddCreator<YZoomer>("zoomer");
}
