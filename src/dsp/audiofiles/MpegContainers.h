#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace YAudioFile
{
/// Takes away whatever a file has around its MPEG audio frames. Throws when a container is damaged; when no frame
/// is found, the result just does not start with one.
std::vector<std::uint8_t> ExtractMpegFrames(std::span<const std::uint8_t> file);
} // namespace YAudioFile
