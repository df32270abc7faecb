// What a VST 2.4 host lists of each product: names of at most 24 characters, each its own, which keep the numbers of
// the full names and show the words of a group alike in all the group's parameters; and the full titles of VST 3, each
// its own too.

#include "EveryProduct.h"
#include "support/TextNumbers.h"
#include "support/plugin/core/TestModule.h"
#include "support/plugin/shell/ProductRig.h"

#include <gmock/gmock.h>

#include <map>
#include <set>

namespace
{
constexpr std::size_t kVst2NameLength = YAudioPlugin::kShortHostTitleLength;

std::vector<std::string> Tokens(const std::string& text)
{
    std::vector<std::string> tokens;
    std::string current;
    for (const char character : text + ' ')
    {
        if (character != ' ')
            current += character;
        else if (!current.empty())
            tokens.push_back(std::exchange(current, {}));
    }
    return tokens;
}

/// The words with which all the names begin.
std::vector<std::string> CommonStart(const std::vector<std::string>& names)
{
    std::vector<std::string> common = Tokens(names.front());
    for (const std::string& name : names)
    {
        const std::vector<std::string> tokens = Tokens(name);
        const auto [end, unused] = std::ranges::mismatch(common, tokens);
        common.erase(end, common.end());
    }
    return common;
}

/// What a host compares: VST 2.4 text has one byte a character, with accents folded away, and case may not count.
std::string HostKey(const YString& name)
{
    return YString(name.ToNarrow().c_str()).ToLower().ToUtf8();
}

std::string Joined(const std::vector<std::string>& tokens)
{
    std::string text;
    for (const std::string& token : tokens)
        text += (text.empty() ? "" : " ") + token;
    return text;
}
} // namespace

TEST(ShortHostTitles, OfEveryProductAreDistinctKeepTheNumbersAndShowAGroupAlike)
{
    const TestModule module;
    for (const YProductTraits* traits : kEveryProduct)
    {
        const ProductRig rig(*traits);
        std::map<std::string, int> seen;
        std::map<std::string, int> seenFull;                    ///< the titles that VST 3 gives, by themselves
        std::map<std::string, std::string> shortOf;             ///< by full name
        std::map<std::string, std::vector<std::string>> groups; ///< the short names by the group of the full one
        for (int id = 0; id < rig->GetNumberOfVisibleParameters(); ++id)
        {
            const YString shortName = rig->GetParameterShortHostTitle(id);
            const std::string full = rig->GetParameterHostTitle(id).ToUtf8();
            const std::string name = shortName.ToUtf8();
            const std::string where = std::string(traits->name) + ": " + full + " -> " + name;
            EXPECT_LE(name.size(), kVst2NameLength) << where;
            const auto [earlier, added] = seen.emplace(HostKey(shortName), id);
            EXPECT_TRUE(added) << where << " as " << earlier->second;
            const auto [earlierFull, addedFull] = seenFull.emplace(full, id);
            EXPECT_TRUE(addedFull) << where << " as " << earlierFull->second;
            EXPECT_EQ(NumbersIn(name), NumbersIn(full)) << where;
            shortOf[full] = name;
            if (const std::size_t dash = full.rfind(" - "); dash != std::string::npos)
                groups[full.substr(0, dash)].push_back(name);
        }
        // A group's own parameter, such as "MultiParameter 1" beside "MultiParameter 1 - Value", shows the group.
        for (auto& [group, names] : groups)
        {
            if (const auto own = shortOf.find(group); own != shortOf.end() && group.find(" - ") == std::string::npos)
                names.push_back(own->second);
        }
        for (const auto& [group, names] : groups)
        {
            if (names.size() < 2)
                continue;
            const std::vector<std::string> common = CommonStart(names);
            const std::string where = std::string(traits->name) + ": " + group + " as " + testing::PrintToString(names);
            EXPECT_FALSE(common.empty()) << where;
            EXPECT_EQ(NumbersIn(Joined(common)), NumbersIn(group)) << where;
            std::set<bool> dashed; ///< whether the words after the group's begin with a dash
            for (const std::string& name : names)
            {
                const std::vector<std::string> tokens = Tokens(name);
                if (tokens.size() > common.size())
                    dashed.insert(tokens[common.size()] == "-");
            }
            EXPECT_LE(dashed.size(), 1u) << where;
        }
    }
}
