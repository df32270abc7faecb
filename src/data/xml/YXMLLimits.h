#pragma once

#include <cstdint>

/// What one parse may build. A tree takes many times the memory of its text, and compressed text inflates many
/// times again, so without bounds a state of a hundred kilobytes could grow into gigabytes. A parse that would go
/// beyond one throws YException and builds nothing more.
struct YXMLLimits
{
    std::int64_t bytes;      ///< of the text, after any decompression; whole megabytes, which messages count in
    std::int32_t elements;   ///< the root among them
    std::int32_t attributes; ///< of all elements together
    std::int32_t depth;      ///< of the deepest element, the root being at 0; at most xml_limits::kMaxDepth
    std::int64_t memory; ///< that the tree may take, as YXMLBudget charges its elements, attributes and texts; whole
                         ///< megabytes
};

/// The limits of every kind of document, side by side. Each leaves room for many times what real use needs: a fresh
/// state holds at most a few hundred elements, five deep, and a preset store a few elements for each preset.
///
/// A parse holds the tree and one line of the text, two bytes to a character, so the largest document of a kind takes
/// its memory plus twice its bytes.
namespace xml_limits
{
inline constexpr std::int64_t kMegabyte = std::int64_t{1} << 20;

/// Deeper trees are never built: copying, writing and destroying one recurse.
inline constexpr std::int32_t kMaxDepth = 512;

/// What any decompression may deliver unless its reader sets less: compressed data from outside, such as a state, a
/// preset store or a style resource, could otherwise inflate beyond all memory from a few kilobytes.
inline constexpr std::int64_t kMaxInflatedBytes = 128 * kMegabyte;

/// The state that a host keeps for a plug-in, and the default settings, which hold the same.
inline constexpr YXMLLimits kPluginState{
    .bytes = 32 * kMegabyte, .elements = 100'000, .attributes = 500'000, .depth = 32, .memory = 128 * kMegabyte};

/// One preset's content, which is a state as well, wherever it comes from.
inline constexpr YXMLLimits kPreset = kPluginState;

/// A file of presets: a store, an exported folder, the active presets, a file of factory presets. A store is never
/// written beyond them.
inline constexpr YXMLLimits kPresetFile{
    .bytes = 128 * kMegabyte, .elements = 1'000'000, .attributes = 4'000'000, .depth = 64, .memory = 256 * kMegabyte};

/// The server's answer to a preset exchange: presets for the store.
inline constexpr YXMLLimits kExchangeReply{
    .bytes = 64 * kMegabyte, .elements = 100'000, .attributes = 500'000, .depth = 64, .memory = 128 * kMegabyte};

/// The index of a resource file: a style's, or the library's own.
inline constexpr YXMLLimits kResourceIndex{
    .bytes = 16 * kMegabyte, .elements = 100'000, .attributes = 500'000, .depth = 32, .memory = 64 * kMegabyte};

/// The per-user configuration files, the style's among them; the default settings inside travel compressed.
inline constexpr YXMLLimits kConfiguration{
    .bytes = 16 * kMegabyte, .elements = 100'000, .attributes = 500'000, .depth = 32, .memory = 64 * kMegabyte};

/// Everything else: window states, folder settings, GUI descriptions, the clipboard.
inline constexpr YXMLLimits kAnyDocument{.bytes = 64 * kMegabyte,
                                         .elements = 1'000'000,
                                         .attributes = 4'000'000,
                                         .depth = kMaxDepth,
                                         .memory = 256 * kMegabyte};

/// The most bytes that a document within `limits` takes as it is kept, compressed or not: deflate adds at most five
/// bytes to each block of 65,535 that it cannot pack, and zlib six around them all (RFC 1950, 1951).
constexpr std::int64_t GetMaxStoredBytes(const YXMLLimits& limits)
{
    constexpr std::int64_t kStoredBlockBytes = 65'535;
    constexpr std::int64_t kStoredBlockHeader = 5;
    constexpr std::int64_t kZLibFrame = 6;
    return limits.bytes + (limits.bytes / kStoredBlockBytes + 1) * kStoredBlockHeader + kZLibFrame;
}

/// What a host may hand over as a state; more is refused unread.
inline constexpr std::int64_t kMaxStateBytes = GetMaxStoredBytes(kPluginState);

/// The longest name of a preset or a folder of presets, in characters: what the prompts for one take, and what a name
/// that the exchange brings or offers may have. Far more than a row shows.
inline constexpr std::int32_t kMaxPresetNameLength = 256;

/// The most that the server's reply to an exchange may take as it arrives, its hexadecimal digits decoded, before it
/// inflates: a store of thousands of presets is far smaller.
inline constexpr std::int64_t kMaxReplyBytes = 8 * kMegabyte;
} // namespace xml_limits
