#include "dsp/audiofiles/YAudioData.h"

#include "core/object/YException.h"
#include "dsp/audiofiles/ByteOrder.h"
#include "dsp/primitives/Vector.h"

#include <algorithm>
#include <new>

namespace
{
constexpr std::size_t kGuardSamples = 2;

constexpr int kCentre8 = 127;
constexpr float kScale8 = 1.0f / 127.0f;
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
    return static_cast<float>(Load<std::int32_t, Order>(sample)) * static_cast<float>(kScale32);
}

/// Fills each channel's last `frameCount` samples.
template <float (*Decode)(const std::uint8_t*)>
void Deinterleave(YAudioData& data, const std::uint8_t* bytes, std::size_t width, int frameCount)
{
    const std::size_t frameSize = width * data.GetChannelCount();
    for (int channel = 0; channel < data.GetChannelCount(); ++channel)
    {
        std::size_t offset = width * channel;
        for (float& sample : data.GetChannel(channel).last(frameCount))
        {
            sample = Decode(bytes + offset);
            offset += frameSize;
        }
    }
}

/// The vector kernels' paths for the commonest files, which give what Deinterleave() would. False for others.
template <ByteOrder Order>
bool Convert16Bits(YAudioData& data, std::span<const std::uint8_t> bytes, int frameCount)
{
    const auto* const samples = reinterpret_cast<const std::int16_t*>(bytes.data());
    const auto last = [&](int channel) { return data.GetChannel(channel).last(frameCount).data(); };
    if (data.GetChannelCount() == 2)
    {
        VecDeinterleaveStereoS16ToF32(samples, last(0), last(1), frameCount, kScale16, Order == ByteOrder::BigEndian);
        return true;
    }
    if (data.GetChannelCount() == 1 && Order == ByteOrder::LittleEndian)
    {
        VecConvertS16ToF32(samples, last(0), frameCount);
        VecMulConstF32InPlace(kScale16, last(0), frameCount);
        return true;
    }
    return false;
}

template <ByteOrder Order>
void DeinterleaveIntegers(YAudioData& data, std::span<const std::uint8_t> bytes, int bits, int frameCount)
{
    const std::size_t width = bits / 8;
    if (bits == 16 && Convert16Bits<Order>(data, bytes, frameCount))
        return;
    if (bits == 8)
        Deinterleave<Decode8<Order>>(data, bytes.data(), width, frameCount);
    else if (bits == 16)
        Deinterleave<Decode16<Order>>(data, bytes.data(), width, frameCount);
    else if (bits == 24)
        Deinterleave<Decode24<Order>>(data, bytes.data(), width, frameCount);
    else if (data.GetChannelCount() == 1)
        Deinterleave<Decode32Mono<Order>>(data, bytes.data(), width, frameCount);
    else
        Deinterleave<Decode32<Order>>(data, bytes.data(), width, frameCount);
}

void CheckChannelCount(int channelCount)
{
    if (channelCount < 1 || channelCount > YAudioData::kMaxChannels)
        throw YException("Invalid number of channels.");
}

[[noreturn]] void ThrowOutOfMemory()
{
    throw YException("Not enough memory for the audio data.");
}
} // namespace

std::span<float> YAudioData::GetChannel(int channel)
{
    std::vector<float>& block = blocks_.at(channel);
    return block.empty() ? std::span<float>() : std::span(block).subspan(1, length_);
}

std::span<const float> YAudioData::GetChannel(int channel) const
{
    return const_cast<YAudioData&>(*this).GetChannel(channel);
}

void YAudioData::SetSize(int channelCount, int length)
{
    if (channelCount == channelCount_ && length == length_)
        return;

    CheckChannelCount(channelCount);
    Reset();
    try
    {
        for (std::vector<float>& block : std::span(blocks_).first(channelCount))
            block.resize(std::max(length, 0) + kGuardSamples);
    }
    catch (const std::bad_alloc&)
    {
        Reset();
        ThrowOutOfMemory();
    }
    channelCount_ = channelCount;
    length_ = std::max(length, 0);
    capacity_ = length_;
}

void YAudioData::Create(int channelCount, int length, double rate, bool zero)
{
    SetSize(channelCount, length);
    sampleRate = rate;
    if (zero)
    {
        for (std::vector<float>& block : blocks_)
            std::ranges::fill(block, 0.0f);
    }
}

void YAudioData::Reset() noexcept
{
    blocks_ = {};
    length_ = 0;
    capacity_ = 0;
}

void YAudioData::ConvertFromPCM(std::span<const std::uint8_t> bytes, int bits, int channelCount, bool isFloat)
{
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
    for (std::vector<float>& block : std::span(blocks_).first(channelCount))
        block.resize(kGuardSamples);
    Reserve(std::max(capacity, 0));
}

void YAudioData::Reserve(int capacity)
{
    try
    {
        for (std::vector<float>& block : std::span(blocks_).first(channelCount_))
        {
            if (block.capacity() >= static_cast<std::size_t>(capacity) + kGuardSamples)
                continue;
            std::vector<float> larger;
            larger.reserve(capacity + kGuardSamples);
            larger.assign(block.begin(), block.end());
            block = std::move(larger);
        }
    }
    catch (const std::bad_alloc&)
    {
        ThrowOutOfMemory();
    }
    capacity_ = std::max(capacity_, capacity);
}

void YAudioData::Extend(int count)
{
    if (length_ + count > capacity_)
        Reserve(length_ + count);
    // The new samples cover the guard at the end, and a new one follows them.
    for (std::vector<float>& block : std::span(blocks_).first(channelCount_))
        block.resize(length_ + count + kGuardSamples);
    length_ += count;
}

void YAudioData::AppendPCM(std::span<const std::uint8_t> bytes, int bits, bool isFloat, ByteOrder order)
{
    CheckPCMBits(bits);
    const std::size_t width = bits / 8;
    const auto frameCount = static_cast<int>(bytes.size() / (width * channelCount_));
    Extend(frameCount);
    if (bits == 32 && isFloat)
        Deinterleave<LoadLittleEndian<float>>(*this, bytes.data(), width, frameCount);
    else if (order == ByteOrder::LittleEndian)
        DeinterleaveIntegers<ByteOrder::LittleEndian>(*this, bytes, bits, frameCount);
    else
        DeinterleaveIntegers<ByteOrder::BigEndian>(*this, bytes, bits, frameCount);
}

void YAudioData::AppendInt32(std::span<const std::int32_t* const> channels, int count)
{
    Extend(count);
    for (int channel = 0; channel < channelCount_; ++channel)
    {
        float* const target = GetChannel(channel).last(count).data();
        VecConvertS32ToF32(channels[channel], target, count);
        VecMulConstF32InPlace(static_cast<float>(kScale32), target, count);
    }
}
