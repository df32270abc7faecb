/*
 * Spells bytes as pairs of hexadecimal digits on the way into the target and joins pairs into
 * bytes on the way out. Data goes through a stack buffer in pieces of up to 128 bytes, so writing
 * 300 bytes gives the target 256, 256 and 88 digits. No digits are held back between calls, and
 * position and size are the target's, halved.
 */
#include "data/streams/YHexaStream.h"

#include "core/text/Characters.h"

#include <algorithm>
#include <array>

namespace
{

constexpr std::int32_t kPieceSize = 128; ///< bytes for each call of the target

} // namespace

void YHexaStream::Write(const void* data, std::int32_t size)
{
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    std::array<char, 2 * kPieceSize> digits;
    for (; size > 0; size -= kPieceSize)
    {
        const std::int32_t count = std::min(size, kPieceSize);
        for (std::int32_t i = 0; i < count; ++i, ++bytes)
        {
            digits[2 * i] = HexDigit(*bytes >> 4u);
            // Passes the whole byte, so this relies on HexDigit() looking at the low four bits
            // only.
            digits[2 * i + 1] = HexDigit(*bytes);
        }
        Target().Write(digits.data(), 2 * count);
    }
}

std::int32_t YHexaStream::Read(void* data, std::int32_t size)
{
    auto* bytes = static_cast<std::uint8_t*>(data);
    std::array<std::uint8_t, 2 * kPieceSize> digits;
    std::int32_t total = 0;
    while (total < size)
    {
        const std::int32_t wanted = std::min(size - total, kPieceSize);
        // ReadFully() keeps pairs together when the target delivers in small parts. Seven digits
        // give three bytes.
        const std::int32_t count = Target().ReadFully(digits.data(), 2 * wanted) / 2;
        for (std::int32_t i = 0; i < count; ++i, ++total)
            bytes[total] =
                static_cast<std::uint8_t>(HexDigitValue(digits[2 * i]) * 16 + HexDigitValue(digits[2 * i + 1]));
        if (count < wanted)
            break;
    }
    return total;
}

void YHexaStream::Seek(std::int64_t offset, YSeekOrigin origin)
{
    Target().Seek(offset, origin);
}

std::int64_t YHexaStream::GetPosition()
{
    return Target().GetPosition() / 2;
}

bool YHexaStream::CanTellSize() noexcept
{
    // IsOpen() comes first because Target() throws without a target, and an exception leaving a
    // noexcept method ends the program.
    return IsOpen() && Target().CanTellSize();
}

std::int64_t YHexaStream::GetSize()
{
    return Target().GetSize() / 2;
}

void YHexaStream::Flush()
{
    Target().Flush();
}

bool YHexaStream::IsEnd()
{
    return Target().IsEnd();
}
