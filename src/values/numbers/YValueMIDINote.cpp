/*
 * Shows the current note by name, and reads typed text as a name first and through the inherited
 * format second.
 */
#include "values/numbers/YValueMIDINote.h"

#include "values/text/NoteText.h"

YValueMIDINote::YValueMIDINote(YValueBinding<int> binding, int minimum, int maximum)
    : YValueNumber(binding, minimum, maximum)
{
}

YString YValueMIDINote::GetNumberText() const
{
    return MIDINoteText(GetValue());
}

std::optional<int> YValueMIDINote::ParseValue(const YString& text) const
{
    if (const std::optional<int> note = ParseMIDINoteText(text.Trimmed()))
    {
        // The note may lie outside the range here; ParseText() passes it to SetValue(), which
        // clamps it.
        return note;
    }
    return YValueNumber::ParseValue(text);
}

YString YValueMIDINote::GetIndexText(int index) const
{
    return index >= 0 && index <= kHighestNote ? MIDINoteText(index) : YString();
}
