/*
 * Looks names up in two hash tables, one of the identifiers as they are and one of their legacy
 * spelling, both leading to parameter numbers. Find() uses the first table. Guess() rewrites the
 * name, tries the second table and then falls back on scoring the words against each identifier
 * after the first.
 */
#include "plugin/core/automation/YParameterNameIndex.h"

#include "core/text/TextUtilities.h"

#include <algorithm>

namespace
{
YString ToLegacyForm(YString identifier)
{
    // Before the general replacement, which would break up this pattern: "Band 1 - Shape - Shape"
    // becomes "Band 1 Shape".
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
    // Each round removes one closing bracket and adds none, so the loop ends.
    for (;;)
    {
        const int open = name.Find(u'(');
        const int close = open < 0 ? -1 : name.Find(u')', open);
        if (close < 0)
            return name;

        const YString inside = name.Mid(open + 1, close - open - 1);
        const int wordStart = FindWordStart(name, open);
        // Takes the character before the bracket along. In "Band 2 Gain (Left)" 7 characters go
        // from position 11, and "Left " is inserted at 7, where "Gain" starts.
        const int blank = std::max(open - 1, 0);
        name.Remove(blank, close - blank + 1);
        name.Insert(wordStart, inside + u' ');
    }
}

/// Equal for a name and an identifier that CompareNoCase() takes as equal. The identifiers hold no NUL, and
/// CompareNoCase() finds one of them equal to a name that matches it up to the name's first NUL.
std::u16string ToKey(const YString& name)
{
    std::u16string key = name.ToNoCaseKey();
    // Without a NUL, find() returns npos and the key keeps its length.
    key.resize(std::min(key.size(), key.find(u'\0')));
    return key;
}
} // namespace

YParameterNameIndex::YParameterNameIndex(std::vector<YString> identifiers) : identifiers_(std::move(identifiers))
{
    std::vector<YString> legacyForms;
    for (const YString& identifier : identifiers_)
        legacyForms.push_back(ToLegacyForm(identifier));
    current_ = MakeTable(identifiers_);
    legacy_ = MakeTable(legacyForms);
}

YParameterNameIndex::Table YParameterNameIndex::MakeTable(const std::vector<YString>& identifiers)
{
    Table table;
    table.reserve(identifiers.size());
    // emplace() leaves an existing key alone, so the lowest number stays for equal identifiers.
    for (int id = 0; id < std::ssize(identifiers); ++id)
        table.emplace(ToKey(identifiers[id]), id);
    return table;
}

int YParameterNameIndex::Find(const YString& name) const
{
    return name.IsEmpty() ? 0 : FindIn(current_, name);
}

int YParameterNameIndex::Guess(const YString& name, YString* matchedID) const
{
    const YString rewritten = MoveBracketsForward(name);
    int id = FindIn(legacy_, rewritten);
    // With at most one identifier there is nothing to choose from; `matchedID` is left as it was.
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
    auto entry = table.find(ToKey(name));
    // A plain "Gain" is thus also looked up as "Band 1 Gain".
    if (entry == table.end())
        entry = table.find(ToKey("Band 1 " + name));
    return entry != table.end() ? entry->second : -1;
}

int YParameterNameIndex::FindMostSimilar(const YString& name) const
{
    int best = 0;
    int bestScore = 0;
    // Parameter 0 needs no score, being the result when no other scores above 0. On a tie the
    // lower number stays.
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
