/*
 * Checks how YAudioPluginAutomation numbers the values of its adapters and passes them between a
 * host, an effect and an editor. Adapters are added first and numbered next, and from then on the
 * host's calls go by number or by name. The first group of tests uses NamedValues, an adapter that
 * stores bare positions, so that what is seen comes from the automation itself. The second builds
 * adapters from parameter records and follows a position through curve, rounding and text into the
 * record. Messages to the host wait for the processing lock to be released and editor updates wait
 * to be delivered, so many tests check both before and after that moment.
 */
#include "plugin/core/automation/YAudioPluginAutomation.h"

#include "core/random/YRandomGenerator.h"
#include "plugin/core/automation/ParameterBase.h"
#include "plugin/core/automation/ParameterBaseCustom.h"
#include "plugin/core/automation/ShortParameterNames.h"
#include "plugin/core/automation/YParameterView.h"
#include "plugin/core/automation/YProcessingLock.h"
#include "plugin/core/effect/YPlugin.h"
#include "plugin/core/parameters/ParameterText.h"
#include "support/Allocations.h"
#include "support/ExpectError.h"
#include "support/plugin/core/RecordingHost.h"

#include <chrono>
#include <functional>
#include <future>
#include <set>
#include <thread>
#include <utility>

using testing::ElementsAre;
using testing::IsEmpty;
using testing::Pair;

namespace
{
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Stores positions without a curve, so a value reads back as it was written. Access goes through
// at(), which makes a wrong index throw instead of touching other memory.
struct NamedValues : YAutomationAdapter
{
    // The base class is initialized before the names are moved from, so it still sees their
    // number. The values take their size from the member, not from the emptied argument, which
    // works because names is declared before values.
    explicit NamedValues(std::vector<YString> valueNames)
        : YAutomationAdapter(static_cast<int>(valueNames.size())), names(std::move(valueNames)), values(names.size())
    {
    }

    void SetPosition(int index, const YPosition& position, bool) override { values.at(index) = At(index, position); }
    double GetValue01(int index) const override { return values.at(index); }
    YString GetName(int index) const override { return names.at(index); }
    bool IsRandomizable() const override { return randomizable; }
    void UpdateEditor() override { ++updates; }

    /// The value of each is its position.
    double At(int index, const YPosition& position) const
    {
        // The default goes in as well, because a position close enough to it stands for exactly
        // that value.
        return position.ToValue(std::identity(), GetDefaultValue01(index));
    }

    std::vector<YString> names;
    std::vector<double> values;
    bool randomizable = true;
    int updates = 0;
};

// The host is declared before the plug-in and so outlives it, as the plug-in keeps a pointer to
// it.
struct AutomationTest : testing::Test
{
    AutomationTest() { plugin.SetHostInterface(&host); }

    // Numbers everything again on each call, so a later adapter with a lower order key moves the
    // earlier ones up.
    NamedValues& Add(std::vector<YString> names, int orderKey = 0)
    {
        NamedValues& adapter = plugin.AddAutomationAdapter(std::make_unique<NamedValues>(std::move(names)));
        // Has to come before the numbering, which sorts by this key.
        adapter.orderKey = orderKey;
        plugin.NumberParameters();
        return adapter;
    }

