/*
 * Checks how a list of parameter names is cut down to a limited length while the names stay
 * distinct, keep their numbers and remain readable. The list is shortened as a whole: a form
 * chosen for one name depends on its group and on what the other names take, so the same name can
 * come out differently in another list. Some tests check such rules over many names, and others
 * pin exact results. The shared variant is expected to hand out one result for equal lists at an
 * equal room.
 */
#include "plugin/core/automation/ShortParameterNames.h"
#include "plugin/core/automation/SharedShortParameterNames.h"

#include "support/TextNumbers.h"

#include <gmock/gmock.h>

#include <set>

namespace
{
// The longest shortened name. Where characters beyond ASCII occur it is checked in UTF-16 units;
// for plain ASCII names this equals the UTF-8 bytes.
constexpr std::size_t kRoom = 24;

// Returns UTF-8 strings in the order of the names, which the matchers can compare with literals
// and print.
std::vector<std::string> Shorten(const std::vector<YString>& names, std::size_t room = kRoom)
{
    std::vector<std::string> shortened;
    for (const YString& name : ShortenParameterNames(names, room))
        shortened.emplace_back(name.ToUtf8());
    return shortened;
}

/// The groups of numbered names that products have, each with as many numbers as a product shows.
std::vector<YString> NumberedNames()
{
    // 32 numbers with ten names each, 36 names of the MultiParameter groups and three single ones
    // make 359 names to keep apart.
    std::vector<YString> names;
    for (int number = 1; number <= 32; ++number)
    {
        const YString n = YString::FromInt(number);
        for (const char* setting : {" Enabled", " Invert", " MaxValue", " Range", " Value"})
            names.push_back("MIDI controllers - Controller " + n + setting);
        for (const char* setting : {" Enabled", " MaxValue", " Value"})
            names.push_back("MIDI note controllers - Note controller " + n + setting);
        names.push_back("LFO 1 - Shape - Step sequencer - Value " + n);
        names.push_back("LFO 1 - Shape - Step sequencer - Shape " + n);
    }
    for (int multi = 1; multi <= 4; ++multi)
    {
        for (int parameter = 2; parameter <= 4; ++parameter)
        {
            for (const char* setting : {" MaxValue", " Range", " Value"})
                names.push_back("MultiParameter " + YString::FromInt(multi) + " - Parameter " +
                                YString::FromInt(parameter) + setting);
        }
    }
    names.push_back("Synchronization - Synchronization");
    names.push_back("Synchronization - Reserved");
    // Has to stay last: one test expects it at the end of the result, and another replaces the
    // last name.
    names.push_back("Dry");
    return names;
}

} // namespace

TEST(ShortParameterNames, ShortenTheSharedWordsAndKeepTheNumberAndTheSetting)
{
    const std::vector<YString> names = NumberedNames();
    const std::vector<std::string> shortened = Shorten(names);
    ASSERT_EQ(shortened.size(), names.size());

    std::set<std::string> seen;
    for (std::size_t index = 0; index < names.size(); ++index)
    {
        const std::string full = names[index].ToUtf8();
        const std::string& name = shortened[index];
        EXPECT_LE(name.size(), kRoom) << full;
        // Compared in lower case, so two names that differ in case alone count as a clash.
        EXPECT_TRUE(seen.insert(YString(name.c_str()).ToLower().ToUtf8()).second) << full << " -> " << name;
        // Equal lists of numbers mean that no number was lost or cut, and also that no name needed
        // a mark such as ~2, which would add one.
        EXPECT_EQ(NumbersIn(name), NumbersIn(full)) << full << " -> " << name;
    }
    EXPECT_EQ(shortened.back(), "Dry");
}

