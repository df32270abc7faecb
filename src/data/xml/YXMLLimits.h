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
};

/// The limits of every kind of document, side by side. Each leaves room for many times what real use needs: a fresh
/// state holds at most a few hundred elements, five deep, and a preset store a few elements for each preset.
namespace xml_limits
{
inline constexpr std::int64_t kMegabyte = std::int64_t{1} << 20;

/// Deeper trees are never built: copying, writing and destroying one recurse.
inline constexpr std::int32_t kMaxDepth = 512;

/// The state that a host keeps for a plug-in, and the default settings, which hold the same.
inline constexpr YXMLLimits kPluginState{
    .bytes = 32 * kMegabyte, .elements = 100'000, .attributes = 500'000, .depth = 32};

/// One preset's content, which is a state as well, wherever it comes from.
inline constexpr YXMLLimits kPreset = kPluginState;

/// A file of presets: a store, an exported folder, the active presets, a file of factory presets.
inline constexpr YXMLLimits kPresetFile{
    .bytes = 256 * kMegabyte, .elements = 1'000'000, .attributes = 4'000'000, .depth = 64};

/// The server's answer to a preset exchange: presets for the store.
inline constexpr YXMLLimits kExchangeReply{
    .bytes = 64 * kMegabyte, .elements = 100'000, .attributes = 500'000, .depth = 64};

/// The index of a resource file: a style's, or the library's own.
inline constexpr YXMLLimits kResourceIndex{
    .bytes = 16 * kMegabyte, .elements = 100'000, .attributes = 500'000, .depth = 32};

/// The per-user configuration files, the style's among them; the default settings inside travel compressed.
inline constexpr YXMLLimits kConfiguration{
    .bytes = 16 * kMegabyte, .elements = 100'000, .attributes = 500'000, .depth = 32};

/// Everything else: window states, folder settings, GUI descriptions, the clipboard.
inline constexpr YXMLLimits kAnyDocument{
    .bytes = 64 * kMegabyte, .elements = 1'000'000, .attributes = 4'000'000, .depth = kMaxDepth};
} // namespace xml_limits
