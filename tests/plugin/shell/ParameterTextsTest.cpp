#include "EveryProduct.h"
#include "plugin/core/automation/ParameterBase.h"
#include "plugin/core/parameters/ParameterText.h"
#include "support/plugin/core/TestModule.h"
#include "support/plugin/shell/ProductRig.h"

#include <gmock/gmock.h>

#include <charconv>
#include <fstream>
#include <map>
#include <regex>
#include <set>

namespace
{
constexpr const char* kTablePath = "tests/plugin/shell/ParameterTexts.txt";
constexpr double kParsedTolerance = 1e-6;

/// One text that a product shows: where it comes from, what it says, and what it reads back as.
struct TextRow
{
    std::string where; ///< product, source, parameter and the value shown
    std::string text;
    double parsed = 0.0; ///< 0..1, for a host's text; otherwise 0

    friend bool operator==(const TextRow&, const TextRow&) = default;
};

std::string ToUtf8(const YString& text)
{
    return std::string(text.ToUtf8());
}

std::string Number(double value)
{
    std::array<char, 32> digits{};
    const auto end = std::to_chars(digits.data(), digits.data() + digits.size(), value).ptr;
    return {digits.data(), end};
}

/// Which host parameters a table shows. Unless they are all wanted, the numbered ones (modulators, bands,
/// multiparameters), which are alike within a product and across products, are shown by the first of each kind.
struct HostSelection
{
    std::string prefix; ///< only those whose full name starts with it; all of them
    std::set<std::string> seenKinds;

    bool Takes(const std::string& id)
    {
        if (!prefix.empty())
            return id.starts_with(prefix);
        const std::string kind = std::regex_replace(id, std::regex("[0-9]+"), "#");
        return kind == id || seenKinds.insert(kind).second;
    }
};

/// Host parameters at a few positions, and the number that the host gets back for each text; every number record of
/// the effect at its minimum, default, maximum and midway, as the editor and its help show it.
std::vector<TextRow> DescribeTexts(const ProductRig& rig, const std::string& product, HostSelection& selection)
{
    constexpr std::array kPositions{0.0, 0.1, 0.25, 0.5, 0.75, 1.0};

    std::vector<TextRow> rows;
    for (int id = 0; id < rig->GetParameterCount(); ++id)
    {
        const std::string name = ToUtf8(rig->GetParameterID(id));
        if (!selection.Takes(name))
            continue;
        const std::string head = product + "\thost\t" + name + "\t";
        for (const double position : kPositions)
        {
            const YString text = rig->GetParameterValueNameFrom01(id, position);
            rows.push_back({head + Number(position), ToUtf8(text), rig->ParseParameterValueName(id, text)});
        }
    }
    if (!selection.prefix.empty())
        return rows;

    for (YParameterDescription& record : rig->GetEffect().GetDescription().parameters)
    {
        const std::string head = product + "\trecord\t" + ToUtf8(record.name) + "\t";
        const auto add = [&](auto number) {
            rows.push_back({head + Number(number), ToUtf8(FormatParameterNumber(record, number))});
        };
        if (record.kind == YParameterKind::Real)
        {
            const YParameterDescription::Real& range = record.real;
            for (const double number :
                 {range.minimum, range.defaultValue, range.maximum, (range.minimum + range.maximum) * 0.5})
                add(number);
        }
        else if (record.kind == YParameterKind::Integer)
        {
            const YParameterDescription::Integer& range = record.integer;
            for (const int number : {range.minimum, range.defaultValue, range.maximum})
                add(number);
        }
    }
    return rows;
}

/// The rows of the table, by product.
std::map<std::string, std::vector<TextRow>> ReadTable()
{
    std::map<std::string, std::vector<TextRow>> table;
    std::ifstream file(kTablePath);
    for (std::string line; std::getline(file, line);)
    {
        // product, source, parameter, value; then the text and what it reads back as
        const std::size_t parsedAt = line.rfind('\t');
        const std::size_t textAt = line.rfind('\t', parsedAt - 1);
        if (parsedAt == std::string::npos || textAt == std::string::npos)
            continue;
        TextRow row{line.substr(0, textAt), line.substr(textAt + 1, parsedAt - textAt - 1)};
        const std::string parsed = line.substr(parsedAt + 1);
        std::from_chars(parsed.data(), parsed.data() + parsed.size(), row.parsed);
        table[line.substr(0, line.find('\t'))].push_back(std::move(row));
    }
    return table;
}

class ParameterTexts : public testing::Test
{
protected:
    static const std::map<std::string, std::vector<TextRow>>& Table()
    {
        static const std::map<std::string, std::vector<TextRow>> table = ReadTable();
        return table;
    }

