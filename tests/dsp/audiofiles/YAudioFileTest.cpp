#include "dsp/audiofiles/YAudioFile.h"

#include "core/object/YException.h"
#include "data/files/FileNames.h"
#include "data/streams/YMemoryStream.h"
#include "dsp/audiofiles/YAudioData.h"
#include "dsp/audiofiles/YReadAheadStream.h"
#include "support/Allocations.h"
#include "support/data/SystemPipe.h"
#include "support/data/TestFiles.h"

#include <gmock/gmock.h>

#include <fstream>
#include <functional>
#include <numbers>
#include <sstream>

namespace
{
using namespace std::string_literals;
using testing::ElementsAre;
using testing::HasSubstr;
using Reader = void (*)(YAudioData&, YStream&, std::int64_t maxBytes);

std::string Fixture(const std::string& name)
{
    std::ifstream file("tests/dsp/audiofiles/fixtures/" + name, std::ios::binary);
    return (std::ostringstream() << file.rdbuf()).str();
}

std::string Little(std::uint32_t value)
{
    return {reinterpret_cast<const char*>(&value), sizeof(value)};
}

std::string Big(std::uint32_t value)
{
    return Little(__builtin_bswap32(value));
}

std::string Patched(std::string bytes, std::size_t offset, const std::string& patch)
{
    return bytes.replace(offset, patch.size(), patch);
}

/// How the headers of FLAC frames give their sample rate and depth: 9 is 44.1 kHz and 4 is 16 bits, 0 says that the
/// stream information tells.
struct FlacFrameCodes
{
    int rate = 9;
    int bits = 4;
    int from = 0; ///< the first frame with these codes; those before have the first ones
};

/// A FLAC stream of 16-bit frames in which every channel holds one value, with the length that its header states.
std::string ConstantFlac(int channelCount, int frameCount, std::uint64_t statedLength, FlacFrameCodes codes = {})
{
    constexpr int kBlockSize = 4096;
    constexpr std::int16_t kValue = 0x1234;
    const auto crc = [](const std::string& bytes, int width, std::uint32_t polynomial) {
        std::uint32_t value = 0;
        const std::uint32_t top = 1u << (width - 1);
        for (const char byte : bytes)
        {
            value ^= static_cast<std::uint32_t>(static_cast<std::uint8_t>(byte)) << (width - 8);
            for (int bit = 0; bit < 8; ++bit)
                value = (value & top) != 0 ? (value << 1 ^ polynomial) : value << 1;
        }
        return value & ((1u << width) - 1);
    };
    const auto byte = [](std::uint64_t value) { return std::string(1, static_cast<char>(value & 0xFF)); };
    const auto big16 = [&](std::uint32_t value) { return byte(value >> 8) + byte(value); };

    // The stream information: block sizes, unknown frame sizes, 44.1 kHz, channels, 16 bits, length, no checksum.
    std::string flac = "fLaC\x80\0\0\x22"s + big16(kBlockSize) + big16(kBlockSize) + std::string(6, '\0');
    const std::uint64_t packed = std::uint64_t{44100} << 44 | std::uint64_t(channelCount - 1) << 41 |
                                 std::uint64_t{15} << 36 | (statedLength & 0xFFFFFFFFF);
    for (int shift = 56; shift >= 0; shift -= 8)
        flac += byte(packed >> shift);
    flac += std::string(16, '\0');

    for (int frame = 0; frame < frameCount; ++frame)
    {
        // The frame number in the form of UTF-8, then the block size less one, then one constant subframe a channel.
        const std::string number = frame < 0x80 ? byte(frame) : byte(0xC0 | frame >> 6) + byte(0x80 | (frame & 0x3F));
        const FlacFrameCodes frameCodes = frame < codes.from ? FlacFrameCodes{} : codes;
        std::string header = "\xFF\xF8"s + byte(0x70 | frameCodes.rate) +
                             byte((channelCount - 1) << 4 | frameCodes.bits << 1) + number + big16(kBlockSize - 1);
        header += byte(crc(header, 8, 0x07));
        for (int channel = 0; channel < channelCount; ++channel)
            header += "\0"s + big16(kValue);
        flac += header + big16(crc(header, 16, 0x8005));
    }
    return flac;
}

/// A FLAC file whose stream information gives another rate, channel count or depth than its frames have.
std::string WithStreamInfo(const std::string& flac, std::uint32_t rate, int channelCount, int bits)
{
    // From byte 18: 20 bits of rate, 3 of channels less one, 5 of bits less one, then the length.
    const auto lengthBits = static_cast<std::uint32_t>(flac[21] & 0x0F);
    return Patched(flac, 18, Big(rate << 12 | (channelCount - 1) << 9 | (bits - 1) << 4 | lengthBits));
}

std::string QafHeader(int channelCount, int length)
{
    return "QAF1" + std::string(32, '\0') + Little(48000) + Little(channelCount) + Little(length) +
           Little(std::bit_cast<std::uint32_t>(0.5f)) + std::string(8, '\0');
}

YAudioData Read(Reader reader, const std::string& bytes, std::int64_t maxBytes = YAudioFile::kMaxDecodedBytes)
{
    YMemoryStream stream;
    stream.Write(bytes.data(), static_cast<int>(bytes.size()));
    stream.Seek(0);
    YAudioData data;
    reader(data, stream, maxBytes);
    return data;
}

/// A stream that, as a pipe, can tell neither its size nor its position, and moves forward only. It says so, and a
/// reader that asks all the same fails the test: each question would cost an exception.
struct StandInPipe final : YMemoryStream
{
    explicit StandInPipe(const std::string& bytes)
        : YMemoryStream(bytes.data(), static_cast<std::int32_t>(bytes.size()))
    {
    }
    bool CanTellSize() noexcept override { return false; }
    std::int64_t GetSize() override
    {
        ADD_FAILURE() << "asked a pipe for its size";
        return YStream::GetSize();
    }
    std::int64_t GetPosition() override
    {
        ADD_FAILURE() << "asked a pipe for its position";
        return YStream::GetPosition();
    }
    void Seek(std::int64_t offset, YSeekOrigin origin) override { YStream::Seek(offset, origin); }
};

/// As Read(), from a StandInPipe.
YAudioData ReadPiped(Reader reader, const std::string& bytes, std::int64_t maxBytes = YAudioFile::kMaxDecodedBytes)
{
    StandInPipe stream(bytes);
    YAudioData data;
    reader(data, stream, maxBytes);
    return data;
}

/// As Read(), through a pipe of the system, which cannot seek: what a program reads from its standard input.
YAudioData ReadThroughPipe(Reader reader, const std::string& bytes,
                           std::int64_t maxBytes = YAudioFile::kMaxDecodedBytes)
{
    SystemPipe pipe(bytes);
    YAudioData data;
    reader(data, pipe.GetStream(), maxBytes);
    return data;
}

YAudioData LoadAs(const YString& name, const std::string& bytes)
{
    WriteTestFile(TestPath(name), bytes);
    YAudioData data;
    YAudioFile::Load(data, TestPath(name));
    return data;
}

/// As LoadAs(), from a named pipe of the system: what a program reads when it is handed its standard input by path.
YAudioData LoadThroughNamedPipe(const YString& name, const std::string& bytes)
{
    const NamedPipe pipe(name, bytes);
    YAudioData data;
    YAudioFile::Load(data, pipe.GetPath());
    return data;
}

/// Each channel's first `length` samples in turn.
std::vector<float> Samples(const YAudioData& data, int length)
{
    std::vector<float> all;
    for (int channel = 0; channel < data.GetChannelCount(); ++channel)
        all.insert(all.end(), data.GetChannel(channel).begin(), data.GetChannel(channel).begin() + length);
    return all;
}

std::vector<float> Samples(const YAudioData& data)
{
    return Samples(data, data.GetLength());
}

auto FailsWith(const char* message)
{
    return testing::ThrowsMessage<YException>(HasSubstr(message));
}

/// The largest distance from the tones that the fixtures hold, in turn over the channels, leaving out the ends, where
/// the encoders ring.
double DistanceFromTones(const YAudioData& data, int margin)
{
    double distance = 0.0;
    for (int channel = 0; channel < data.GetChannelCount(); ++channel)
    {
        const double step = 2.0 * std::numbers::pi * (channel % 2 == 0 ? 1000.0 : 500.0) / 22050.0;
        for (int i = margin; i < data.GetLength() - margin; ++i)
            distance = std::max(distance, std::abs(data.GetChannel(channel)[i] - 0.5 * std::sin(step * i)));
    }
    return distance;
}

TEST(YAudioFile, ReadsWhatOtherProgramsWrote)
{
    const struct
    {
        const char* name;
        int channelCount;
        int bits;
        double tolerance;
        int length = 64;
        int margin = 0;
    } cases[] = {
        {"int8.wav", 2, 8, 0.02},
        {"int16.wav", 2, 16, 5e-5},
        {"int24.wav", 2, 24, 3e-7},
        {"int32.wav", 2, 32, 2e-7},
        {"mono32.wav", 1, 32, 2e-7},
        {"float.wav", 2, 32, 2e-7},
        {"extensible.wav", 2, 24, 3e-7},
        {"extensible3.wav", 3, 16, 5e-5},
        {"int8.aiff", 2, 8, 0.01},
        {"int16.aiff", 2, 16, 5e-5},
        {"int24.aiff", 2, 24, 3e-7},
        {"int32.aiff", 2, 32, 2e-7},
        {"int8.flac", 2, 8, 0.01},
        {"int16.flac", 2, 16, 5e-5},
        {"int24.flac", 2, 24, 3e-7},
        {"int32.flac", 2, 32, 2e-7},
        {"stereo.mp3", 2, 16, 0.04, 4000, 600},
        {"mono.mp3", 1, 16, 0.04, 4000, 600},
    };
    for (const auto& file : cases)
    {
        for (const YString& name : {YString(file.name).ToUpper(), YString("unknown.dat")})
        {
            SCOPED_TRACE(file.name + " as "s + name.ToUtf8());
            const YAudioData data = LoadAs(name, Fixture(file.name));
            EXPECT_EQ(data.GetChannelCount(), file.channelCount);
            EXPECT_EQ(data.GetLength(), file.length);
            EXPECT_EQ(data.sampleRate, 22050.0);
            EXPECT_EQ(data.sourceBits, file.bits);
            EXPECT_LT(DistanceFromTones(data, file.margin), file.tolerance);
        }
    }
}

TEST(YAudioFile, ReadsAFlacStreamThatDoesNotStateItsLengthToItsEnd)
{
    // The integer samples, as each reader scales them: FLAC's left-justified in 32 bits, 16-bit WAV's by 32767.
    const auto samples = [](const YAudioData& data, double scale) {
        std::vector<long> values;
        for (int channel = 0; channel < data.GetChannelCount(); ++channel)
        {
            for (const float sample : data.GetChannel(channel))
                values.push_back(std::lround(sample * scale));
        }
        return values;
    };
    // What the encoder itself decodes the stream to.
    const YAudioData expected = LoadAs("unstated.wav", Fixture("unstated.wav"));
    ASSERT_EQ(expected.GetLength(), 11025);
    const std::string flac = Fixture("unstated.flac");
    const std::pair<const char*, std::function<YAudioData()>> reads[] = {
        {"by its extension", [&] { return LoadAs("unstated.flac", flac); }},
        {"by trying each reader", [&] { return LoadAs("unknown.dat", flac); }},
        {"from a pipe", [&] { return ReadPiped(YAudioFile::ReadFLAC, flac); }},
    };
    for (const auto& [how, read] : reads)
    {
        SCOPED_TRACE(how);
        const YAudioData data = read();
        EXPECT_EQ(data.GetChannelCount(), 2);
        EXPECT_EQ(data.GetLength(), expected.GetLength());
        EXPECT_EQ(data.sampleRate, 22050.0);
        EXPECT_EQ(data.sourceBits, 16);
        EXPECT_EQ(samples(data, 2147483520.0 / 65536.0), samples(expected, 32767.0));
    }
}

TEST(YAudioFile, RefusesAFlacStreamWhoseFramesContradictItsHeader)
{
    // 16-bit stereo frames at 22.05 kHz, under stream information that says otherwise, by which the clip would be
    // scaled and played; and a stream that agrees up to a frame at another rate.
    const std::string flac = Fixture("int16.flac");
    ASSERT_EQ(WithStreamInfo(flac, 22050, 2, 16), flac);
    const std::string lies[] = {
        WithStreamInfo(flac, 22050, 2, 8),
        WithStreamInfo(flac, 22050, 2, 24),
        WithStreamInfo(flac, 22050, 2, 32),
        WithStreamInfo(flac, 96000, 2, 16),
        WithStreamInfo(flac, 11025, 2, 16),
        WithStreamInfo(flac, 22050, 1, 16),
        ConstantFlac(2, 4, 4 * 4096, {.rate = 10, .from = 2}),
    };
    for (const std::string& lie : lies)
    {
        SCOPED_TRACE(&lie - lies);
        YAudioData data = Read(YAudioFile::ReadFLAC, flac);
        YMemoryStream stream(lie.data(), static_cast<std::int32_t>(lie.size()));
        EXPECT_THAT([&] { YAudioFile::ReadFLAC(data, stream); }, FailsWith("Could not load flac file."));
        EXPECT_EQ(data.GetLength(), 0);
        EXPECT_THAT([&] { LoadAs("lie.flac", lie); }, FailsWith("Could not load flac file."));
    }

    // Frames that leave rate and depth to the stream information agree with it.
    const YAudioData data = Read(YAudioFile::ReadFLAC, ConstantFlac(2, 2, 2 * 4096, {.rate = 0, .bits = 0}));
    EXPECT_EQ(data.sampleRate, 44100.0);
    EXPECT_EQ(data.sourceBits, 16);
    ASSERT_EQ(data.GetLength(), 2 * 4096);
    EXPECT_NEAR(data.GetChannel(1)[2 * 4096 - 1], 0x1234 / 32768.0, 1e-6);
}

TEST(YAudioFile, ReadsAWavOrAiffFileThatAnEncoderWroteToAPipeToItsEnd)
{
    // The encoder could not go back to fill in the sizes, so it left placeholders; the same audio written to a file
    // states them.
    const struct
    {
        Reader reader;
        const char* piped;
        const char* stated;
        const char* dataChunk;
        std::string (*size)(std::uint32_t);
    } files[] = {
        {YAudioFile::ReadWAV, "piped16.wav", "stated16.wav", "data", Little},
        {YAudioFile::ReadWAV, "pipedfloat.wav", "statedfloat.wav", "data", Little},
        {YAudioFile::ReadAIFF, "piped24.aiff", "stated24.aiff", "SSND", Big},
    };
    for (const auto& [reader, pipedName, statedName, dataChunk, size] : files)
    {
        SCOPED_TRACE(pipedName);
        const YAudioData expected = LoadAs(statedName, Fixture(statedName));
        ASSERT_EQ(expected.GetLength(), 500);
        const std::string piped = Fixture(pipedName);
        const std::string unsized =
            Patched(Patched(piped, 4, size(0xFFFFFFFF)), piped.find(dataChunk) + 4, size(0xFFFFFFFF));
        const std::string cut = piped.substr(0, piped.size() - 1);
        const struct
        {
            const char* how;
            std::function<YAudioData()> read;
            int length = 500;
        } reads[] = {
            {"by its extension", [&] { return LoadAs(pipedName, piped); }},
            {"by trying each reader", [&] { return LoadAs("unknown.dat", piped); }},
            {"from a pipe", [&] { return ReadPiped(reader, piped); }},
            {"with the largest sizes", [&] { return Read(reader, unsized); }},
            {"with the largest sizes from a pipe", [&] { return ReadPiped(reader, unsized); }},
            {"cut inside its last frame", [&] { return Read(reader, cut); }, 499},
            {"cut inside its last frame, from a pipe", [&] { return ReadPiped(reader, cut); }, 499},
        };
        for (const auto& [how, read, length] : reads)
        {
            SCOPED_TRACE(how);
            const YAudioData data = read();
            EXPECT_EQ(data.GetChannelCount(), expected.GetChannelCount());
            EXPECT_EQ(data.sampleRate, expected.sampleRate);
            EXPECT_EQ(data.sourceBits, expected.sourceBits);
            EXPECT_EQ(data.sourceIsFloat, expected.sourceIsFloat);
            ASSERT_EQ(data.GetLength(), length);
            EXPECT_EQ(Samples(data), Samples(expected, length));
        }
    }
}

TEST(YAudioFile, ReadsAWavOrAiffFromAPipeWhereverItsBytesLie)
{
    // Gaps longer than what is read ahead at a time, and a chunk header that ends where a block of it does.
    constexpr std::size_t kBlockBytes = 64 * 1024;
    const std::string wav = Fixture("int16.wav");
    const std::string aiff = Fixture("int16.aiff");
    const std::size_t sound = aiff.find("SSND");
    constexpr std::uint32_t kOffset = 70'000;
    const std::string soundAfterGap = Patched(aiff, sound + 4, Big(8 + kOffset + 256) + Big(kOffset))
                                          .insert(sound + 16, std::string(kOffset, '\xAA'));
    std::string shortChunks = "JUNK" + Big(0);
    for (int chunk = 0; chunk < 20'000; ++chunk)
        shortChunks += "NAME" + Big(3) + "abc.";
    // After the form's 12 bytes and the empty chunk's 8, the header of chunk 5,459 ends at the block's edge.
    static_assert(12 + 8 + 12 * 5'459 + 8 == kBlockBytes);
    const struct
    {
        Reader reader;
        const char* name;
        const std::string& plain;
        std::string bytes;
    } files[] = {
        {YAudioFile::ReadWAV, "junk.wav", wav,
         std::string(wav).insert(12, "junk" + Little(70'000) + std::string(70'000, 'x'))},
        {YAudioFile::ReadAIFF, "offset.aiff", aiff, soundAfterGap},
        {YAudioFile::ReadAIFF, "chunks.aiff", aiff, std::string(aiff).insert(12, shortChunks)},
    };
    for (const auto& [reader, name, plain, bytes] : files)
    {
        SCOPED_TRACE(name);
        const std::vector<float> expected = Samples(Read(reader, plain));
        ASSERT_EQ(expected.size(), 2 * 64);
        EXPECT_EQ(Samples(LoadAs(name, bytes)), expected);
        EXPECT_EQ(Samples(ReadPiped(reader, bytes)), expected);
        EXPECT_EQ(Samples(ReadThroughPipe(reader, bytes)), expected);
        EXPECT_EQ(Samples(LoadThroughNamedPipe(name, bytes)), expected);
    }

    // A gap that runs past the end of the pipe ends the reading as it ends that of the file.
    const struct
    {
        Reader reader;
        std::string bytes;
        const char* message;
    } cut[] = {
        {YAudioFile::ReadWAV, wav.substr(0, 12) + "junk" + Little(70'000) + std::string(69'999, 'x'),
         "No chunk identifier found."},
        {YAudioFile::ReadAIFF, soundAfterGap.substr(0, sound + 16 + kOffset - 1), "Could not load AIFF samples."},
    };
    for (const auto& [reader, bytes, message] : cut)
    {
        SCOPED_TRACE(bytes.substr(0, 4));
        EXPECT_THAT([&] { Read(reader, bytes); }, FailsWith(message));
        EXPECT_THAT([&] { ReadThroughPipe(reader, bytes); }, FailsWith(message));
    }
}

TEST(YAudioData, ScalesTheLargestPositiveSampleToOneAndGuardsBothEnds)
{
    const auto convert = [](std::vector<std::uint8_t> bytes, int bits) {
        YAudioData data;
        data.ConvertFromPCM(bytes, bits, 1, false);
        const float* const samples = data.GetChannel(0).data();
        return std::vector(samples - 1, samples + data.GetLength() + 1);
    };
    EXPECT_THAT(convert({0, 127, 255}, 8), ElementsAre(0.0f, -1.0f, 0.0f, 1.007874f, 0.0f));
    EXPECT_THAT(convert({0, 0x80, 0xFF, 0x7F, 9}, 16), ElementsAre(0.0f, -1.0000305f, 1.0f, 0.0f));
    EXPECT_THAT(convert({0, 0, 0x80, 0xFF, 0xFF, 0x7F}, 24), ElementsAre(0.0f, -1.0000001f, 1.0f, 0.0f));
    EXPECT_THAT(convert({0, 0, 0, 0x80}, 32), ElementsAre(0.0f, -1.0000001f, 0.0f));

    // As AIFF holds them: the bytes of each sample the other way round, and signed bytes, with -128 taken as -127.
    const auto convertBigEndian = [](std::vector<std::uint8_t> bytes, int bits, int channelCount) {
        YAudioData data;
        data.StartAppending(channelCount, 2);
        data.AppendPCM(bytes, bits, false, YAudioData::ByteOrder::BigEndian);
        return Samples(data);
    };
    EXPECT_THAT(convertBigEndian({0x80, 0x81, 0, 0x7F}, 8, 2), ElementsAre(-1.0f, 0.0f, -1.0f, 1.0f));
    EXPECT_THAT(convertBigEndian({0x80, 0, 0x7F, 0xFF, 0, 1, 0xFF, 0xFF, 9}, 16, 2),
                ElementsAre(-1.0000305f, 1.0f / 32767.0f, 1.0f, -1.0f / 32767.0f));
    EXPECT_THAT(convertBigEndian({0x80, 0, 0, 0x7F, 0xFF, 0xFF}, 24, 1), ElementsAre(-1.0000001f, 1.0f));
    EXPECT_THAT(convertBigEndian({0x80, 0, 0, 0, 0x7F, 0xFF, 0xFF, 0xFF}, 32, 2), ElementsAre(-1.0000001f, 1.0f));
}

TEST(YAudioFile, ReadsQafChannelByChannel)
{
    const YAudioData data = LoadAs("take", QafHeader(2, 2) + Little(0x7FFFFFFF) + Little(0) + Little(0x80000001) +
                                               Little(0x40000000) + "ignored");
    EXPECT_EQ(data.sampleRate, 48000.0);
    EXPECT_THAT(data.GetChannel(0), ElementsAre(0.5f, 0.0f));
    EXPECT_THAT(data.GetChannel(1), ElementsAre(-0.5f, 0.25f));
}

TEST(YAudioFile, SkipsThePadByteOfOddChunksAndIncompleteSamples)
{
    EXPECT_EQ(Read(YAudioFile::ReadWAV, Fixture("int16.wav").insert(12, "LIST" + Little(3) + "abc.")).GetLength(), 64);
    EXPECT_EQ(Read(YAudioFile::ReadAIFF, Fixture("int16.aiff").insert(12, "NAME" + Big(3) + "abc.")).GetLength(), 64);

    const std::string aiff = Fixture("int24.aiff");
    EXPECT_EQ(Read(YAudioFile::ReadAIFF, Patched(aiff, aiff.find("SSND") + 4, Big(8 + 13))).GetLength(), 2);
}

TEST(YAudioFile, WalksALongChunkListAsItWalksItsBytes)
{
    /// Counts what the reader asks of its stream: of a file, each is a call of the system or more.
    struct CountingStream final : YMemoryStream
    {
        using YMemoryStream::YMemoryStream;
        int calls = 0;
        std::int32_t Read(void* data, std::int32_t size) override
        {
            ++calls;
            return YMemoryStream::Read(data, size);
        }
        void Seek(std::int64_t offset, YSeekOrigin origin) override
        {
            ++calls;
            YMemoryStream::Seek(offset, origin);
        }
        std::int64_t GetPosition() override
        {
            ++calls;
            return YMemoryStream::GetPosition();
        }
        std::int64_t GetSize() override
        {
            ++calls;
            return YMemoryStream::GetSize();
        }
        bool IsEnd() override
        {
            ++calls;
            return YMemoryStream::IsEnd();
        }
    };
    // Many empty chunks, an odd one with its pad byte, and one longer than what is read ahead at a time.
    const auto chunks = [](std::string (*length)(std::uint32_t)) {
        std::string list;
        for (int chunk = 0; chunk < 10'000; ++chunk)
            list += "JUNK" + length(0);
        return list + "JUNK" + length(27) + std::string(28, 'x') + "JUNK" + length(100'000) + std::string(100'000, 'x');
    };
    const struct
    {
        Reader reader;
        const char* name;
        std::string chunks;
        const char* refusal;
    } cases[] = {
        {YAudioFile::ReadWAV, "int16.wav", chunks(Little), "No chunk identifier found."},
        {YAudioFile::ReadAIFF, "int16.aiff", chunks(Big), "Could not read required data from stream."},
    };
    for (const auto& [reader, name, list, refusal] : cases)
    {
        SCOPED_TRACE(name);
        const std::string fixture = Fixture(name);
        const std::string file = std::string(fixture).insert(12, list);
        CountingStream stream(file.data(), static_cast<std::int32_t>(file.size()));
        YAudioData data;
        reader(data, stream, YAudioFile::kMaxDecodedBytes);
        const std::vector<float> expected = Samples(Read(reader, fixture));
        EXPECT_EQ(Samples(data), expected);
        EXPECT_LT(stream.calls, 16) << "for a file of " << file.size() << " bytes";
        EXPECT_EQ(Samples(LoadAs(name, file)), expected);
        EXPECT_EQ(Samples(ReadPiped(reader, file)), expected);

        // With no samples after them, the chunks are refused as fast.
        const std::string chunksAlone = fixture.substr(0, 12) + list;
        CountingStream refused(chunksAlone.data(), static_cast<std::int32_t>(chunksAlone.size()));
        EXPECT_THAT([&] { reader(data, refused, YAudioFile::kMaxDecodedBytes); }, FailsWith(refusal));
        EXPECT_LT(refused.calls, 16);
    }
}

TEST(YReadAheadStream, GivesWhatItsSourceHoldsAfterEverySeek)
{
    std::string bytes(200'000, '\0');
    for (std::size_t index = 0; index < bytes.size(); ++index)
        bytes[index] = static_cast<char>(index * 7 + index / 256);
    YMemoryStream plain(bytes.data(), static_cast<std::int32_t>(bytes.size()));
    YMemoryStream source(bytes.data(), static_cast<std::int32_t>(bytes.size()));
    YReadAheadStream ahead(source);
    // Each seek, then a read: within the block read ahead, back into what it has given, beyond it, in bulk past it,
    // and at the end.
    const struct
    {
        std::int64_t offset;
        YSeekOrigin origin;
        std::int32_t size;
    } steps[] = {
        {0, YSeekOrigin::Current, 10},
        {5, YSeekOrigin::Current, 3},
        {2, YSeekOrigin::Start, 4},
        {100'000, YSeekOrigin::Current, 7},
        {-50'000, YSeekOrigin::Current, 70'000},
        {-10, YSeekOrigin::End, 20},
        {0, YSeekOrigin::Start, 65'543},
        {-1, YSeekOrigin::Current, 2},
    };
    for (const auto& [offset, origin, size] : steps)
    {
        SCOPED_TRACE(&offset - &steps[0].offset);
        plain.Seek(offset, origin);
        ahead.Seek(offset, origin);
        std::string expected(size, '\0');
        std::string read(size, '\0');
        expected.resize(plain.Read(expected.data(), size));
        read.resize(ahead.Read(read.data(), size));
        EXPECT_EQ(read, expected);
        EXPECT_EQ(ahead.GetPosition(), plain.GetPosition());
        EXPECT_EQ(ahead.IsEnd(), plain.IsEnd());
    }
}

TEST(YAudioFile, ReadsEverySampleOfALongFileInItsPlace)
{
    // Interleaved 16-bit samples that differ from each other, more than is read ahead at a time.
    constexpr int kFrames = 50'000;
    const auto ramp = [](bool bigEndian) {
        std::string bytes;
        for (int index = 0; index < 2 * kFrames; ++index)
        {
            const auto sample = static_cast<std::uint16_t>(index * 7);
            const char low = static_cast<char>(sample & 0xFF);
            const char high = static_cast<char>(sample >> 8);
            bytes += bigEndian ? std::string{high, low} : std::string{low, high};
        }
        return bytes;
    };
    const std::string wav = Fixture("int16.wav");
    const std::string aiff = Fixture("int16.aiff");
    const std::size_t sound = aiff.find("SSND");
    // Stated, and left as a placeholder that runs to the end, here inside a frame.
    const std::pair<Reader, std::string> files[] = {
        {YAudioFile::ReadWAV, Patched(wav.substr(0, 44), 40, Little(4 * kFrames)) + ramp(false)},
        {YAudioFile::ReadAIFF, Patched(aiff.substr(0, sound + 16), sound + 4, Big(8 + 4 * kFrames)) + ramp(true)},
        {YAudioFile::ReadWAV, Patched(wav.substr(0, 44), 40, Little(0x7FFFF000)) + ramp(false) + "x"},
        {YAudioFile::ReadAIFF, Patched(aiff.substr(0, sound + 16), sound + 4, Big(0x7F000008)) + ramp(true) + "x"},
    };
    for (const auto& [reader, bytes] : files)
    {
        for (const auto read : {Read, ReadPiped})
        {
            SCOPED_TRACE(read == Read ? "from a stream that tells its size" : "from a pipe");
            const YAudioData data = read(reader, bytes, YAudioFile::kMaxDecodedBytes);
            ASSERT_EQ(data.GetLength(), kFrames);
            int wrong = 0;
            for (int frame = 0; frame < kFrames; ++frame)
            {
                for (int channel = 0; channel < 2; ++channel)
                {
                    const auto sample = static_cast<std::int16_t>((2 * frame + channel) * 7);
                    wrong += data.GetChannel(channel)[frame] != sample * (1.0f / 32767.0f);
                }
            }
            EXPECT_EQ(wrong, 0) << "case " << &bytes - &files[0].second;
        }
    }
}

TEST(YAudioFile, FindsMpegFramesInEveryContainer)
{
    const std::string frames = Fixture("stereo.mp3");
    const auto size = static_cast<std::uint32_t>(frames.size());
    const auto packet = [](char id, const std::string& body) {
        return "\0\0\1"s + id + Big(static_cast<std::uint32_t>(body.size())).substr(2) + body;
    };
    const std::string pack = "\0\0\1\xBA\x21\0\1\0\1\x80\0\1"s;

    for (const std::string& file :
         {"abc" + frames, "ID3\3\0\0\0\0\2\1"s + std::string(257, '\xFF') + frames,
          "INFO" + Big(2) + "\xFF\xFB" + frames,
          "RIFF....WAVEfact" + Little(1) + "x.data" + Little(size) + frames + frames,
          pack + packet('\xBB', "system") + packet('\xC0', "\xFF\xFF\x40\x20\x21PTS." + frames.substr(0, 700)) +
              packet('\xE0', "\x0Fvideo") + pack + packet('\xC0', "\x0F" + frames.substr(700)) + "\0\0\1\xB9"s})
    {
        SCOPED_TRACE(file.substr(0, 4));
        const YAudioData data = Read(YAudioFile::ReadMPEG, file);
        EXPECT_EQ(data.GetLength(), 4000);
        EXPECT_LT(DistanceFromTones(data, 600), 0.04);
    }
}

TEST(YAudioFile, RefusesDamagedAndHostileFiles)
{
    using namespace YAudioFile;
    const std::string wav = Fixture("int16.wav");
    const std::string aiff = Fixture("int16.aiff");
    const std::string flac = Fixture("int16.flac");
    const std::string extensible = Fixture("extensible.wav");
    const std::size_t common = aiff.find("COMM");
    const std::size_t sound = aiff.find("SSND");
    const struct
    {
        Reader reader;
        std::string bytes;
        const char* message;
    } cases[] = {
        {ReadWAV, "RIFF", "Invalid file contents. No WAVe header found."},
        {ReadWAV, Patched(wav, 8, "AVI "), "Not a WAVe file."},
        {ReadWAV, Patched(extensible, 44, "\x02"), "Invalid WAVe file format tag contents."},
        {ReadWAV, Patched(extensible, 16, Little(39)), "Invalid WAVe file format tag contents."},
        {ReadWAV, Patched(wav, 16, Little(2)), "Invalid chunk length."},
        {ReadWAV, Patched(wav, 22, "\x09"), "Invalid number of channels."},
        {ReadWAV, Patched(wav, 24, Little(0)), "Invalid sample rate."},
        {ReadWAV, Patched(wav, 34, "\x04"), "Invalid sample size."},
        {ReadWAV, Patched(wav, 34, "\x0C"), "Invalid source bitrate."},
        {ReadWAV, Patched(wav, 24, Little(10'000'001)), "Invalid sample rate."},
        {ReadWAV, Patched(Fixture("int8.wav"), 20, "\x03"), "Floating-point samples must have 32 bits."},
        {ReadWAV, Patched(wav, 20, "\x03"), "Floating-point samples must have 32 bits."},
        {ReadWAV, Patched(Fixture("int24.wav"), 20, "\x03"), "Floating-point samples must have 32 bits."},
        {ReadWAV, Patched(extensible, 44, "\x03"), "Floating-point samples must have 32 bits."},
        {ReadWAV, Patched(Fixture("float.wav"), 34, "\x40"), "Floating-point samples must have 32 bits."},
        {ReadWAV, Patched(wav, 12, "junk"), "No format chunk found."},
        {ReadWAV, Patched(wav, 12, "junk" + Little(0x7FFFFFFF)), "No chunk identifier found."},
        {ReadWAV, Patched(wav, 40, Little(0)), "Invalid data chunk length."},
        {ReadWAV, Patched(wav, 40, Little(0x1000000)), "Could not load WAV samples."},
        {ReadWAV, Fixture("stated16.wav").substr(0, 1000), "Could not load WAV samples."},
        {ReadAIFF, Patched(aiff, 8, "AIFC"), "The stream is not an AIFF standard file."},
        {ReadAIFF, aiff.substr(0, sound), "Could not read required data from stream."},
        {ReadAIFF, Patched(aiff, 16, Big(-8)), "Invalid chunk length."},
        {ReadAIFF, Patched(aiff, common + 4, Big(2)), "Invalid chunk length."},
        {ReadAIFF, Patched(aiff, common + 16, "\x7F\xFF"), "Invalid sample rate."},
        {ReadAIFF, Patched(aiff, common + 16, "\x42\x11"), "Invalid sample rate."}, // 4.7e159 Hz
        {ReadAIFF, Patched(aiff, sound + 8, Big(-4)), "Invalid chunk length."},
        {ReadAIFF, Patched(aiff, sound + 4, Big(0x1000000)), "Could not load AIFF samples."},
        {ReadAIFF, Patched(aiff, sound + 4, Big(0x1000000) + Big(0x800000)), "Could not load AIFF samples."},
        {ReadAIFF, Fixture("stated24.aiff").substr(0, 1000), "Could not load AIFF samples."},
        {ReadQAF, QafHeader(1, 1).substr(0, 59), "No QAF header found."},
        {ReadQAF, QafHeader(0, 1), "Invalid QAF header."},
        {ReadQAF, QafHeader(8, 0x100000), "Could not load samples."},
        {ReadFLAC, wav, "Could not load flac file."},
        {ReadFLAC, Patched(flac, 20, {static_cast<char>(flac[20] | 0x0E)}), "Could not load flac file."},
        {ReadMPEG, std::string(2000, 'x') + Fixture("mono.mp3"), "Error initializing MPEG decoder."},
        {ReadMPEG, wav.substr(0, 36), "Invalid MPEG header in WAVe file."},
        {ReadMPEG, "\0\0\1\xBA........"s, "MPEG stream header error."},
    };
    for (const auto& file : cases)
    {
        // Nothing is left of the clip that the record held before.
        YAudioData data = Read(ReadWAV, wav);
        YMemoryStream stream(file.bytes.data(), static_cast<std::int32_t>(file.bytes.size()));
        EXPECT_THAT([&] { file.reader(data, stream, kMaxDecodedBytes); }, FailsWith(file.message))
            << "case " << &file - cases;
        EXPECT_EQ(data.GetLength(), 0);
        EXPECT_EQ(data.GetCapacity(), 0);
    }
    // The highest rate at which a plug-in runs is one at which a file is read.
    EXPECT_EQ(Read(ReadWAV, Patched(wav, 24, Little(10'000'000))).sampleRate, 1e7);

    EXPECT_THAT([&] { LoadAs("a.mp3", wav); }, FailsWith("Error initializing MPEG decoder."));
    const YString unknown = "Unknown audio format " + DisplayPath(TestPath("a.txt")) + ".";
    EXPECT_THAT([&] { LoadAs("a.txt", "text"); }, testing::ThrowsMessage<YException>(unknown.ToUtf8()));
    EXPECT_THAT([&] { LoadAs("a.wav", Patched(wav, 40, Little(3))); }, FailsWith("Empty audio file."));
}

TEST(YAudioFile, RefusesWhatWouldTakeMoreMemoryThanTheBudget)
{
    using namespace YAudioFile;
    const std::string aiff = Fixture("int16.aiff");
    const struct
    {
        Reader reader;
        std::string bytes;
        int megabytes;
    } stated[] = {
        {ReadWAV, Patched(Fixture("int16.wav"), 40, Little(0x40000000)), 2048},
        {ReadAIFF, Patched(aiff, aiff.find("SSND") + 4, Big(0x40000000)), 2048},
        {ReadQAF, QafHeader(8, 0x7FFFFFFF), 65536},
        {ReadFLAC, ConstantFlac(8, 2, 0x7FFFFFFF), 65536},
        {ReadFLAC, ConstantFlac(2, 2, 0xFFFFFFFFF), 524288},
    };
    for (const auto& [reader, bytes, megabytes] : stated)
    {
        // Refused before a sample is kept, with what the file states: it holds only a few of them.
        const std::string message = "The audio file is too long: its samples would take " + std::to_string(megabytes) +
                                    " MB of memory, more than 1024 MB.";
        EXPECT_THAT([&] { Read(reader, bytes); }, FailsWith(message.c_str())) << "case " << &bytes - &stated[0].bytes;
    }

    // Each fixture fits a budget of just its samples, and not one of a sample less, by whatever name it is loaded.
    const std::pair<const char*, std::int64_t> fixtures[] = {
        {"int16.wav", 128},       {"int16.aiff", 128},  {"int16.flac", 128}, {"piped16.wav", 1000},
        {"unstated.flac", 22050}, {"stereo.mp3", 8000}, {"mono.mp3", 4000},  {"piped24.aiff", 1000},
    };
    for (const auto& [name, sampleCount] : fixtures)
    {
        for (const YString& path : {TestPath(name), TestPath("unknown.dat")})
        {
            SCOPED_TRACE(name + " as "s + path.ToUtf8());
            WriteTestFile(path, Fixture(name));
            const std::int64_t budget = sampleCount * static_cast<std::int64_t>(sizeof(float));
            YAudioData data;
            Load(data, path, budget);
            EXPECT_EQ(data.GetLength() * data.GetChannelCount(), sampleCount);
            EXPECT_THAT([&] { Load(data, path, budget - 1); },
                        FailsWith(FormatText("more than {0} MB", (budget - 1) / 1048576).ToUtf8().c_str()));
        }
    }

    // A stream that holds more than it says, or says nothing, grows within the budget to the end, from a pipe as from
    // a file, and is stopped once its samples would pass it.
    constexpr std::int64_t kFrameBytes = 8 * 4096 * sizeof(float);
    for (const std::uint64_t statedLength : {1, 0})
    {
        for (const auto read : {Read, ReadPiped})
        {
            SCOPED_TRACE(statedLength);
            const std::string flac = ConstantFlac(8, 10, statedLength);
            const YAudioData data = read(ReadFLAC, flac, 10 * kFrameBytes);
            EXPECT_EQ(data.GetLength(), 10 * 4096);
            EXPECT_NEAR(data.GetChannel(7)[0], 0x1234 / 32768.0, 1e-6);
            EXPECT_NEAR(data.GetChannel(0)[10 * 4096 - 1], 0x1234 / 32768.0, 1e-6);
            EXPECT_THAT([&] { read(ReadFLAC, flac, 10 * kFrameBytes - 1); },
                        FailsWith("The audio file is too long: its samples would take more than 1 MB of memory."));
        }
    }
    EXPECT_THAT([&] { Read(ReadQAF, QafHeader(2, 2) + std::string(16, '\0'), 15); }, FailsWith("too long"));

    // A placeholder size says nothing: what the file holds meets the budget before a sample is read, and from a pipe
    // the clip grows within it.
    constexpr int kPipedFrames = 100'000;
    constexpr std::int64_t kPipedBytes = 2 * kPipedFrames * sizeof(float);
    const std::string pipedAiff = Fixture("piped24.aiff");
    const std::pair<Reader, std::string> placeholders[] = {
        {ReadWAV, Fixture("piped16.wav").substr(0, 44) + std::string(4 * kPipedFrames, '\1')},
        {ReadAIFF, pipedAiff.substr(0, pipedAiff.find("SSND") + 16) + std::string(6 * kPipedFrames, '\1')},
    };
    for (const auto& [reader, bytes] : placeholders)
    {
        SCOPED_TRACE(bytes.substr(0, 4));
        EXPECT_EQ(Read(reader, bytes, kPipedBytes).GetLength(), kPipedFrames);
        EXPECT_EQ(ReadPiped(reader, bytes, kPipedBytes).GetLength(), kPipedFrames);
        YMemoryStream stream(bytes.data(), static_cast<std::int32_t>(bytes.size()));
        YAudioData data;
        EXPECT_THAT([&] { reader(data, stream, kPipedBytes - 1); }, FailsWith("too long"));
        EXPECT_LE(stream.GetPosition(), 64 * 1024) << "of " << bytes.size() << " bytes";
        EXPECT_THAT([&] { ReadPiped(reader, bytes, kPipedBytes - 1); }, FailsWith("too long"));
    }
}

TEST(YAudioFile, KeepsNothingOfAFileThatItRefusesAfterDecodingSome)
{
    using namespace YAudioFile;
    // Blocks of 16-bit stereo, and then the end of a stream that states twice as many, or of one that states none,
    // whose samples go one past the budget.
    constexpr std::uint32_t kHeld = 400'000;
    constexpr std::int64_t kBudget = kHeld / 2 * std::int64_t{sizeof(float)} - 1;
    const std::string samples(kHeld, '\1');
    const std::string wav = Fixture("int16.wav").substr(0, 44);
    const std::string aiff = Fixture("int16.aiff");
    const std::size_t sound = aiff.find("SSND");
    const std::string aiffHeaders = aiff.substr(0, sound + 16);
    const struct
    {
        Reader reader;
        std::string bytes;
        std::int64_t budget;
        const char* message;
    } cases[] = {
        {ReadWAV, Patched(wav, 40, Little(2 * kHeld)) + samples, kMaxDecodedBytes, "Could not load WAV samples."},
        {ReadAIFF, Patched(aiffHeaders, sound + 4, Big(8 + 2 * kHeld)) + samples, kMaxDecodedBytes,
         "Could not load AIFF samples."},
        {ReadWAV, Patched(wav, 40, Little(0xFFFFFFFF)) + samples, kBudget, "too long"},
        {ReadAIFF, Patched(aiffHeaders, sound + 4, Big(0xFFFFFFFF)) + samples, kBudget, "too long"},
        {ReadFLAC, ConstantFlac(2, 20, 0), 20 * 4096 * 2 * std::int64_t{sizeof(float)} - 1, "too long"},
    };
    for (const auto& [reader, bytes, budget, message] : cases)
    {
        SCOPED_TRACE(bytes.substr(0, 4));
        YMemoryStream file(bytes.data(), static_cast<std::int32_t>(bytes.size()));
        StandInPipe standIn(bytes);
        SystemPipe pipe(bytes);
        for (YStream* const stream : std::initializer_list<YStream*>{&file, &standIn, &pipe.GetStream()})
        {
            YAudioData data;
            EXPECT_THAT([&] { reader(data, *stream, budget); }, FailsWith(message));
            EXPECT_EQ(data.GetLength(), 0);
            EXPECT_EQ(data.GetCapacity(), 0);
        }
    }
}

TEST(YAudioFile, DecodesIntoWhatItKeepsAndRefusesAsSoonAsTheHeadersTell)
{
    using namespace YAudioFile;
    // Valid headers of MPEG-1 layer III frames of 104 bytes, each of which decodes to 1,152 stereo samples.
    std::string frames;
    for (int frame = 0; frame < 25'000; ++frame)
        frames += "\xFF\xFB\x10\x00"s;
    constexpr std::int64_t kMpegLength = 961 * 1152;
    constexpr int kFlacLength = 64 * 4096;
    const std::string flac = ConstantFlac(8, kFlacLength / 4096, kFlacLength);
    // Grown piece by piece, as it states no length, and joined at the end, channel by channel: the same samples in two
    // long channels.
    const std::string unstated = ConstantFlac(2, 4 * kFlacLength / 4096, 0);
    constexpr std::uint32_t kWavBytes = 1 << 23;
    const std::string wav = "RIFF" + Little(36 + kWavBytes) + "WAVEfmt " + Little(16) + Little(0x00020001) +
                            Little(44100) + Little(44100 * 8) + Little(0x00200008) + "data" + Little(kWavBytes) +
                            std::string(kWavBytes, '\x01');
    const std::string unstatedWav = Patched(wav, 40, Little(0xFFFFFFFF));
    const std::string qaf = QafHeader(2, kWavBytes / 8) + std::string(kWavBytes, '\x01');
    // 16-bit stereo after more bytes than its samples take as floats, which its sound chunk passes over.
    constexpr std::uint32_t kAiffBytes = kWavBytes / 2;
    constexpr std::uint32_t kAiffOffset = 2 * kWavBytes;
    const std::string aiff = "FORM" + Big(46 + kAiffOffset + kAiffBytes) + "AIFFCOMM" + Big(18) + "\0\2"s +
                             Big(kAiffBytes / 4) + "\0\x10\x40\x0E\xAC\x44"s + std::string(6, '\0') + "SSND" +
                             Big(8 + kAiffOffset + kAiffBytes) + Big(kAiffOffset) + Big(0) +
                             std::string(kAiffOffset, '\0') + std::string(kAiffBytes, '\x01');
    constexpr std::int64_t kFlacBytes = kFlacLength * 8 * std::int64_t{sizeof(float)};
    const struct
    {
        Reader reader;
        const std::string& bytes;
        std::int64_t keptBytes;
        std::int64_t alsoHeld; ///< the file, or the channel that is joined last
    } files[] = {
        {ReadMPEG, frames, kMpegLength * 2 * std::int64_t{sizeof(float)}, std::ssize(frames)},
        {ReadFLAC, flac, kFlacBytes, 0},
        {ReadFLAC, unstated, kFlacBytes, kFlacBytes / 2},
        {ReadWAV, wav, kWavBytes, 0},
        {ReadWAV, unstatedWav, kWavBytes, 0},
        {ReadQAF, qaf, kWavBytes, 0},
        {ReadAIFF, aiff, kWavBytes, 0},
    };
    for (const auto& [reader, bytes, keptBytes, alsoHeld] : files)
    {
        SCOPED_TRACE(keptBytes);
        // The samples go straight into the clip, which the budget just holds, block by block.
        YMemoryStream stream(bytes.data(), static_cast<std::int32_t>(bytes.size()));
        YAudioData data;
        const std::optional<std::int64_t> peak = MeasurePeakHeap([&] { reader(data, stream, keptBytes); });
        EXPECT_EQ(std::int64_t{data.GetLength()} * data.GetChannelCount() * 4, keptBytes);
        EXPECT_LT(peak.value_or(0), keptBytes + keptBytes / 16 + alsoHeld);
    }

    for (const auto read : {Read, ReadPiped})
    {
        const YAudioData data = read(ReadAIFF, aiff, kWavBytes);
        ASSERT_EQ(data.GetLength(), kAiffBytes / 4);
        EXPECT_EQ(data.GetChannel(0).front(), 257 * (1.0f / 32767.0f));
        EXPECT_EQ(data.GetChannel(1).back(), 257 * (1.0f / 32767.0f));
    }

    // A few frames under a header that states a long length keep the room of what they hold, not of what it states.
    for (const auto read : {Read, ReadPiped})
    {
        const YAudioData data = read(ReadFLAC, ConstantFlac(2, 1, 100'000'000), kMaxDecodedBytes);
        EXPECT_EQ(data.GetLength(), 4096);
        EXPECT_EQ(data.GetCapacity(), 4096);
        EXPECT_NEAR(data.GetChannel(1)[4095], 0x1234 / 32768.0, 1e-6);
    }

    // The frame headers promise more than a budget of half that: refused before anything is decoded.
    YMemoryStream stream(frames.data(), static_cast<std::int32_t>(frames.size()));
    const std::optional<std::int64_t> peak = MeasurePeakHeap([&] {
        YAudioData data;
        EXPECT_THAT([&] { ReadMPEG(data, stream, kMpegLength * 4); }, FailsWith("too long"));
    });
    EXPECT_LT(peak.value_or(0), 4 * std::ssize(frames));
}

TEST(YAudioFile, PassesAReadErrorAroundTheFlacDecoder)
{
    struct FailingStream : YStream
    {
        std::int32_t Read(void*, std::int32_t) override { ThrowError("The disk is gone."); }
    } stream;
    YAudioData data;
    EXPECT_THAT([&] { YAudioFile::ReadFLAC(data, stream); }, FailsWith("The disk is gone."));
}
} // namespace
