#include "data/files/YStdFileStream.h"

#include "core/object/YException.h"
#include "data/files/FileNames.h"
#include "data/files/SystemFiles.h"

namespace
{
const char* ToRuntimeMode(YFileMode mode)
{
    if (mode == YFileMode::Create)
        return "w+b";
    return mode == YFileMode::Update ? "r+b" : "rb";
}

int ToRuntimeOrigin(YSeekOrigin origin)
{
    if (origin == YSeekOrigin::Start)
        return SEEK_SET;
    return origin == YSeekOrigin::Current ? SEEK_CUR : SEEK_END;
}
} // namespace

YStdFileStream::~YStdFileStream()
{
    CloseHandles();
}

void YStdFileStream::Open(const YString& path, YFileMode mode)
{
    Close();
    if (!path.IsEmpty())
        fileName_ = path;

    if (!fileName_.IsEmpty())
    {
        if (mode == YFileMode::Create)
            system_files::RemoveFile(fileName_);
        readHandle_ = writeHandle_ = system_files::Open(fileName_, ToRuntimeMode(mode));
    }

    if (readHandle_ != nullptr)
    {
        canSeek_ = system_files::CanSeek(readHandle_);
        // A named pipe or a device has no size to take: it ends where its writer stops.
        sizeAtOpening_ = canSeek_ ? YStdFileStream::GetSize() : 0;
    }
    else if (mode == YFileMode::Create)
        ThrowCannotCreate();
    else
        ThrowError(YErrorCode::CannotOpen, "File \"{0}\" could not be opened. Make sure it exists.",
                   DisplayPath(fileName_));
}

void YStdFileStream::Close()
{
    if (!CloseHandles())
        ThrowCannotWrite();
}

void YStdFileStream::Write(const void* data, int32_t size)
{
    std::FILE* const file = GetWriteHandle();
    if (size <= 0)
        return;
    Turn(Direction::Writing);

    // A short count is final: what the run-time library could not write has left its buffer and cannot be repeated.
    if (std::fwrite(data, 1, static_cast<size_t>(size), file) != static_cast<size_t>(size))
        ThrowCannotWrite();
}

int32_t YStdFileStream::Read(void* data, int32_t size)
{
    std::FILE* const file = GetReadHandle();
    if (size <= 0)
        return 0;
    Turn(Direction::Reading);

    const auto count = static_cast<int32_t>(std::fread(data, 1, static_cast<size_t>(size), file));
    if (count < size && std::feof(file) == 0 && std::ferror(file) != 0)
        ThrowError(YErrorCode::InvalidData, "Error reading from file \"{0}\".", DisplayPath(fileName_));
    return count;
}

void YStdFileStream::Seek(int64_t offset, YSeekOrigin origin)
{
    Flush();
    // A pipe or a device moves on only by being read: the system cannot seek in it.
    if (!canSeek_ && origin == YSeekOrigin::Current && offset > 0)
        return YStream::Seek(offset, origin);
    if (!system_files::Seek(GetReadHandle(), offset, ToRuntimeOrigin(origin)))
        ThrowError(YErrorCode::InvalidData, "Could not perform file seek.");
    direction_ = Direction::None;
}

int64_t YStdFileStream::GetPosition()
{
    return system_files::Tell(GetReadHandle());
}

void YStdFileStream::Flush()
{
    std::FILE* const file = GetWriteHandle();
    if (direction_ == Direction::Writing && std::fflush(file) != 0)
        ThrowCannotWrite();
}

bool YStdFileStream::IsEnd()
{
    return GetPosition() >= sizeAtOpening_;
}

void YStdFileStream::Truncate()
{
    const int64_t position = GetPosition();
    Flush();
    system_files::SetSize(GetWriteHandle(), position);

    // Going by way of the end drops what was read ahead of the cut.
    Seek(0, YSeekOrigin::End);
    Seek(position);
}

int64_t YStdFileStream::GetSize()
{
    const int64_t position = GetPosition();
    Seek(0, YSeekOrigin::End);
    const int64_t size = GetPosition();
    Seek(position);
    return size;
}

void YStdFileStream::Adopt(std::FILE* readHandle, std::FILE* writeHandle, const YString& fileName)
{
    readHandle_ = readHandle;
    writeHandle_ = writeHandle;
    fileName_ = fileName;
    canSeek_ = readHandle != nullptr && system_files::CanSeek(readHandle);
}

void YStdFileStream::Abandon() noexcept
{
    readHandle_ = nullptr;
    writeHandle_ = nullptr;
    canSeek_ = false;
    direction_ = Direction::None;
}

bool YStdFileStream::CloseHandles() noexcept
{
    if (readHandle_ != writeHandle_)
        std::fclose(readHandle_);

    bool written = true;
    if (writeHandle_ != nullptr)
    {
        std::clearerr(writeHandle_); // an earlier failure has been reported already
        written = std::fclose(writeHandle_) == 0;
    }
    Abandon();
    return written;
}

std::FILE* YStdFileStream::GetReadHandle()
{
    CheckOpen();
    return readHandle_;
}

std::FILE* YStdFileStream::GetWriteHandle()
{
    CheckOpen();
    return writeHandle_;
}

void YStdFileStream::ThrowCannotCreate() const
{
    ThrowError(YErrorCode::CannotOpen,
               "File \"{0}\" could not be created. Make sure there is no write-protected file already existing.",
               DisplayPath(fileName_));
}

void YStdFileStream::ThrowCannotWrite() const
{
    ThrowError(YErrorCode::InvalidData, "Error writing to file \"{0}\". Probably disk full.", DisplayPath(fileName_));
}

void YStdFileStream::CheckOpen() const
{
    if (readHandle_ == nullptr)
        ThrowError(YErrorCode::NotInitialized, "File stream is not initialized.");
}

void YStdFileStream::Turn(Direction direction)
{
    // The run-time library needs a seek between reading and writing one handle.
    if (direction_ != Direction::None && direction_ != direction && readHandle_ == writeHandle_)
        Seek(0, YSeekOrigin::Current);
    direction_ = direction;
}
