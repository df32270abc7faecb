// Reading (with the tree's release) and writing of a 5 MB preset store, beside libxml2's DOM.

#include "data/streams/YMemoryStream.h"
#include "data/xml/YXMLItem.h"

#include <benchmark/benchmark.h>
#include <libxml/parser.h>
#include <libxml/tree.h>

#include <cmath>

namespace
{

// Times parsing and serialising one generated XML document with YXMLItem and with libxml2. The
// document is built once, on first use, and shared by all four benchmarks, so both parsers get the
// same bytes. Each benchmark hands its work to a common timing loop; the write benchmarks parse
// their tree beforehand, outside the timed part.
constexpr int kFolderCount = 41;
constexpr int kPresetsPerFolder = 50;
constexpr int kBandsPerPreset = 16;

void FillPreset(YXMLItem& preset, int number)
{
    // The ampersand has to be escaped in XML and the accented letter takes two bytes in UTF-8, so
    // names exercise more than plain ASCII copying.
    preset.SetAttribute("name", u"Caf\u00E9 & Bass " + YString::FromInt(number));
    for (int index = 0; index < kBandsPerPreset; ++index)
    {
        YXMLItem& band = preset.AddSubItem("Band");
        band.SetAttributeBool("Enabled", index % 3 != 0);
        // Spreads the bands exponentially: for preset 0, from 20 at band 0 to about 8069 at band
        // 15. Adding the number makes the values differ between presets.
        band.SetAttributeDouble("Frequency", 20.0 * std::exp(0.4 * index) + number);
        band.SetAttributeDouble("Gain", std::sin(number + index));
        band.SetAttributeDouble("Q", 0.7 + std::cos(number * index) / 2);
        band.SetAttribute("Type", "LowShelf");
        band.AddSubItem("Follower").SetAttributeInt("Attack", number % 200);
    }
    const std::vector<float> shape(32, static_cast<float>(number));
    preset.AddSubItem("Shape").SetHexData(shape.data(), 32 * sizeof(float), YXMLBinary::Plain);
}

const std::string& Document()
{
    static const std::string document = [] {
        YXMLItem root("presets");
        for (int folder = 0; folder < kFolderCount; ++folder)
        {
            YXMLItem& directory = root.AddSubItem("Directory");
            // Numbers run on across folders, so no two presets share one: folder 40, preset 49
            // gives 2049, the last of 2050.
            for (int preset = 0; preset < kPresetsPerFolder; ++preset)
                FillPreset(directory.AddSubItem("preset"), folder * kPresetsPerFolder + preset);
        }
        YMemoryStream stream;
        root.Save(stream);
        return std::string(stream.GetChars());
    }();
    return document;
}

YXMLItem ReadOwn()
{
    YMemoryStream stream(Document().data(), static_cast<std::int32_t>(Document().size()));
    YXMLItem root;
    root.LoadFromStream(stream);
    return root;
}

/// Without the blanks between tags, which YXMLItem does not keep either.
auto ReadPeer()
{
    // Dropped blanks also let the formatted dump in XmlWriteLibxml2 lay out its own indentation.
    xmlDoc* tree =
        xmlReadMemory(Document().data(), static_cast<int>(Document().size()), "", nullptr, XML_PARSE_NOBLANKS);
    return std::unique_ptr<xmlDoc, decltype(&xmlFreeDoc)>(tree, xmlFreeDoc);
}

// The result of `work` is a discarded temporary, destroyed within the iteration, which is how
// freeing the tree gets timed.
template <typename Work>
void Measure(benchmark::State& state, Work work)
{
    // Fetched before the loop so that a first call builds the document untimed.
    const auto size = std::ssize(Document());
    for ([[maybe_unused]] auto iteration : state)
        work();
    // Writers are also rated by this size, not by the length of their own output.
    state.SetBytesProcessed(state.iterations() * size);
    state.counters["document MB"] = static_cast<double>(size) / 1e6;
}

void XmlRead(benchmark::State& state)
{
    Measure(state, ReadOwn);
}

void XmlReadLibxml2(benchmark::State& state)
{
    Measure(state, ReadPeer);
}

// Each writer starts with no memory and grows its own, as it does when a state or a store is saved.

void XmlWrite(benchmark::State& state)
{
    // The init-capture parses once, when the lambda is made; iterations only save.
    Measure(state, [root = ReadOwn()] {
        YMemoryStream stream;
        root.Save(stream);
    });
}

void XmlWriteLibxml2(benchmark::State& state)
{
    Measure(state, [tree = ReadPeer()] {
        xmlChar* text = nullptr;
        int size = 0;
        xmlDocDumpFormatMemoryEnc(tree.get(), &text, &size, "utf-8", 1);
        // The dump allocates the buffer and leaves it to the caller, so its release is part of
        // each iteration.
        xmlFree(text);
    });
}

} // namespace

BENCHMARK(XmlRead)->Unit(benchmark::kMillisecond);
BENCHMARK(XmlReadLibxml2)->Unit(benchmark::kMillisecond);
BENCHMARK(XmlWrite)->Unit(benchmark::kMillisecond);
BENCHMARK(XmlWriteLibxml2)->Unit(benchmark::kMillisecond);
