/*
 * Gives tests paths inside their own folder, and writes and reads whole files there. The wave
 * writer builds its file in memory and hands it to the plain writer, which creates the folder
 * first.
 */
#include "support/data/TestFiles.h"

#include "data/files/YFile.h"
#include "data/files/YStdFileStream.h"
#include "support/TestFolder.h"

#include <algorithm>
#include <cmath>

YString TestPath(const YString& relative)
{
    // Under Wine the folder has a drive of its own; natively it is drive C:.
    const YString folder = YString::FromUtf8(TestFolder().string());
    return YFile::CombinePath(folder[1] == u':' ? YFile::MakeAbsolutePath(folder) : "C:", relative);
}

void WriteTestFile(const YString& path, std::string_view bytes)
{
    YFile::CreatePath(YFile::ExtractPath(path));
    YStdFileStream file(path, YFileMode::Create);
    file.Write(bytes.data(), static_cast<int32_t>(bytes.size()));
    file.Close();
}

void WriteTestWave(const YString& path, std::span<const float> samples, int sampleRate)
{
    constexpr int kBytesPerSample = 2;
    constexpr int kFormatLength = 16;
    constexpr int kPcm = 1;
    constexpr float kFullScale = 32767.0f;

    std::string bytes;
    const auto put = [&bytes](std::uint32_t value, int size) {
        // Lowest byte first, as WAV requires: 0x0102 in 2 bytes becomes 02 01.
        for (int byte = 0; byte < size; ++byte)
            bytes.push_back(static_cast<char>(value >> (8 * byte)));
    };
    const auto dataLength = static_cast<std::uint32_t>(samples.size() * kBytesPerSample);
    bytes += "RIFF";
    // The length leaves out the first 8 bytes: 4 for "WAVE", 8 + 16 for the format chunk and 8 for
    // the data chunk's head make 36. Two samples give 40.
    put(36 + dataLength, 4);
    bytes += "WAVEfmt ";
    put(kFormatLength, 4);
    put(kPcm, 2);
    put(1, 2); // channels
    put(static_cast<std::uint32_t>(sampleRate), 4);
    // Bytes per second, 88200 at a rate of 44100.
    put(static_cast<std::uint32_t>(sampleRate * kBytesPerSample), 4);
    put(kBytesPerSample, 2);
    put(8 * kBytesPerSample, 2);
    bytes += "data";
    put(dataLength, 4);
    // Clamping keeps the rounded value within 16 bits; -1 becomes -32767, stored as 0x8001.
    for (const float sample : samples)
        put(static_cast<std::uint16_t>(
                static_cast<std::int16_t>(std::lround(std::clamp(sample, -1.0f, 1.0f) * kFullScale))),
            2);
    WriteTestFile(path, bytes);
}

std::string ReadTestFile(const YString& path)
{
    YStdFileStream file(path, YFileMode::Read);
    std::string bytes(static_cast<size_t>(file.GetSize()), '\0');
    file.ReadExactly(bytes.data(), static_cast<int32_t>(bytes.size()));
    return bytes;
}
