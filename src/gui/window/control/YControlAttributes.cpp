// The attributes that every control understands in an XML description. Their order matters.
#include "data/xml/YXMLItem.h"
#include "gui/window/control/YControl.h"
#include "gui/window/loader/YXmlLoader.h"

namespace
{
/// A flag takes the lowest bit of the number.
bool ReadFlag(const YXMLItem& element, const YString& attribute, bool current)
{
    // The current value stands in as the default, so a missing attribute leaves the flag as it
    // was. A "2" gives false and a "3" gives true.
    return (element.GetAttributeInt(attribute, current ? 1 : 0) & 1) != 0;
}

// Each pair joins an attribute name to the member of YControlFlags it fills. The members are
// written directly, so no setter runs and no layout is requested here.
void ReadFlags(YControl& control, const YXMLItem& element,
               std::initializer_list<std::pair<const char*, bool YControlFlags::*>> flags)
{
    for (const auto& [attribute, flag] : flags)
        control.*flag = ReadFlag(element, attribute, control.*flag);
}

void LoadAppearance(YControl& control, const YXMLItem& element)
{
    element.ReadAttribute("id", control.name);
    control.SetVisible(ReadFlag(element, "visible", control.visible));
    // Without the attribute the pointer is null and the control keeps the type it already has. The
    // font below works the same way.
    if (const YString* const type = element.FindAttribute("controltype"))
        control.SetControlType(ParseEnumName<YControlType>(*type));
    control.SetEnabled(ReadFlag(element, "enabled", control.enabled));
    control.tabStop = ReadFlag(element, "tabstop", control.tabStop);
    if (const YString* const font = element.FindAttribute("font"))
        control.SetFont(ParseEnumName<YStdFont>(*font));
}

void LoadGeometry(YControl& control, const YXMLItem& element)
{
    element.ReadAttribute("posx", control.position.x);
    element.ReadAttribute("posy", control.position.y);
    element.ReadAttribute("sizex", control.size.width);
    element.ReadAttribute("sizey", control.size.height);
    element.ReadAttribute("minclientsizex", control.minimalClientSize.width);
    element.ReadAttribute("minclientsizey", control.minimalClientSize.height);
    ReadFlags(control, element,
              {{"autodetectminimalsize", &YControlFlags::autoDetectMinimalSize},
               {"overlaycontrol", &YControlFlags::overlay},
               {"adaptsize", &YControlFlags::adaptSize},
               {"plastic", &YControlFlags::plastic},
               {"plasticadaptsize", &YControlFlags::plasticAdaptSize},
               {"collapsable", &YControlFlags::collapsable}});
    // This runs after the flags above, so `collapsable` and the sizes already hold the element's
    // values when the setter is called.
    control.SetCollapsed(ReadFlag(element, "collapsed", control.collapsed));
}

void LoadLayoutSettings(YControl& control, const YXMLItem& element)
{
    element.ReadAttribute("layoutratiox", control.layoutRatio.x);
    element.ReadAttribute("layoutratioy", control.layoutRatio.y);
    element.ReadAttribute("layoutborderx", control.layoutBorder.width);
    element.ReadAttribute("layoutbordery", control.layoutBorder.height);
    // The client control is recorded in the parent, so a control without one ignores the
    // attribute. Any nonzero number counts, even 2, which ReadFlag() would take as false. A zero
    // does not withdraw an earlier choice.
    if (element.GetAttributeInt("clientlayout") != 0 && control.GetParent() != nullptr)
        control.GetParent()->SetClientControl(&control);
    if (const YString* const placement = element.FindAttribute("layoutplacement"))
        control.placement = AlignmentFromText(*placement);
    control.layoutSaveRatio = ReadFlag(element, "layoutsaveratio", control.layoutSaveRatio);
}

void LoadCaption(YControl& control, const YXMLItem& element)
{
    // SetCaption() also stores the type it is given, so the caption has to be read before
    // "captiontype"; the other way round, Normal would overwrite the type from the XML. A caption
    // without a "captiontype" therefore ends up Normal.
    if (const YString* const caption = element.FindAttribute("caption"))
        control.SetCaption(*caption, YCaptionType::Normal);
    if (const YString* const type = element.FindAttribute("captiontype"))
        control.SetCaptionType(ParseEnumName<YCaptionType>(*type));
    // The help button is added unless the element says 0, and the other standard buttons stay. A 0
    // only refrains from adding it: a Help bit that is already set remains.
    // DropHelpButtonIfNoHelp() can take the button away later.
    if (element.GetAttributeInt("showhelp", 1) != 0)
        control.SetStandardCaptionButtons(control.standardCaptionButtons | YStandardButtons::Help);
    if (const YString* const help = element.FindAttribute("help"))
        control.SetHelp(*help);
}
} // namespace

// Applies an element to the control and then builds its children. Most attributes that are absent
// keep the control's present value, so defaults can be set before the call.
void YControl::LoadAttributes(const YXMLItem& element)
{
    LoadAppearance(*this, element);
    LoadGeometry(*this, element);
    LoadLayoutSettings(*this, element);
    LoadCaption(*this, element);
    ReadFlags(*this, element,
              {{"useparenthelp", &YControlFlags::useParentHelp},
               {"closeonescape", &YControlFlags::closeOnEscape},
               {"movetoscreencenter", &YControlFlags::moveToScreenCenter},
               {"autosavestate", &YControlFlags::autoSaveState},
               {"savewindowpos", &YControlFlags::saveWindowPosition},
               {"savewindowsize", &YControlFlags::saveWindowSize},
               {"enablesavestate", &YControlFlags::enableSaveState},
               {"savesubcontrolstate", &YControlFlags::saveSubControlState}});

    // The children come last, so that they are loaded into a parent whose own attributes are
    // already in place.
    YXmlLoader::LoadChildren(*this, element, false);
}
