/*
 * Runs the preset manager against a store file and checks what reaches the target, what lands in
 * the file and how many presets a random blend draws on. Instances share one store because they
 * use the same manager name, so a test can write the file directly, act through one manager and
 * see what another did. Where chance decides the result, the generator is seeded right before the
 * call, since the expected value holds only for that sequence of draws.
 */
#include "PresetTesting.h"
#include "core/random/YRandomGenerator.h"

#include <limits>
#include <set>

using PresetManager = PresetTest;

namespace
{
/// Each has an attribute of its own many times over, so that a blend shows which took part.
std::string TracedPresets(const std::string& family, int count)
{
    // Thirty attributes per preset make it very unlikely that a blend takes a preset and keeps
    // none of its values. Preset 0 of family "r" gets ar0_0="r0" to ar0_29="r0", so names never
    // collide and the number of distinct values is the number of sources.
    std::string text;
    for (int preset = 0; preset < count; ++preset)
    {
        text += "<preset";
        for (int copy = 0; copy < 30; ++copy)
            text += " a" + family + std::to_string(preset) + "_" + std::to_string(copy) + "=\"" + family +
                    std::to_string(preset) + "\"";
        text += "/>";
    }
    return text;
}

std::string Folder(const std::string& name, const std::string& content)
{
    return "<Directory Name=\"" + name + "\">" + content + "</Directory>";
}
} // namespace

// The values are the expected indices: the folder's preset stands second in the file but counts
// last, after both presets of the root.
TEST_F(PresetManager, StepsThroughOwnPresetsBeforeFolders)
{
    // With nothing stored, a step reports failure instead of wrapping within a count of zero.
    EXPECT_FALSE(manager.LoadNextPreset());
    WriteStore(R"(<preset value="0"/><Directory Name="F"><preset value="2"/></Directory><preset value="1"/>)");

    constexpr int kLargest = std::numeric_limits<int>::max();
    // Steps wrap around the three presets: from 0, -7 gives 2, and from the unset index -1, -1
    // gives -2 and so 1. The step of -301 must end at 0, where plain wrapping would give 2. From
    // the largest int, one more is 2147483648, which leaves 2 when divided by 3; a sum that
    // overflowed to the negative end would give 1.
    for (const auto& [from, step, expected] : std::vector<std::array<int, 3>>{
             {0, 1, 1}, {2, 1, 0}, {0, -1, 2}, {0, -7, 2}, {-1, 1, 0}, {-1, -1, 1}, {0, -301, 0}, {kLargest, 1, 2}})
    {
        manager.SetCurrentPresetIndex(from);
        EXPECT_TRUE(manager.LoadPresetRelative(step));
        EXPECT_EQ(instance.value, expected) << from << " " << step;
        EXPECT_EQ(manager.GetCurrentPresetIndex(), expected);
    }
    // A direct index is not wrapped as a step is: only 0 to 2 exist here.
    EXPECT_FALSE(manager.LoadPresetByIndex(3));
    EXPECT_FALSE(manager.LoadPresetByIndex(-1));

    YRandomGenerator::Seed(0); // draws 38
    manager.SetCurrentPresetIndex(0);
    EXPECT_TRUE(manager.LoadRandomPreset());
    // The remainder is 2, so the random choice reaches into the folder as well.
    EXPECT_EQ(manager.GetCurrentPresetIndex(), 38 % 3);
}

