#pragma once

#include <cstdint>

class YAudioData;
class YStream;
class YString;

/// The audio-file readers. They run on the caller's thread and keep the file's own sample rate.
///
/// Each leaves a complete record or throws a YException, after which the record holds no samples and no memory for
/// them, whatever of the file was decoded; its format fields may have changed.
/// No buffer is sized by a header before the bytes that the header promises are known to be there, except FLAC's,
/// whose frames can state any length in a few bytes: it takes the stated length once that fits the budget below, and
/// gives back what the frames did not fill once they end. Where the stream states none, the clip grows within the
/// budget to the end of the stream. A WAV or AIFF data chunk whose size is a placeholder, as an encoder that writes to
/// a pipe leaves it, runs to the end of the stream, in whole frames: what a stream that tells its size holds meets the
/// budget before a sample is read, and otherwise the clip grows within it. A size that is stated and not held, as in a
/// cut-off file, is an error.
///
/// Each also takes the most memory, in bytes, that the decoded samples of the clip may fill, over all its channels.
/// A file that declares more, in its header or in the headers of its MPEG frames, is refused before anything is
/// decoded; one that holds more than it declares is refused once its samples would pass the budget, from a pipe as
/// from a file. Samples are decoded into the clip block by block, each once. A clip that grows beyond the room it
/// started with takes its further samples in pieces of their own, joined channel by channel at the end, when the
/// samples of one channel are held twice for a moment. Only the MPEG reader holds the file beside it.
///
/// Each reads its stream from the current position. The QAF reader needs one that can tell its size.
namespace YAudioFile
{
/// 1 GiB of 32-bit samples: about 50 minutes of stereo at 44.1 kHz.
inline constexpr std::int64_t kMaxDecodedBytes = std::int64_t{1} << 30;

/// Reads a file with the reader that its extension names (mp3, flac, wav, aif..., qaf), or with the first one that
/// accepts it when the extension is another. A file without samples is an error.
void Load(YAudioData& data, const YString& path, std::int64_t maxBytes = kMaxDecodedBytes);

/// RIFF WAVE with 8-, 16-, 24- or 32-bit integers or 32-bit floats, in the plain or the "extensible" form. The RIFF
/// size is not read.
void ReadWAV(YAudioData& data, YStream& stream, std::int64_t maxBytes = kMaxDecodedBytes);

/// AIFF with 8, 16, 24 or 32 bits; not AIFF-C. The FORM size and the frame count are not read.
void ReadAIFF(YAudioData& data, YStream& stream, std::int64_t maxBytes = kMaxDecodedBytes);

/// The framework's own format: a 60-byte header, then each channel in turn as scaled 32-bit integers.
void ReadQAF(YAudioData& data, YStream& stream, std::int64_t maxBytes = kMaxDecodedBytes);

/// FLAC at 11,000 Hz or more, with its length stated or not. Damaged frames are no error; a frame whose depth, rate
/// or channel count differ from what the stream information states is, and nothing of the stream is kept.
void ReadFLAC(YAudioData& data, YStream& stream, std::int64_t maxBytes = kMaxDecodedBytes);

/// MPEG-1 or MPEG-2 audio: bare, after an ID3v2 tag or an "INFO" block, in a RIFF data chunk, or as the first audio
/// stream of an MPEG-1 system stream. A damaged frame ends the clip.
void ReadMPEG(YAudioData& data, YStream& stream, std::int64_t maxBytes = kMaxDecodedBytes);
} // namespace YAudioFile
