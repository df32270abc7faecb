#include "plugin/core/automation/ShortParameterNames.h"

#include <algorithm>
#include <array>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace
{
using Text = std::u16string;
using Words = std::vector<Text>;
using Groups = std::vector<Words>; ///< the parts of a name between " - ", each split into words

constexpr std::u16string_view kGroupSeparator = u" - ";
constexpr std::size_t kCutWordLength = 4;
constexpr int kMostRounds = 32; ///< of moving colliding names on; each round settles at least one collision

struct Abbreviation
{
    std::u16string_view word; ///< in lower case
    std::u16string_view shortForm;
};

/// The words that the framework's parameter names share most, as a musician would abbreviate them.
constexpr std::array kAbbreviations{
    Abbreviation{u"accuracy", u"acc"},        Abbreviation{u"controller", u"ctl"},
    Abbreviation{u"controllers", u"ctls"},    Abbreviation{u"detection", u"detect"},
    Abbreviation{u"envelope", u"env"},        Abbreviation{u"equalizer", u"EQ"},
    Abbreviation{u"follower", u"foll"},       Abbreviation{u"frequency", u"freq"},
    Abbreviation{u"harmonics", u"harm"},      Abbreviation{u"maxvalue", u"maxVal"},
    Abbreviation{u"modulation", u"mod"},      Abbreviation{u"multiparameter", u"MP"},
    Abbreviation{u"oscillator", u"osc"},      Abbreviation{u"parameter", u"par"},
    Abbreviation{u"post-processor", u"post"}, Abbreviation{u"randomizer", u"rand"},
    Abbreviation{u"recognized", u"recog"},    Abbreviation{u"semitones", u"semi"},
    Abbreviation{u"sequencer", u"seq"},       Abbreviation{u"smoothness", u"smooth"},
    Abbreviation{u"stabilization", u"stab"},  Abbreviation{u"synchronization", u"sync"},
    Abbreviation{u"threshold", u"thresh"},    Abbreviation{u"transformations", u"transf"},
    Abbreviation{u"value", u"val"},
};

char16_t ToLower(char16_t character)
{
    return character >= u'A' && character <= u'Z' ? static_cast<char16_t>(character - u'A' + u'a') : character;
}

Text ToLower(Text text)
{
    std::ranges::transform(text, text.begin(), [](char16_t character) { return ToLower(character); });
    return text;
}

bool IsNumber(const Text& word)
{
    return !word.empty() &&
           std::ranges::all_of(word, [](char16_t character) { return character >= u'0' && character <= u'9'; });
}

/// Equal ignoring case, or one the plural of the other.
bool IsSameWord(const Text& a, const Text& b)
{
    const Text first = ToLower(a);
    const Text second = ToLower(b);
    return first == second || first == second + u's' || second == first + u's';
}

Groups Split(const Text& name)
{
    Groups groups;
    std::size_t start = 0;
    while (true)
    {
        const std::size_t end = name.find(kGroupSeparator, start);
        const Text group = name.substr(start, end == Text::npos ? Text::npos : end - start);
        Words& words = groups.emplace_back();
        for (std::size_t from = 0; from < group.size();)
        {
            const std::size_t space = std::min(group.find(u' ', from), group.size());
            if (space > from)
                words.push_back(group.substr(from, space - from));
            from = space + 1;
        }
        if (end == Text::npos)
            return groups;
        start = end + kGroupSeparator.size();
    }
}

Text Join(std::span<const Words> groups, std::u16string_view separator)
{
    Text text;
    for (const Words& words : groups)
    {
        if (words.empty())
            continue;
        if (!text.empty())
            text += separator;
        for (std::size_t index = 0; index < words.size(); ++index)
            text += (index > 0 ? u" " : u"") + words[index];
    }
    return text;
}

/// "MIDI note controllers - Note controller 1" says "note controller" twice; the group keeps what the next lacks.
void SayRepeatsOnce(Groups& groups)
{
    for (std::size_t index = 0; index + 1 < groups.size(); ++index)
    {
        Words& words = groups[index];
        const Words& next = groups[index + 1];
        for (std::size_t count = std::min(words.size(), next.size()); count > 0; --count)
        {
            const std::size_t first = words.size() - count;
            bool repeated = true;
            for (std::size_t offset = 0; offset < count && repeated; ++offset)
                repeated = IsSameWord(words[first + offset], next[offset]);
            if (repeated)
            {
                words.resize(first);
                break;
            }
        }
    }
}

Text Abbreviate(const Text& word)
{
    const Text lower = ToLower(word);
    const auto found = std::ranges::find(kAbbreviations, std::u16string_view(lower), &Abbreviation::word);
    if (found == kAbbreviations.end())
        return word;
    Text shortForm(found->shortForm);
    const bool capital = word.front() != lower.front();
    if (capital && shortForm.front() >= u'a' && shortForm.front() <= u'z')
        shortForm.front() = static_cast<char16_t>(shortForm.front() - u'a' + u'A');
    return shortForm;
}

/// The ever shorter forms of a name, the full one first and one that fits last.
std::vector<Text> ListSteps(const Text& name, std::size_t maxLength)
{
    std::vector<Text> steps{name};
    Groups groups = Split(name);
    SayRepeatsOnce(groups);
    steps.push_back(Join(groups, kGroupSeparator));

    for (Words& words : groups)
        std::ranges::transform(words, words.begin(), Abbreviate);
    steps.push_back(Join(groups, kGroupSeparator));
    steps.push_back(Join(groups, u" "));

    for (std::size_t group = 0; group + 1 < groups.size(); ++group)
    {
        for (Text& word : groups[group])
        {
            if (word.size() > kCutWordLength && !IsNumber(word))
            {
                word.resize(kCutWordLength);
                steps.push_back(Join(groups, u" "));
            }
        }
    }
    while (groups.size() > 2)
    {
        groups.erase(groups.end() - 2);
        steps.push_back(Join(groups, u" "));
    }

    // The setting keeps its words and number; the groups before it get what room is left.
    Words setting = groups.back();
    const Text head = Join(std::span(groups).first(groups.size() - 1), u" ");
    const Text last = Join(std::span(&setting, 1), u" ");
    if (!head.empty() && last.size() + 1 < maxLength)
    {
        Text cut = head.substr(0, maxLength - last.size() - 1);
        while (!cut.empty() && cut.back() == u' ')
            cut.pop_back();
        steps.push_back(cut + u' ' + last);
        return steps;
    }
    for (Text& word : setting)
    {
        if (word.size() > kCutWordLength && !IsNumber(word))
        {
            word.resize(kCutWordLength);
            steps.push_back(Join(std::span(&setting, 1), u" "));
        }
    }
    steps.push_back(Join(std::span(&setting, 1), u" ").substr(0, maxLength));
    return steps;
}

/// The name with each number replaced by "#".
Text FamilyOf(const Text& name)
{
    Text family;
    for (const char16_t character : name)
    {
        const bool digit = character >= u'0' && character <= u'9';
        if (!digit)
            family += character;
        else if (family.empty() || family.back() != u'#')
            family += u'#';
    }
    return family;
}

/// Where no step is left, the later names of a collision end in a mark of their own: "~2", "~3" and so on.
void MarkRemainingCollisions(std::vector<Text>& results, std::size_t maxLength)
{
    std::map<Text, int> seen;
    for (Text& result : results)
    {
        const int count = ++seen[ToLower(result)];
        if (count == 1)
            continue;
        const Text mark = u"~" + Text(std::u16string_view(YString::FromInt(count).ToWide()));
        result = result.substr(0, maxLength > mark.size() ? maxLength - mark.size() : 0) + mark;
        ++seen[ToLower(result)];
    }
}
} // namespace

