/*
 * Holds a clip as one float block per channel, with a zero sample before and after the clip's own,
 * and fills it from integer or float input. Appending begins with StartAppending(), goes on with
 * AppendPCM() or AppendInt32() and ends with FinishAppending(). Samples go into the blocks first
 * and, once those are full, into pieces that Reserve() adds, so that nothing already written has
 * to move. FinishAppending() then joins blocks and pieces into one block per channel.
 */
#include "dsp/audiofiles/YAudioData.h"

#include "core/object/YException.h"
#include "dsp/audiofiles/ByteOrder.h"
#include "dsp/primitives/Vector.h"

#include <algorithm>
#include <cmath>
#include <new>

namespace
{
// One guard lies in front of the samples and one behind: a block for 1000 samples has 1002 floats,
// and sample 0 is at index 1.
constexpr std::size_t kGuardSamples = 2;

constexpr int kCentre8 = 127;
constexpr float kScale8 = 1.0f / 127.0f;
// Scaling by the largest positive value makes 32767 come out as 1.0 and -32768 just below -1.0; 24
// bits work alike.
constexpr float kScale16 = 1.0f / 32767.0f;
constexpr float kScale24 = 1.0f / 8388607.0f;
constexpr double kScale32 = 1.0 / 2147483520.0; // the largest float below 2^31

using ByteOrder = YAudioData::ByteOrder;

template <typename T, ByteOrder Order>
T Load(const std::uint8_t* bytes)
{
    return Order == ByteOrder::LittleEndian ? LoadLittleEndian<T>(bytes) : LoadBigEndian<T>(bytes);
}

template <ByteOrder Order>
float Decode8(const std::uint8_t* sample)
{
    // At 8 bits the byte order also picks the signedness. Little-endian bytes are unsigned, so 0,
    // 127 and 254 give -1, 0 and 1; big-endian ones are signed, and -128 is raised to -127 so that
    // it gives -1 too.
    if constexpr (Order == ByteOrder::LittleEndian)
        return static_cast<float>(*sample - kCentre8) * kScale8;
    else
        return static_cast<float>(std::max<int>(static_cast<std::int8_t>(*sample), -kCentre8)) * kScale8;
}

template <ByteOrder Order>
float Decode16(const std::uint8_t* sample)
{
    return static_cast<float>(Load<std::int16_t, Order>(sample)) * kScale16;
}

template <ByteOrder Order>
float Decode24(const std::uint8_t* sample)
{
    constexpr bool kLittle = Order == ByteOrder::LittleEndian;
    // Only the top byte carries the sign, and the two below it are added unsigned: FF FF FF is -1
    // * 65536 + 65535 = -1.
    const int value = static_cast<std::int8_t>(sample[kLittle ? 2 : 0]) * 0x10000 +
                      Load<std::uint16_t, Order>(sample + (kLittle ? 0 : 1));
    return static_cast<float>(value) * kScale24;
}

template <ByteOrder Order>
float Decode32(const std::uint8_t* sample)
{
    return static_cast<float>(Load<std::int32_t, Order>(sample) * kScale32);
}

/// Mono clips have always been scaled in single precision, which can differ from Decode32() in the last place.
template <ByteOrder Order>
float Decode32Mono(const std::uint8_t* sample)
{
    // The sample is rounded to float before the product is: 2147483647 becomes 2147483648 here and
    // gives 1 + 2^-23, where Decode32() gives exactly 1.
    return static_cast<float>(Load<std::int32_t, Order>(sample)) * static_cast<float>(kScale32);
}

/// Fills `frameCount` samples of each channel from interleaved frames.
template <float (*Decode)(const std::uint8_t*)>
void Deinterleave(std::span<float* const> targets, const std::uint8_t* bytes, std::size_t width, int frameCount)
{
    const std::size_t frameSize = width * targets.size();
    for (std::size_t channel = 0; channel < targets.size(); ++channel)
    {
        // In 16-bit stereo, channel 1 starts at byte 2 and moves on by 4 bytes per frame.
        std::size_t offset = width * channel;
        for (float& sample : std::span(targets[channel], frameCount))
        {
            sample = Decode(bytes + offset);
            offset += frameSize;
        }
    }
}

/// The vector kernels' paths for the commonest files, which give what Deinterleave() would. False for others.
template <ByteOrder Order>
bool Convert16Bits(std::span<float* const> targets, const std::uint8_t* frames, int frameCount)
{
    const auto* const samples = reinterpret_cast<const std::int16_t*>(frames);
    if (targets.size() == 2)
    {
        VecDeinterleaveStereoS16ToF32(samples, targets[0], targets[1], frameCount, kScale16,
                                      Order == ByteOrder::BigEndian);
        return true;
    }
    if (targets.size() == 1 && Order == ByteOrder::LittleEndian)
    {
        VecConvertS16ToF32(samples, targets[0], frameCount);
        VecMulConstF32InPlace(kScale16, targets[0], frameCount);
        return true;
    }
    return false;
}

template <ByteOrder Order>
void DeinterleaveIntegers(std::span<float* const> targets, const std::uint8_t* frames, int bits, int frameCount)
{
    const std::size_t width = bits / 8;
    // False, as for big-endian mono or more than two channels, means that nothing was written and
    // the general loops below must do the work.
    if (bits == 16 && Convert16Bits<Order>(targets, frames, frameCount))
        return;
    if (bits == 8)
        Deinterleave<Decode8<Order>>(targets, frames, width, frameCount);
    else if (bits == 16)
        Deinterleave<Decode16<Order>>(targets, frames, width, frameCount);
    else if (bits == 24)
        Deinterleave<Decode24<Order>>(targets, frames, width, frameCount);
    else if (targets.size() == 1)
        Deinterleave<Decode32Mono<Order>>(targets, frames, width, frameCount);
    else
        Deinterleave<Decode32<Order>>(targets, frames, width, frameCount);
}

void CheckChannelCount(int channelCount)
{
    // The upper bound also keeps Append()'s array of targets, which has kMaxChannels entries,
    // large enough.
    if (channelCount < 1 || channelCount > YAudioData::kMaxChannels)
        throw YException("Invalid number of channels.");
}

[[noreturn]] void ThrowOutOfMemory()
{
    throw YException("Not enough memory for the audio data.");
}
} // namespace

