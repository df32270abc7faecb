#pragma once

#include "values/numbers/YValueNumber.h"

/// A MIDI note, shown by name and typed by name or as a number. Note 60 is "C5".
class YValueMIDINote : public YValueNumber<int>
{
public:
    static constexpr int kHighestNote = 127;

    explicit YValueMIDINote(YValueBinding<int> binding = 48, int minimum = 0, int maximum = kHighestNote);

    [[nodiscard]] YString GetNumberText() const override;

    /// The name of note `index`, whatever the range; empty when there is no such MIDI note.
    [[nodiscard]] YString GetIndexText(int index) const override;

protected:
    /// Also reads a name as shown, such as "C#5", "c#5" or "C-1".
    [[nodiscard]] std::optional<int> ParseValue(const YString& text) const override;
};
