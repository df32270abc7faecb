#pragma once

class YAudioData;
class YStream;
class YString;

/// The audio-file readers. They run on the caller's thread and keep the file's own sample rate.
///
/// Each leaves a complete record or throws a YException, after which the record is to be taken as empty.
/// No buffer is sized by a header before the bytes that the header promises are known to be there.
namespace YAudioFile
{
/// Reads a file with the reader that its extension names (mp3, flac, wav, aif..., qaf), or with the first one that
/// accepts it when the extension is another. A file without samples is an error.
void Load(YAudioData& data, const YString& path);

/// RIFF WAVE with 8-, 16-, 24- or 32-bit integers or 32-bit floats; not the "extensible" form.
void ReadWAV(YAudioData& data, YStream& stream);

/// AIFF with 8, 16, 24 or 32 bits; not AIFF-C.
void ReadAIFF(YAudioData& data, YStream& stream);

/// The framework's own format: a 60-byte header, then each channel in turn as scaled 32-bit integers.
void ReadQAF(YAudioData& data, YStream& stream);

/// FLAC at 11,000 Hz or more with a stated length. Damaged frames are no error.
void ReadFLAC(YAudioData& data, YStream& stream);

/// MPEG-1 or MPEG-2 audio: bare, after an ID3v2 tag or an "INFO" block, in a RIFF data chunk, or as the first audio
/// stream of an MPEG-1 system stream. A damaged frame ends the clip.
void ReadMPEG(YAudioData& data, YStream& stream);
} // namespace YAudioFile
