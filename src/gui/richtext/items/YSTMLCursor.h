#pragma once

#include "gui/richtext/items/YSTMLRun.h"

#include <span>

class YFont;

/// A position in the runs of a paragraph, with the metrics of the character there. It is cheap to copy.
class YSTMLCursor
{
public:
    /// At the first character.
    YSTMLCursor(const YSTMLContext& context, std::span<const YSTMLRun> runs);

    bool IsAtEnd() const noexcept { return runs_.empty(); }

    // The rest is for a cursor that is not at the end.

    void Advance();

    const YSTMLRun& GetRun() const noexcept { return runs_.front(); }
    const YFont& GetFont() const noexcept { return *font_; }
    char16_t GetCharacter() const noexcept { return GetRun().text[index_]; }

    /// A blank or a control character: a line may end here. A picture is neither.
    bool IsBreak() const noexcept;

    /// Takes no room and is never drawn.
    bool IsControl() const noexcept;

    /// The advance of the character or picture, and the line height that it needs.
    YSize GetSize() const;

private:
    /// Moves on to the first run that has text.
    void EnterRun();

    const YSTMLContext* context_;
    std::span<const YSTMLRun> runs_; ///< the current one and those after it
    int index_ = 0;
    const YFont* font_ = nullptr;
};