    RecordingHost host;
    YAudioPluginAutomation plugin;
};

TEST_F(AutomationTest, NumbersByOrderKeyAndThenByArrival)
{
    // Added first and numbered 0 at that time, it ends at 3, behind a, b and c with their lower
    // key. The adapter without values takes no number.
    const NamedValues& late = Add({"d"}, 5);
    Add({"a", "b"}, 1);
    Add({}, 1);
    NamedValues& second = Add({"c"}, 1);
    // Set after the last numbering, yet the parameter's ID below already contains both, so it is
    // put together when asked for.
    second.namePrefix = "LFO 1";
    second.groupName = "Wave";

    EXPECT_EQ(late.GetFirstID(), 3);
    EXPECT_EQ(plugin.GetParameterName(1), "b");
    EXPECT_EQ(plugin.GetParameterID(2), "LFO 1 - Wave - c");
    EXPECT_EQ(plugin.GetParameterID(3), "d");
}

// What an adapter shows when it is first numbered is how a fresh instance starts, whatever moves it later or however
// often the plug-in numbers again; a host value that sending back would not change reads as the value's own text.
TEST_F(AutomationTest, DefaultsAreTheValuesOfTheFirstNumbering)
{
    // Gives the two ways to a text different looks, "held" with two digits against nine digits, so
    // that the result tells which one was taken.
    struct Shown : NamedValues
    {
        using NamedValues::NamedValues;
        YString GetValueName(int index) const override { return "held " + YString::FromDouble(values.at(index), 2); }
        YString GetValueNameAt(int index, const YPosition& position) const override
        {
            return YString::FromDouble(At(index, position), 9);
        }
    };
    auto made = std::make_unique<Shown>(std::vector<YString>{"a", "b"});
    // Has to be set before the first numbering, which takes these values as the defaults.
    made->values = {0.25, 1.0};
    Shown& adapter = plugin.AddAutomationAdapter(std::move(made));
    // No parameter 0 exists yet, and 0.5 is the answer for a number without a parameter.
    EXPECT_EQ(plugin.GetParameterDefaultValue(0), 0.5) << "not numbered yet";
    plugin.NumberParameters();

    plugin.SetParameter(0, 0.75);
    // Numbers the parameters a second time while the first stands at 0.75; its default must stay
    // 0.25.
    Add({"c"});
    EXPECT_EQ(plugin.GetParameterDefaultValue(0), 0.25);
    EXPECT_EQ(plugin.GetParameterDefaultValue(1), 1.0);
    EXPECT_EQ(plugin.GetParameterDefaultValue(2), 0.0);

    // 0.75 is the same in single and double precision, so this matches the held value, whereas
    // 0.7502 is a real difference and gets the text of its own position.
    const double single = static_cast<float>(0.75);
    EXPECT_EQ(plugin.GetParameterValueNameFrom01(0, single), "held 0.75");
    EXPECT_EQ(plugin.GetParameterValueNameFrom01(0, 0.7502), "0.750200000");
    EXPECT_EQ(plugin.GetParameterValueNameFrom01(0, 0.25), "0.250000000");
    // Asking for the text of other positions has not moved the value.
    EXPECT_EQ(adapter.values[0], 0.75);
}

// Every way of a number into a value, a host's outright or only where it changes or the plug-in's own, takes one within
// a host's rounding of the default as the default, once the adapter knows where a fresh instance has it; before it
// does, no number stands for a default.
TEST_F(AutomationTest, ANumberWithinAHostsRoundingOfTheDefaultIsTheDefaultOnceNumbered)
{
    auto made = std::make_unique<NamedValues>(std::vector<YString>{"a"});
    made->values = {0.3};
    NamedValues& adapter = plugin.AddAutomationAdapter(std::move(made));
    const double nearUnnumbered = 0.5 + 0.6 * kRoundingOfHosts;
    adapter.SetValue01(0, nearUnnumbered, true);
    EXPECT_EQ(adapter.values[0], nearUnnumbered) << "not numbered yet";
    // Brings the value back to 0.3, as the numbering that follows makes the current value the
    // default.
    adapter.SetValue01(0, 0.3, true);
    plugin.NumberParameters();

    using Way = std::function<void(double)>;
    const std::vector<std::pair<const char*, Way>> ways{
        {"outright", [this](double value01) { plugin.SetParameter(0, value01); }},
        {"if changed", [this](double value01) { plugin.SetParameterIfChanged(0, value01); }},
        {"the adapter's own", [&adapter](double value01) { adapter.SetValue01(0, value01, false); }}};
    for (const auto& [name, set] : ways)
    {
        // 0.3 in single precision is off by about 1.2e-8, the error of a host that stores floats.
        // The other two lie just inside the tolerance and well outside it. Each round goes to 0.9
        // first, so that a default found afterwards was written and not left over.
        for (const auto& [value01, isDefault] :
             {std::pair(static_cast<double>(static_cast<float>(0.3)), true),
              std::pair(0.3 - 0.9 * kRoundingOfHosts, true), std::pair(0.3 + 3.0 * kRoundingOfHosts, false)})
        {
            set(0.9);
            set(value01);
            EXPECT_EQ(adapter.values[0] == 0.3, isDefault) << name << " " << value01 - 0.3;
            EXPECT_NEAR(adapter.values[0], value01, kRoundingOfHosts) << name;
        }
    }
}

TEST_F(AutomationTest, TemporaryAdaptersAreHiddenAndGoWithoutATrace)
{
    // Stays owned by the test, since it is added by reference, while the other two belong to the
    // plug-in.
    NamedValues borrowed({"borrowed"});
    borrowed.temporary = true;
    Add({"kept"});
    NamedValues& owned = Add({"owned"});
    owned.temporary = true;
    plugin.AddAutomationAdapter(borrowed);
    plugin.NumberParameters();
    EXPECT_EQ(plugin.GetParameterCount(), 3);
    // Both temporary adapters count among the parameters and can be found by name, but are left
    // out of the visible ones.
    EXPECT_EQ(plugin.GetNumberOfVisibleParameters(), 1);
    EXPECT_EQ(plugin.GetParameterIndexByName("owned"), 1);

    // Leaves an update waiting for an adapter that is destroyed on the next line; delivering must
    // then skip it instead of calling into freed memory.
    plugin.NeedUpdateEditor(owned);
    plugin.DestroyTemporaryAutomationAdapters();
    plugin.DeliverEditorUpdates();
    // The numbers 1 and 2 belonged to the temporary adapters and must lead nowhere now, so the
    // borrowed value stays 0.
    plugin.SetParameter(1, 1.0);
    plugin.SetParameter(2, 1.0);
    EXPECT_EQ(borrowed.values[0], 0.0);
    EXPECT_EQ(plugin.GetParameterIndexByName("owned"), -1);
}

TEST_F(AutomationTest, BadNumbersAndValuesFromAHostHarmNothing)
{
    Add({"a"});
    // Just below the range, just past its end, and the largest int, where adding to the number
    // would overflow.
    for (const int id : {-1, 1, std::numeric_limits<int>::max()})
    {
        plugin.SetParameter(id, 1.0);
        EXPECT_EQ(plugin.GetParameter(id), 0.0);
        EXPECT_EQ(plugin.GetParameterDefaultValue(id), 0.5);
        EXPECT_EQ(plugin.GetParameterID(id), "");
    }

    // 7 is limited to 1 and NaN leaves that alone. The third write is within 1e-7 of the held
    // value and does not count as a change, so exactly 1 remains, whereas a distance of 2e-7 does
    // get through.
    plugin.SetParameter(0, 7.0);
    plugin.SetParameter(0, kNaN);
    plugin.SetParameterIfChanged(0, 1.0 - 5e-8);
    EXPECT_EQ(plugin.GetParameter(0), 1.0);
    plugin.SetParameterIfChanged(0, 1.0 - 2e-7);
    EXPECT_LT(plugin.GetParameter(0), 1.0);
    EXPECT_EQ(plugin.ParseParameterValueName(0, "nan"), 0.0);
}

TEST_F(AutomationTest, SendsChangesUnderThePluginsNumbers)
{
    Add({"a"});
    NamedValues& adapter = Add({"b", "c"});
    adapter.values = {0.25, 0.5};
    // The adapter counts its values from 0, while the host must see them as 1 and 2, behind "a".
    adapter.SendAllAutomation();
    // Sends a value 1e-10 away first, so that the host sees a movement even if it already holds
    // the final value. The nudge goes down, as with 0.5, except at 0, where it goes up to stay in
    // range.
    adapter.SendAutomationValueWithChange(0, 0.0);
    adapter.SendAutomationValueWithChange(1, 0.5);
    // The adapter has two values, so index 2 is out of range and nothing is sent.
    adapter.SendAutomationValue(2, 1.0);
    EXPECT_THAT(host.automation, ElementsAre(Pair(1, 0.25), Pair(2, 0.5), Pair(1, 1e-10), Pair(1, 0.0),
                                             Pair(2, 0.5 - 1e-10), Pair(2, 0.5)));
}

TEST_F(AutomationTest, TheHostIsNeverCalledUnderTheProcessingLock)
{
    Add({"a", "b"}).values = {0.25, 0.5};
    // Tries the lock from another thread, because a try from the thread that holds it may succeed
    // and prove nothing. The read afterwards stands for a host that calls back from within the
    // message.
    host.onAutomation = [this] {
        const auto tryLock = [this] { return YTryLockGuard(plugin.GetProcessingLock()).IsHeld(); };
        EXPECT_TRUE(std::async(std::launch::async, tryLock).get());
        plugin.GetParameter(0);
    };
    {
        const YLockGuard guard(plugin.GetProcessingLock());
        // With the lock held the messages are only queued; they go out in order when the guard
        // leaves its scope.
        plugin.SendAllParametersToHost();
        EXPECT_THAT(host.automation, IsEmpty());
    }
    EXPECT_THAT(host.automation, ElementsAre(Pair(0, 0.25), Pair(1, 0.5)));
}

// A block that finds the change count where the last one left it takes no settings anew, so a host that reads a
// parameter before every block must leave it there; whatever writes one, or may, moves it.
TEST_F(AutomationTest, ReadsLeaveTheChangeCountAndWritesMoveIt)
{
    Add({"a", "b"}).values = {0.25, 0.5};
    // The change count belongs to the concrete lock, and the cast to a reference throws if the
    // plug-in ever returns another kind.
    const auto& lock = dynamic_cast<const YProcessingLock&>(plugin.GetProcessingLock());
    using Operation = std::function<void(YAudioPluginAutomation&)>;
    const std::vector<std::pair<const char*, Operation>> reads = {
        {"GetParameter", [](auto& p) { p.GetParameter(1); }},
        {"GetParameterDefaultValue", [](auto& p) { p.GetParameterDefaultValue(1); }},
        {"GetParameterType", [](auto& p) { p.GetParameterType(1); }},
        {"GetParameterDefaultValueFlag", [](auto& p) { p.GetParameterDefaultValueFlag(1); }},
        {"GetParameterName", [](auto& p) { p.GetParameterName(1); }},
        {"GetParameterID", [](auto& p) { p.GetParameterID(1); }},
        {"GetParameterHostTitle", [](auto& p) { p.GetParameterHostTitle(1); }},
        {"GetParameterShortHostTitle", [](auto& p) { p.GetParameterShortHostTitle(1); }},
        {"GetParameterValueName", [](auto& p) { p.GetParameterValueName(1); }},
        {"GetParameterValueNameFrom01", [](auto& p) { p.GetParameterValueNameFrom01(1, 0.3); }},
        {"ParseParameterValueName", [](auto& p) { p.ParseParameterValueName(1, "0.3"); }},
        {"GetParameterUnitsName", [](auto& p) { p.GetParameterUnitsName(1); }},
        {"GetParameterCount", [](auto& p) { p.GetParameterCount(); }},
        {"GetNumberOfVisibleParameters", [](auto& p) { p.GetNumberOfVisibleParameters(); }},
        {"FindParameter", [](auto& p) { p.FindParameter(1); }},
        {"GetParameterIndexByName", [](auto& p) { p.GetParameterIndexByName("b"); }},
        {"FindParameterByName", [](auto& p) { p.FindParameterByName("bee"); }},
        {"a read of no parameter", [](auto& p) { p.GetParameter(7); }},
    };
    for (const auto& [name, read] : reads)
    {
        const std::uint64_t before = lock.GetChangeCount();
        read(plugin);
        EXPECT_EQ(lock.GetChangeCount(), before) << name;
    }

    // The order matters: the first entry leaves the parameter at 0.75, so 0.25 in the second is a
    // true change. The third writes nothing, but a holder of the lock might have, so it counts
    // too.
    const std::vector<std::pair<const char*, Operation>> writes = {
        {"SetParameter", [](auto& p) { p.SetParameter(1, 0.75); }},
        {"SetParameterIfChanged", [](auto& p) { p.SetParameterIfChanged(1, 0.25); }},
        {"holding the lock", [](auto& p) { const YLockGuard guard(p.GetProcessingLock()); }},
    };
    for (const auto& [name, write] : writes)
    {
        const std::uint64_t before = lock.GetChangeCount();
        write(plugin);
        // Greater, not one more, since a write may take the lock several times.
        EXPECT_GT(lock.GetChangeCount(), before) << name;
    }
    EXPECT_EQ(plugin.GetParameter(1), 0.25);
}

// Only a lock with a host queues messages, and it makes room for them as the host connects, not on the audio thread.
TEST_F(AutomationTest, QueuesAPresetChangesMessagesToTheHostWithoutAllocating)
{
    Add({"a"});
    // Being constexpr, it can be used in the lambda without a capture.
    constexpr int kMessages = 2000;
    {
        // Holding the lock makes every message below go into the queue rather than to the host.
        const YLockGuard guard(plugin.GetProcessingLock());
        EXPECT_TRUE(DoesNotAllocate([this] {
            for (int message = 0; message < kMessages; ++message)
                plugin.SendAutomationToHost(0, 0.5);
        }));
    }
    // All arrive once the lock is released, although they repeat one parameter and value: the
    // queue neither merges nor drops them.
    EXPECT_EQ(host.automation.size(), static_cast<std::size_t>(kMessages));
}

TEST_F(AutomationTest, FindsParametersByPresentAndFormerNames)
{
    // Numbers 4 and 5 differ only in case and 6 is the beginning of 0, so a loose comparison would
    // pick the wrong one.
    Add({"Output", "Band 1 Gain", "Band 1 Left Frequency", "LFO 1 - Shape - Shape", "Dry wet mix", "DRY WET MIX",
         "Outpu"});
    // Each case has the name asked for, the result of the exact search, that of the guessing
    // search, and the name the guess reports. The report stays empty when the exact search
    // succeeds. Case and accents do not matter, the first of equal names wins, and the end of a
    // name such as "Gain" is enough. A former name is matched by its words, so "(Left)" finds
    // "Left" elsewhere in the name. If nothing fits, the guess falls back to parameter 0.
    const std::tuple<YString, int, int, YString> cases[] = {
        {"", 0, 0, ""},
        {"band 1 gain", 1, 1, ""},
        {u"dry wét mix", 4, 4, ""},
        {"outpu", 6, 6, ""},
        {"Outputs", -1, 0, "Output"},
        {YString(std::u16string_view(u"outpu\0t", 7)), 6, 6, ""},
        {"Gain", 1, 1, ""},
        {"Band 1 Frequency (Left)", -1, 2, "Band 1 Left Frequency"},
        {"Frequency (Left)", -1, 2, "Band 1 Left Frequency"},
        {"LFO 1 Shape", -1, 3, "LFO 1 - Shape - Shape"},
        {"Wet mix level", -1, 4, "Dry wet mix"},
        {"((Unheard of)) (", -1, 0, "Output"},
    };
    for (const auto& [name, exact, guessed, matched] : cases)
    {
        // New for each case, so that a report from the case before cannot be taken for this one's.
        YString matchedID;
        EXPECT_EQ(plugin.GetParameterIndexByName(name), exact) << name;
        EXPECT_EQ(plugin.FindParameterByName(name, &matchedID), guessed) << name;
        EXPECT_EQ(matchedID, matched) << name;
    }
}

/// Counts how often a host title is asked for.
struct CountedTitles final : NamedValues
{
    using NamedValues::NamedValues;

