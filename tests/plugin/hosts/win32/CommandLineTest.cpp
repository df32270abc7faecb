/*
 * Runs the command line host inside the test process on built plug-in libraries and checks its
 * exit status, its printed text and the files it writes. RunHost puts the command and the library
 * ahead of the options, captures both output streams and returns the one that fits the status.
 * Commands pass results on through files in the test folder, so their order counts: a rendered
 * file and a saved state feed the next render. The playback test swaps in its own clock, which
 * lets it check the timing without waiting.
 */
#include "dsp/audiofiles/YAudioData.h"
#include "dsp/audiofiles/YAudioFile.h"
#include "host/program/Commands.h"
#include "plugin/hosts/win32/BuiltLibraries.h"
#include "support/TestFolder.h"
#include "support/TestSignals.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>
#include <mutex>
#include <set>
#include <sstream>
#include <thread>

using testing::HasSubstr;

namespace
{
std::string InTestFolder(const char* name)
{
    return (TestFolder() / name).string();
}

/// Runs a command on a library, Gain.dll unless given; returns what it prints to the standard output, or on failure to
/// the error output.
std::string RunHost(const std::string& command, std::vector<std::string> arguments, int expectedStatus = 0,
                    const std::string& library = GetLibraryPath("Gain").ToUtf8(), const host::PlaybackClock& clock = {})
{
    arguments.insert(arguments.begin(), {command, library});
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    const int status = host::RunCommandLine(arguments, clock);
    // Both captures end before the expectation below, so a failure message from Google Test is
    // printed and not swallowed.
    const std::string output = testing::internal::GetCapturedStdout();
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_EQ(status, expectedStatus) << errors;
    return status == 0 ? output : errors;
}

TEST(CommandLine, RendersASignalAndThenThatFileWithAStoredState)
{
    const std::string first = InTestFolder("first.wav");
    const std::string second = InTestFolder("second.wav");
    const std::string state = InTestFolder("state");
    RunHost("render", {"--signal", "sine:1000", "--rate", "48000", "--seconds", "0.1", "--output", first});
    EXPECT_THAT(RunHost("list", {"--set", "Invert=1", "--set", "0=0.25", "--save-state", state}),
                HasSubstr("0.250000"));
    RunHost("render", {"--format", "vst3", "--input", first, "--state", state, "--output", second});

    YAudioData data;
    YAudioFile::Load(data, second.c_str());
    EXPECT_EQ(data.sampleRate, 48000);
    ASSERT_EQ(data.GetChannelCount(), 2);
    // 0.1 s at 48000 Hz gives 4800 frames. The stored gain of 0.25 and the inversion turn the
    // sine's amplitude into -0.25. The second render was given no rate, so it has to take that of
    // its input.
    EXPECT_THAT(data.GetChannel(1),
                testing::Pointwise(testing::FloatNear(1e-6f), sound::Sine(1000, 48000, 4800, -0.25)));
    EXPECT_THAT(RunHost("time", {"--signal", "noise", "--note", "60:100:0:1"}), HasSubstr("times real time"));
}

TEST(CommandLine, ExplainsWhatIsWrong)
{
    EXPECT_THAT(RunHost("list", {"--help"}), HasSubstr("Usage"));
    EXPECT_THAT(RunHost("render", {}, 1), HasSubstr("--output"));
    EXPECT_THAT(RunHost("list", {"--set", "Pitch=1"}, 1), HasSubstr("no parameter \"Pitch\""));
    EXPECT_THAT(RunHost("list", {"--set", "Gain=nan"}, 1), HasSubstr("not a number"));
    EXPECT_THAT(RunHost("list", {"--state", GetLibraryPath("Gain").ToUtf8()}, 1), HasSubstr("cannot read the state"));
    EXPECT_THAT(RunHost("time", {"--input", "missing.wav"}, 1), HasSubstr("missing.wav"));

    // A file at a rate at which no plug-in can run, 4.7e159 Hz, is refused, and nothing is written.
    std::ifstream fixture("tests/dsp/audiofiles/fixtures/int16.aiff", std::ios::binary);
    std::string aiff = (std::ostringstream() << fixture.rdbuf()).str();
    // The 16 bytes skipped are the chunk's name, size, channel count, frame count and sample size
    // (4 + 4 + 2 + 4 + 2). An 80-bit float follows, and 0x4211 makes its exponent 16913 - 16383 =
    // 530, while the mantissa stays as it was.
    aiff.replace(aiff.find("COMM") + 16, 2, "\x42\x11");
    const std::string input = InTestFolder("fast.aiff");
    const std::string output = InTestFolder("fast.wav");
    std::ofstream(input, std::ios::binary) << aiff;
    EXPECT_THAT(RunHost("render", {"--input", input, "--output", output}, 1), HasSubstr("Invalid sample rate."));
    EXPECT_FALSE(std::filesystem::exists(output));
}

TEST(CommandLine, LoadsAnInstalledBundleByItsFolder)
{
    const std::filesystem::path bundle = TestFolder() / "Gain.vst3";
    const std::filesystem::path binaries = bundle / "Contents" / "x86_64-win";
    std::filesystem::create_directories(binaries);
    std::filesystem::copy_file(GetLibraryPath("Gain").ToUtf8(), binaries / "Gain.vst3");

    // With a trailing backslash the path's last component is empty, yet the bundle must still be
    // found.
    for (const std::string& folder : {bundle.string(), bundle.string() + "\\"})
        EXPECT_THAT(RunHost("list", {}, 0, folder), HasSubstr("Test Gain")) << folder;
    EXPECT_THAT(RunHost("list", {}, 1, (TestFolder() / "Missing.vst3").string()), HasSubstr("Missing.vst3"));
}

TEST(CommandLine, PlaysTheSoundOffTheEditorsThreadAtTheSoundCardsPace)
{
    // Blocks of 10 ms through the limiter, whose meters show them, on a clock that only notes when each is due.
    const auto start = host::PlaybackClock::TimePoint{} + std::chrono::hours(1);
    std::mutex lock;
    std::vector<host::PlaybackClock::TimePoint> dues;
    std::set<std::thread::id> threads;
    // Time stands still at `start` and no wait blocks, so the due times can come only from
    // counting blocks.
    host::PlaybackClock clock{.now = [start] { return start; },
                              .waitUntil =
                                  [&](host::PlaybackClock::TimePoint due, const YRisingCount& /*stop*/) {
                                      const std::scoped_lock guard(lock);
                                      dues.push_back(due);
                                      threads.insert(std::this_thread::get_id());
                                  }};
    RunHost("editor", {"--signal", "pink", "--rate", "48000", "--block", "480", "--seconds", "0.2"}, 0,
            GetLibraryPath("Sebbolt").ToUtf8(), clock);

    const std::scoped_lock guard(lock);
    ASSERT_GT(dues.size(), 2u);
    // 480 frames at 48000 Hz last 10 ms, and block 0 is due at its end: start + 10 ms, then start
    // + 20 ms.
    for (std::size_t block = 0; block < dues.size(); ++block)
        ASSERT_EQ(dues[block] - start, std::chrono::milliseconds(10) * (block + 1)) << block;
    // One matcher for the whole set: a single thread did the waiting, and it is not the one
    // running the editor.
    EXPECT_THAT(threads, testing::ElementsAre(testing::Ne(std::this_thread::get_id())));
}
} // namespace