TEST(ShortParameterNames, ShortenAGroupAlikeInAllItsParameters)
{
    const std::vector<YString> names{"Equalizer band 1 - Enable 1",
                                     "Equalizer band 1 - Frequency 1",
                                     "Equalizer band 1 - Q 1",
                                     "Equalizer band 1 - Harmonics 1",
                                     "Equalizer band 1 - Harmonics semitones 1",
                                     "MultiParameter 3",
                                     "MultiParameter 3 - Value",
                                     "MultiParameter 3 - MaxValue",
                                     "MultiParameter 3 - Parameter 4 MaxValue",
                                     "MIDI controllers - Controller 12 Value",
                                     "MIDI note controllers - Note controller 12 Value",
                                     "MIDI note controllers - Note controller 12 MaxValue",
                                     "Synchronization - Synchronization",
                                     "Synchronization - Reserved",
                                     "Basic - Invert left speaker",
                                     "Basic - Invert right speaker",
                                     "Basic - Gain",
                                     "Stereo - Swap left and right",
                                     "Stereo - Gain",
                                     "Basic settings - Average length",
                                     "Basic settings - Smoothness",
                                     "Simulate realistic shapes",
                                     "Wet"};
    // Abbreviations spread through a group. "EQ band 1 - Harmonics 1" would fit with its 23
    // characters, but becomes Harm because "Harmonics semitones" needs it. "Basi Gain" follows
    // "Basi Invert left speaker", which fills the 24 exactly. "Basic settings" is a group of its
    // own and keeps its words.
    EXPECT_THAT(Shorten(names),
                testing::ElementsAre("EQ band 1 - Enable 1", "EQ band 1 - Frequency 1", "EQ band 1 - Q 1",
                                     "EQ band 1 - Harm 1", "EQ band 1 - Harm semi 1", "MP 3", "MP 3 - Value",
                                     "MP 3 - MaxValue", "MP 3 - Par 4 MaxValue", "MIDI - Ctl 12 Value",
                                     "MIDI Note ctl 12 Value", "MIDI Note ctl 12 MaxVal", "Sync", "Sync - Reserved",
                                     "Basi Invert left speaker", "Basi Inve right speaker", "Basi Gain",
                                     "Stereo Swap left & right", "Stereo Gain", "Basic settings - Avg len",
                                     "Basic settings - Smooth", "Sim realistic shapes", "Wet"));
    // Where the group's words can go instead, the setting stays whole; where only an abbreviation of the setting's
    // is needed, the group stays whole.
    const std::vector<YString> alone{"Basic - Invert right speaker", "Basic - Gain"};
    // Without the left speaker's name nothing needs the shorter group. "Basic Inve right speaker"
    // has exactly 24 characters, so Basic stays whole, unlike in the list above.
    EXPECT_THAT(Shorten(alone), testing::ElementsAre("Basic Inve right speaker", "Basic Gain"));
    const std::vector<YString> abbreviated{"High-pass filter - Frequency", "High-pass filter - Q"};
    // The full name has 28 characters, and Freq alone brings it to 23, so neither the group nor
    // the separator is touched.
    EXPECT_THAT(Shorten(abbreviated), testing::ElementsAre("High-pass filter - Freq", "High-pass filter - Q"));
}

