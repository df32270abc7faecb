// What the preset store's largest inputs cost, in time and in the most memory that each held at once: an exchange
// whose server answers only presets that the store has reached, one whose presets the store cannot hold, an import that
// the store takes and one that it refuses, a preset window's session opening a store within every limit and taking in
// what another instance saved to it, a document taking in a large folder that another instance deleted or filled, and
// the store of an older version moved into the current one.

#include "HeapPeak.h"
#include "core/object/YException.h"
#include "data/files/YFile.h"
#include "data/streams/YMemoryStream.h"
#include "presets/YPresetSession.h"
#include "presets/online/PresetExchange.h"
#include "support/data/LoopbackHttpServer.h"
#include "support/data/TestFiles.h"

#include <benchmark/benchmark.h>

#include <optional>
#include <random>
#include <string>

namespace
{
constexpr double kMegabyte = 1 << 20;

/// An object whose only setting is a number.
struct Target : YPresetTarget
{
    void StorePreset(YXMLItem& preset) override { preset.SetAttributeInt("value", 1); }
    bool LoadPreset(YXMLItem&) override { return true; }

    YPresetManager manager{"Bench", *this};
};

std::string Hex(std::string_view bytes)
{
    return YMemoryStream(bytes.data(), static_cast<std::int32_t>(bytes.size())).ReadAllAsHex(true).ToUtf8();
}

/// `count` presets that exchange 1 brought, as elements one to a line.
std::string ExchangedPresets(int count)
{
    std::string presets;
    for (int index = 0; index < count; ++index)
        presets += R"(<preset name="1-)" + std::to_string(index) + R"(" ExchangeIndex="1"/>)" + "\n";
    return presets;
}

template <typename Work>
void MeasureWithPeak(
    benchmark::State& state, const Work& work, const std::function<void()>& prepare = [] {})
{
    std::int64_t peak = 0;
    for ([[maybe_unused]] auto iteration : state)
    {
        state.PauseTiming();
        prepare();
        state.ResumeTiming();
        peak = std::max(peak, MeasurePeakHeap(work));
    }
    state.counters["peak MB"] = static_cast<double>(peak) / kMegabyte;
}

/// The server answers the presets that the store holds already, from the exchange that it has reached.
void ExchangeOfKnownPresets(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    Target target;
    const YString path = target.manager.GetStore().GetStorePath();
    const std::string presets = ExchangedPresets(count);
    WriteTestFile(path, R"(<r ExchangeIndex="2">)" + presets + "</r>");

    YMemoryStream reply;
    YXMLItem root;
    const std::string document = "<x>" + presets + "</x>";
    YMemoryStream plain(document.data(), static_cast<std::int32_t>(document.size()));
    root.LoadFromStream(plain, YXMLCutShort::Refuse, xml_limits::kExchangeReply);
    root.SaveCompressed(reply);
    const LoopbackHttpServer server({HttpReply(Hex(reply.GetChars()))});

    YExchangeProgress progress;
    MeasureWithPeak(state, [&] {
        if (PerformOnlineExchange(target.manager.GetStore(), GetPresetExchangeURL(), progress) != 0)
            state.SkipWithError("presets were added");
    });
}

/// A store near what its reader takes, which holds 99,000 presets of exchange 1 beside 880,000 elements that it passes
/// over, is offered 99,000 new presets that it cannot hold.
void ExchangeBeyondTheStore(benchmark::State& state)
{
    constexpr int kPresets = 99'000;
    constexpr int kFillers = 880'000;
    Target target;
    const YString path = target.manager.GetStore().GetStorePath();
    std::string store = R"(<r ExchangeIndex="2">)" + ExchangedPresets(kPresets);
    for (int filler = 0; filler < kFillers; ++filler)
        store += "<x/>\n";
    WriteTestFile(path, store + "</r>");

    std::string presets = "<x>";
    for (int index = 0; index < kPresets; ++index)
        presets += R"(<preset name="2-)" + std::to_string(index) + R"(" ExchangeIndex="2"/>)" + "\n";
    YXMLItem root;
    YMemoryStream plain(presets.data(), static_cast<std::int32_t>(presets.size()));
    root.LoadFromStream(plain, YXMLCutShort::Accept, xml_limits::kExchangeReply);
    YMemoryStream reply;
    root.SaveCompressed(reply);
    const LoopbackHttpServer server({HttpReply(Hex(reply.GetChars()))});

    YExchangeProgress progress;
    MeasureWithPeak(state, [&] {
        try
        {
            PerformOnlineExchange(target.manager.GetStore(), GetPresetExchangeURL(), progress);
            state.SkipWithError("the store took the presets");
        }
        catch (const YException&)
        {
        }
    });
}

/// A folder file of that many small presets, and a store with two empty folders to import it into.
struct ImportFixture
{
    explicit ImportFixture(int count) : file(TestPath("import.ypresets"))
    {
        std::string presets = "<r>";
        for (int index = 0; index < count; ++index)
            presets += R"(<preset name="I)" + std::to_string(index) + R"("/>)" + "\n";
        WriteTestFile(file, presets + "</r>");
    }

