/*
 * Turns a note or a preset into a form that SubmitNoteForm() sends. A note travels as plain text;
 * a preset travels as an XML document, built in memory and attached as hex, with a readable
 * summary of its author as the text. The author's details thus go out twice, and both forms leave
 * out empty fields.
 */
#include "presets/online/Submissions.h"

#include "core/object/YException.h"
#include "core/time/YDateTime.h"
#include "data/network/NoteForm.h"
#include "data/streams/YMemoryStream.h"
#include "presets/store/PresetItems.h"

namespace
{
// The heading stands even when every field is empty, so the message always has a text.
YString Describe(const YPresetAuthor& author)
{
    YString text = "TESTING PRESET\n";
    const auto addLine = [&text](const YString& label, const YString& field) {
        if (!field.IsEmpty())
            text.Append(label).Append(field).AppendNewLine();
    };
    addLine("Name: ", author.name);
    addLine("E-mail: ", author.email);
    addLine("WWW: ", author.website);
    addLine("Notes: ", author.notes);
    return text;
}

YString MakeHexAttachment(const YPresetAuthor& author, const YXMLItem& settings)
{
    YXMLItem root("TESTINGPRESET");
    YXMLItem& preset = root.AddSubItemCopy(settings);
    // Only the copy is renamed and retitled; the caller's settings keep their element name and
    // attributes.
    preset.SetName(kPresetElement);
    preset.SetAttribute(kPresetNameAttribute, "TEST " + author.name);
    author.Store(root.AddSubItem("AUTHOR"));

    YMemoryStream document;
    root.Save(document);
    return document.ReadAllAsHex(true);
}
} // namespace

void SendNote(const YString& productName, const YString& note, const YString& email)
{
    if (note.IsEmpty())
        ThrowError("You did not specify any note.");
    // The suffix is raised too: "Abc" gives "ABC (PROG)".
    SubmitNoteForm(GetNoteFormURL(), MakeCheckToken(),
                   {.subject = (productName + " (prog)").ToUpper(), .text = note, .email = email});
}

void YPresetAuthor::Store(YXMLItem& item) const
{
    const auto store = [&item](const YString& attribute, const YString& field) {
        if (!field.IsEmpty())
            item.SetAttribute(attribute, field);
    };
    store("Name", name);
    store("Email", email);
    store("WWW", website);
    // Notes become the element's text, not an attribute like the other fields.
    if (!notes.IsEmpty())
        item.SetText(notes);
}

void SubmitPreset(const YString& productName, const YPresetAuthor& author, const YXMLItem& settings)
{
    // The flag must match the encoding that MakeHexAttachment() returns.
    SubmitNoteForm(GetNoteFormURL(), MakeCheckToken(),
                   {.subject = (productName + " (preset)").ToUpper(),
                    .text = Describe(author),
                    .email = author.email,
                    .attachmentName = productName + "presets" + YDateTime::Now().ToString() + ".xml",
                    .attachmentData = MakeHexAttachment(author, settings),
                    .attachmentIsHex = true});
}
