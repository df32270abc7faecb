#pragma once

#include "data/streams/YStream.h"
#include "data/xml/YXMLLimits.h"

#include <memory>

/// Compresses what is written to it into a target, or decompresses what it reads from one (RFC 1950).
///
///     YZLibStream zlib(target, YZLibStream::Mode::Compress);
///     zlib.Write(data, size);
///     zlib.Terminate();
class YZLibStream final : public YStream
{
public:
    enum class Mode
    {
        Decompress,
        Compress
    };

    /// Qualities run from 1 to 100; every ten are one compression level.
    static constexpr std::int32_t kBestQuality = 100;

    /// What a decompression that delivers more than xml_limits::kMaxInflatedBytes throws, and a reader that sets a
    /// lower limit on what it takes from one (YStreamReader::SetLimit()); {0} is the limit in megabytes.
    static constexpr const char* kInflatesTooFar = "The compressed data would inflate to more than {0} MB.";

    YZLibStream();
    YZLibStream(YStream& target, Mode mode, std::int32_t quality = kBestQuality);

    /// Abandons a compression that was not terminated.
    ~YZLibStream() override;

    /// Closes the earlier use and starts a new one. With no target the stream stays closed.
    void Open(YStream* target, Mode mode, std::int32_t quality = kBestQuality);

    /// Writes out all that the compressor still holds. Call it once, after the last Write().
    void Terminate();

    /// Lets go of the target. Throws if a compression was not terminated.
    void Close();

    void Write(const void* data, std::int32_t size) override;

    /// Delivers fewer bytes than asked at the end of the data and none after it. Throws if the data is damaged,
    /// cut short, not compressed at all, or inflates to more than xml_limits::kMaxInflatedBytes.
    std::int32_t Read(void* data, std::int32_t size) override;

    /// The number of uncompressed bytes that have passed.
    std::int64_t GetPosition() override { return position_; }

    YStream* GetSubstream() override { return target_; }

    /// Flushes the target, not the compressor.
    void Flush() override;

    /// Whether the target is at its end, which it may be before all the data has been delivered.
    bool IsEnd() override;

private:
    class Engine;

    YStream& Target() const;
    Engine& EngineFor(Mode mode) const;

    YStream* target_ = nullptr;
    std::unique_ptr<Engine> engine_; ///< null when closed or terminated
    std::int64_t position_ = 0;
};
