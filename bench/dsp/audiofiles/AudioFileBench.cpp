// What each audio-file reader costs per byte of its file: ten seconds of 16-bit stereo in every format, WAV and AIFF
// with the sizes that an encoder writing to a pipe leaves, and WAV and AIFF files whose chunk lists are long, one read
// to its samples and one refused, from a file and through a pipe, and files whose samples follow a gap longer than
// what the readers take at a time, which a pipe passes over by reading. WAV and AIFF are read beside libsndfile from
// the same files, into floats as ours are (interleaved, as it gives them). FLAC is read beside the FLAC library's own
// decoding of the same files, into the 32-bit integers that it gives.
//
// Each file is written once and then read again and again, so it comes from the system's file cache, not from the
// disk: what is measured is the parsing and the conversion, and the copy out of the cache. The vector kernels run at
// the processor level that a library chooses when it is loaded ("level" beside each row).

#include "core/object/YException.h"
#include "data/files/YFile.h"
#include "data/files/YStdFileStream.h"
#include "dsp/audiofiles/YAudioData.h"
#include "dsp/audiofiles/YAudioFile.h"
#include "dsp/primitives/PrimCpuLevel.h"

#include <FLAC/stream_decoder.h>
#include <FLAC/stream_encoder.h>
#include <benchmark/benchmark.h>
#include <sndfile.h>

#include <array>
#include <cmath>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

