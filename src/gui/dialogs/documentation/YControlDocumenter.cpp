/*
 * Walks a tree of controls and writes a heading, a picture and the help text for each one that has
 * something to say. A control comes first, then its caption buttons, then its children. On the way
 * CollectTypeSection() stores one section for each type of control, which WriteTypeSections() puts
 * out later, so that has to be called after the walk. Names stay markup until MakeTitle() converts
 * them.
 */
#include "gui/dialogs/documentation/YControlDocumenter.h"

#include "data/module/YModule.h"
#include "data/xml/YXMLItem.h"
#include "gui/dialogs/documentation/HelpToHTML.h"
#include "gui/dialogs/documentation/YPictureFolder.h"
#include "gui/window/control/YCaptionButton.h"
#include "gui/window/control/YControl.h"

namespace
{
/// A container needs a side of this many pixels for a chapter of its own.
constexpr int kLeastChapterSize = 8;

// With `hasPicture` an icon in the name already shows the thing, so a small heading gets no second
// picture.
struct Title
{
    YString html;
    bool hasPicture = false;
};

YString Picture(const YString& address)
{
    return "<img src=\"" + address + "\" />";
}

YString CenteredPicture(const YString& address)
{
    return "<img src=\"" + address + "\" align=\"center\" />";
}

// Passes no icon writer, so an icon within the help text becomes a word and saves no picture.
YString Paragraph(const YString& markup)
{
    return "\n<p>\n" + ConvertSTMLToHTML(markup) + "\n</p>";
}

/// A picture of the thing itself stands for each icon in its name.
Title MakeTitle(const YString& name, const std::function<YString()>& savePicture)
{
    // Set from within the conversion, which calls the writer for an icon only; a name without one
    // saves nothing here.
    bool hasPicture = false;
    const YString html = ConvertSTMLToHTML(name, [&] {
        hasPicture = true;
        return Picture(savePicture());
    });
    return {html, hasPicture};
}

YString HeadingWithPicture(const Title& title, const YString& address)
{
    return "\n\n<h3>" + Picture(address) + u'\n' + title.html + "</h3>";
}

bool IsContainer(const YControl& control)
{
    const YControlType type = control.controlType;
    return type == YControlType::Window || type == YControlType::Panel || type == YControlType::Control;
}

bool HasOwnChapter(const YControl& control)
{
    const YSize size = control.GetCurrentSize();
    // The longer side decides: 200 by 6 pixels is enough, 7 by 7 is not.
    return (IsContainer(control) || control.hasBuiltInHelp) && std::max(size.width, size.height) >= kLeastChapterSize;
}

/// The result is STML.
YString GetDisplayName(const YControl& control, const YString& info)
{
    if (control.editorRoot)
        return EscapeHTML(YModule::Get().GetName());

    const YString name = FindDisplayName(info);
    // Only a window falls back on its own name; for other controls an empty result means that the
    // help names nothing.
    return name.IsEmpty() && control.controlType == YControlType::Window ? EscapeHTML(control.GetName()) : name;
}
} // namespace

void YControlDocumenter::WriteControlDocumentation(const YControl& control)
{
    // Returns ahead of the children, so an undocumented control hides everything below it.
    if (!control.documented)
        return;

    YXMLItem record;
    // One record serves both the control's own text and the section on its type.
    control.GetHelp(record);
    WriteControl(control, record.GetAttribute("info"));

    if (control.captionType != YCaptionType::None)
    {
        for (const YCaptionButton& button : control.GetCaptionButtons())
            WriteCaptionButton(control, button);
    }

    if (control.GetWindow().GetOwnerWindow() == nullptr)
        CollectTypeSection(control, record);

    for (const YControl* child : control.GetChildren())
    {
        // Checked for children only, so the control that the walk starts from is written even if
        // it is invisible or auxiliary.
        if (child->visible && !child->auxiliary)
            WriteControlDocumentation(*child);
    }
}

void YControlDocumenter::WriteTypeSections()
{
    typeSections_.ForEach([this](const YString&, const YString& section) { page_.WriteText(section + "\n\n\n"); });
}

void YControlDocumenter::WriteControl(const YControl& control, const YString& info)
{
    const YString name = GetDisplayName(control, info);
    // Without help text a name can only be that of the module or of a window. With help text the
    // control is written even if it has no name.
    if (info.IsEmpty() && (name.IsEmpty() || !IsContainer(control)))
        return;

    // Each call saves another picture, so a chapter with an icon in its name gets one in the
    // heading and one below it.
    const auto savePicture = [&] { return pictures_.SaveControlPicture(control); };
    const Title title = MakeTitle(name, savePicture);
    if (HasOwnChapter(control))
    {
        // The bracket is part of the text because it closes both the start tag and the end tag.
        const YString level = control.controlType == YControlType::Window ? "h1>" : "h2>";
        page_.WriteText("\n\n<" + level + title.html + "</" + level + u'\n' + CenteredPicture(savePicture()) + u'\n');
    }
    else
    {
        page_.WriteText(title.hasPicture ? "\n\n<h3>" + title.html + "</h3>"
                                         : HeadingWithPicture(title, savePicture()));
    }

    if (!info.IsEmpty())
        page_.WriteText(Paragraph(info));
}

void YControlDocumenter::WriteCaptionButton(const YControl& control, const YCaptionButton& button)
{
    const YString name = FindDisplayName(button.GetHelp());
    // A button whose help has no name element is left out, even if it has other help text.
    if (!button.visible || name.IsEmpty())
        return;

    const auto savePicture = [&] { return pictures_.SaveContentPicture(control, button); };
    const Title title = MakeTitle(name, savePicture);
    page_.WriteText(title.hasPicture ? "\n<h3>" + title.html + "</h3>\n" : HeadingWithPicture(title, savePicture()));
    page_.WriteText(Paragraph(button.GetHelp()));
}

void YControlDocumenter::CollectTypeSection(const YControl& control, const YXMLItem& record)
{
    const YString type = record.GetAttribute("controlname");
    // The first control met of a type provides the section and its picture; later ones must not
    // save pictures that no section would use.
    if (type.IsEmpty() || typeSections_.Contains(type))
        return;

    YString section = "<h2>" + ConvertSTMLToHTML(type) + "</h2>\n\n";
    section += CenteredPicture(pictures_.SaveControlPicture(control, YPictureFolder::Kind::ControlType)) + "\n\n";
    section += "<div class=\"controltypeinfo\">" + ConvertSTMLToHTML(record.GetAttribute("control")) + "</div>\n\n<ul>";
    for (const YXMLItem& item : record.SubItems("controlitem"))
        section += "<li>" + ConvertSTMLToHTML(item.GetText()) + "</li>\n";
    typeSections_.Add(type, section + "</ul>");
}