// Leaves out both guards. While there are pieces, the span covers only the samples in the block,
// so the whole clip is visible only after FinishAppending(). A channel without a block gives an
// empty span.
std::span<float> YAudioData::GetChannel(int channel)
{
    Block& block = blocks_.at(channel);
    return block.empty() ? std::span<float>() : std::span(block).subspan(1, length_);
}

std::span<const float> YAudioData::GetChannel(int channel) const
{
    return const_cast<YAudioData&>(*this).GetChannel(channel);
}

void YAudioData::SetSize(int channelCount, int length)
{
    // A clip that already has this shape keeps its samples. With pieces, length_ is only a part of
    // the clip, so a match would mean nothing.
    if (channelCount == channelCount_ && length == length_ && pieces_.empty())
        return;

    CheckChannelCount(channelCount);
    Reset();
    length = std::max(length, 0);
    try
    {
        for (Block& block : std::span(blocks_).first(channelCount))
        {
            block.resize(length + kGuardSamples);
            block.front() = 0.0f;
            block.back() = 0.0f;
        }
    }
    catch (const std::bad_alloc&)
    {
        Reset();
        ThrowOutOfMemory();
    }
    channelCount_ = channelCount;
    length_ = length;
    capacity_ = length;
}

void YAudioData::Create(int channelCount, int length, double rate, bool zero)
{
    SetSize(channelCount, length);
    sampleRate = rate;
    // SetSize() may have kept the old samples, so silence has to be written explicitly.
    if (zero)
    {
        for (Block& block : blocks_)
            std::ranges::fill(block, 0.0f);
    }
}

// Assigning empty blocks gives up their memory too. The channel count and the sample rate stay as
// they were.
void YAudioData::Reset() noexcept
{
    blocks_ = {};
    pieces_.clear();
    length_ = 0;
    pieceLength_ = 0;
    capacity_ = 0;
}

