#pragma once

#include "core/object/YObject.h"
#include "core/text/YString.h"

#include <cstdint>
#include <string_view>

enum class YSeekOrigin
{
    Start,
    Current,
    End
};

/// How YStream::ReadLineBuffer() stopped.
enum class YLineStatus
{
    Complete,   ///< a whole line, possibly empty, was read
    BufferFull, ///< the line goes on in the stream
    EndOfStream ///< there was nothing left to read
};

/// A source or sink of bytes: a file, a memory block, a socket, or a filter over another stream.
///
/// A subclass overrides what makes sense for it. Everything else is either built on Read() and Write() or
/// throws a YException that names the missing service. One thread uses a stream at a time.
class YStream : public YObject
{
public:
    /// The stream that a filter works over.
    virtual YStream* GetSubstream();

    /// Writes all `size` bytes or throws.
    virtual void Write(const void* data, std::int32_t size);

    /// Writes `count` zero bytes.
    virtual void WriteFill(std::int32_t count);

    /// Returns the number of bytes delivered. Anything below 1 marks the end (a socket answers -1).
    virtual std::int32_t Read(void* data, std::int32_t size);

    /// Reads up to `capacity` - 1 bytes of a line and terminates them with 0. Carriage returns are skipped and
    /// the line's end is not stored.
    virtual YLineStatus ReadLineBuffer(char* buffer, std::int32_t capacity);

    /// Writes the text as UTF-8, without a terminator.
    virtual void WriteText(const YString& text);

    /// Writes the text and one line feed.
    virtual void WriteTextLine(const YString& text);

    /// The default moves forward only, by reading, and stops quietly at the end of the data.
    virtual void Seek(std::int64_t offset, YSeekOrigin origin = YSeekOrigin::Start);

    virtual std::int64_t GetPosition();
    virtual void Flush();
    virtual bool IsEnd();

    /// Cuts the stream off at its position.
    virtual void Truncate();

    virtual std::int64_t GetSize();

    /// Whether GetSize() and GetPosition() answer rather than throw: false for a stream that, as a pipe or a socket,
    /// only moves on. Asking never throws.
    virtual bool CanTellSize() noexcept;

    virtual bool IsOpen();

    /// Write() for bytes held in a string.
    void WriteBytes(std::string_view bytes) { Write(bytes.data(), static_cast<std::int32_t>(bytes.size())); }

    /// Reads until `size` bytes have come or the data ends, and returns their number, which is never negative.
    std::int32_t ReadFully(void* data, std::int32_t size);

    /// Reads exactly `size` bytes, or calls ThrowReadError().
    void ReadExactly(void* data, std::int32_t size);

    /// Reads one line of 8-bit text of any length. False only if the stream was already at its end.
    bool ReadLineText(YString& line);

    /// Like ReadLineText(), but throws at the end of the stream.
    YString ReadLine();

    /// The rest of the stream (all of it with `fromStart`) as 8-bit text. A zero byte reads as a line feed;
    /// control characters other than line feed and tab are left out.
    YString ReadAllText(bool fromStart);

    /// The rest of the stream (all of it with `fromStart`) as two upper-case hexadecimal digits a byte.
    YString ReadAllAsHex(bool fromStart);

    /// Writes the rest of this stream to `target`.
    void CopyTo(YStream& target);

    /// For readers of binary formats that find fewer bytes than a record needs.
    [[noreturn]] static void ThrowReadError();

protected:
    /// How far Seek() is to move from the current position, which the stream must tell for any origin but Current.
    std::int64_t GetSeekDistance(std::int64_t offset, YSeekOrigin origin);

    [[noreturn]] static void ThrowInvalidSeekOrigin();
    [[noreturn]] static void ThrowNotOpen();
};
