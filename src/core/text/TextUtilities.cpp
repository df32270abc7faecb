/*
 * Formats time spans and compares names by their words. A name is split at spaces and normalised
 * to plain letters and digits, and the score then comes from the words that both names share.
 */
#include "core/text/TextUtilities.h"

#include "core/text/Characters.h"
#include "core/text/YStringFormatter.h"
#include "core/text/YStringList.h"

namespace
{

YString KeepLettersAndDigits(const YString& text)
{
    YString kept;
    for (const char16_t character : text)
    {
        if (IsLetterOrDigit(character))
        {
            kept += character;
        }
    }
    return kept;
}

YStringList WordsOf(const YString& name)
{
    YStringList words = name.Split(u' ');
    NormalizeWordList(words);
    return words;
}

// Counts how many words match in a row from the two start positions, ignoring case; 0 when the
// first pair differs or a start is past the end.
int RunLength(const YStringList& a, int aStart, const YStringList& b, int bStart)
{
    int length = 0;
    while (a.IsValidIndex(aStart + length) && b.IsValidIndex(bStart + length) &&
           a[aStart + length].EqualsNoCase(b[bStart + length]))
    {
        ++length;
    }
    return length;
}

/// "1 day" or "2 days": a count with its unit in agreement.
YString CountedText(std::int64_t count, const char* one, const char* many)
{
    return FormatText("{0} {1}", count, count == 1 ? one : many);
}
} // namespace

YString DurationText(std::int64_t seconds)
{
    constexpr std::int64_t kMinute = 60;
    constexpr std::int64_t kHour = 60 * kMinute;
    constexpr std::int64_t kDay = 24 * kHour;

    // Each remainder drops the larger units first. 93784 seconds are 1 day, 2 hours, 3 minutes and
    // 4 seconds and give "1 day, 2 hours"; 65 seconds give "1 min, 5 sec".
    const std::int64_t days = seconds / kDay;
    const std::int64_t hours = seconds % kDay / kHour;
    const std::int64_t minutes = seconds % kHour / kMinute;
    if (days >= 1)
    {
        return CountedText(days, "day", "days") + ", " + CountedText(hours, "hour", "hours");
    }
    if (hours >= 1)
    {
        return CountedText(hours, "hour", "hours") + FormatText(", {0} min", minutes);
    }
    return FormatText("{0} min, {1} sec", minutes, seconds % kMinute);
}

YString JoinWithDash(const YString& first, const YString& second)
{
    return first.IsEmpty() || second.IsEmpty() ? first + second : first + " - " + second;
}

void NormalizeWordList(YStringList& words)
{
    YStringList normalized;
    for (const YString& rawWord : words)
    {
        const YString word = KeepLettersAndDigits(rawWord);
        if (word.IsEmpty())
        {
            continue;
        }
        // A number with no word before it becomes an entry of its own. Later ones pile up on the
        // same entry: "Band", "1", "2" becomes "Band 1 2".
        if (!normalized.IsEmpty() && std::ranges::all_of(word, IsDigit))
        {
            normalized.Last().Append(u' ').Append(word);
        }
        else
        {
            normalized.Add(word);
        }
    }
    words = std::move(normalized);
}

int WordMatchScore(const YString& a, const YString& b)
{
    const YStringList aWords = WordsOf(a);
    const YStringList bWords = WordsOf(b);

    // Normalised words hold no accents, so this is a comparison that ignores accents but not case.
    const auto shared = std::ranges::count_if(aWords, [&](const YString& word) { return bWords.Contains(word); });
    // A name without words has a minimum of 0 and so matches perfectly with any other.
    if (shared >= std::min(aWords.GetCount(), bWords.GetCount()))
    {
        return kPerfectWordMatch;
    }

    int score = 0;
    for (int aIndex = 0; aIndex < aWords.GetCount(); ++aIndex)
    {
        for (int bIndex = 0; bIndex < bWords.GetCount();)
        {
            const int run = RunLength(aWords, aIndex, bWords, bIndex);
            // Squaring favours words that stay together. "red blue green" against "red blue pink"
            // scores 4 for the pair and 1 for "blue" alone, 5 in all; against "red pink blue" it
            // scores only 1 + 1 = 2.
            score += run * run;
            // Skips the words of the run just counted, and moves on by at least one so that the
            // loop ends.
            bIndex += std::max(run, 1);
        }
    }
    return score;
}