namespace
{
constexpr int kSampleRate = 44100;
constexpr int kChannelCount = 2;
constexpr int kFrames = 10 * kSampleRate;
constexpr int kFramesAfterChunks = 1000; ///< so that the chunk list is what the reading of such a file costs
constexpr int kEmptyChunks = 250'000;
constexpr std::uint32_t kGapBytes = 70'000;       ///< a chunk longer than what a reader takes from a stream at a time
constexpr std::uint32_t kOffsetBytes = 100'000;   ///< before the first sample of an AIFF sound chunk
constexpr std::uint32_t kLongGapBytes = 1u << 26; ///< so that passing over it is what the reading costs
constexpr int kMpegRepeats = 400;                 ///< of the 0.18 s test file, for about as long as the others

/// Two tones and a little noise, so that FLAC has something to predict and something left to code.
std::vector<std::int16_t> Samples(int frameCount)
{
    std::vector<std::int16_t> interleaved;
    std::uint32_t noise = 1;
    for (int frame = 0; frame < frameCount; ++frame)
    {
        for (int channel = 0; channel < kChannelCount; ++channel)
        {
            noise = noise * 1664525u + 1013904223u;
            const double frequency = channel == 0 ? 1000.0 : 440.0;
            const double tone = std::sin(2.0 * std::numbers::pi * frequency * frame / kSampleRate);
            interleaved.push_back(static_cast<std::int16_t>(std::lround(12000.0 * tone) + (noise >> 24) - 128));
        }
    }
    return interleaved;
}

std::string Bytes(std::uint32_t value, int count, bool bigEndian)
{
    std::string bytes;
    for (int index = 0; index < count; ++index)
    {
        const int shift = 8 * (bigEndian ? count - 1 - index : index);
        bytes += static_cast<char>(value >> shift & 0xFF);
    }
    return bytes;
}

std::string Little(std::uint32_t value, int count = 4)
{
    return Bytes(value, count, false);
}

std::string Big(std::uint32_t value, int count = 4)
{
    return Bytes(value, count, true);
}

std::string PCM(int frameCount, bool bigEndian)
{
    std::string bytes;
    for (const std::int16_t sample : Samples(frameCount))
        bytes += Bytes(static_cast<std::uint16_t>(sample), 2, bigEndian);
    return bytes;
}

std::string EmptyChunks(bool bigEndian)
{
    std::string chunks;
    for (int chunk = 0; chunk < kEmptyChunks; ++chunk)
        chunks += "JUNK" + Bytes(0, 4, bigEndian);
    return chunks;
}

std::string Wav(const std::string& chunks, int frameCount)
{
    const std::string pcm = PCM(frameCount, false);
    const std::string body = "WAVE" + chunks + "fmt " + Little(16) + Little(1, 2) + Little(kChannelCount, 2) +
                             Little(kSampleRate) + Little(kSampleRate * 4) + Little(4, 2) + Little(16, 2) + "data" +
                             Little(static_cast<std::uint32_t>(pcm.size())) + pcm;
    return "RIFF" + Little(static_cast<std::uint32_t>(body.size())) + body;
}

/// A WAV chunk of `size` bytes that a reader passes over.
std::string WavJunk(std::uint32_t size)
{
    return "junk" + Little(size) + std::string(size, '\0');
}

/// With `offset` bytes before the first sample in the sound chunk.
std::string Aiff(const std::string& chunks, int frameCount, std::uint32_t offset = 0)
{
    const std::string rate = "\x40\x0E\xAC\x44" + std::string(6, '\0'); // 44,100 as an 80-bit number
    const std::string pcm = PCM(frameCount, true);
    const std::string body = "AIFF" + chunks + "COMM" + Big(18) + Big(kChannelCount, 2) + Big(frameCount) + Big(16, 2) +
                             rate + "SSND" + Big(static_cast<std::uint32_t>(8 + offset + pcm.size())) + Big(offset) +
                             Big(0) + std::string(offset, '\0') + pcm;
    return "FORM" + Big(static_cast<std::uint32_t>(body.size())) + body;
}

/// As an encoder that writes to a pipe leaves the file: the sizes of the form and of its samples are placeholders.
std::string Piped(std::string file, const char* sampleChunk, bool bigEndian)
{
    const std::string placeholder = Bytes(0x7FFFF000, 4, bigEndian);
    file.replace(4, 4, placeholder);
    file.replace(file.find(sampleChunk) + 4, 4, placeholder);
    return file;
}

std::string Qaf()
{
    std::string file = "QAF1" + std::string(32, '\0') + Little(kSampleRate) + Little(kChannelCount) + Little(kFrames) +
                       Little(0x3F800000) + std::string(8, '\0');
    const std::vector<std::int16_t> samples = Samples(kFrames);
    for (int channel = 0; channel < kChannelCount; ++channel)
    {
        for (int frame = 0; frame < kFrames; ++frame)
            file += Little(static_cast<std::uint32_t>(samples[frame * kChannelCount + channel] * 65536));
    }
    return file;
}

FLAC__StreamEncoderWriteStatus Collect(const FLAC__StreamEncoder*, const FLAC__byte bytes[], std::size_t count,
                                       unsigned, unsigned, void* target)
{
    static_cast<std::string*>(target)->append(reinterpret_cast<const char*>(bytes), count);
    return FLAC__STREAM_ENCODER_WRITE_STATUS_OK;
}

/// As an encoder that cannot go back to the stream information leaves it: with the length stated beforehand, or not.
std::string Flac(FLAC__uint64 statedLength)
{
    std::string file;
    FLAC__StreamEncoder* const encoder = FLAC__stream_encoder_new();
    FLAC__stream_encoder_set_channels(encoder, kChannelCount);
    FLAC__stream_encoder_set_bits_per_sample(encoder, 16);
    FLAC__stream_encoder_set_sample_rate(encoder, kSampleRate);
    FLAC__stream_encoder_set_total_samples_estimate(encoder, statedLength);
    FLAC__stream_encoder_init_stream(encoder, Collect, nullptr, nullptr, nullptr, &file);
    const std::vector<std::int16_t> pcm = Samples(kFrames);
    std::vector<FLAC__int32> samples(pcm.begin(), pcm.end());
    FLAC__stream_encoder_process_interleaved(encoder, samples.data(), kFrames);
    FLAC__stream_encoder_finish(encoder);
    FLAC__stream_encoder_delete(encoder);
    return file;
}

std::string Mpeg()
{
    std::ifstream fixture("tests/dsp/audiofiles/fixtures/stereo.mp3", std::ios::binary);
    const std::string frames = (std::ostringstream() << fixture.rdbuf()).str();
    std::string file;
    for (int repeat = 0; repeat < kMpegRepeats; ++repeat)
        file += frames;
    return file;
}

/// Where both readers find the file: a folder of the checkout, which the file layer reaches by a relative path.
std::string WriteFile(const char* name, const std::string& bytes)
{
    const std::filesystem::path folder = "build/bench/audiofiles";
    std::filesystem::create_directories(folder);
    const std::string path = (folder / name).string();
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
}

/// The level that a library takes when it is loaded, and the bytes of the file read a second (k, M and G of 1,000).
void Count(benchmark::State& state, std::size_t fileBytes)
{
    state.counters["level"] = PrimCpuLevel;
    state.counters["bytes"] =
        benchmark::Counter(static_cast<double>(fileBytes), benchmark::Counter::kIsIterationInvariantRate,
                           benchmark::Counter::OneK::kIs1000);
}

template <typename Read>
void Measure(benchmark::State& state, const std::string& bytes, Read read)
{
    PrimSelectCpuLevel();
    for (auto _ : state)
    {
        YAudioData data;
        try
        {
            read(data);
        }
        catch (const YException&)
        {
            state.counters["refused"] = 1;
        }
        benchmark::DoNotOptimize(data.GetLength());
    }
    Count(state, bytes.size());
}

template <typename Make>
void Load(benchmark::State& state, const char* name, Make make)
{
    const std::string bytes = make();
    const YString path = YString::FromUtf8(WriteFile(name, bytes));
    Measure(state, bytes, [&](YAudioData& data) { YAudioFile::Load(data, path); });
}

/// A file stream over the reading end of a pipe, as a program reading its standard input has it.
class PipeStream final : public YStdFileStream
{
public:
    explicit PipeStream(int readingEnd)
    {
        std::FILE* const handle = fdopen(readingEnd, "rb");
        Adopt(handle, handle, "pipe");
    }
};

/// The bytes through a real pipe, written by another thread as they are taken; in real time, which the two threads
/// share.
template <typename Make>
void ThroughPipe(benchmark::State& state, void (*reader)(YAudioData&, YStream&, std::int64_t), Make make)
{
    // A reader that refuses the file before its end closes the pipe on the writer.
    std::signal(SIGPIPE, SIG_IGN);
    const std::string bytes = make();
    Measure(state, bytes, [&](YAudioData& data) {
        int ends[2];
        if (pipe(ends) != 0)
            throw std::runtime_error("no pipe");
        std::jthread writer([&bytes, end = ends[1]] {
            for (std::size_t written = 0; written < bytes.size();)
            {
                const ssize_t count = write(end, bytes.data() + written, bytes.size() - written);
                if (count <= 0)
                    break;
                written += static_cast<std::size_t>(count);
            }
            close(end);
        });
        PipeStream stream(ends[0]);
        reader(data, stream, YAudioFile::kMaxDecodedBytes);
    });
}

/// The same file read by libsndfile into interleaved floats, as it gives them.
template <typename Make>
void Libsndfile(benchmark::State& state, const char* name, Make make)
{
    const std::string bytes = make();
    const std::string path = WriteFile(name, bytes);
    for (auto _ : state)
    {
        SF_INFO info{};
        SNDFILE* const file = sf_open(path.c_str(), SFM_READ, &info);
        if (file == nullptr)
        {
            state.SkipWithError(sf_strerror(nullptr));
            break;
        }
        std::vector<float> samples(static_cast<std::size_t>(info.frames * info.channels));
        benchmark::DoNotOptimize(sf_readf_float(file, samples.data(), info.frames));
        sf_close(file);
    }
    Count(state, bytes.size());
}

/// The samples as a program that uses the FLAC library alone gets them: its decoder reads the file itself and hands
/// every frame to a callback that keeps the samples as they come, one array of 32-bit integers a channel.
struct FlacLibraryDecode
{
    std::array<std::vector<FLAC__int32>, kChannelCount> channels;

