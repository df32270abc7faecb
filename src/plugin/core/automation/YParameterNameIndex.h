#pragma once

#include "core/text/YString.h"

#include <map>
#include <vector>

/// Finds parameters by the identifiers under which stored data refers to them, ignoring case and accents.
/// Of several with one identifier it finds the first.
class YParameterNameIndex
{
public:
    /// `identifiers` are in the order of the parameters' numbers.
    explicit YParameterNameIndex(std::vector<YString> identifiers);

    /// The parameter of that name, or else of that name in band 1; -1 if there is none. The empty name gives 0.
    int Find(const YString& name) const;

    /// For a name that Find() does not know: tries the spelling of older versions, then takes the most similar
    /// identifier, and at worst parameter 0. `matchedID`, unless null, receives the identifier chosen.
    int Guess(const YString& name, YString* matchedID) const;

private:
    struct LessNoCase
    {
        bool operator()(const YString& a, const YString& b) const noexcept { return a.CompareNoCase(b) < 0; }
    };

    using Table = std::map<YString, int, LessNoCase>;

    static int FindIn(const Table& table, const YString& name);
    int FindMostSimilar(const YString& name) const;

    std::vector<YString> identifiers_;
    Table current_;
    Table legacy_;
};
