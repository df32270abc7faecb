#include "gui/richtext/items/YSTMLCursor.h"

#include "core/text/Characters.h"
#include "gui/graphics/drawers/YDrawer.h"
#include "gui/graphics/fonts/YFont.h"

YSTMLCursor::YSTMLCursor(const YSTMLContext& context, std::span<const YSTMLRun> runs) : context_(&context), runs_(runs)
{
    EnterRun();
}

void YSTMLCursor::Advance()
{
    if (++index_ < GetRun().text.GetLength())
        return;

    runs_ = runs_.subspan(1);
    EnterRun();
}

void YSTMLCursor::EnterRun()
{
    while (!IsAtEnd() && GetRun().text.IsEmpty())
        runs_ = runs_.subspan(1);

    index_ = 0;
    if (!IsAtEnd())
        font_ = &context_->style.GetStdFont(GetRun().style.font.value_or(context_->defaultFont));
}

bool YSTMLCursor::IsBreak() const noexcept
{
    return !GetRun().object && IsWhiteSpace(GetCharacter());
}

bool YSTMLCursor::IsControl() const noexcept
{
    return YFont::IsControl(GetCharacter());
}

YSize YSTMLCursor::GetSize() const
{
    if (GetRun().object)
        return GetRun().object->GetNaturalSize(*context_);
    return {IsControl() ? 0 : font_->GetCharacterWidth(GetCharacter()), font_->GetLineHeight()};
}
