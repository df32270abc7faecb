/*
 * Holds the twelve notes of a scale as on/off switches that the host can automate, and fills,
 * saves and restores them. Edits through `SetNotes()` are reported to the host, while positions
 * coming from the host enter through `SetPosition()`, which sends no automation back.
 */
#include "products/pitch/ScaleAdapter.h"

#include "data/xml/YXMLArchive.h"
#include "values/text/NoteText.h"

#include <algorithm>

namespace
{
/// From the root up, in the form that states hold a scale in.
constexpr std::array kPatterns{"111111111111", "101011010101", "101101011010", "101010010100"};

// Exactly 0.5 counts as off.
bool IsOn(double value01)
{
    return value01 > 0.5;
}
} // namespace

ScaleAdapter::Notes ScaleAdapter::GetPresetNotes(Type type, int root)
{
    // Left unset here, as the twelve steps wrap round and write each note once. The major pattern
    // from root 2 turns on 2, 4, 6, 7, 9, 11 and, from step 11, 13 % 12 = 1.
    Notes notes;
    for (int step = 0; step < kNoteCount; ++step)
        notes[(root + step) % kNoteCount] = kPatterns[static_cast<int>(type)][step] == '1';
    return notes;
}

void ScaleAdapter::SetNotes(const Notes& notes)
{
    for (int index = 0; index < kNoteCount; ++index)
    {
        // Stores the new value before the host hears of it; an unchanged note sends nothing.
        if (std::exchange(notes_[index], notes[index]) != notes[index])
        {
            // The old value first, so that the host is sure to see a change.
            SendAutomationValue(index, notes[index] ? 0.0 : 1.0);
            SendAutomationValue(index, notes[index] ? 1.0 : 0.0);
        }
    }
}

void ScaleAdapter::Serialize(YXMLArchive archive)
{
    YXMLItem& state = archive.GetItem();
    if (archive.IsStoring())
    {
        YString pattern;
        for (const bool allowed : notes_)
            pattern += allowed ? u'1' : u'0';
        state.SetAttribute("Scale", pattern);
        state.SetAttributeInt("ScaleType", static_cast<int>(type));
        state.SetAttributeInt("ScaleNote", root);
        return;
    }

    // A pattern of another length is ignored and the present notes stay.
    if (const YString pattern = state.GetAttribute("Scale"); pattern.GetLength() == kNoteCount)
        std::transform(pattern.begin(), pattern.end(), notes_.begin(), [](char16_t flag) { return flag == u'1'; });
    // Clamped because the type later indexes `kPatterns`.
    type = static_cast<Type>(std::clamp<int>(state.GetAttributeInt("ScaleType"), 0, kPatterns.size() - 1));
    root = std::clamp(state.GetAttributeInt("ScaleNote"), 0, kNoteCount - 1);
}

void ScaleAdapter::SetPosition(int index, const YPosition& position, bool silent)
{
    notes_[index] = IsAllowedAt(index, position);
    if (!silent)
        NeedUpdateEditor();
}

bool ScaleAdapter::IsAllowedAt(int index, const YPosition& position) const
{
    return position.ToValue(IsOn, IsOn(GetDefaultValue01(index)));
}

YString ScaleAdapter::GetName(int index) const
{
    return NoteName(index);
}

YString ScaleAdapter::GetValueNameAt(int index, const YPosition& position) const
{
    return IsAllowedAt(index, position) ? "On" : "Off";
}

double ScaleAdapter::ParseValueName(int, const YString& text) const
{
    // Besides "On" in any case, a positive number such as "2" turns the note on; other text turns
    // it off.
    return text.EqualsNoCase("On") || YString::ParseInt(text) > 0 ? 1.0 : 0.0;
}