    YString GetHostTitle(int index) const override
    {
        ++reads;
        return NamedValues::GetHostTitle(index);
    }

    // Mutable because the titles are asked for through a const method.
    mutable int reads = 0;
};

// Works the short titles out afresh from the current host titles, as a yardstick for the ones the
// plug-in keeps. It asks for every host title, so a test that counts those reads has to reset the
// count afterwards.
std::vector<YString> ShortTitlesOf(const YAudioPluginAutomation& plugin)
{
    std::vector<YString> titles;
    for (int id = 0; id < plugin.GetNumberOfVisibleParameters(); ++id)
        titles.push_back(plugin.GetParameterHostTitle(id));
    return ShortenParameterNames(titles, YAudioPluginAutomation::kShortHostTitleLength);
}

TEST_F(AutomationTest, ShortTitlesAreMadeOnceANumberingHasLetGoOfTheLock)
{
    Add({"First setting of a long name", "Second setting of a long name"});
    // Added without numbering, so that the numbering happens under the test's own lock below.
    const CountedTitles& counted =
        plugin.AddAutomationAdapter(std::make_unique<CountedTitles>(std::vector<YString>{"Third setting, long too"}));
    {
        // A caller that holds the lock around the numbering keeps the titles waiting until it lets go.
        const YLockGuard guard(plugin.GetProcessingLock());
        plugin.NumberParameters();
        EXPECT_EQ(counted.reads, 0);
    }
    // One title, read once, as the guard above released the lock.
    EXPECT_EQ(counted.reads, 1);

    const std::vector<YString> expected = ShortTitlesOf(plugin);
    counted.reads = 0;
    for (int id = 0; id < 3; ++id)
        EXPECT_EQ(plugin.GetParameterShortHostTitle(id), expected[static_cast<std::size_t>(id)]) << id;
    // The short titles came from the kept table, without asking the adapter again.
    EXPECT_EQ(counted.reads, 0);
    EXPECT_EQ(plugin.GetParameterShortHostTitle(3), "");
    EXPECT_EQ(plugin.GetParameterShortHostTitle(-1), "");
}

TEST_F(AutomationTest, ShortTitlesAskedForBeforeTheyAreMadeComeFromTheNumberingBefore)
{
    Add({"First setting of a long name", "Second setting of a long name"});
    const std::vector<YString> before = ShortTitlesOf(plugin);
    // Waits for the other thread's result while the caller may hold the processing lock. If
    // reading a short title needed that lock, get() would not return.
    const auto readAll = [this] {
        // From another thread, which the processing lock does not keep waiting.
        return std::async(std::launch::async,
                          [this] {
                              std::vector<YString> titles;
                              // One more than the three parameters there will be, to see an empty
                              // title past the end as well.
                              for (int id = 0; id < 4; ++id)
                                  titles.push_back(plugin.GetParameterShortHostTitle(id));
                              return titles;
                          })
            .get();
    };

    std::vector<YString> after;
    {
        // A host that asks while the numbering's thread still holds the lock has not yet been told of the change.
        const YLockGuard guard(plugin.GetProcessingLock());
        // The key -1 puts this one in front, so the two older titles move from 0 and 1 to 1 and 2.
        Add({"Earlier setting of a long name"}, -1);
        after = ShortTitlesOf(plugin);
        ASSERT_EQ(after.size(), 3u);
        // The numbering has already changed for this thread, but the kept titles are still the two
        // of the old one.
        EXPECT_THAT(readAll(), ElementsAre(before[0], before[1], "", ""));
    }
    EXPECT_THAT(readAll(), ElementsAre(after[0], after[1], after[2], ""));

    plugin.ClearAutomationAdapters();
    // Removing the adapters empties the kept table too, so no title of a parameter that is gone
    // remains.
    EXPECT_THAT(readAll(), testing::Each(YString()));
}

TEST_F(AutomationTest, ShortTitlesReadDuringRenumberingsAreTheOldOrTheNewWholeTable)
{
    NamedValues& moving = Add({"Moving setting of a long name, one", "Moving setting of a long name, two"});
    Add({"Staying setting of a long name"}, 1);
    const auto numberWith = [&](int orderKey) {
        // One lock around both steps, so that the new key and the numbering that follows from it
        // become visible as one change.
        const YLockGuard guard(plugin.GetProcessingLock());
        moving.orderKey = orderKey;
        plugin.NumberParameters();
    };
    // Key 2 puts the moving pair behind the staying one, key 0 in front of it. The titles then
    // differ at all three numbers, which the assertion below makes sure of, so each reading can be
    // told apart.
    numberWith(2);
    const std::vector<YString> last = ShortTitlesOf(plugin);
    numberWith(0);
    const std::vector<YString> first = ShortTitlesOf(plugin);
    ASSERT_EQ(first.size(), 3u);
    for (std::size_t id = 0; id < first.size(); ++id)
        ASSERT_NE(first[id], last[id]) << id;

    std::atomic<bool> done = false;
    std::thread renumbering([&] {
        // Ends on round 199, an odd one, so the order with key 0 is the last and the titles after
        // the join must be the first set.
        for (int round = 0; round < 200; ++round)
            numberWith(round % 2 == 0 ? 2 : 0);
        done = true;
    });
    // Collected here and checked after the join, because leaving the test early with a thread
    // still joinable would end the whole program.
    std::vector<std::string> strays;
    // Reads for as long as the other thread works, and at least 1000 times in case it finishes
    // quickly.
    for (int reads = 0; !done || reads < 1000; ++reads)
    {
        const auto id = static_cast<std::size_t>(reads % 3);
        const YString title = plugin.GetParameterShortHostTitle(static_cast<int>(id));
        if (title != first[id] && title != last[id])
            strays.push_back(std::to_string(id) + ": " + title.ToUtf8());
    }
    renumbering.join();
    EXPECT_THAT(strays, IsEmpty());
    for (int id = 0; id < 3; ++id)
        EXPECT_EQ(plugin.GetParameterShortHostTitle(id), first[static_cast<std::size_t>(id)]) << id;
}

TEST_F(AutomationTest, RandomSettingsSpareWhatIsExcluded)
{
    NamedValues& open = Add({"Depth", "LFO rate", "Width"});
    NamedValues& fixed = Add({"Trigger"});
    // Parameter 3 may not be randomized, and so must not be picked either.
    fixed.randomizable = false;

    YRandomGenerator::Seed(1);
    // Part of a name is enough to exclude "LFO rate", which leaves 0 and 2.
    const YString excluded[] = {"LFO"};
    std::set<int> picked;
    // A set, so repeated picks count once and come out sorted. With the fixed seed, 50 rounds give
    // the same picks on each run of the same generator.
    for (int round = 0; round < 50; ++round)
        picked.insert(plugin.PickRandomParameter(excluded));
    EXPECT_THAT(picked, ElementsAre(0, 2));

    open.values = {0.5, 0.5, 0.5};
    open.Randomize(0.1);
    fixed.Randomize(1.0);
    // An amount of 0.1 moves each value by at most that much from where it stood, and does move
    // it.
    EXPECT_THAT(open.values, testing::Each(testing::AllOf(testing::DoubleNear(0.5, 0.1), testing::Ne(0.5))));
    EXPECT_EQ(fixed.values[0], 0.0);
}

TEST_F(AutomationTest, EditorUpdatesArriveOnceThroughTheEventQueue)
{
    NamedValues& adapter = Add({"a"});
    // Three requests for one adapter before any delivery must end in a single update.
    for (int round = 0; round < 3; ++round)
        plugin.NeedUpdateEditor(adapter);
    plugin.StartEditorUpdates();

    // The updates' thread posts them in a while, and raises nothing that this thread could wait on.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!YEventProcessor::Global().HasPendingEvents() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_TRUE(YEventProcessor::Global().HasPendingEvents()) << "the updates never reached the event queue";
    // The update is in the queue by now but must not have run on the updates' thread; it runs when
    // this thread processes its events.
    EXPECT_EQ(adapter.updates, 0);
    YEventProcessor::Global().ProcessEvents();
    EXPECT_EQ(adapter.updates, 1);
}

struct ParameterTest : AutomationTest
{
    // Plug-in and panel in one object, so that one log shows the order in which both are called.
    struct Effect : YPlugin, YParameterView
    {
        void OnParameterChanged(int index) override { log.push_back("changed " + std::to_string(index)); }
        void OnParametersChanged() override { log.push_back("all"); }
        void RefreshParameter(int index) override { log.push_back("shown " + std::to_string(index)); }
        void RefreshLayout() override { log.push_back("layout"); }