std::vector<YString> ShortenParameterNames(std::span<const YString> names, std::size_t maxLength)
{
    std::vector<std::vector<Text>> steps;
    std::vector<std::size_t> chosen;
    const auto firstFitFrom = [&](std::size_t name, std::size_t from) -> std::optional<std::size_t> {
        for (std::size_t step = from; step < steps[name].size(); ++step)
        {
            if (steps[name][step].size() <= maxLength)
                return step;
        }
        return std::nullopt;
    };
    for (const YString& name : names)
    {
        steps.push_back(ListSteps(Text(name.ToWide()), maxLength));
        chosen.push_back(firstFitFrom(steps.size() - 1, 0).value_or(steps.back().size() - 1));
    }

    // Names that differ only in their numbers are shortened alike, so that a host lists "Ctl 9" and "Ctl 10" in one
    // form: each takes the step that the longest of its family needs.
    std::map<Text, std::size_t> familySteps;
    for (std::size_t name = 0; name < names.size(); ++name)
    {
        std::size_t& step = familySteps[FamilyOf(steps[name].front())];
        step = std::max(step, chosen[name]);
    }
    for (std::size_t name = 0; name < names.size(); ++name)
    {
        const std::size_t familyStep = familySteps[FamilyOf(steps[name].front())];
        chosen[name] = firstFitFrom(name, familyStep).value_or(chosen[name]);
    }

    // Of the names that collide, those that had to be shortened least keep their form, and the others move on; where
    // all had to be shortened alike, all move on.
    for (int round = 0; round < kMostRounds; ++round)
    {
        std::map<Text, std::vector<std::size_t>> collisions;
        for (std::size_t name = 0; name < names.size(); ++name)
            collisions[ToLower(steps[name][chosen[name]])].push_back(name);
        bool moved = false;
        for (const auto& [text, colliding] : collisions)
        {
            if (colliding.size() < 2)
                continue;
            const auto stepOf = [&](std::size_t name) { return chosen[name]; };
            const std::size_t least = std::ranges::min(colliding, {}, stepOf);
            const bool alike = std::ranges::count(colliding, least, stepOf) > 1;
            for (const std::size_t name : colliding)
            {
                if (chosen[name] == least && !alike)
                    continue;
                if (const std::optional<std::size_t> next = firstFitFrom(name, chosen[name] + 1))
                {
                    chosen[name] = *next;
                    moved = true;
                }
            }
        }
        if (!moved)
            break;
    }

    std::vector<Text> results;
    for (std::size_t name = 0; name < names.size(); ++name)
        results.push_back(steps[name][chosen[name]]);
    MarkRemainingCollisions(results, maxLength);

    std::vector<YString> shortened;
    for (const Text& result : results)
        shortened.emplace_back(std::u16string_view(result));
    return shortened;
}
