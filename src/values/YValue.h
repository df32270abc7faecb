#pragma once

#include "core/text/YCharFilter.h"
#include "values/YStorable.h"

#include <functional>

/// What a control or a parameter knows of a variable: its range, its steps, its text and its position, which is
/// its place from 0 to 1 along a knob or an automation lane.
///
/// Every operation that returns bool tells whether it changed the variable. No text makes an operation throw, and a
/// number that is not finite leaves the variable as it was. Values take no locks.
class YValue : public YStorable
{
public:
    /// Serves both directions: given an empty text it returns the display text, and given any other it takes that
    /// text in.
    using TextFunction = std::function<YString(YValue& value, const YString& text)>;

    /// Replaces the value's own conversions in GetText() and SetText(). An empty function restores them.
    void SetTextFunction(TextFunction function) { textFunction_ = std::move(function); }

    /// Configures the value from its element in a GUI description. Every value reads its name from "id".
    virtual void LoadDefinition(const YXMLItem& item);

    // Text

    /// The characters that an edit field lets the user type for this value.
    [[nodiscard]] virtual const YCharFilter::Interface* GetCharFilter() const { return &YCharFilter::AllFilter; }

    /// The display text: the text function's, else GetNumberText().
    [[nodiscard]] virtual YString GetText() const;

    /// Takes typed text through the text function, which counts as a change, or else ParseText(); then clamps.
    virtual bool SetText(const YString& text);

    /// The value's own conversions.
    [[nodiscard]] virtual YString GetNumberText() const = 0;
    virtual bool ParseText(const YString& text) = 0;

    /// The text that the value would have at `position`.
    [[nodiscard]] virtual YString GetTextFromNormalized(double position) const = 0;

    // Range and position

    /// Forces the variable into the range.
    virtual void Clamp() = 0;

    /// Moves up, or down for a negative count.
    virtual bool Step(int steps) = 0;

    /// Moves by steps that double in size with each level, up to a page.
    virtual bool StepAccelerated(int steps, int level) = 0;

    [[nodiscard]] virtual double GetNormalized() const = 0;
    virtual bool SetNormalized(double position) = 0;

    // Discrete values

    /// How many values there are; 0 when they are continuous.
    [[nodiscard]] virtual int GetCount() const = 0;
    [[nodiscard]] virtual YString GetIndexText(int index) const;
    virtual bool SetIndex(int index);

    /// The columns that a menu of the values should have; 0 leaves it to the menu.
    [[nodiscard]] virtual int GetMenuColumns() const { return 0; }

protected:
    /// Step() for values on a curved scale: each step moves the position by a thousandth.
    bool StepPosition(int steps);

    [[nodiscard]] double PositionOfIndex(int index) const;

private:
    TextFunction textFunction_;
};