void YAudioData::ConvertFromPCM(std::span<const std::uint8_t> bytes, int bits, int channelCount, bool isFloat)
{
    // Both checks must precede the division below, whose divisor would be 0 for a width under 8
    // bits or for no channels. The capacity is then exact, so appending needs no piece and there
    // is nothing to join afterwards.
    CheckPCMBits(bits);
    CheckChannelCount(channelCount);
    StartAppending(channelCount, static_cast<int>(bytes.size() / (bits / 8 * channelCount)));
    AppendPCM(bytes, bits, isFloat);
}

void YAudioData::CheckPCMBits(int bits)
{
    if (bits != 8 && bits != 16 && bits != 24 && bits != 32)
        throw YException("Invalid source bitrate.");
}

void YAudioData::StartAppending(int channelCount, int capacity)
{
    CheckChannelCount(channelCount);
    Reset();
    channelCount_ = channelCount;
    // The two guards exist before any sample does; Extend() moves the rear one along, and
    // FinishAppending() relies on finding both.
    for (Block& block : std::span(blocks_).first(channelCount))
        block.assign(kGuardSamples, 0.0f);
    Reserve(std::max(capacity, 0));
}

void YAudioData::Reserve(int capacity)
{
    if (capacity <= capacity_)
        return;
    try
    {
        // Until the first sample arrives the blocks themselves can grow. After that only the
        // difference is added, as a piece: going from 1000 to 1500 adds one of 500.
        if (GetAppendedLength() == 0 && pieces_.empty())
        {
            for (Block& block : std::span(blocks_).first(channelCount_))
                block.reserve(capacity + kGuardSamples);
        }
        else
        {
            Piece& piece = pieces_.emplace_back();
            piece.capacity = capacity - capacity_;
            for (Block& channel : std::span(piece.channels).first(channelCount_))
                channel.reserve(piece.capacity);
        }
    }
    catch (const std::bad_alloc&)
    {
        ThrowOutOfMemory();
    }
    capacity_ = capacity;
}

// Claims up to `count` samples in each channel, points `targets` at them and returns how many lie
// in one stretch, which can be fewer than asked. They count as appended at once, so the caller
// must write them all.
int YAudioData::Extend(int count, std::span<float*> targets)
{
    if (GetAppendedLength() + count > capacity_)
        Reserve(GetAppendedLength() + count);

    // The first channel speaks for all of them, since they are reserved and resized alike.
    const int blockRoom = static_cast<int>(blocks_[0].capacity() - kGuardSamples) - length_;
    if (pieces_.empty() || blockRoom > 0)
    {
        // The new samples cover the guard at the end, and a new one follows them.
        const int run = std::min(count, blockRoom);
        for (int channel = 0; channel < channelCount_; ++channel)
        {
            Block& block = blocks_[channel];
            // This stays within the block's capacity, so the samples before it are not moved.
            block.resize(length_ + run + kGuardSamples);
            block.back() = 0.0f;
            targets[channel] = block.data() + 1 + length_;
        }
        length_ += run;
        return run;
    }

    // Room is added only where the room before was too short, so that all but the last two pieces are full.
    const auto piece = std::find_if(pieces_.end() - std::min<std::ptrdiff_t>(std::ssize(pieces_), 2), pieces_.end(),
                                    [](const Piece& candidate) { return candidate.length < candidate.capacity; });
    // capacity_ covers `count` by now, so a piece with room exists and the run is at least 1,
    // without which the loop in Append() would not end.
    const int run = std::min(count, piece->capacity - piece->length);
    for (int channel = 0; channel < channelCount_; ++channel)
    {
        Block& samples = piece->channels[channel];
        samples.resize(piece->length + run);
        targets[channel] = samples.data() + piece->length;
    }
    piece->length += run;
    pieceLength_ += run;
    return run;
}

