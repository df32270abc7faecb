/*
 * Scans the source tree as text at run time for the topics it names, adds the product names, and
 * loads each topic's text to check its length and opening, so a newly named topic is covered
 * without a change here.
 */
#include "EveryProduct.h"
#include "data/module/YModule.h"
#include "support/gui/styles/StyledTest.h"

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

namespace
{
/// Every documentation topic that the sources name, and every product's own page.
std::set<std::string> ReferencedTopics()
{
    // Only a quoted literal matches: Documentation("FAGC") yields FAGC, while a name passed in a
    // variable goes unseen.
    const std::regex reference(R"re(Documentation\("(\w+)"\))re");
    std::set<std::string> topics;
    // The path is relative to the working directory; where that holds no src, the iterator throws
    // and the test fails.
    for (const auto& entry : std::filesystem::recursive_directory_iterator("src"))
    {
        if (!entry.is_regular_file())
            continue;
        std::ifstream file(entry.path());
        std::stringstream text;
        text << file.rdbuf();
        const std::string source = text.str();
        for (auto match = std::sregex_iterator(source.begin(), source.end(), reference);
             match != std::sregex_iterator(); ++match)
            topics.insert((*match)[1]);
    }
    for (const YProductTraits* traits : kEveryProduct)
        topics.insert(traits->name);
    return topics;
}

using HelpTexts = StyledTest;

TEST_F(HelpTexts, EveryTopicThatTheCodeNamesHasAText)
{
    const std::set<std::string> topics = ReferencedTopics();
    // The product names fill the set even when the scan matches nothing, so these topics show that
    // it still finds calls.
    for (const char* framework : {"FPluginRandom", "FChannelMode", "FPluginSettings", "FUpsampling", "FAGC",
                                  "FAuditionDifference", "FAHPresets", "FAHMorphing"})
        EXPECT_TRUE(topics.contains(framework)) << framework << " is offered somewhere";

    constexpr int kLeastLength = 200; // characters: a text that explains, not a title
    for (const std::string& topic : topics)
    {
        const YString text = YModule::Get().LoadDocumentation(YString::FromUtf8(topic));
        EXPECT_GE(text.GetLength(), kLeastLength) << topic;
        EXPECT_TRUE(text.StartsWith("<name>")) << topic << " names what it explains first";
    }
}
} // namespace
