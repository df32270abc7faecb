#include "plugin/core/automation/ShortParameterNames.h"

#include "core/text/Characters.h"
#include "core/text/Unicode.h"

#include <algorithm>
#include <array>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace
{
using Text = std::u16string;
using Words = std::vector<Text>;

constexpr std::u16string_view kGroupSeparator = u" - ";
constexpr std::u16string_view kWordSeparator = u" ";
constexpr std::size_t kCutWordLength = 4;
constexpr char16_t kMarkSign = u'~';
constexpr int kFirstMark = 2; ///< the second of a name is "~2"

struct Abbreviation
{
    std::u16string_view word; ///< in lower case
    std::u16string_view shortForm;
};

/// The words that the framework's parameter names share most, as a musician would abbreviate them.
constexpr std::array kAbbreviations{
    Abbreviation{u"accuracy", u"acc"},
    Abbreviation{u"and", u"&"},
    Abbreviation{u"average", u"avg"},
    Abbreviation{u"channel", u"chan"},
    Abbreviation{u"controller", u"ctl"},
    Abbreviation{u"controllers", u"ctls"},
    Abbreviation{u"detection", u"detect"},
    Abbreviation{u"envelope", u"env"},
    Abbreviation{u"equalizer", u"EQ"},
    Abbreviation{u"follower", u"foll"},
    Abbreviation{u"frequency", u"freq"},
    Abbreviation{u"fundamental", u"fund"},
    Abbreviation{u"generator", u"gen"},
    Abbreviation{u"harmonics", u"harm"},
    Abbreviation{u"length", u"len"},
    Abbreviation{u"maxvalue", u"maxVal"},
    Abbreviation{u"minimum", u"min"},
    Abbreviation{u"modulation", u"mod"},
    Abbreviation{u"multiparameter", u"MP"},
    Abbreviation{u"octaves", u"oct"},
    Abbreviation{u"oscillator", u"osc"},
    Abbreviation{u"parameter", u"par"},
    Abbreviation{u"post-processor", u"post"},
    Abbreviation{u"randomizer", u"rand"},
    Abbreviation{u"recognized", u"rec"},
    Abbreviation{u"semitones", u"semi"},
    Abbreviation{u"sequencer", u"seq"},
    Abbreviation{u"simulate", u"sim"},
    Abbreviation{u"smoothness", u"smooth"},
    Abbreviation{u"stabilization", u"stab"},
    Abbreviation{u"synchronization", u"sync"},
    Abbreviation{u"threshold", u"thresh"},
    Abbreviation{u"transformations", u"transf"},
    Abbreviation{u"value", u"val"},
};

Text ToLower(Text text)
{
    std::ranges::transform(text, text.begin(), ToLowerAscii);
    return text;
}

/// Equal ignoring case, or one the plural of the other.
bool IsSameWord(const Text& a, const Text& b)
{
    const Text first = ToLower(a);
    const Text second = ToLower(b);
    return first == second || first == second + u's' || second == first + u's';
}

/// What a host compares: VST 2.4 gets one byte a character, with accents folded away, and may ignore case.
std::string KeyOf(const Text& text)
{
    std::string key = YString(std::u16string_view(text)).ToNarrow();
    std::ranges::transform(key, key.begin(), [](char character) {
        return static_cast<char>(ToLowerAscii(static_cast<unsigned char>(character)));
    });
    return key;
}

bool HasDigit(const Text& word)
{
    return std::ranges::any_of(word, IsDigit);
}

/// At most `room` characters of the text, never ending between the halves of a surrogate pair nor inside a number
/// unless the number begins the text.
Text CutHard(const Text& text, std::size_t room)
{
    std::size_t end = std::min(room, text.size());
    if (end > 0 && end < text.size() && unicode::IsHighSurrogate(text[end - 1]))
        --end;
    if (end > 0 && end < text.size() && IsDigit(text[end - 1]) && IsDigit(text[end]))
    {
        std::size_t start = end;
        while (start > 0 && IsDigit(text[start - 1]))
            --start;
        if (start > 0)
            end = start;
    }
    Text cut = text.substr(0, end);
    while (!cut.empty() && cut.back() == u' ')
        cut.pop_back();
    return cut;
}

Words SplitWords(std::u16string_view group)
{
    Words words;
    for (std::size_t from = 0; from < group.size();)
    {
        const std::size_t space = std::min(group.find(u' ', from), group.size());
        if (space > from)
            words.emplace_back(group.substr(from, space - from));
        from = space + 1;
    }
    return words;
}

/// At most `room` characters of the text, of whole words: every number, and as many of the other words from the left
/// as fit beside them. Where the numbers alone take more, a plain cut.
Text Cut(const Text& text, std::size_t room)
{
    if (text.size() <= room)
        return text;
    const Words words = SplitWords(text);
    std::size_t numbersLeft = 0; ///< what the numbers still to come take, each with a space before it
    for (const Text& word : words)
    {
        if (HasDigit(word))
            numbersLeft += word.size() + 1;
    }
    Words kept;
    std::size_t length = 0;
    bool full = false; ///< once a word is left out, only numbers follow
    for (const Text& word : words)
    {
        const std::size_t needed = (kept.empty() ? 0 : 1) + word.size();
        if (HasDigit(word))
            numbersLeft -= word.size() + 1;
        else if (full || length + needed + numbersLeft > room)
        {
            full = true;
            continue;
        }
        if (word == u"-" && (kept.empty() || kept.back() == u"-"))
            continue;
        kept.push_back(word);
        length += needed;
    }
    while (!kept.empty() && kept.back() == u"-")
        kept.pop_back();
    Text result;
    for (const Text& word : kept)
        result += (result.empty() ? u"" : u" ") + word;
    return !result.empty() && result.size() <= room ? result : CutHard(text, room);
}

/// Long words lose their end; a word with a digit in it is left whole.
bool IsCuttable(const Text& word)
{
    return word.size() > kCutWordLength && !HasDigit(word);
}

Text CutWord(const Text& word)
{
    if (!IsCuttable(word))
        return word;
    return word.substr(0, unicode::IsHighSurrogate(word[kCutWordLength - 1]) ? kCutWordLength - 1 : kCutWordLength);
}

std::optional<Text> FindAbbreviation(const Text& word)
{
    const Text lower = ToLower(word);
    const auto found = std::ranges::find(kAbbreviations, std::u16string_view(lower), &Abbreviation::word);
    if (found == kAbbreviations.end())
        return std::nullopt;
    Text shortForm(found->shortForm);
    const bool capital = word.front() != lower.front();
    if (capital)
        shortForm.front() = ToUpperAscii(shortForm.front());
    return shortForm;
}

Text Abbreviate(const Text& word)
{
    return FindAbbreviation(word).value_or(word);
}

std::vector<Words> SplitGroups(const Text& name)
{
    std::vector<Words> groups;
    std::size_t start = 0;
    while (true)
    {
        const std::size_t end = name.find(kGroupSeparator, start);
        groups.push_back(
            SplitWords(std::u16string_view(name).substr(start, end == Text::npos ? Text::npos : end - start)));
        if (end == Text::npos)
            return groups;
        start = end + kGroupSeparator.size();
    }
}

Text Join(const std::vector<Words>& groups, std::u16string_view separator)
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

/// The text in lower case, with each number replaced by "#": what the names of one kind have in common.
Text FamilyOf(const Text& text)
{
    Text family;
    for (const char16_t character : ToLower(text))
    {
        if (!IsDigit(character))
            family += character;
        else if (family.empty() || family.back() != u'#')
            family += u'#';
    }
    return family;
}

/// A full name split into the groups before its last " - " and its setting: "MIDI controllers" and
/// "Controller 12 MaxValue". The parameter of a group itself, a name without groups such as "MultiParameter 1" beside
/// "MultiParameter 1 - Value", has its words as its one group and no setting.
struct Name
{
    Text full;
    std::vector<Words> groups;
    Words setting;
};

/// How a family of names is shortened, alike for all of them: names whose groups differ at most in their numbers.
struct Shortening
{
    bool repeatsOnce = false;
    bool abbreviateGroups = false;
    std::set<Text> abbreviatedWords; ///< of the settings, in lower case
    bool noDashes = false;
    std::set<Text> cutWords;                                     ///< of the settings, in lower case
    std::set<std::pair<std::size_t, std::size_t>> cutGroupWords; ///< (group, word)
    std::set<std::size_t> droppedGroups;                         ///< never the first
    std::optional<std::size_t> groupRoom;                        ///< the most that the groups may take
    bool settingOnly = false;

    friend bool operator==(const Shortening&, const Shortening&) = default;
};

/// Drops what a group says again: "MIDI note controllers - Note controller 1" says "note controller" twice, and the
/// group keeps what the next lacks. A setting that only repeats its group ("High-pass filter - High-pass filter") is
/// the group's own parameter and goes instead.
void SayRepeatsOnce(std::vector<Words>& groups, Words& setting)
{
    for (std::size_t index = 0; index < groups.size(); ++index)
    {
        Words& words = groups[index];
        const Words& next = index + 1 < groups.size() ? groups[index + 1] : setting;
        for (std::size_t count = std::min(words.size(), next.size()); count > 0; --count)
        {
            const std::size_t first = words.size() - count;
            if (!std::equal(words.begin() + static_cast<std::ptrdiff_t>(first), words.end(), next.begin(), IsSameWord))
                continue;
            if (&next == &setting && count == setting.size())
                setting.clear();
            else
                words.resize(first);
            break;
        }
    }
}

/// The groups and the setting of a name as the shortening gives them, each joined.
std::pair<Text, Text> RenderParts(const Name& name, const Shortening& shortening)
{
    // Repeats are found among the words as they are, and only the ends of groups go, so the places of the words
    // that are left stay as they were.
    std::vector<Words> groups = name.groups;
    Words setting = name.setting;
    if (shortening.repeatsOnce)
        SayRepeatsOnce(groups, setting);
    for (std::size_t group = 0; group < groups.size(); ++group)
    {
        for (std::size_t word = 0; word < groups[group].size(); ++word)
        {
            Text& text = groups[group][word];
            if (shortening.abbreviateGroups)
                text = Abbreviate(text);
            if (shortening.cutGroupWords.contains({group, word}))
                text = CutWord(text);
        }
    }
    for (Text& word : setting)
    {
        const Text lower = ToLower(word);
        if (shortening.abbreviatedWords.contains(lower))
            word = Abbreviate(word);
        if (shortening.cutWords.contains(lower))
            word = CutWord(word);
    }
    for (auto dropped = shortening.droppedGroups.rbegin(); dropped != shortening.droppedGroups.rend(); ++dropped)
    {
        if (*dropped < groups.size())
            groups.erase(groups.begin() + static_cast<std::ptrdiff_t>(*dropped));
    }

    Text head = Join(groups, shortening.noDashes ? kWordSeparator : kGroupSeparator);
    if (shortening.groupRoom)
        head = Cut(head, *shortening.groupRoom);
    return {head, Join({setting}, kWordSeparator)};
}

/// The name with every step of the shortening applied.
Text RenderAll(const Name& name, const Shortening& shortening, std::size_t maxLength)
{
    if (shortening == Shortening{})
        return name.full;
    const auto [head, setting] = RenderParts(name, shortening);
    if (shortening.settingOnly)
        return Cut(setting.empty() ? head : setting, maxLength);
    if (head.empty() || setting.empty())
        return head + setting;
    return head + Text(shortening.noDashes ? kWordSeparator : kGroupSeparator) + setting;
}

/// Of the words of the settings that the family cuts, a name cuts only those that it needs, from the left.
Text Render(const Name& name, const Shortening& shortening, std::size_t maxLength)
{
    if (shortening.cutWords.empty())
        return RenderAll(name, shortening, maxLength);
    Shortening fewer = shortening;
    fewer.cutWords.clear();
    Text text = RenderAll(name, fewer, maxLength);
    for (const Text& word : name.setting)
    {
        if (text.size() <= maxLength)
            break;
        if (const Text lower = ToLower(word);
            shortening.cutWords.contains(lower) && fewer.cutWords.insert(lower).second)
            text = RenderAll(name, fewer, maxLength);
    }
    return text;
}

/// Takes a step of the shortening (`on`) or takes it back.
using Step = std::function<void(Shortening&, bool on)>;

/// The step that puts `key` into one of the shortening's sets.
template <typename Key>
Step Include(std::set<Key> Shortening::*set, Key key)
{
    return [set, key = std::move(key)](Shortening& shortening, bool on) {
        if (on)
            (shortening.*set).insert(key);
        else
            (shortening.*set).erase(key);
    };
}

/// Finds the least that shortens every name of a family into the room, trying the steps of the header in their order
/// and then taking back each step that the later ones made needless.
class FamilyShortener
{
public:
    FamilyShortener(std::vector<const Name*> members, std::size_t maxLength)
        : members_(std::move(members)), maxLength_(maxLength)
    {
    }

    Shortening Find()
    {
        if (AllFit())
            return shortening_;
        // An abbreviation reads as well as the whole word, so the groups are cut first only where the settings would
        // be cut otherwise.
        const auto [settingsFirst, wholeSettingsFirst] = Run(false);
        if (settingsFirst.cutWords.empty() && !settingsFirst.settingOnly)
            return settingsFirst;
        const auto [groupsFirst, wholeGroupsFirst] = Run(true);
        return wholeGroupsFirst > wholeSettingsFirst ? groupsFirst : settingsFirst;
    }

private:
    bool Fits(const Name& name) const { return Render(name, shortening_, maxLength_).size() <= maxLength_; }
    bool AllFit() const
    {
        return std::ranges::all_of(members_, [this](const Name* name) { return Fits(*name); });
    }

    /// How many names fit and show their setting whole, as it reads once repeats are said once.
    std::size_t CountWholeSettings() const
    {
        Shortening repeatsOnce;
        repeatsOnce.repeatsOnce = shortening_.repeatsOnce;
        return static_cast<std::size_t>(std::ranges::count_if(members_, [&](const Name* name) {
            const Text setting = RenderParts(*name, repeatsOnce).second;
            const Text text = Render(*name, shortening_, maxLength_);
            return !setting.empty() && text.size() <= maxLength_ && text.ends_with(setting);
        }));
    }

    /// Shortens from scratch, the words of the groups first or those of the settings first, and gives the result with
    /// the number of names whose setting it keeps whole.
    std::pair<Shortening, std::size_t> Run(bool groupsFirst)
    {
        shortening_ = Shortening{};
        undos_.clear();
        if (!Shorten(groupsFirst))
            Take([](Shortening& shortening, bool on) { shortening.settingOnly = on; });
        // Saying repeats once, the first step, stays whenever it was taken, so that a group's own parameter shows
        // the group as the others do. A step goes back only if no setting that it keeps whole is cut then.
        for (auto step = undos_.rbegin(); step + 1 != undos_.rend(); ++step)
        {
            const std::size_t whole = CountWholeSettings();
            (*step)(shortening_, false);
            if (!AllFit() || CountWholeSettings() < whole)
                (*step)(shortening_, true);
        }
        return {shortening_, CountWholeSettings()};
    }

    /// Applies the step, keeps it for the taking back, and tells whether all fit now.
    bool Take(Step step)
    {
        step(shortening_, true);
        undos_.push_back(std::move(step));
        return AllFit();
    }

    /// Words of the settings, left to right in each name that is still too long, until it fits.
    bool TakeWords(std::set<Text> Shortening::*words, bool (*applies)(const Text&))
    {
        for (const Name* name : members_)
        {
            for (const Text& word : name->setting)
            {
                const Text lower = ToLower(word);
                if (Fits(*name))
                    break;
                if (!applies(word) || (shortening_.*words).contains(lower))
                    continue;
                Take(Include(words, lower));
            }
        }
        return AllFit();
    }

    bool AbbreviateSettingWords()
    {
        return TakeWords(&Shortening::abbreviatedWords,
                         [](const Text& word) { return FindAbbreviation(word).has_value(); });
    }

    /// Long words of the groups, from the left; with `firstOnly`, of the first group alone.
    bool CutGroupWords(bool firstOnly)
    {
        const std::vector<Words>& groups = members_.front()->groups;
        for (std::size_t group = 0; group < (firstOnly ? std::min<std::size_t>(groups.size(), 1) : groups.size());
             ++group)
        {
            for (std::size_t word = 0; word < groups[group].size(); ++word)
            {
                if (!IsCuttable(Abbreviate(groups[group][word])))
                    continue;
                if (Take(Include(&Shortening::cutGroupWords, std::pair(group, word))))
                    return true;
            }
        }
        return false;
    }

    bool DropInnerGroups()
    {
        for (std::size_t group = 1; group < members_.front()->groups.size(); ++group)
        {
            if (Take(Include(&Shortening::droppedGroups, group)))
                return true;
        }
        return false;
    }

    /// The groups get what room the longest setting leaves them, if that is a word's worth.
    bool FitGroups()
    {
        std::size_t longestSetting = 0;
        for (const Name* name : members_)
            longestSetting = std::max(longestSetting, RenderParts(*name, shortening_).second.size());
        if (longestSetting + kWordSeparator.size() + kCutWordLength > maxLength_)
            return false;
        const std::size_t room = maxLength_ - longestSetting - kWordSeparator.size();
        return Take([room](Shortening& shortening, bool on) {
            shortening.groupRoom = on ? std::optional(room) : std::nullopt;
        });
    }

    /// Takes the steps of the header in their order until all fit, or, `groupsFirst`, those that shorten the groups
    /// before those that shorten the settings, so that a setting that fits beside the shortened groups stays whole.
    bool Shorten(bool groupsFirst)
    {
        const auto repeatsOnce = [this] {
            return Take([](Shortening& shortening, bool on) { shortening.repeatsOnce = on; });
        };
        const auto abbreviateGroups = [this] {
            return Take([](Shortening& shortening, bool on) { shortening.abbreviateGroups = on; });
        };
        const auto noDashes = [this] {
            return Take([](Shortening& shortening, bool on) { shortening.noDashes = on; });
        };
        const auto cutSettingWords = [this] { return TakeWords(&Shortening::cutWords, IsCuttable); };
        if (groupsFirst)
        {
            return repeatsOnce() || abbreviateGroups() || noDashes() || CutGroupWords(true) ||
                   AbbreviateSettingWords() || cutSettingWords();
        }
        return repeatsOnce() || abbreviateGroups() || AbbreviateSettingWords() || noDashes() || cutSettingWords() ||
               CutGroupWords(false) || DropInnerGroups() || FitGroups();
    }

    std::vector<const Name*> members_;
    std::size_t maxLength_;
    Shortening shortening_;
    std::vector<Step> undos_;
};

std::vector<Name> Parse(std::span<const YString> names)
{
    std::vector<Name> parsed;
    for (const YString& name : names)
    {
        Name& entry = parsed.emplace_back();
        entry.full = name.ToWide();
        entry.groups = SplitGroups(entry.full);
        entry.setting = std::move(entry.groups.back());
        entry.groups.pop_back();
    }
    // A name that is the groups of others is their group's own parameter.
    std::set<Text> groupFamilies;
    for (const Name& name : parsed)
    {
        if (!name.groups.empty())
            groupFamilies.insert(FamilyOf(Join(name.groups, kGroupSeparator)));
    }
    for (Name& name : parsed)
    {
        if (name.groups.empty() && groupFamilies.contains(FamilyOf(Join({name.setting}, kWordSeparator))))
        {
            name.groups.push_back(std::move(name.setting));
            name.setting.clear();
        }
    }
    return parsed;
}

/// The family of a name: its groups with their numbers left out, or, for a name without groups, the whole name so.
Text FamilyKey(const Name& name)
{
    if (name.groups.empty())
        return u'\n' + FamilyOf(Join({name.setting}, kWordSeparator));
    return FamilyOf(Join(name.groups, kGroupSeparator));
}

/// Where no shortening tells names apart, all but one of them end in a mark of their own, "~2", "~3" and so on, which
/// no other result has: the full name that fits keeps its form, else the first.
void MarkCollisions(const std::vector<Name>& names, std::vector<Text>& results, std::size_t maxLength)
{
    std::map<std::string, std::vector<std::size_t>> byKey;
    std::set<std::string> taken;
    for (std::size_t index = 0; index < results.size(); ++index)
    {
        byKey[KeyOf(results[index])].push_back(index);
        taken.insert(KeyOf(results[index]));
    }
    std::vector<std::size_t> marked;
    for (const auto& [key, indices] : byKey)
    {
        if (indices.size() < 2)
            continue;
        const auto unchanged =
            std::ranges::find_if(indices, [&](std::size_t index) { return results[index] == names[index].full; });
        const std::size_t keeper = unchanged != indices.end() ? *unchanged : indices.front();
        std::ranges::copy_if(indices, std::back_inserter(marked),
                             [keeper](std::size_t index) { return index != keeper; });
    }
    std::ranges::sort(marked);
    for (const std::size_t index : marked)
    {
        for (int number = kFirstMark;; ++number)
        {
            const Text mark = kMarkSign + YString::FromInt(number).ToWide();
            if (mark.size() > maxLength)
                break;
            const Text candidate = Cut(results[index], maxLength - mark.size()) + mark;
            if (taken.insert(KeyOf(candidate)).second)
            {
                results[index] = candidate;
                break;
            }
        }
    }
}
} // namespace

std::vector<YString> ShortenParameterNames(std::span<const YString> names, std::size_t maxLength)
{
    const std::vector<Name> parsed = Parse(names);
    std::map<Text, std::vector<const Name*>> families;
    for (const Name& name : parsed)
        families[FamilyKey(name)].push_back(&name);
    std::map<Text, Shortening> shortenings;
    for (auto& [key, members] : families)
        shortenings[key] = FamilyShortener(members, maxLength).Find();

    std::vector<Text> results;
    for (const Name& name : parsed)
        results.push_back(Render(name, shortenings[FamilyKey(name)], maxLength));
    MarkCollisions(parsed, results, maxLength);

    std::vector<YString> shortened;
    for (const Text& result : results)
        shortened.emplace_back(std::u16string_view(result));
    return shortened;
}