    static void ExpectTexts(const ProductRig& rig, const std::string& product, HostSelection& selection)
    {
        static const std::vector<TextRow> kNone;
        const auto found = Table().find(product);
        const std::vector<TextRow>& kept = found != Table().end() ? found->second : kNone;
        const std::vector<TextRow> rows = DescribeTexts(rig, product, selection);
        EXPECT_EQ(rows.size(), kept.size()) << product << " in " << kTablePath;
        for (std::size_t row = 0; row < std::min(rows.size(), kept.size()); ++row)
        {
            const TextRow& want = kept[row];
            ASSERT_EQ(rows[row].where, want.where);
            EXPECT_EQ(rows[row].text, want.text) << want.where;
            EXPECT_NEAR(rows[row].parsed, want.parsed, kParsedTolerance) << want.where << " from " << want.text;
        }
    }

    TestModule module;
};

// Hosts, the panel and the help show every value in the same words as ever, and read them back as ever.
TEST_F(ParameterTexts, EveryProductShowsItsValuesAsItAlwaysHas)
{
    HostSelection selection;
    for (const YProductTraits* traits : kEveryProduct)
    {
        const ProductRig rig(*traits);
        ExpectTexts(rig, traits->name, selection);
    }
}

// A multiparameter that drives a parameter shows and reads its value in that parameter's words, as do its targets.
TEST_F(ParameterTexts, AMultiParameterSpeaksInItsTargetsWords)
{
    ProductRig rig(kBrindossTraits);
    rig.Load("<settings><MultiParameters>"
             "<MultiParameter0 Name='Tune'><Parameter ParameterName='Pitch' Value='0.2' MaxValue='0.9'/>"
             "</MultiParameter0><MultiParameter1 Name='Level' Mode='Banks'><Parameter ParameterName='Dry'/>"
             "</MultiParameter1></MultiParameters></settings>");
    HostSelection selection{"MultiParameter"};
    ExpectTexts(rig, "Brindoss with multiparameters", selection);
}

/// The name of every setting with an effect's record of its own: what modulators, multiparameters and controllers
/// can drive.
std::vector<std::string> ListRecordNames(const ProductRig& rig)
{
    std::vector<std::string> names;
    for (const YAutomationAdapter* adapter : rig->GetAutomationAdapters())
    {
        if (const auto* record = dynamic_cast<const ParameterBase*>(adapter))
            names.push_back(ToUtf8(rig->GetEffect().GetDescription().parameters[record->GetIndex()].name));
    }
    return names;
}

/// Loads an LFO, a multiparameter by range, one by banks and a MIDI controller that all drive `target`, each over a
/// part of its range.
void DriveFromEverywhere(ProductRig& rig, const std::string& target)
{
    const std::string driven = "<Parameter ParameterName='" + target + "' Value='0.1' MaxValue='0.8'";
    rig.Load("<settings ControllersEnabled='1'><LFOs><LFO0 Enabled='1'>" + driven +
             "/></LFO0></LFOs><MultiParameters><MultiParameter0 ValueMode='By first parameter'>" + driven +
             "/></MultiParameter0><MultiParameter1 Mode='Banks' ValueMode='By first parameter'>" + driven +
             ">9A99993E3333333F</Parameter></MultiParameter1></MultiParameters><Controllers><Controller0 Enabled='1' "
             "ParameterName='" +
             target + "'/></Controllers></settings>");
}

// What drives a parameter shows its values in that parameter's words, and reads each of them back: the multiparameters'
// texts too, which the ends of their ranges show in the step or the rounding of the value there.
TEST_F(ParameterTexts, WhatDrivesAParameterReadsBackEveryTextThatItShows)
{
    constexpr int kPositions = 200;
    constexpr double kNearness = 1e-6;
    constexpr std::size_t kShownMisreadings = 20;
    const std::regex drivers("^(LFO 1 - |MultiParameter [12]( - |$)|MIDI controllers - Controller 1 ).*");

    std::vector<std::string> misread;
    for (const YProductTraits* traits : kEveryProduct)
    {
        for (const std::string& target : ListRecordNames(ProductRig(*traits)))
        {
            ProductRig rig(*traits);
            DriveFromEverywhere(rig, target);
            for (int id = 0; id < rig->GetParameterCount(); ++id)
            {
                const std::string name = ToUtf8(rig->GetParameterID(id));
                if (!std::regex_match(name, drivers))
                    continue;
                // The first text of each that reads as another.
                for (int step = 0; step <= kPositions && misread.size() < kShownMisreadings; ++step)
                {
                    const YString text = rig->GetParameterValueNameFrom01(id, static_cast<double>(step) / kPositions);
                    const double read = rig->ParseParameterValueName(id, text);
                    const auto shows = [&](double value) {
                        return rig->GetParameterValueNameFrom01(id, std::clamp(value, 0.0, 1.0)) == text;
                    };
                    if (!shows(read) && !shows(read - kNearness) && !shows(read + kNearness))
                    {
                        misread.push_back(std::string(traits->name) + " driving " + target + ", " + name + ": \"" +
                                          ToUtf8(text) + "\" reads as \"" +
                                          ToUtf8(rig->GetParameterValueNameFrom01(id, read)) + "\"");
                        break;
                    }
                }
            }
        }
    }
    EXPECT_THAT(misread, testing::IsEmpty());
}
} // namespace
