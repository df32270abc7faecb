#pragma once

#include "data/streams/YStream.h"

#include <cstdio>

enum class YFileMode
{
    Read = 1,
    Update = 2, ///< read and write an existing file
    Create = 6, ///< delete any old file first; to overwrite something of value, use YFileReplacement
};

/// A buffered stream over a disk file. On a closed stream every operation but Open(), Close() and IsOpen() throws.
class YStdFileStream : public YStream
{
public:
    YStdFileStream() = default;
    YStdFileStream(const YString& path, YFileMode mode) { Open(path, mode); }

    /// Closes the file without telling whether its last bytes were written; Close() tells.
    ~YStdFileStream() override;

    YStdFileStream(const YStdFileStream&) = delete;
    YStdFileStream& operator=(const YStdFileStream&) = delete;

    /// Closes the earlier file. An empty path opens that one again. Throws YException on failure.
    void Open(const YString& path, YFileMode mode);

    /// Throws YException if the buffered bytes cannot be written; the stream is closed all the same.
    virtual void Close();

    const YString& GetFileName() const noexcept { return fileName_; }

    void Write(const void* data, int32_t size) override;
    int32_t Read(void* data, int32_t size) override;

    /// On a pipe or a device, as standard input may be, only forward from the current position, by reading, which stops
    /// quietly at the end of the data.
    void Seek(int64_t offset, YSeekOrigin origin = YSeekOrigin::Start) override;
    int64_t GetPosition() override;
    void Flush() override;

    /// Compares with the size that the file had when it was opened.
    bool IsEnd() override;
    void Truncate() override;
    int64_t GetSize() override;

    /// False for a pipe or a device, as standard input may be.
    bool CanTellSize() noexcept override { return canSeek_; }
    bool IsOpen() override { return readHandle_ != nullptr; }

protected:
    /// Takes handles that are already open. `fileName` is what messages call them.
    void Adopt(std::FILE* readHandle, std::FILE* writeHandle, const YString& fileName);

    /// Forgets the handles without closing them.
    void Abandon() noexcept;

    /// Returns whether everything was written.
    bool CloseHandles() noexcept;

    std::FILE* GetReadHandle();
    std::FILE* GetWriteHandle();

    [[noreturn]] void ThrowCannotCreate() const;
    [[noreturn]] void ThrowCannotWrite() const;

private:
    enum class Direction
    {
        None,
        Reading,
        Writing,
    };

    void CheckOpen() const;
    void Turn(Direction direction);

    YString fileName_;
    std::FILE* readHandle_ = nullptr;
    std::FILE* writeHandle_ = nullptr; ///< the same as the read handle, except for the console
    int64_t sizeAtOpening_ = 0;
    bool canSeek_ = false; ///< of the open file
    Direction direction_ = Direction::None;
};