// Calls `write` once for each stretch, with the offset of its first sample in the input. If the
// block has room for 100 and a piece for 200, 300 samples arrive as two calls, at offsets 0 and
// 100.
template <class Write>
void YAudioData::Append(int count, Write write)
{
    std::array<float*, kMaxChannels> targets{};
    for (int first = 0; first < count;)
    {
        const int run = Extend(count - first, targets);
        write(std::span(targets).first(channelCount_), first, run);
        first += run;
    }
}

void YAudioData::AppendPCM(std::span<const std::uint8_t> bytes, int bits, bool isFloat, ByteOrder order)
{
    CheckPCMBits(bits);
    const std::size_t width = bits / 8;
    // The channel count comes from StartAppending(), which must have run before. The division
    // below drops an incomplete last frame.
    const std::size_t frameSize = width * channelCount_;
    const auto frameCount = static_cast<int>(bytes.size() / frameSize);
    Append(frameCount, [&](std::span<float* const> targets, int first, int count) {
        const std::uint8_t* const frames = bytes.data() + first * frameSize;
        if (bits == 32 && isFloat)
            Deinterleave<LoadLittleEndian<float>>(targets, frames, width, count);
        else if (order == ByteOrder::LittleEndian)
            DeinterleaveIntegers<ByteOrder::LittleEndian>(targets, frames, bits, count);
        else
            DeinterleaveIntegers<ByteOrder::BigEndian>(targets, frames, bits, count);
    });
}

// Takes one array per channel, not interleaved frames, with the values in the low `bits` bits. For
// 24 bits the constant is multiplied by 2^8, and 8388607 gives 1.0.
void YAudioData::AppendInt32(std::span<const std::int32_t* const> channels, int count, int bits)
{
    // Moving a sample to the top and scaling it by the constant gives the bits that scaling it by the constant moved
    // down by as much do: both steps are exact.
    const float scale = std::ldexp(static_cast<float>(kScale32), 32 - bits);
    Append(count, [&](std::span<float* const> targets, int first, int run) {
        for (std::size_t channel = 0; channel < targets.size(); ++channel)
            VecConvertScaleS32ToF32(channels[channel] + first, scale, targets[channel], run);
    });
}

void YAudioData::FinishAppending()
{
    if (pieces_.empty())
    {
        ReleaseRoom();
        return;
    }
    const int length = GetAppendedLength();
    try
    {
        for (int channel = 0; channel < channelCount_; ++channel)
        {
            // One channel is joined at a time and its old parts are freed once copied, so the
            // extra memory is about that of one channel, not of a second clip.
            Block joined(length + kGuardSamples);
            Block& block = blocks_[channel];
            // The front guard is copied and the rear one left out, or it would end up between
            // samples. With 1000 samples in the block and 200 in a piece, the copies end at index
            // 1201, the last of 1202, where the new guard goes.
            float* end = std::copy(block.begin(), block.end() - 1, joined.data());
            block = Block();
            for (Piece& piece : pieces_)
            {
                Block& samples = piece.channels[channel];
                end = std::copy(samples.begin(), samples.end(), end);
                samples = Block();
            }
            *end = 0.0f;
            block = std::move(joined);
        }
    }
    catch (const std::bad_alloc&)
    {
        // Some channels may be joined and others not, so what is left is no usable clip.
        Reset();
        ThrowOutOfMemory();
    }
    pieces_.clear();
    length_ = length;
    pieceLength_ = 0;
    capacity_ = length;
}

void YAudioData::ReleaseRoom()
{
    // A sixteenth to spare costs less than a copy of the clip; a length that a header stated and the stream did not
    // hold can cost as much as the whole budget.
    constexpr int kSpareShare = 16;
    // A clip of 1600 samples may keep room for 100 more; under 16 samples the share rounds to 0
    // and any spare room is given back.
    if (capacity_ - length_ <= length_ / kSpareShare)
        return;
    try
    {
        // The copy is allocated for the samples and guards alone, which sheds the spare room,
        // again one channel at a time.
        for (Block& block : std::span(blocks_).first(channelCount_))
            block = Block(block.begin(), block.end());
    }
    catch (const std::bad_alloc&)
    {
        Reset();
        ThrowOutOfMemory();
    }
    capacity_ = length_;
}
