#include "core/module/YModuleBase.h"
#include "core/win32/WideText.h"
#include "data/module/YModule.h"
#include "host/hosting/EditorWindow.h"
#include "host/hosting/PluginLibrary.h"
#include "host/hosting/Vst2Plugin.h"
#include "host/hosting/Vst3Plugin.h"
#include "plugin/core/automation/ShortParameterNames.h"
#include "plugin/core/effect/EffectProtocol.h"
#include "plugin/hosts/win32/BuiltLibraries.h"
#include "plugin/hosts/win32/ProcessResources.h"
#include "support/NewEachStart.h"
#include "support/TestSignals.h"

#include <gmock/gmock.h>

#include <map>
#include <random>
#include <regex>
#include <thread>

#include <windows.h>

#undef GetObject

using host::Format;
using testing::AnyOf;
using testing::Each;

namespace
{
/// The tables of a loaded library.
class Image
{
public:
    explicit Image(const YString& path)
        : base_(reinterpret_cast<const char*>(GetModuleHandleW(ToSystemText(path).c_str())))
    {
    }

    std::vector<std::string> ListExports() const
    {
        const auto* const table = Directory<IMAGE_EXPORT_DIRECTORY>(IMAGE_DIRECTORY_ENTRY_EXPORT);
        std::vector<std::string> names;
        for (const DWORD name : std::span(At<DWORD>(table->AddressOfNames), table->NumberOfNames))
            names.emplace_back(At<char>(name));
        return names;
    }

    std::vector<YString> ListImports() const
    {
        std::vector<YString> names;
        for (auto* entry = Directory<IMAGE_IMPORT_DESCRIPTOR>(IMAGE_DIRECTORY_ENTRY_IMPORT); entry->Name != 0; ++entry)
            names.push_back(YString(At<char>(entry->Name)).ToLower());
        return names;
    }

private:
    template <typename Record>
    const Record* At(DWORD offset) const
    {
        return reinterpret_cast<const Record*>(base_ + offset);
    }

    template <typename Record>
    const Record* Directory(int index) const
    {
        const auto* const headers = At<IMAGE_NT_HEADERS>(At<IMAGE_DOS_HEADER>(0)->e_lfanew);
        return At<Record>(headers->OptionalHeader.DataDirectory[index].VirtualAddress);
    }

