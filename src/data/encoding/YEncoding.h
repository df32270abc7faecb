#pragma once

#include "core/text/YString.h"

#include <string>
#include <string_view>

class YStream;
class YStreamReadBuffer;
class YStreamWriteBuffer;

namespace YEncoding
{

/// Converts between text and the bytes of one encoding. Codecs hold no state and serve all threads.
/// Bad text is never an error: what cannot be represented is dropped or replaced.
class Codec
{
public:
    virtual YString GetName() const = 0;

    /// Decodes up to the first zero character or the end of the bytes.
    virtual YString Decode(std::string_view bytes) const = 0;

    /// The terminator is one zero character.
    std::string Encode(const YString& text, bool withTerminator = false) const;

    /// Reads and checks what an encoded stream starts with.
    virtual void BeginReading(YStream& stream) const;

    /// Writes what an encoded stream starts with.
    virtual void BeginWriting(YStream& stream) const;

    /// Replaces `line` with the text up to the next line feed or zero character, without carriage returns.
    /// False if the data has ended and nothing was left. Errors of the stream reach the caller.
    virtual bool DecodeLine(YStreamReadBuffer& source, std::u16string& line) const = 0;

    virtual void EncodeText(YStreamWriteBuffer& target, std::u16string_view text) const = 0;

    /// Encodes the text and a line feed.
    void EncodeLine(YStreamWriteBuffer& target, std::u16string_view text) const;

protected:
    ~Codec() = default;

    virtual std::string EncodeUnits(std::u16string_view text) const = 0;
};

/// Finds "utf-8", "utf-16" (little-endian) or a code page by any of its names, ignoring case and accents.
/// The empty name gives the ASCII codec; an unknown one throws.
const Codec& GetCodec(const YString& name);

/// UTF-8, the encoding of text in streams unless something names another.
const Codec& GetDefaultCodec();

} // namespace YEncoding