TEST_F(PresetManager, AddsAndReplaces)
{
    instance.value = 7;
    EXPECT_TRUE(manager.AddPreset([](const YString& proposal) { return proposal; }));
    EXPECT_EQ(ReadStore().GetName(), "Testpresets");
    EXPECT_TRUE(ReadStore().GetSubItem(0).HasAttribute("compressed"));

    // Neither a cancelled prompt nor a current index past the single preset may touch the file, so
    // its bytes are compared.
    const std::string before = ReadTestFile(path);
    EXPECT_FALSE(manager.AddPreset(Answer(std::nullopt)));
    manager.SetCurrentPresetIndex(1);
    EXPECT_FALSE(manager.StoreCurrentPreset());
    EXPECT_EQ(ReadTestFile(path), before);

    // Another instance saves while the name is being typed.
    EXPECT_TRUE(manager.AddPreset([](const YString&) {
        EXPECT_TRUE(Instance().manager.AddPreset(Answer("Other")));
        return YString(u"Žár <&>");
    }));
    // Adding leaves the current index at 1, which by now is the other instance's preset. Storing
    // therefore replaces the settings of "Other" with 8 and keeps its name, while the new preset
    // at 2 holds 7.
    instance.value = 8;
    EXPECT_TRUE(manager.StoreCurrentPreset());
    EXPECT_EQ(StoreOutline(), "Preset 1 Other Žár <&>");
    for (const auto& [index, value] : {std::pair{0, 7}, {1, 8}, {2, 7}})
    {
        manager.LoadPresetByIndex(index);
        EXPECT_EQ(instance.value, value);
    }

    // A target without named presets is never asked, so a null prompt is fine and the element gets
    // a single attribute, with no name.
    instance.named = false;
    EXPECT_TRUE(manager.AddPreset(nullptr));
    EXPECT_EQ(ReadStore().GetSubItem(3).GetAttributes().GetCount(), 1);
}

TEST_F(PresetManager, NotifiesOnlyOfAppliedPresets)
{
    int layouts = 0;
    manager.onLoaded.Connect(&manager, [&] { ++layouts; });
    manager.onChanged.Connect(&manager, [] {});
    // The outer value of 1 is a decoy: settings must come from the hex text, even though the
    // attribute says "0".
    const auto compressed = [](const std::string& hex) {
        return ParseXml(R"(<preset compressed="0" value="1">)" + hex + "</preset>");
    };

    YMemoryStream zlib;
    ParseXml(R"(<preset value="5"/>)").SaveCompressed(zlib);
    const std::string whole = ToHex(zlib.GetChars());
    // Empty text, characters that are not hex, an element left open and a stream cut short must
    // each throw before the target is called, which is why the value is still 0.
    for (const std::string& damaged :
         {std::string(), std::string("XY"), ToHex(R"(<preset value="5"><a/>)"), whole.substr(0, whole.size() - 4)})
        EXPECT_THROW(manager.LoadPreset(compressed(damaged)), YException) << damaged;
    EXPECT_EQ(instance.value, 0);

    // The target takes the value 5 and then refuses, so the refusal alone must keep the change
    // from being announced.
    instance.accepts = false;
    EXPECT_FALSE(manager.LoadPreset(compressed(whole)));
    EXPECT_FALSE(manager.onChanged.HasPending());

    instance.accepts = true;
    // Hex of plain XML is accepted as well as hex of a compressed stream.
    EXPECT_TRUE(manager.LoadPreset(compressed(ToHex(R"(<preset value="6"/>)"))));
    EXPECT_EQ(instance.value, 6);
    EXPECT_TRUE(manager.onChanged.HasPending());
    EXPECT_EQ(layouts, 1);
}

TEST_F(PresetManager, BlendsAsManyPresetsAsTheFolderAsksFor)
{
    struct Case
    {
        std::string content;
        int variety;
        size_t blended;
    };
    // The returned variety is the preset count of the source, or its square for "Randomizer
    // Multi": 3 presets give 9, and 20 in an inner folder give 400. A source with one preset gives
    // 0 and loads nothing. A "Randomizer" below another folder is not singled out, so the last
    // case draws on all 3 presets of the store.
    for (const auto& [content, variety, blended] :
         std::vector<Case>{{TracedPresets("r", 1), 0, 0},
                           {TracedPresets("r", 2), 2, 2},
                           {TracedPresets("r", 8), 8, 2},
                           {TracedPresets("r", 9), 9, 3},
                           {TracedPresets("r", 220), 220, 6},
                           {TracedPresets("r", 5) + Folder("RANDOMIZER", TracedPresets("s", 1)), 0, 0},
                           {TracedPresets("r", 5) + Folder("Randomizer Multi", TracedPresets("m", 3)), 9, 2},
                           {Folder("Randomizer Multi", Folder("Inner", TracedPresets("m", 20))), 400, 9},
                           {TracedPresets("r", 1) + Folder("F", Folder("Randomizer", TracedPresets("s", 2))), 3, 2}})
    {
        WriteStore(content);
        // Without this, a case that loads nothing would count the sources of the case before it.
        instance.loaded.Clear();
        YRandomGenerator::Seed(1);
        EXPECT_EQ(manager.RandomizeFromPresets(), variety);

        std::set<YString> sources;
        for (const YAttribute& attribute : instance.loaded.GetAttributes())
            sources.insert(attribute.value);
        EXPECT_EQ(sources.size(), blended) << variety;
        EXPECT_TRUE(variety == 0 || instance.loaded.GetRequiredSubItem("ActivePreset").GetAttributeBool("Edit"));
    }
}

