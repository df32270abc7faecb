#pragma once

#include "core/text/YString.h"

#include <string>
#include <unordered_map>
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
    /// From the key of an identifier to the first parameter with it.
    using Table = std::unordered_map<std::u16string, int>;

    static Table MakeTable(const std::vector<YString>& identifiers);
    static int FindIn(const Table& table, const YString& name);
    int FindMostSimilar(const YString& name) const;

    std::vector<YString> identifiers_;
    Table current_;
    Table legacy_;
};
