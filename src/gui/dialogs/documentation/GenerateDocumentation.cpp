/*
 * Builds the whole HTML page in one pass and puts it in place at the end. WritePage() first
 * captures the window, then writes the head, the controls, the additional source files and, for a
 * window without an owner, the chapter on control types. The documenter gathers the type sections
 * while it writes the controls, so that chapter has to follow them. The helpers let exceptions
 * pass, and GenerateDocumentation() reports them.
 */
#include "gui/dialogs/documentation/GenerateDocumentation.h"

#include "data/files/YFile.h"
#include "data/files/YFileReplacement.h"
#include "data/module/YModule.h"
#include "gui/dialogs/documentation/HelpToHTML.h"
#include "gui/dialogs/documentation/YControlDocumenter.h"
#include "gui/dialogs/documentation/YPictureFolder.h"
#include "gui/dialogs/messages/YMessageDialogWindow.h"
#include "gui/window/system/YWindowSystem.h"

namespace
{
constexpr int kNumberedSourceFiles = 9;

constexpr const char* kStyleSheet = R"(body {
    max-width: 60em;
    margin: 2em auto;
    padding: 0 1em;
    font: 15px/1.5 "Segoe UI", sans-serif;
    color: #222;
    background: #fafafa;
}

h1, h2 { margin-top: 1.6em; border-bottom: 1px solid #ccc; }
h3 { margin: 1.4em 0 0.3em; }
img { max-width: 100%; vertical-align: middle; }

.name { font-weight: bold; color: #a02020; }
.reference { font-style: italic; color: #a02020; }
.example { font-style: italic; }
.cred { color: #a02020; }
.cblue { color: #2050a0; }
.cgreen, .control, .range, .shortcut, .shortcutnop, .symbol, .value { color: #1c7030; }
.shortcut::before { content: "\A"; white-space: pre; }
.controltypeinfo { margin: 0.8em 0; }
)";

void WriteLine(YStream& page, const YString& text)
{
    page.WriteText(text + u'\n');
}

/// The text is 8-bit, as the page is.
void CopyModuleText(YStream& page, const YModule& module, const YString& name)
{
    page.WriteBytes(module.LoadDocumentation(name).ToNarrow() + '\n');
}

/// The user may have adapted the one that is there.
void ProvideStyleSheet(const YString& pagePath)
{
    // WriteHead() links to the same file name, so the two must change together.
    const YString path = YFile::SiblingPath(pagePath, "styles.css");
    if (YFile::Exists(path))
        return;

    YFileReplacement file(path);
    file.WriteText(kStyleSheet);
    file.Commit();
}

void WriteHead(YStream& page, const YModule& module)
{
    WriteLine(page, R"(<!DOCTYPE HTML PUBLIC "-//W3C//DTD HTML 4.01 Transitional//EN">)");
    WriteLine(page, R"(<?xml version="1.0" encoding="iso-8859-1"?><html xmlns="http://www.w3.org/1999/xhtml">)");
    WriteLine(page, "<head>");
    WriteLine(page, "<title>" + EscapeHTML(module.GetName()) + "</title>");
    // Stands ahead of the style sheet's link, so rules in "styles.css" win over rules of equal
    // weight that this text may bring.
    CopyModuleText(page, module, "DTAGS");
    WriteLine(page, R"(<link rel="stylesheet" href="styles.css" type="text/css" />)");
    WriteLine(page, "</head>");
}

void CopySourceFiles(YStream& page, YModule& module)
{
    for (const YString& path : module.GetDocumentation().sourceFiles)
        YFile::CopyFileToStream(path, page);
    for (int number = 1; number <= kNumberedSourceFiles; ++number)
        YFile::CopyFileToStream("C:/GENDOC_" + YString::FromInt(number) + ".txt", page);
}

void WriteControlSpecification(YStream& page, YControlDocumenter& documenter)
{
    WriteLine(page, "\n\n\n\n<br /><h1>Control specification</h1><br />\n");
    // The paragraph tags are part of the text to translate, and the translation is written without
    // escaping.
    WriteLine(page, TranslateText("<p>Here we will discuss the general properties of all application controls. As a "
                                  "most important rule you should note, that you can always use any question mark "
                                  "button or F1 key with mouse cursor at a specified control to get detailed "
                                  "information about what it does and how to use it. If the F1 key does not work, it "
                                  "is possible that some other application is using it, so please try holding Ctrl, "
                                  "Alt, Shift or any combination.</p>"));
    documenter.WriteTypeSections();
}

void WritePage(YControl& control, const YString& pagePath)
{
    YModule& module = YModule::Get();
    // The page takes its final place only at Commit(), so an exception on the way there leaves an
    // older page as it was.
    YFileReplacement page(pagePath);
    // The window is captured once, before anything is written, and the pictures of its controls
    // are cut from this one bitmap.
    YPictureFolder pictures(pagePath, YWindowSystem::Get().CaptureWindow(control.GetWindow()));
    // Keeps references to the page and to the pictures, so it is declared after both.
    YControlDocumenter documenter(page, pictures);

    WriteHead(page, module);
    WriteLine(page, "<body>");
    YFile::CopyFileToStream("C:/GENDOC_INTRO.txt", page);
    CopyModuleText(page, module, "DBEGIN");
    if (control.editorRoot)
        CopyModuleText(page, module, "DBEGINMAIN");

    documenter.WriteControlDocumentation(control);
    CopySourceFiles(page, module);
    // No type sections are collected for a window that has an owner, so the chapter would consist
    // of its introduction alone.
    if (control.GetWindow().GetOwnerWindow() == nullptr)
        WriteControlSpecification(page, documenter);

    CopyModuleText(page, module, "DEND");
    YFile::CopyFileToStream("C:/GENDOC_OUTRO.txt", page);
    WriteLine(page, "</body>");
    page.Commit();
    // Comes last, so that a page that could not be written leaves no new style sheet behind.
    ProvideStyleSheet(pagePath);
}
} // namespace

bool GenerateDocumentation(YControl& control, const YString& pagePath)
{
    // Nothing in WritePage() catches, so the first YException ends the page and arrives here.
    return YMessageDialogWindow::ReportErrors(&control, [&] { WritePage(control, pagePath); });
}