    void WriteEmptyStore() const { WriteTestFile(path, R"(<r><Directory Name="A"/><Directory Name="B"/></r>)"); }

    Target target;
    const YString path = target.manager.GetStore().GetStorePath();
    const YString file;
};

constexpr int kImportedPresets = 600'000;

/// Reads the file into the folder of that position, in a preset window's session that is open already.
void Import(const ImportFixture& fixture, std::optional<YPresetSession>& session, int folder)
{
    session->ImportFolder(session->GetTree().GetChild(folder)->GetFolderElement(),
                          YPresetSession::ReadFolderFile(fixture.file));
}

/// Into an empty store, which takes it.
void ImportIntoEmptyStore(benchmark::State& state)
{
    ImportFixture fixture(kImportedPresets);
    std::optional<YPresetSession> session;
    MeasureWithPeak(
        state, [&] { Import(fixture, session, 0); },
        [&] {
            session.reset();
            fixture.WriteEmptyStore();
            session.emplace(fixture.target.manager);
        });
}

/// Again, into the other folder, which would grow the store beyond what its reader takes.
void ImportRefused(benchmark::State& state)
{
    ImportFixture fixture(kImportedPresets);
    fixture.WriteEmptyStore();
    std::optional<YPresetSession> session(fixture.target.manager);
    Import(fixture, session, 0);
    const std::string before = ReadTestFile(fixture.path);
    MeasureWithPeak(state, [&] {
        try
        {
            Import(fixture, session, 1);
            state.SkipWithError("the import was taken");
        }
        catch (const YException&)
        {
        }
    });
    if (ReadTestFile(fixture.path) != before)
        state.SkipWithError("the refused import changed the store");
}

/// A store of plain presets with long attributes, near the bytes that its reader takes, named with that prefix.
std::string LargeStore(std::string_view prefix = "P")
{
    constexpr int kPresets = 1950;
    constexpr int kDigits = 61'000;
    std::mt19937 random(7);
    std::string store = "<r>";
    for (int index = 0; index < kPresets; ++index)
    {
        std::string digits(kDigits, ' ');
        std::ranges::generate(digits, [&] { return "0123456789ABCDEF"[random() % 16]; });
        store += R"(<preset name=")" + std::string(prefix) + std::to_string(index) + R"(" digits=")" + digits +
                 R"("/>)" + "\n";
    }
    return store + "</r>";
}

/// Opening it, which tries to compress its presets.
void OpenLargeStore(benchmark::State& state)
{
    Target target;
    const YString path = target.manager.GetStore().GetStorePath();
    const std::string store = LargeStore();
    state.counters["store MB"] = static_cast<double>(store.size()) / kMegabyte;
    MeasureWithPeak(
        state, [&] { YPresetSession session(target.manager); }, [&] { WriteTestFile(path, store); });
}

