/*
 * Splits a pattern into plain text and a list of slots, each remembering the index in that text
 * where its placeholder stood. Successive Arg() calls fill the slot whose number equals a running
 * counter; the numeric overloads first turn their value into digits by that slot's format.
 * ToString() inserts the arguments into a copy of the text, so the formatter itself stays
 * unchanged.
 */
#include "core/text/YStringFormatter.h"

#include "core/text/YStringBuilder.h"

#include <algorithm>

YStringFormatter::YStringFormatter(const YString& pattern)
{
    YStringBuilder builder(text_);
    for (int position = 0; pattern[position] != 0;)
    {
        if (!TextPattern::StartsPlaceholder(pattern, position))
        {
            builder.Append(TextPattern::ReadCharacter(pattern, position));
            continue;
        }
        const TextPattern::Placeholder format = TextPattern::ReadPlaceholder(pattern, position);
        // The slot's position is the length of `text_`, so the characters still held by the
        // builder must reach it first: in "Gain {0}" the slot gets position 5.
        builder.Flush();

        // A number that occurs twice keeps its last place only.
        std::erase_if(slots_, [&](const Slot& slot) { return slot.format.number == format.number; });
        slots_.push_back({format, text_.GetLength(), {}});
    }
    builder.Flush();
}

YStringFormatter& YStringFormatter::Arg(const YString& text)
{
    if (Slot* slot = FindCurrentSlot())
    {
        slot->argument = text;
    }
    // Moves on even when no slot matched, so the pattern "{1}" takes the second argument.
    ++current_;
    return *this;
}

YStringFormatter& YStringFormatter::Arg(double value)
{
    constexpr double kSmallestPositive = 1e-20;
    return ArgNumber(YString::FromDouble(value, GetCurrentFormat().precision), value > kSmallestPositive);
}

YStringFormatter& YStringFormatter::Arg(std::int64_t value)
{
    const TextPattern::Placeholder format = GetCurrentFormat();
    return ArgNumber(YString::FromInt(value, format.radix, format.width, format.fill), value > 0);
}

YStringFormatter& YStringFormatter::Arg(std::uint64_t value)
{
    const TextPattern::Placeholder format = GetCurrentFormat();
    return ArgNumber(YString::FromUInt(value, format.radix, format.width, format.fill), value > 0);
}

YString YStringFormatter::ToString() const
{
    // From the back, so that no insertion moves the place of another.
    YString result = text_;
    // In "{0}{1}" both positions are 0: the second argument goes in first, and the first one is
    // then put before it.
    for (auto slot = slots_.rbegin(); slot != slots_.rend(); ++slot)
    {
        result.Insert(slot->position, slot->argument);
    }
    return result;
}

YStringFormatter::Slot* YStringFormatter::FindCurrentSlot() noexcept
{
    const auto slot = std::ranges::find(slots_, current_, [](const Slot& each) { return each.format.number; });
    return slot != slots_.end() ? &*slot : nullptr;
}

TextPattern::Placeholder YStringFormatter::GetCurrentFormat() noexcept
{
    const Slot* slot = FindCurrentSlot();
    return slot != nullptr ? slot->format : TextPattern::Placeholder();
}

YStringFormatter& YStringFormatter::ArgNumber(const YString& digits, bool isPositive)
{
    // The format has to be read before the text overload runs, because that moves `current_` on to
    // the next number.
    return Arg(isPositive && GetCurrentFormat().showPlus ? "+" + digits : digits);
}
