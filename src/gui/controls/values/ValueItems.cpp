/*
 * Turns a value's position into an item index, and finds where a long list of item texts can be
 * split by first word. Grouping cuts each text to its leading word and then compares neighbours
 * only, so equal words that lie apart form no run. An empty result means that the list stays
 * whole.
 */
#include "gui/controls/values/ValueItems.h"

#include "core/math/Rounding.h"
#include "values/YValue.h"

#include <algorithm>

namespace
{
constexpr std::size_t kLeastGroupedCount = 20;
constexpr int kLongRun = 5;

/// Empty unless the text starts with an ASCII letter.
YString FirstWord(const YString& text)
{
    const char16_t first = text[0];
    if (!(first >= u'a' && first <= u'z') && !(first >= u'A' && first <= u'Z'))
        return {};
    const int space = text.Find(u' ');
    return space < 0 ? text : text.Left(space);
}

bool ContinuesRun(std::span<const YString> words, std::size_t index)
{
    return !words[index].IsEmpty() && words[index].EqualsNoCase(words[index - 1]);
}

bool HasLongRun(std::span<const YString> words)
{
    int length = 1;
    // Stopping at the fifth item matters, since a different word after it would set the length
    // back to 1.
    for (std::size_t index = 1; index < words.size() && length < kLongRun; ++index)
        length = ContinuesRun(words, index) ? length + 1 : 1;
    return length >= kLongRun;
}
} // namespace

int GetNearestItem(const YValue& value)
{
    const int count = value.GetCount();
    // With 5 items, position 0.6 gives 2.4 and so item 2, while 0.625 gives 2.5 and item 3.
    return count > 1 ? RoundHalfUpToInt(value.GetNormalized() * (count - 1)) : 0;
}

std::vector<int> GroupItemsByFirstWord(std::span<const YString> texts)
{
    std::vector<YString> words(texts.size());
    std::ranges::transform(texts, words.begin(), FirstWord);
    if (words.size() < kLeastGroupedCount || !HasLongRun(words))
        return {};

    // The first item counts as a run. Single items that follow one another share a group.
    std::vector<int> starts{0};
    bool followsRun = true;
    // First words A A B C D D give the starts 0, 2 and 4: B follows a run, C joins B, and D begins
    // a run.
    for (std::size_t index = 1; index < words.size(); ++index)
    {
        const bool continues = ContinuesRun(words, index);
        const bool beginsRun = index + 1 < words.size() && words[index].EqualsNoCase(words[index + 1]);
        if (!continues && (followsRun || beginsRun))
            starts.push_back(static_cast<int>(index));
        followsRun = continues;
    }
    return starts;
}