    static FLAC__StreamDecoderWriteStatus Keep(const FLAC__StreamDecoder*, const FLAC__Frame* frame,
                                               const FLAC__int32* const blocks[], void* client)
    {
        auto& decode = *static_cast<FlacLibraryDecode*>(client);
        for (unsigned channel = 0; channel < frame->header.channels && channel < kChannelCount; ++channel)
            decode.channels[channel].insert(decode.channels[channel].end(), blocks[channel],
                                            blocks[channel] + frame->header.blocksize);
        return FLAC__STREAM_DECODER_WRITE_STATUS_CONTINUE;
    }

    /// Room for the length that the stream states, if it states one.
    static void Prepare(const FLAC__StreamDecoder*, const FLAC__StreamMetadata* metadata, void* client)
    {
        auto& decode = *static_cast<FlacLibraryDecode*>(client);
        if (metadata->type == FLAC__METADATA_TYPE_STREAMINFO)
        {
            for (std::vector<FLAC__int32>& channel : decode.channels)
                channel.reserve(metadata->data.stream_info.total_samples);
        }
    }

    static void Ignore(const FLAC__StreamDecoder*, FLAC__StreamDecoderErrorStatus, void*) {}
};

/// The same file decoded by the FLAC library, reading it itself.
template <typename Make>
void FlacLibrary(benchmark::State& state, const char* name, Make make)
{
    const std::string bytes = make();
    const std::string path = WriteFile(name, bytes);
    for (auto _ : state)
    {
        FlacLibraryDecode decode;
        FLAC__StreamDecoder* const decoder = FLAC__stream_decoder_new();
        if (FLAC__stream_decoder_init_file(decoder, path.c_str(), FlacLibraryDecode::Keep, FlacLibraryDecode::Prepare,
                                           FlacLibraryDecode::Ignore, &decode) != FLAC__STREAM_DECODER_INIT_STATUS_OK ||
            !FLAC__stream_decoder_process_until_end_of_stream(decoder))
            state.SkipWithError("the FLAC library refused the file");
        FLAC__stream_decoder_delete(decoder);
        benchmark::DoNotOptimize(decode.channels[0].size());
    }
    Count(state, bytes.size());
}

BENCHMARK_CAPTURE(Load, Wav, "plain.wav", [] { return Wav("", kFrames); });
BENCHMARK_CAPTURE(Libsndfile, Wav, "plain.wav", [] { return Wav("", kFrames); });
BENCHMARK_CAPTURE(Load, WavPiped, "piped.wav", [] { return Piped(Wav("", kFrames), "data", false); });
BENCHMARK_CAPTURE(Load, WavChunks, "chunks.wav", [] { return Wav(EmptyChunks(false), kFramesAfterChunks); });
BENCHMARK_CAPTURE(Load, WavChunksRefused, "refused.wav",
                  [] { return "RIFF" + Little(0) + "WAVE" + EmptyChunks(false); });
BENCHMARK_CAPTURE(ThroughPipe, WavChunks, YAudioFile::ReadWAV, [] {
    return Wav(EmptyChunks(false), kFramesAfterChunks);
})->UseRealTime();
BENCHMARK_CAPTURE(ThroughPipe, WavChunksRefused, YAudioFile::ReadWAV, [] {
    return "RIFF" + Little(0) + "WAVE" + EmptyChunks(false);
})->UseRealTime();
BENCHMARK_CAPTURE(ThroughPipe, Wav, YAudioFile::ReadWAV, [] { return Wav("", kFrames); })->UseRealTime();
BENCHMARK_CAPTURE(Load, WavGap, "gap.wav", [] { return Wav(WavJunk(kGapBytes), kFrames); });
BENCHMARK_CAPTURE(ThroughPipe, WavGap, YAudioFile::ReadWAV, [] {
    return Wav(WavJunk(kGapBytes), kFrames);
})->UseRealTime();
BENCHMARK_CAPTURE(ThroughPipe, WavLongGap, YAudioFile::ReadWAV, [] {
    return Wav(WavJunk(kLongGapBytes), kFramesAfterChunks);
})->UseRealTime();
BENCHMARK_CAPTURE(Load, Aiff, "plain.aiff", [] { return Aiff("", kFrames); });
BENCHMARK_CAPTURE(Libsndfile, Aiff, "plain.aiff", [] { return Aiff("", kFrames); });
BENCHMARK_CAPTURE(Load, AiffPiped, "piped.aiff", [] { return Piped(Aiff("", kFrames), "SSND", true); });
BENCHMARK_CAPTURE(Load, AiffChunks, "chunks.aiff", [] { return Aiff(EmptyChunks(true), kFramesAfterChunks); });
BENCHMARK_CAPTURE(Load, AiffChunksRefused, "refused.aiff", [] { return "FORM" + Big(0) + "AIFF" + EmptyChunks(true); });
BENCHMARK_CAPTURE(ThroughPipe, AiffChunks, YAudioFile::ReadAIFF, [] {
    return Aiff(EmptyChunks(true), kFramesAfterChunks);
})->UseRealTime();
BENCHMARK_CAPTURE(ThroughPipe, AiffChunksRefused, YAudioFile::ReadAIFF, [] {
    return "FORM" + Big(0) + "AIFF" + EmptyChunks(true);
})->UseRealTime();
BENCHMARK_CAPTURE(ThroughPipe, Aiff, YAudioFile::ReadAIFF, [] { return Aiff("", kFrames); })->UseRealTime();
BENCHMARK_CAPTURE(Load, AiffOffset, "offset.aiff", [] { return Aiff("", kFrames, kOffsetBytes); });
BENCHMARK_CAPTURE(ThroughPipe, AiffOffset, YAudioFile::ReadAIFF, [] {
    return Aiff("", kFrames, kOffsetBytes);
})->UseRealTime();
BENCHMARK_CAPTURE(Load, Qaf, "plain.qaf", Qaf);
BENCHMARK_CAPTURE(Load, Flac, "plain.flac", [] { return Flac(kFrames); });
BENCHMARK_CAPTURE(FlacLibrary, Flac, "plain.flac", [] { return Flac(kFrames); });
BENCHMARK_CAPTURE(Load, FlacUnstated, "unstated.flac", [] { return Flac(0); });
BENCHMARK_CAPTURE(FlacLibrary, FlacUnstated, "unstated.flac", [] { return Flac(0); });
BENCHMARK_CAPTURE(ThroughPipe, FlacUnstated, YAudioFile::ReadFLAC, [] { return Flac(0); })->UseRealTime();
BENCHMARK_CAPTURE(Load, Mpeg, "plain.mp3", Mpeg);
} // namespace
