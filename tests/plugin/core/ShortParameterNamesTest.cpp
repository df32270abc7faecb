#include "plugin/core/automation/ShortParameterNames.h"

#include <gmock/gmock.h>

#include <set>

namespace
{
constexpr std::size_t kRoom = 24;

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
    names.push_back("Dry");
    return names;
}

std::vector<std::string> Numbers(const std::string& text)
{
    std::vector<std::string> numbers;
    std::string current;
    for (const char character : text + ' ')
    {
        if (character >= '0' && character <= '9')
            current += character;
        else if (!current.empty())
            numbers.push_back(std::exchange(current, {}));
    }
    return numbers;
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
        EXPECT_TRUE(seen.insert(YString(name.c_str()).ToLower().ToUtf8()).second) << full << " -> " << name;
        EXPECT_EQ(Numbers(name), Numbers(full)) << full << " -> " << name;
        if (full.size() <= kRoom)
        {
            EXPECT_EQ(name, full);
        }
    }
}

TEST(ShortParameterNames, TakeTheFirstFormThatFitsAndIsFree)
{
    const std::vector<YString> names{"MIDI controllers - Controller 12 MaxValue",
                                     "MIDI note controllers - Note controller 12 Value",
                                     "MultiParameter 3 - Parameter 4 MaxValue",
                                     "Synchronization - Synchronization",
                                     "Equalizer band 5 - Frequency 5",
                                     "Basic - Invert right channel",
                                     "Simulate realistic shapes",
                                     "Wet"};
    EXPECT_THAT(Shorten(names), testing::ElementsAre("MIDI - Ctl 12 MaxVal", "MIDI - Note ctl 12 Val",
                                                     "MP 3 - Par 4 MaxVal", "Synchronization", "EQ band 5 - Freq 5",
                                                     "Bas Invert right channel", "Simu realistic shapes", "Wet"));
}

TEST(ShortParameterNames, MarkWhatNoShorterFormTellsApart)
{
    // Alike but for what lies beyond the room.
    const std::vector<YString> names{"Averaging window length first", "Averaging window length second",
                                     "Averaging window length third"};
    const std::vector<std::string> shortened = Shorten(names, 12);
    EXPECT_THAT(shortened, testing::Each(testing::SizeIs(testing::Le(12u))));
    EXPECT_EQ(std::set(shortened.begin(), shortened.end()).size(), 3u) << testing::PrintToString(shortened);
}

TEST(ShortParameterNames, ShortenNamesThatDifferInTheirNumbersAlike)
{
    const std::vector<YString> names{"MIDI note controllers - Note controller 6 Enabled",
                                     "MIDI note controllers - Note controller 12 Enabled"};
    EXPECT_THAT(Shorten(names), testing::ElementsAre("MIDI Note ctl 6 Enabled", "MIDI Note ctl 12 Enabled"));
}