TEST_F(PresetManager, TheFirstDrawChoosesBetweenTheTwoFolders)
{
    EXPECT_EQ(manager.RandomizeFromPresets(), 0);
    WriteStore(Folder("Randomizer", TracedPresets("s", 2)) + Folder("Randomizer Multi", TracedPresets("m", 3)));
    for (uint32_t seed = 0; seed < 8; ++seed)
    {
        // Tossing the coin here uses up the first draw, so the same seed is set again to let the
        // manager meet the same coin. The results tell the folders apart: 2 for the plain one, 3
        // squared for the other.
        YRandomGenerator::Seed(seed);
        const bool multi = YRandomGenerator::NextCoin();
        YRandomGenerator::Seed(seed);
        EXPECT_EQ(manager.RandomizeFromPresets(), multi ? 9 : 2);
    }
}

TEST_F(PresetManager, CanBlendExactlyWhenEveryDrawGivesABlend)
{
    struct Case
    {
        std::string content;
        const char* shortSource; ///< the folder's name, "" for the whole store, null for none
    };
    constexpr uint32_t kSeeds = 8;
    std::set<bool> coins;
    for (uint32_t seed = 0; seed < kSeeds; ++seed)
    {
        YRandomGenerator::Seed(seed);
        coins.insert(YRandomGenerator::NextCoin());
    }
    // With only one side tossed, a short folder on the other side would go unnoticed below.
    ASSERT_EQ(coins.size(), 2u) << "the seeds toss both sides";

    const std::string two = TracedPresets("r", 2);
    for (const auto& [content, shortSource] : std::vector<Case>{
             {"", ""},
             {TracedPresets("r", 1), ""},
             {two, nullptr},
             {TracedPresets("r", 5) + Folder("RANDOMIZER", TracedPresets("s", 1)), "RANDOMIZER"},
             {Folder("Randomizer", two) + Folder("Randomizer Multi", TracedPresets("m", 1)), "Randomizer Multi"},
             {Folder("Randomizer", TracedPresets("s", 1)) + Folder("Randomizer Multi", two), "Randomizer"},
             {Folder("Randomizer", two) + Folder("Randomizer Multi", two), nullptr},
             {Folder("Randomizer Multi", Folder("Inner", two)), nullptr},
             {TracedPresets("r", 1) + Folder("F", Folder("Randomizer", TracedPresets("s", 1))), nullptr}})
    {
        WriteStore(content);
        const YXMLItem root = ReadStore();
        // The result points into the root, so the root must outlive it, and the whole store is
        // recognised by its address.
        const YXMLItem* const found = FindShortRandomSource(root);
        if (shortSource == nullptr)
            EXPECT_EQ(found, nullptr) << content;
        else if (*shortSource == '\0')
            EXPECT_EQ(found, &root) << content;
        else
            EXPECT_EQ(found != nullptr ? found->GetAttribute("Name") : "none", shortSource);

        // Whatever the coin between the folders gives.
        bool everyDrawBlends = true;
        for (uint32_t seed = 0; seed < kSeeds; ++seed)
        {
            YRandomGenerator::Seed(seed);
            // One draw without a blend settles the case: with two presets in one folder and one in
            // the other, some seeds give a variety and others 0.
            everyDrawBlends = everyDrawBlends && manager.RandomizeFromPresets() != 0;
        }
        EXPECT_EQ(CanBlendRandomPresets(root), everyDrawBlends) << content;
        EXPECT_EQ(everyDrawBlends, shortSource == nullptr) << content;
    }
}
