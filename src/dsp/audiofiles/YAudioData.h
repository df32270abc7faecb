#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

/// An audio clip in memory: one float buffer a channel, at the rate of the file that it came from.
///
/// Every channel has a readable zero just before its first and just after its last sample, so that an
/// interpolating reader needs no special case at the ends. One thread uses a record at a time.
class YAudioData
{
public:
    static constexpr int kMaxChannels = 8;

    /// How the bytes of an integer sample follow one another. Big-endian bytes are signed, as AIFF's are; their -128
    /// reads as -127, the lowest value of the unsigned bytes centred on 127 that little-endian files hold.
    enum class ByteOrder
    {
        LittleEndian,
        BigEndian,
    };

    double sampleRate = 44100.0; ///< Hz
    float scale = 0.0f;          ///< the full-scale value of a QAF file; other formats leave it alone
    int sourceBits = 16;         ///< bits per sample in the file
    bool sourceIsFloat = true;   ///< whether the file held IEEE floats; only WAV and AIFF tell

    int GetChannelCount() const noexcept { return channelCount_; }

    /// Samples per channel.
    int GetLength() const noexcept { return length_; }

    std::span<float> GetChannel(int channel);
    std::span<const float> GetChannel(int channel) const;

    /// Keeps the buffers when the sizes are the present ones; otherwise the samples are lost.
    /// Throws for more than kMaxChannels channels and when memory runs out.
    void SetSize(int channelCount, int length);

    /// SetSize() with a sample rate. With `zero`, the clip is silent afterwards even if its buffers were kept.
    void Create(int channelCount, int length, double rate, bool zero);

    /// Frees the samples and keeps the format.
    void Reset() noexcept;

    /// Replaces the samples by interleaved little-endian PCM; an incomplete last frame is dropped.
    ///
    /// Integers of 8 (unsigned, centred on 127), 16, 24 and 32 bits are scaled so that the largest positive value
    /// gives 1, which puts the most negative one slightly below -1. `isFloat` matters for 32 bits only.
    void ConvertFromPCM(std::span<const std::uint8_t> bytes, int bits, int channelCount, bool isFloat);

    /// Throws unless PCM of that many bits to a sample can be read.
    static void CheckPCMBits(int bits);

    // Decoding into the clip, block by block, so that no sample is converted twice

    /// Empties the clip and gives it `channelCount` channels, each with room for `capacity` samples.
    /// Throws for more than kMaxChannels channels and when memory runs out.
    void StartAppending(int channelCount, int capacity);

    /// Samples a channel can hold before the room must grow.
    int GetCapacity() const noexcept { return capacity_; }

    /// Samples appended to each channel since StartAppending(), joined or not.
    int GetAppendedLength() const noexcept { return length_ + pieceLength_; }

    /// Gives every channel room for `capacity` samples. Where samples have been appended already, the new room is a
    /// piece of its own, so that nothing moves while the clip grows; FinishAppending() joins the pieces.
    void Reserve(int capacity);

    /// Appends interleaved PCM as ConvertFromPCM() reads it, in the clip's channel count; integers in either byte
    /// order, floats little-endian.
    void AppendPCM(std::span<const std::uint8_t> bytes, int bits, bool isFloat,
                   ByteOrder order = ByteOrder::LittleEndian);

    /// Appends `count` samples to every channel from integers of `bits` bits (8 to 32) held in 32, one array a
    /// channel. They are scaled as if moved to the top of the 32 bits and then multiplied by 1/(2^31 - 128) in single
    /// precision, so that the largest positive value gives 1.
    void AppendInt32(std::span<const std::int32_t* const> channels, int count, int bits);

    /// Joins what was appended into one block a channel, and gives back room that was not filled beyond a sixteenth
    /// of the length. Until then, a clip that has grown past the room it started with shows only the samples of that
    /// room. The channels are joined, or moved into blocks of their length, one by one, so that only the samples of one
    /// channel are held twice for a moment.
    void FinishAppending();

private:
    /// Samples that are not cleared as they are made: each is written before it is read.
    template <class T>
    struct UninitializedAllocator : std::allocator<T>
    {
        template <class U>
        struct rebind
        {
            using other = UninitializedAllocator<U>;
        };
        void construct(T* element) noexcept { ::new (static_cast<void*>(element)) T; }
        void construct(T* element, const T& value) noexcept { ::new (static_cast<void*>(element)) T(value); }
    };
    using Block = std::vector<float, UninitializedAllocator<float>>;

    /// Room beyond the first blocks: the same length of every channel.
    struct Piece
    {
        std::array<Block, kMaxChannels> channels;
        int length = 0;
        int capacity = 0;
    };

    /// Moves each channel into a block of its length where the room left is more than a sixteenth of it.
    void ReleaseRoom();

    /// Makes room for up to `count` more samples at the end of every channel, the most that fits in one piece, and
    /// stores where they go. Returns their number.
    int Extend(int count, std::span<float*> targets);

    /// Calls `write(targets, first, count)` for each run of samples of one block or piece, that together append
    /// `count` samples to every channel: `targets` holds where sample `first` goes in each channel.
    template <class Write>
    void Append(int count, Write write);

    std::array<Block, kMaxChannels> blocks_; ///< each a channel between its two guard samples
    std::vector<Piece> pieces_;              ///< appended beyond the room of the blocks, not yet joined to them
    int channelCount_ = 1;
    int length_ = 0;      ///< samples in the blocks
    int pieceLength_ = 0; ///< samples in the pieces
    int capacity_ = 0;    ///< of the blocks and pieces together
};
