/*
 * Collects the help of a control into one XML record, turns the record into STML and shows it in a
 * modal window. The record is filled along the chain of parents that `useParentHelp` opens, and
 * the control at the end of that chain supplies the list of parts and the documentation page.
 * BuildControlHelp() only produces text, while ShowControlHelp() does the waiting and must allow
 * for controls that disappear meanwhile.
 */
#include "gui/dialogs/help/ShowControlHelp.h"

#include "data/files/YFile.h"
#include "data/module/YModule.h"
#include "data/xml/YXMLItem.h"
#include "gui/dialogs/documentation/DocumentationNames.h"
#include "gui/dialogs/documentation/GenerateDocumentation.h"
#include "gui/dialogs/help/YViewerWindow.h"
#include "gui/dialogs/messages/YMessageDialogWindow.h"
#include "gui/window/control/YOwnerWatch.h"

namespace
{
/// The elements that help texts use beyond plain STML.
constexpr const char* kHelpVocabulary = "<tagset name=\"name\"><b><cred></tagset>"
                                        "<tagset name=\"shortcut\"><p><cgreen></tagset>"
                                        "<tagset name=\"shortcutnop\"><cgreen></tagset>"
                                        "<tagset name=\"control\"><cgreen></tagset>"
                                        "<tagset name=\"value\"><cgreen></tagset>"
                                        "<tagset name=\"reference\"><cred><i></tagset>"
                                        "<tagset name=\"symbol\"><cgreen></tagset>"
                                        "<tagset name=\"example\"><i></tagset>"
                                        "<tagset name=\"range\"><cgreen></tagset>";

// The next link of the help chain. Null ends it, either because the control answers for itself or
// because it has no parent.
YControl* GetHelpParent(const YControl& control)
{
    return control.useParentHelp ? control.GetParent() : nullptr;
}

/// The control that answers for this one.
YControl& FindSubject(YControl& control)
{
    // In a file selector with a splitter, the list leads to the splitter and that to the selector,
    // since both set `useParentHelp`. The search goes on from there only if the selector sets it
    // too.
    YControl* const parent = GetHelpParent(control);
    return parent != nullptr ? FindSubject(*parent) : control;
}

YString Heading(const char* text)
{
    return "<center invert=1 singleline=1><l2>" + TranslateText(text) + "</l2></center>";
}

// Joins the "info" text of the record with what the subject gathers about its parts. The F1 hint
// is added only when there are parts to point at.
YString DescribeMeaning(const YXMLItem& record, const YControl& subject)
{
    YString text;
    if (const YString* const info = record.FindAttribute("info"))
        text = "<justify><s/></justify>" + *info;

    const YString parts = subject.GatherInformation();
    if (parts.IsEmpty())
        return text;

    const YString hint =
        TranslateText("Move mouse cursor on a control and press F1 to get detailed info about it. If the F1 key is "
                      "captured by another application, try using Ctrl+F1, Shift+F1 or another combination.");
    return text + parts + "<p/><p><i><cgreen>" + hint + "</cgreen></i></p>";
}

// Empty only if the record has neither a "control" attribute nor a "controlitem", so the heading
// does not appear above nothing.
YString DescribeUsage(const YXMLItem& record)
{
    if (record.FindAttribute("control") == nullptr && record.FindSubItem("controlitem") == nullptr)
        return {};

    YString text = Heading("General control usage") + "<tr><td><justify></justify>" + record.GetAttribute("control");
    for (const YXMLItem& item : record.SubItems("controlitem"))
        text += "<li>" + item.GetText() + "</li>";
    return text + "</td></tr>";
}

void ViewInBrowser(YControl& subject)
{
    // The cleaned name serves as both folder and file: "Mixer" gives
    // Documentations/Mixer/Mixer_documentation.htm, beside the module's data file.
    const YString name = CleanFileName(WithoutMakerName(subject.GetName()));
    const YString documentations = YFile::SiblingPath(YModule::Get().GetDataFilePath(), "Documentations");
    const YString folder = YFile::CombinePath(documentations, name);
    YFile::CreatePath(folder);

    const YString page = YFile::CombinePath(folder, name + "_documentation.htm");
    // The browser is started only if the generator returns true.
    if (GenerateDocumentation(subject, page))
        YFile::ExecuteFile(page);
}
} // namespace

YString BuildControlHelp(YControl& control)
{
    YXMLItem record;
    // Every control on the chain writes into the same record, starting with the one asked about.
    for (const YControl* source = &control; source != nullptr; source = GetHelpParent(*source))
        source->GetHelp(record);

    const YString meaning = DescribeMeaning(record, FindSubject(control));
    const YString usage = DescribeUsage(record);
    // This must stay an empty string without the vocabulary in front, because ShowControlHelp()
    // takes empty markup to mean that there is no help.
    if (meaning.IsEmpty() && usage.IsEmpty())
        return {};
    // The heading "Control meaning" is only needed to set two sections apart. A usage section
    // brings its own heading either way.
    if (meaning.IsEmpty() || usage.IsEmpty())
        return kHelpVocabulary + meaning + usage;
    return kHelpVocabulary + Heading("Control meaning") + meaning + "<p/>" + usage;
}

YModalValue ShowControlHelp(YHelpMode mode, YControl& control)
{
    const YString markup = BuildControlHelp(control);
    if (markup.IsEmpty())
    {
        if (mode == YHelpMode::ReportMissing)
            return ShowHelpText(TranslateText("Sorry, no help is defined for this control."), &control);
        // In the other modes a control without help opens no window and counts as answered.
        return YModalValue::Ok;
    }

    // Both watches must exist before the window opens, since either control may be destroyed while
    // it waits. They can be different controls: the first decides the answer, the second is the
    // one documented.
    const YOwnerWatch watched(&control);
    const YControlPointer subject(&FindSubject(control));
    // The subject is tested again after the wait. A YException while the page is written or opened
    // ends in an error box, and the answer below is the same with or without it.
    if (ShowHelpTextWithBrowserButton(YContent::FromSTML(markup), &control) && subject)
        static_cast<void>(YMessageDialogWindow::ReportErrors(subject.Get(), [&subject] { ViewInBrowser(*subject); }));
    return watched.Answer(YModalValue::Ok);
}
