#include "dsp/audiofiles/YAudioData.h"
#include "dsp/audiofiles/YAudioFile.h"
#include "host/program/Commands.h"
#include "plugin/hosts/win32/BuiltLibraries.h"
#include "support/TestFolder.h"
#include "support/TestSignals.h"

#include <gmock/gmock.h>

using testing::HasSubstr;

namespace
{
std::string InTestFolder(const char* name)
{
    return (TestFolder() / name).string();
}

/// Runs a command on Gain.dll; returns what it prints to the standard output, or on failure to the error output.
std::string RunHost(const std::string& command, std::vector<std::string> arguments, int expectedStatus = 0)
{
    arguments.insert(arguments.begin(), {command, GetLibraryPath("Gain").ToUtf8()});
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    const int status = host::RunCommandLine(arguments);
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
}
} // namespace
