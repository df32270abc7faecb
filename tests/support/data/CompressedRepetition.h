#pragma once

#include "data/streams/YMemoryStream.h"
#include "data/streams/YZLibStream.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

/// Compressed text that inflates to `head`, then `piece` again and again until at least `bytes` have been written,
/// then `tail`: a small input that, as XML, would build a huge tree.
inline std::vector<std::uint8_t> CompressedRepetition(std::string_view head, std::string_view piece, std::int64_t bytes,
                                                      std::string_view tail)
{
    constexpr std::size_t kPiecesAtOnce = 1 << 16;
    std::string pieces;
    for (std::size_t count = 0; count < kPiecesAtOnce; ++count)
        pieces += piece;

    YMemoryStream stream;
    YZLibStream deflater(stream, YZLibStream::Mode::Compress);
    deflater.WriteBytes(head);
    std::int64_t written = 0;
    for (; written + std::ssize(pieces) <= bytes; written += std::ssize(pieces))
        deflater.WriteBytes(pieces);
    for (; written < bytes; written += std::ssize(piece))
        deflater.WriteBytes(piece);
    deflater.WriteBytes(tail);
    deflater.Terminate();
    return {stream.GetBytes().begin(), stream.GetBytes().end()};
}
