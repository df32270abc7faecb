/*
 * Compresses what is written into the target, or decompresses what is read from it, in zlib
 * format. Open() creates an engine for one direction, and EngineFor() refuses calls meant for the
 * other. A writer has to call Terminate() before Close() or another Open(), because only then does
 * zlib give out its last bytes. The position counts plain bytes and, while reading, enforces a
 * limit on the inflated size.
 */
#include "data/streams/YZLibStream.h"

#include "core/object/YException.h"

#include <algorithm>
#include <array>

#define ZLIB_CONST
#include <zlib.h>

/// One compression or decompression in progress.
class YZLibStream::Engine
{
public:
    Engine(Mode mode, std::int32_t quality) : mode_(mode)
    {
        // Qualities up to 10 give level 0, which stores without compressing; each further ten adds
        // a level, as far as kBestQuality allows.
        const int level = (std::clamp(quality, 1, kBestQuality) - 1) / 10;
        if (mode == Mode::Compress && deflateInit(&state_, level) != Z_OK)
            ThrowError(YErrorCode::CannotOpen, "Could not initialize deflating.");
        if (mode == Mode::Decompress && inflateInit(&state_) != Z_OK)
            ThrowError(YErrorCode::CannotOpen, "Could not initialize inflating.");
    }

    ~Engine()
    {
        if (mode_ == Mode::Compress)
            deflateEnd(&state_);
        else
            inflateEnd(&state_);
    }

    // A copy would share zlib's inner state with the original, and both destructors would free it.
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    Mode GetMode() const { return mode_; }

    void Deflate(YStream& target, const void* data, std::int32_t size, int flush)
    {
        state_.next_in = static_cast<const Bytef*>(data);
        state_.avail_in = static_cast<uInt>(size);
        // A completely filled block may mean that more output is waiting, so the loop goes on
        // until some room is left. By then zlib has taken all the input, and the caller's memory
        // is no longer needed.
        do
        {
            state_.next_out = block_.data();
            state_.avail_out = kBlockSize;
            deflate(&state_, flush);
            if (state_.avail_out < kBlockSize)
                target.Write(block_.data(), static_cast<std::int32_t>(kBlockSize - state_.avail_out));
        } while (state_.avail_out == 0);
    }

    std::int32_t Inflate(YStream& source, void* data, std::int32_t size)
    {
        state_.next_out = static_cast<Bytef*>(data);
        state_.avail_out = static_cast<uInt>(size);
        while (!ended_ && state_.avail_out > 0)
        {
            const int result = inflate(&state_, Z_SYNC_FLUSH);
            if (result == Z_STREAM_END)
                ended_ = true;
            else if (result == Z_BUF_ERROR)
                Refill(source);
            else if (result != Z_OK)
                ThrowError(YErrorCode::InvalidData, kInvalidContent);
        }
        return size - static_cast<std::int32_t>(state_.avail_out);
    }

private:
    static constexpr uInt kBlockSize = 4096;
    static constexpr const char* kInvalidContent = "Source compressed stream has invalid content.";

    void Refill(YStream& source)
    {
        const std::int32_t count = source.Read(block_.data(), kBlockSize);
        // The source ended before the compressed data did, so this is an error and not a short
        // read.
        if (count < 1)
            ThrowError(YErrorCode::General, kInvalidContent);
        state_.next_in = block_.data();
        state_.avail_in = static_cast<uInt>(count);
    }

    Mode mode_;
    z_stream state_{};
    std::array<Bytef, kBlockSize> block_{}; ///< compressed bytes on their way in or out
    bool ended_ = false;
};

YZLibStream::YZLibStream() = default;

YZLibStream::YZLibStream(YStream& target, Mode mode, std::int32_t quality)
{
    Open(&target, mode, quality);
}

YZLibStream::~YZLibStream() = default;

void YZLibStream::Open(YStream* target, Mode mode, std::int32_t quality)
{
    // Throws for an unterminated writer before anything changes.
    Close();
    position_ = 0;
    // The target is set only after the engine exists, so a failed start leaves the stream closed.
    // A null target does the same without an error.
    if (target)
        engine_ = std::make_unique<Engine>(mode, quality);
    target_ = target;
}

void YZLibStream::Terminate()
{
    EngineFor(Mode::Compress).Deflate(Target(), nullptr, 0, Z_FINISH);
    // Reached only if the last bytes were written; otherwise the engine stays and Close() still
    // throws.
    engine_.reset();
}

void YZLibStream::Close()
{
    if (engine_ && engine_->GetMode() == Mode::Compress)
        throw YException("ZLIB stream has not been terminated.", YErrorCode::InvalidData);
    engine_.reset();
    target_ = nullptr;
}

void YZLibStream::Write(const void* data, std::int32_t size)
{
    if (size < 1)
        return;
    EngineFor(Mode::Compress).Deflate(Target(), data, size, Z_NO_FLUSH);
    position_ += size;
}

std::int32_t YZLibStream::Read(void* data, std::int32_t size)
{
    if (size < 1)
        return 0;
    // Asking for one byte beyond the limit shows whether the data goes on past it.
    constexpr std::int64_t kLimit = xml_limits::kMaxInflatedBytes;
    // With 10 bytes to go, up to 11 are allowed: data that ends at the limit passes, and an
    // eleventh byte throws. After that nothing more is allowed, and the position keeps further
    // reads throwing.
    const std::int64_t allowed = std::max<std::int64_t>(kLimit - position_ + 1, 0);
    const std::int32_t delivered =
        EngineFor(Mode::Decompress)
            .Inflate(Target(), data, static_cast<std::int32_t>(std::min<std::int64_t>(size, allowed)));
    position_ += delivered;
    if (position_ > kLimit)
        ThrowError(YErrorCode::InvalidData, kInflatesTooFar, kLimit / xml_limits::kMegabyte);
    return delivered;
}

void YZLibStream::Flush()
{
    // Reaches the target only; what zlib holds back comes out with later writes or Terminate().
    Target().Flush();
}

bool YZLibStream::IsEnd()
{
    return Target().IsEnd();
}

YStream& YZLibStream::Target() const
{
    if (!target_)
        ThrowNotOpen();
    return *target_;
}

YZLibStream::Engine& YZLibStream::EngineFor(Mode mode) const
{
    // Also refuses a writer after Terminate(), which has dropped the engine.
    if (!engine_ || engine_->GetMode() != mode)
        ThrowNotOpen();
    return *engine_;
}
