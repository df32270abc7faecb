#include "plugin/core/automation/YParameterNameIndex.h"

#include "core/text/TextUtilities.h"

#include <algorithm>

namespace
{
YString ToLegacyForm(YString identifier)
{
    identifier.ReplaceNoCase("- Shape - Shape", "Shape");
    identifier.Replace(" - ", " ");
    return identifier;
}

/// Where the last capitalised word before `position` starts, or 0.
int FindWordStart(const YString& text, int position)
{
    for (int start = position - 1; start > 0; --start)
    {
        if (text[start] >= u'A' && text[start] <= u'Z' && text[start - 1] <= u' ')
            return start;
    }
    return 0;
}

/// "Band 2 Gain (Left)" becomes "Band 2 Left Gain".
YString MoveBracketsForward(YString name)
{
    for (;;)
    {
        const int open = name.Find(u'(');
        const int close = open < 0 ? -1 : name.Find(u')', open);
        if (close < 0)
            return name;

        const YString inside = name.Mid(open + 1, close - open - 1);
        const int wordStart = FindWordStart(name, open);
        const int blank = std::max(open - 1, 0);
        name.Remove(blank, close - blank + 1);
        name.Insert(wordStart, inside + u' ');
    }
}
} // namespace

YParameterNameIndex::YParameterNameIndex(std::vector<YString> identifiers) : identifiers_(std::move(identifiers))
{
    for (int id = 0; id < std::ssize(identifiers_); ++id)
    {
        current_.emplace(identifiers_[id], id);
        legacy_.emplace(ToLegacyForm(identifiers_[id]), id);
    }
}

int YParameterNameIndex::Find(const YString& name) const
{
    return name.IsEmpty() ? 0 : FindIn(current_, name);
}

int YParameterNameIndex::Guess(const YString& name, YString* matchedID) const
{
    const YString rewritten = MoveBracketsForward(name);
    int id = FindIn(legacy_, rewritten);
    if (id < 0 && identifiers_.size() < 2)
        return 0;
    if (id < 0)
        id = FindMostSimilar(rewritten);

    if (matchedID != nullptr)
        *matchedID = identifiers_[id];
    return id;
}

int YParameterNameIndex::FindIn(const Table& table, const YString& name)
{
    auto entry = table.find(name);
    if (entry == table.end())
        entry = table.find("Band 1 " + name);
    return entry != table.end() ? entry->second : -1;
}

int YParameterNameIndex::FindMostSimilar(const YString& name) const
{
    int best = 0;
    int bestScore = 0;
    for (int id = 1; id < std::ssize(identifiers_); ++id)
    {
        if (const int score = WordMatchScore(name, identifiers_[id]); score > bestScore)
        {
            best = id;
            bestScore = score;
        }
    }
    return best;
}