        std::vector<std::string> log;
    };

    /// Makes `record` parameter 0, at place 7 of the effect's list.
    ParameterBase& Expose()
    {
        // The record has to be filled in before this, since its kind decides which adapter is
        // made, if any.
        ParameterBase& adapter = plugin.AddAutomationAdapter(ParameterBase::Create(effect, record, 7, &panel));
        plugin.NumberParameters();
        return adapter;
    }

    Effect effect;
    YParameterView* panel = &effect;
    YParameterDescription record;
};

TEST_F(ParameterTest, RealFollowsItsCurveAlsoForDefaultAndText)
{
    // With the square curve a position p stands for p * p. The default of 0.25 therefore lies at
    // position 0.5, and setting position 0.25 stores 0.0625.
    record.SetReal({.name = "Time", .defaultValue = 0.25, .curve = YParameterCurve::Square, .text = ParameterTextMs});
    record.keyHead = "Band 1";
    Expose().groupTitle = "Delay";

    plugin.SetParameter(0, 0.25);
    EXPECT_EQ(record.real.value, 0.0625);
    EXPECT_EQ(plugin.GetParameter(0), 0.25);
    EXPECT_EQ(plugin.GetParameterDefaultValue(0), 0.5);
    EXPECT_EQ(plugin.GetParameterValueNameFrom01(0, 0.5), "250 ms");
    EXPECT_EQ(plugin.ParseParameterValueName(0, "250 ms"), 0.5);
    // A time below the range is read as its lower end.
    EXPECT_EQ(plugin.ParseParameterValueName(0, "-5"), 0.0);
    // 0.0625 s is 62.5 ms, shown rounded.
    EXPECT_EQ(plugin.GetParameterValueName(0), "63 ms");
    EXPECT_EQ(plugin.GetParameterID(0), "Band 1 - Delay - Time");

    // Without a text function the value appears as a plain number with six digits, or through the
    // format if there is one.
    record.textFunction = nullptr;
    EXPECT_EQ(plugin.GetParameterValueName(0), "0.062500");
    record.format = "{0.02} s";
    EXPECT_EQ(plugin.GetParameterValueName(0), "0.06 s");
}

// Whichever way a position reaches a record, from a host or not, one within a host's rounding of the default's stands
// for the default itself, which the way through the curve would miss; one beyond it does not.
TEST_F(ParameterTest, RealTakesAPositionWithinAHostsRoundingOfTheDefaultAsTheDefault)
{
    // The position of 0.3 is its square root, and squaring that again need not give 0.3 to the
    // last bit, which is why the default is compared exactly below.
    record.SetReal({.name = "Time", .defaultValue = 0.3, .curve = YParameterCurve::Square});
    Expose();
    const double standard = plugin.GetParameterDefaultValue(0);
    for (const auto& [position, isDefault] :
         {std::pair(standard + 0.6 * kRoundingOfHosts, true), std::pair(standard - 0.6 * kRoundingOfHosts, true),
          std::pair(standard + 3.0 * kRoundingOfHosts, false)})
    {
        // Moves away first, so that a 0.3 found afterwards comes from the second write.
        plugin.SetParameter(0, 0.9);
        plugin.SetParameter(0, position);
        EXPECT_EQ(record.real.value == 0.3, isDefault) << position - standard;
    }
}

TEST_F(ParameterTest, IntegerRoundsHalvesUp)
{
    record.SetInteger({.minimum = -5, .maximum = 5, .defaultValue = 3, .format = "{+0}"});
    Expose();
    // The range spans 10 steps: 0.75 gives -5 + 7.5 = 2.5, which becomes 3, and 0.25 gives -2.5,
    // which becomes -2 and not -3, as halves go up on both sides of zero.
    plugin.SetParameter(0, 0.75);
    EXPECT_EQ(plugin.GetParameterValueName(0), "+3");
    EXPECT_EQ(plugin.GetParameterValueNameFrom01(0, 0.25), "-2");
    // 3 lies 8 steps above the minimum of -5, so its position is 8 / 10, for the text as for the
    // default.
    EXPECT_EQ(plugin.ParseParameterValueName(0, "+3"), 0.8);
    EXPECT_EQ(plugin.GetParameterDefaultValue(0), 0.8);
}

TEST_F(ParameterTest, ListGivesEachItemAnEqualShare)
{
    static constexpr const char* kNames[] = {"A", "B", "C", "D"};
    record.SetList({.names = kNames, .defaultIndex = 2});
    Expose();
    // Four items share the range in quarters: 0.24 * 4 = 0.96 is still index 0 and 0.25 is the
    // first position of index 1. At 1.0 the index would be 4, one too many, and is held at the
    // last item; a negative position gives the first.
    for (const auto& [value01, name] : {std::pair{0.24, "A"}, {0.25, "B"}, {1.0, "D"}, {-0.2, "A"}})
    {
        plugin.SetParameter(0, value01);
        EXPECT_EQ(plugin.GetParameterValueName(0), name);
    }
    // Case does not matter in the names, and "c" is index 2, the default. An unknown name gives
    // the first position.
    EXPECT_EQ(plugin.ParseParameterValueName(0, "c"), plugin.GetParameterDefaultValue(0));
    EXPECT_EQ(plugin.ParseParameterValueName(0, "none"), 0.0);
}

TEST_F(ParameterTest, GroupSwitchReadsItsOwnTextsAndLaysThePanelOut)
{
    bool enabled = true;
    record.SetGroup({.enabled = &enabled});
    Expose();
    // Just below one half, and so still off.
    plugin.SetParameter(0, 0.49);
    plugin.DeliverEditorUpdates();
    EXPECT_FALSE(enabled);
    // The effect hears of its own place 7, not of the host's number 0. The panel is laid out as a
    // whole, because a group switch changes more than one control's display.
    EXPECT_THAT(effect.log, ElementsAre("changed 7", "layout"));
    EXPECT_EQ(plugin.GetParameterType(0), YParameterType::Switch);
    // The switch was on when it was numbered, and that remains the default after it is turned off.
    EXPECT_EQ(plugin.GetParameterDefaultValue(0), 1.0);
    for (const double value01 : {0.0, 1.0})
        EXPECT_EQ(plugin.ParseParameterValueName(0, plugin.GetParameterValueNameFrom01(0, value01)), value01);
}

TEST_F(ParameterTest, OnlyAChangeThatIsNotSilentReachesEffectAndPanel)
{
    record.SetSwitch({});
    Expose();
    // The silent write comes first and must leave the log empty. The second one writes the same
    // value again and is still reported, so it is the flag that decides here, not a difference in
    // value.
    for (const bool silent : {true, false})
    {
        plugin.SetParameter(0, 1.0, silent);
        effect.ApplyPendingParameterChanges();
        plugin.DeliverEditorUpdates();
    }
    // The effect is told of the parameter while it is set, of changes in general when it applies
    // what is pending, and the panel follows with the editor updates.
    EXPECT_THAT(effect.log, ElementsAre("changed 7", "all", "shown 7"));
}

TEST_F(ParameterTest, RecordsWithoutAValueGetNoAdapter)
{
    // A group without a switch to point at has nothing to automate, which gives null, whereas a
    // kind that cannot be a parameter, such as a button, is an error.
    record.SetGroup({});
    EXPECT_EQ(ParameterBase::Create(effect, record, 0), nullptr);
    record.kind = YParameterKind::Button;
    EXPECT_ERROR(ParameterBase::Create(effect, record, 0), "Invalid plugin parameter type.", General);
}

TEST_F(ParameterTest, CustomCallsBackAtOnceAndPostsLater)
{
    record.SetReal({.name = "Depth"});
    // Creates the adapter and adds it to the plug-in in one step, so only the numbering is left to
    // do.
    ParameterBaseCustom& adapter = ParameterBaseCustom::Create(plugin, record, "LFO 2", 73);
    plugin.NumberParameters();
    adapter.changeCallback.Connect(&effect, [this] { effect.log.push_back("called"); });
    adapter.changeEvent.Connect(&effect, [this] { effect.log.push_back("posted"); });

    for (const bool silent : {true, false})
    {
        plugin.SetParameter(0, 0.5, silent);
        plugin.DeliverEditorUpdates();
        YEventProcessor::Global().ProcessEvents();
    }
    // The callback runs for the silent write too. The event is posted for the other one alone and
    // arrives when the events are processed, after the callback.
    EXPECT_THAT(effect.log, ElementsAre("called", "called", "posted"));
    EXPECT_EQ(plugin.GetParameterID(0), "LFO 2 - Depth");
    EXPECT_EQ(record.adapter, &adapter);
}
} // namespace