/// A session that holds it takes in a preset that another instance has added.
void RefreshLargeStore(benchmark::State& state)
{
    Target target;
    const YString path = target.manager.GetStore().GetStorePath();
    const std::string store = LargeStore();
    std::optional<YPresetSession> session;
    MeasureWithPeak(
        state, [&] { session->Refresh(); },
        [&] {
            session.reset();
            WriteTestFile(path, store);
            session.emplace(target.manager);
            Target other;
            YPresetDocument document(other.manager.GetStore());
            document.GetRoot().AddSubItem("preset").SetAttribute("name", "New");
            document.Save(YPresetDocument::Packing::AsItIs);
        });
}

/// A document of 99,000 presets in a folder and as many beside it takes in that another instance deleted the folder,
/// or with the folder empty, that another instance filled it.
void TakeInAFolderChangedElsewhere(benchmark::State& state, bool deleted)
{
    constexpr int kPresets = 99'000;
    Target target;
    const YString path = target.manager.GetStore().GetStorePath();
    const std::string folder = R"(<Directory Name="F">)" + ExchangedPresets(kPresets) + "</Directory>";
    std::string beside;
    for (int index = 0; index < kPresets; ++index)
        beside += R"(<preset name="2-)" + std::to_string(index) + R"(" ExchangeIndex="2"/>)" + "\n";
    const std::string full = "<r>" + beside + folder + "</r>";
    const std::string emptied = "<r>" + beside + R"(<Directory Name="F"/></r>)";
    std::optional<YPresetDocument> document;
    MeasureWithPeak(
        state, [&] { document->Refresh(); },
        [&] {
            document.reset();
            WriteTestFile(path, deleted ? full : emptied);
            document.emplace(target.manager.GetStore());
            WriteTestFile(path, deleted ? "<r>" + beside + "</r>" : full);
        });
}

void TakeInADeletedFolder(benchmark::State& state)
{
    TakeInAFolderChangedElsewhere(state, true);
}

void TakeInAFilledFolder(benchmark::State& state)
{
    TakeInAFolderChangedElsewhere(state, false);
}

/// What an older version left beside the maker's folder, and the current store, when the store's path is asked for.
enum class Older
{
    Known,   ///< the same large store, whose presets the current one holds already
    Taken,   ///< a large store, moved into an empty one
    Refused, ///< a large store of other presets beside a large current one, which together it could not hold
};

void MoveOlderStore(benchmark::State& state, Older older)
{
    Target target;
    const YString path = target.manager.GetStore().GetStorePath();
    const YString oldPath =
        YFile::SiblingPath(YFile::ExtractPath(path), target.manager.GetStore().GetPresetsFilePath());
    const std::string current = older == Older::Taken ? "<r/>" : LargeStore();
    const std::string old = LargeStore(older == Older::Refused ? "O" : "P");
    MeasureWithPeak(
        state, [&] { target.manager.GetStore().GetStorePath(); },
        [&] {
            WriteTestFile(path, current);
            WriteTestFile(oldPath, old);
        });
    const bool moved = !YFile::Exists(oldPath);
    if (moved == (older == Older::Refused))
        state.SkipWithError(moved ? "the store took presets that it cannot hold" : "the older store stayed");
    else if (older == Older::Refused && (ReadTestFile(path) != current || ReadTestFile(oldPath) != old))
        state.SkipWithError("the refused move changed a store");
    // The folder outlives the run: the next one's stores would take in what a refused move left.
    if (YFile::Exists(oldPath))
        YFile::Delete(oldPath);
}
} // namespace

BENCHMARK(ExchangeOfKnownPresets)->Arg(25'000)->Arg(50'000)->Arg(99'000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(ExchangeBeyondTheStore)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(ImportIntoEmptyStore)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(ImportRefused)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(OpenLargeStore)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(RefreshLargeStore)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(TakeInADeletedFolder)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(TakeInAFilledFolder)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK_CAPTURE(MoveOlderStore, Known, Older::Known)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK_CAPTURE(MoveOlderStore, IntoAnEmptyOne, Older::Taken)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK_CAPTURE(MoveOlderStore, Refused, Older::Refused)->Unit(benchmark::kMillisecond)->Iterations(2);