    const char* base_;
};

/// The text with each number in one form, whatever its decimals.
std::string WithPlainNumbers(const std::string& text)
{
    static const std::regex kNumber("[0-9]+(\\.[0-9]+)?");
    std::string plain;
    auto rest = text.cbegin();
    for (std::sregex_iterator number(text.cbegin(), text.cend(), kNumber), end; number != end; ++number)
    {
        plain.append(rest, (*number)[0].first);
        plain += std::to_string(std::stod(number->str()));
        rest = (*number)[0].second;
    }
    return plain.append(rest, text.cend());
}

class EveryLibrary : public testing::TestWithParam<const char*>
{
protected:
    const YString path = GetLibraryPath(GetParam());
};

INSTANTIATE_TEST_SUITE_P(, EveryLibrary, testing::Values(LIBRARY_NAMES), [](const auto& test) { return test.param; });

TEST_P(EveryLibrary, ExportsSevenNamesAndImportsOnlyFromTheSystem)
{
    const host::PluginLibrary library(path);
    const auto isEffectInterface =
        testing::AllOf(testing::StartsWith(GetParam()), testing::EndsWith("AudioEffectPluginInterface"));
    EXPECT_THAT(Image(path).ListExports(),
                testing::UnorderedElementsAre("VSTPluginMain", "main", "GetPluginFactory", "InitDll", "ExitDll",
                                              "YLibraryDLLInitialize", isEffectInterface));
    EXPECT_EQ(library.GetExport<void*>("main"), library.GetExport<void*>("VSTPluginMain"));
    EXPECT_THAT(Image(path).ListImports(),
                Each(AnyOf("advapi32.dll", "comctl32.dll", "gdi32.dll", "kernel32.dll", "msimg32.dll", "msvcrt.dll",
                           "ole32.dll", "shell32.dll", "shlwapi.dll", "user32.dll", "winmm.dll", "wsock32.dll")));
}

TEST_P(EveryLibrary, IsTheSameThroughBothInterfaces)
{
    host::PluginLibrary library(path);
    const auto first = library.Create(Format::Vst2);
    const auto second = library.Create(Format::Vst3);
    EXPECT_EQ(first->GetName(), second->GetName());
    EXPECT_EQ(first->GetInputCount(), second->GetInputCount());
    EXPECT_EQ(first->AcceptsMidi(), second->AcceptsMidi());
    ASSERT_EQ(first->GetParameterCount(), second->GetParameterCount());

    ASSERT_TRUE(second->SetState(first->GetState()));
    // VST 2.4 has room for 24 characters, into which the names are shortened, a group alike in all its names.
    constexpr std::size_t kVst2NameLength = 24;
    std::vector<YString> fullNames;
    for (int index = 0; index < second->GetParameterCount(); ++index)
        fullNames.push_back(YString::FromUtf8(second->GetParameterName(index)));
    const std::vector<YString> shortNames = ShortenParameterNames(fullNames, kVst2NameLength);
    for (int index = 0; index < first->GetParameterCount(); ++index)
    {
        const std::string full = second->GetParameterName(index);
        EXPECT_EQ(first->GetParameterName(index), shortNames[static_cast<std::size_t>(index)].ToNarrow()) << full;
        EXPECT_NEAR(first->GetParameter(index), second->GetParameter(index), 1e-5) << full;
    }
}

TEST_P(EveryLibrary, TellsEveryParameterApartThroughBothInterfaces)
{
    host::PluginLibrary library(path);
    for (const Format format : {Format::Vst2, Format::Vst3})
    {
        const auto plugin = library.Create(format);
        std::map<std::string, int> seen;
        for (int index = 0; index < plugin->GetParameterCount(); ++index)
        {
            const std::string name = YString(plugin->GetParameterName(index).c_str()).ToLower().ToUtf8();
            EXPECT_FALSE(name.empty()) << index;
            const auto [earlier, added] = seen.emplace(name, index);
            EXPECT_TRUE(added) << (format == Format::Vst2 ? "VST 2.4: " : "VST 3: ") << index << " and "
                               << earlier->second << " are both \"" << name << "\"";
        }
    }
}

// A host that moves every parameter to a random place and loads the state that it then saves into a new instance, as
// validators check a state's reproducibility, sees each value again, also those of sections not in use; and a second
// save gives the same state. The preset triggers are actions, with nothing to keep.
//
// A state keeps each real value to 12 significant digits. Near the bottom of a fourth-power curve that is coarser than
// the host's position: a Q of 0.05 to 100 at position 0.0002 lies 1.6e-13 above 0.05, and every position from 0.000197
// to 0.000224 stores as "0.0500000000002". There a value comes back as the position of the stored text, which is
// the same value as far as the state can tell: the instance that was moved, set to it, stores the same state again.
TEST_P(EveryLibrary, GivesBackEveryValueThroughItsStateInBothInterfaces)
{
    constexpr double kStepPrecision = 1e-6; // a step sequencer's levels are stored to six decimals
    host::PluginLibrary library(path);
    std::vector<std::string> names;
    for (const auto described = library.Create(Format::Vst3); std::ssize(names) < described->GetParameterCount();)
        names.push_back(described->GetParameterName(static_cast<int>(names.size())));
    const auto isAction = [&names](int index) { return names[index].starts_with("Preset trigger - "); };

    // Besides the first three, seeds that put a Q near the bottom of its fourth-power curve: Quorvel's low-pass Q at
    // 147, 363 and 558, its follower's band-pass Q at 877 and 979, and Brindoss's at 968.
    for (const unsigned seed : {1U, 2U, 3U, 147U, 363U, 558U, 877U, 968U, 979U})
    {
        for (const Format format : {Format::Vst2, Format::Vst3})
        {
            SCOPED_TRACE(testing::Message() << (format == Format::Vst2 ? "VST 2.4" : "VST 3") << ", seed " << seed);
            std::mt19937 random(seed);
            const auto moved = library.Create(format);
            ASSERT_EQ(moved->GetParameterCount(), std::ssize(names));
            for (int index = 0; index < moved->GetParameterCount(); ++index)
            {
                if (!isAction(index))
                    moved->SetParameter(index, std::uniform_real_distribution(0.0, 1.0)(random));
            }

            const std::vector<uint8_t> state = moved->GetState();
            const auto restored = library.Create(format);
            ASSERT_TRUE(restored->SetState(state));
            const auto storesAlike = [&](int index, double position) {
                const double kept = moved->GetParameter(index);
                moved->SetParameter(index, position);
                const bool alike = moved->GetState() == state;
                moved->SetParameter(index, kept);
                return alike;
            };
            std::vector<std::string> lost;
            for (int index = 0; index < moved->GetParameterCount(); ++index)
            {
                const double back = restored->GetParameter(index);
                if (isAction(index) || std::abs(back - moved->GetParameter(index)) <= kStepPrecision)
                    continue;
                const std::string text = moved->GetParameterText(index);
                if (restored->GetParameterText(index) != text || !storesAlike(index, back))
                {
                    lost.push_back(names[index] + ": " + text + " at " + std::to_string(moved->GetParameter(index)) +
                                   " comes back as " + restored->GetParameterText(index) + " at " +
                                   std::to_string(back));
                }
            }
            EXPECT_THAT(lost, testing::IsEmpty()) << "of " << names.size();
            EXPECT_TRUE(restored->GetState() == state) << "a second save differs";
        }
    }
}

// A host that resets every parameter to the default that it was told of leaves the plug-in as it was made, and shows
// for each default the text that a fresh plug-in shows. VST 2.4 tells a host of no default.
TEST_P(EveryLibrary, ResetsEveryParameterToWhereAFreshInstanceStarts)
{
    constexpr int kFrames = 8192;
    constexpr double kHostRounding = 1e-7;
    host::PluginLibrary library(path);
    const auto describe = [](host::HostedPlugin& plugin) -> host::Vst3Plugin& {
        return static_cast<host::Vst3Plugin&>(plugin);
    };

    const auto fresh = library.Create(Format::Vst3);
    std::vector<std::string> moved;
    std::vector<std::string> retold;
    for (int index = 0; index < fresh->GetParameterCount(); ++index)
    {
        const double reported = describe(*fresh).GetParameterDefault(index);
        const std::string text = fresh->GetParameterText(index);
        if (std::abs(reported - fresh->GetParameter(index)) > kHostRounding)
            moved.push_back(fresh->GetParameterName(index));
        if (describe(*fresh).GetParameterTextOf(index, reported) != text)
            retold.push_back(fresh->GetParameterName(index) + ": " + text);
    }
    EXPECT_THAT(moved, testing::IsEmpty()) << "defaults other than the fresh values";
    EXPECT_THAT(retold, testing::IsEmpty()) << "texts of defaults other than the fresh texts";

    const host::Channels input{sound::Noise(kFrames, 0.2f, 1), sound::Noise(kFrames, 0.2f, 2)};
    const auto play = [&](bool reset) {
        const auto plugin = library.Create(Format::Vst3);
        plugin->Start(44100.0);
        for (int index = 0; reset && index < plugin->GetParameterCount(); ++index)
        {
            plugin->SetParameter(index, describe(*plugin).GetParameterDefault(index));
            EXPECT_EQ(plugin->GetParameter(index), fresh->GetParameter(index)) << plugin->GetParameterName(index);
        }
        return Render(*plugin, input, kFrames);
    };
    const host::Channels untouched = play(false);
    const host::Channels reset = play(true);
    if (PlaysSomethingNewEachStart(GetParam()) || untouched != play(false))
        GTEST_SKIP() << "plays something new each time";
    EXPECT_TRUE(reset == untouched) << "the sound after a reset differs";
}

// A host that lets its user type a value reads the text that it shows for any value as that value again. VST 2.4 reads
// no text: it declines each one and stays where it was.
TEST_P(EveryLibrary, ReadsBackEveryTextThatItShows)
{
    // Every step of a list, and every percentage of a shape's blend of its 16 basic shapes, lies on these.
    constexpr int kPositions = 1500;
    // A text may show its numbers with other decimals ("0 ms" beside "0.000 ms", "1.00 ms" beside "1.0 ms") or change
    // its form at zero ("center" beside "0% right"): that is the same value, and so is a value this near.
    constexpr double kNearness = 1e-6;
    constexpr std::size_t kShownMisreadings = 20;

    host::PluginLibrary library(path);
    const auto created = library.Create(Format::Vst3);
    auto& plugin = static_cast<host::Vst3Plugin&>(*created);
    std::vector<std::string> misread;
    std::size_t count = 0;
    for (int index = 0; index < plugin.GetParameterCount(); ++index)
    {
        std::vector<double> positions{plugin.GetParameterDefault(index)};
        for (int step = 0; step <= kPositions; ++step)
            positions.push_back(static_cast<double>(step) / kPositions);
        for (const double position : positions)
        {
            const std::string text = plugin.GetParameterTextOf(index, position);
            const double read = plugin.GetParameterValueOf(index, text);
            const auto shows = [&](double value) {
                return plugin.GetParameterTextOf(index, std::clamp(value, 0.0, 1.0)) == text;
            };
            const bool same =
                shows(read) || WithPlainNumbers(plugin.GetParameterTextOf(index, read)) == WithPlainNumbers(text);
            if (!same && !shows(read - kNearness) && !shows(read + kNearness) && ++count <= kShownMisreadings)
            {
                misread.push_back(plugin.GetParameterName(index) + " at " + std::to_string(position) + ": \"" + text +
                                  "\" reads as \"" + plugin.GetParameterTextOf(index, read) + "\"");
            }
        }
    }
    EXPECT_THAT(misread, testing::IsEmpty()) << count << " texts in all";

    constexpr auto kStringToParameter = static_cast<Vst2::Opcode>(27);
    const auto older = library.Create(Format::Vst2);
    auto& vst2 = static_cast<host::Vst2Plugin&>(*older);
    ASSERT_EQ(vst2.GetParameterCount(), plugin.GetParameterCount());
    for (int index = 0; index < vst2.GetParameterCount(); ++index)
    {
        std::string typed = plugin.GetParameterTextOf(index, 1.0);
        const double before = vst2.GetParameter(index);
        EXPECT_EQ(vst2.Dispatch(kStringToParameter, index, 0, typed.data()), 0) << vst2.GetParameterName(index);
        EXPECT_EQ(vst2.GetParameter(index), before) << vst2.GetParameterName(index);
    }
}

TEST_P(EveryLibrary, GivesFiniteSoundAtUnusualRatesAfterTheOtherInterfaceHasClosed)
{
    host::PluginLibrary library(path);
    const host::Channels input{sound::Noise(3000, 0.5f, 1), sound::Noise(3000, 0.5f, 2)};
    for (const auto& [closed, kept] : {std::pair{Format::Vst2, Format::Vst3}, {Format::Vst3, Format::Vst2}})
    {
        auto other = library.Create(closed);
        const auto plugin = library.Create(kept);
        other.reset();
        for (const auto& [rate, blockSize] :
             {std::pair{44100.0, 1}, {1234.5678, 77}, {384000.0, 3000}, {1234567.8, 512}})
        {
            plugin->Start(rate, blockSize);
            for (const std::vector<float>& channel : Render(*plugin, input, 3000))
                EXPECT_TRUE(std::ranges::all_of(channel, [](float sample) { return std::isfinite(sample); })) << rate;
        }
    }
}

TEST_P(EveryLibrary, OpensItsEditorAtTheSameSizeThroughBothInterfaces)
{
    host::PluginLibrary library(path);
    if (GetParam() == std::string_view("Gain"))
    {
        EXPECT_THROW(library.Create(Format::Vst2)->GetEditorSize(), std::runtime_error) << "it has no style";
        return;
    }

    const auto first = library.Create(Format::Vst2);
    const auto second = library.Create(Format::Vst3);
    const host::EditorWindow firstWindow(*first);
    const host::EditorWindow secondWindow(*second);
    EXPECT_TRUE(IsWindowVisible(static_cast<HWND>(firstWindow.GetEditorHandle())));
    EXPECT_TRUE(IsWindowVisible(static_cast<HWND>(secondWindow.GetEditorHandle())));
    EXPECT_EQ(firstWindow.GetSize(), secondWindow.GetSize());
    EXPECT_GT(firstWindow.GetSize().height, 100);
}

TEST(Library, LeaksNothingOverManyLoads)
{
    const YString path = GetLibraryPath(std::array{LIBRARY_NAMES}.back());
    const auto load = [&path](int times) {
        for (int time = 0; time < times; ++time)
        {
            host::PluginLibrary library(path);
            for (const Format format : {Format::Vst2, Format::Vst3})
            {
                const auto plugin = library.Create(format);
                plugin->Start(44100);
                Render(*plugin, {}, 64);

                // An exception inside the library makes it set up its thread-local storage.
                const auto fail = [&plugin] { EXPECT_FALSE(plugin->SetState({{1, 2, 3}})); };
                fail();
                std::thread(fail).join();
            }
        }
    };
    const auto count = [] { return std::tuple(CountThreads(), CountHandles(), FindFreeThreadLocalSlot()); };

    ExpectToSettle(load, 50, count);
    EXPECT_EQ(GetModuleHandleW(ToSystemText(path).c_str()), nullptr);
}

TEST(Library, ServesAHostThatIsBuiltOnTheFramework)
{
    YModule hostModule;
    YLibraryReference library;
    ASSERT_TRUE(library.Load(GetLibraryPath("Gain")));
    hostModule.DLLLoaded(library);
    ASSERT_NE(library.GetModule(), nullptr);
    EXPECT_EQ(library.GetModule()->GetName().ToUtf8(), "Quillfern Test Gain");
    EXPECT_EQ(CallLibraryService(library, "YRegisterAllPlugins", nullptr), 0);

    const auto command = reinterpret_cast<YPluginInterface>(library.FindExport("GainAudioEffectPluginInterface"));
    const int64_t effect = command(nullptr, static_cast<uint64_t>(YPluginCommand::GetObject), nullptr);
    ASSERT_NE(effect, 0);
    command(reinterpret_cast<void*>(effect), static_cast<uint64_t>(YPluginCommand::Destroy), nullptr);
}
} // namespace
