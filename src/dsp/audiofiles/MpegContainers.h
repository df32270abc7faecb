#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace YAudioFile
{
/// Takes away whatever a file has around its MPEG audio frames, in place unless they must be gathered from a system
/// stream. Throws when a container is damaged; when no frame is found, the result just does not start with one.
std::vector<std::uint8_t> ExtractMpegFrames(std::vector<std::uint8_t> file);
} // namespace YAudioFile