TEST(ShortParameterNames, StayDistinctWithinTheRoomAndKeepNumbersAndCharactersWhole)
{
    // These lists are checked against rules and not against exact results. In the last one, 23
    // letters stand before a character that takes two UTF-16 units, so a plain cut at 24 would
    // keep half of it.
    const std::vector<std::vector<std::u16string>> cases{
        // Alike but for a trailing number beyond the room.
        {u"Averaging window length of the band 9", u"Averaging window length of the band 10",
         u"Averaging window length of the band 11"},
        // A mark that a name has already.
        {u"Level~2", u"Level", u"Level"},
        {u"Low-pass filter cutoff~2", u"Low-pass filter cutoff~2", u"Low-pass filter cutoff 2"},
        // Just in, and just beyond, the room.
        {u"Exactly twenty-four char", u"Just beyond the room here"},
        // Accents that a host's 8-bit text folds away, and surrogate pairs at the room and at a word's cut.
        {u"Fréquence de coupure 1", u"Frequence de coupure 1", u"Fréquence de la coupure du filtre 1"},
        {u"Abcdefghijklmnopqrstuvw𝄞9", u"Abcdefghijklmnopqrstuvw𝄞8", u"Abc𝄞def ghijkl mnopqr stuvwx yz"},
    };
    for (const std::vector<std::u16string>& texts : cases)
    {
        std::vector<YString> names;
        for (const std::u16string& text : texts)
            names.emplace_back(std::u16string_view(text));
        // Called directly and not through Shorten, since the checks below need the UTF-16 and the
        // narrow form as well.
        const std::vector<YString> shortened = ShortenParameterNames(names, kRoom);
        ASSERT_EQ(shortened.size(), names.size());
        std::set<std::string> seen;
        for (std::size_t index = 0; index < names.size(); ++index)
        {
            const std::u16string name = shortened[index].ToWide();
            const std::string where = names[index].ToUtf8() + " -> " + shortened[index].ToUtf8();
            EXPECT_LE(name.size(), kRoom) << where;
            // The narrow form is what must differ: "Fréquence" and "Frequence" are different
            // texts, but may become equal once the accent is folded away.
            EXPECT_TRUE(seen.insert(YString(shortened[index].ToNarrow().c_str()).ToLower().ToUtf8()).second) << where;
            for (std::size_t at = 0; at < name.size(); ++at)
            {
                // A high surrogate must be followed by a low one; a high one at the end or before
                // anything else is a character cut in two.
                const bool high = name[at] >= 0xD800 && name[at] <= 0xDBFF;
                EXPECT_TRUE(!high || (at + 1 < name.size() && name[at + 1] >= 0xDC00 && name[at + 1] <= 0xDFFF))
                    << where;
            }
            const std::string text = shortened[index].ToUtf8();
            const std::vector<std::string> fullNumbers = NumbersIn(names[index].ToUtf8());
            // What follows a ~ is left out, as a mark brings a number that the full name lacks.
            // Before it, a number may be missing but not altered: 10 cut to 1 would not be found
            // among the full name's numbers.
            for (const std::string& number : NumbersIn(text.substr(0, text.find('~'))))
                EXPECT_THAT(fullNumbers, testing::Contains(number)) << where;
        }
    }

    const std::vector<YString> marked{"Level~2", "Level", "Level"};
    // The first "Level" keeps its name. The second needs a mark, and as ~2 is already the name of
    // another parameter, it gets ~3.
    EXPECT_THAT(Shorten(marked), testing::ElementsAre("Level~2", "Level", "Level~3"));
    const std::vector<YString> edge{"Exactly twenty-four char"};
    // A name that fills the room exactly is left as it is.
    EXPECT_THAT(Shorten(edge), testing::ElementsAre("Exactly twenty-four char"));
    const std::vector<YString> numbered{"Averaging window length of the band 9",
                                        "Averaging window length of the band 10"};
    // The words in the middle give way so that the number at the end, which tells the names apart,
    // survives.
    EXPECT_THAT(Shorten(numbered), testing::ElementsAre("Averaging window 9", "Averaging window 10"));
}

TEST(ShortParameterNames, MarkWhatNoShorterFormTellsApart)
{
    // Alike but for what lies beyond the room.
    const std::vector<YString> names{"Averaging window length first", "Averaging window length second",
                                     "Averaging window length third"};
    // The first 12 characters are "Averaging wi" in all three names, so cutting alone would make
    // them equal. The test asks for three different names within the room and leaves their form
    // open.
    const std::vector<std::string> shortened = Shorten(names, 12);
    EXPECT_THAT(shortened, testing::Each(testing::SizeIs(testing::Le(12u))));
    EXPECT_EQ(std::set(shortened.begin(), shortened.end()).size(), 3u) << testing::PrintToString(shortened);
}

TEST(ShortParameterNames, ShortenNamesThatDifferInTheirNumbersAlike)
{
    const std::vector<YString> names{"MIDI note controllers - Note controller 6 Enabled",
                                     "MIDI note controllers - Note controller 12 Enabled"};
    // The name with 12 fills the room exactly and the one with 6 has a character to spare, yet
    // both use the same words.
    EXPECT_THAT(Shorten(names), testing::ElementsAre("MIDI Note ctl 6 Enabled", "MIDI Note ctl 12 Enabled"));
}

TEST(ShortParameterNames, AreSharedOnlyByTheSameNamesAtTheSameRoom)
{
    const std::vector<YString> names = NumberedNames();
    std::vector<YString> renamed = names;
    // The two lists differ in their last name alone, so a result may be shared only after the
    // whole list has been compared.
    renamed.back() = "MIDI controllers - Controller 32 Renamed";

    const auto first = ShortenParameterNamesShared(names, kRoom);
    // Compares the pointers and not the names, so equality means one and the same result. Holding
    // first keeps that result in use during the second call.
    EXPECT_EQ(ShortenParameterNamesShared(names, kRoom), first) << "the same numbering is shortened once";
    EXPECT_EQ(*first, ShortenParameterNames(names, kRoom));
    EXPECT_EQ(*ShortenParameterNamesShared(renamed, kRoom), ShortenParameterNames(renamed, kRoom));
    // The same names at another room must not get the result made for 24.
    EXPECT_EQ(*ShortenParameterNamesShared(names, 12), ShortenParameterNames(names, 12));
}
