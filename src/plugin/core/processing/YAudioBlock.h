#pragma once

#include "plugin/core/processing/ChannelTable.h"

#include <span>

/// One block on its way through a plug-in.
///
/// The inputs are the plug-in's own copies, which it may overwrite. Every slot points to `frames` samples: an input
/// that is not in use to `silence`, and such an output to `discard`.
struct YAudioBlock
{
    std::span<float> Input(int slot) const noexcept { return {inputs[slot], static_cast<std::size_t>(frames)}; }
    std::span<float> Output(int slot) const noexcept { return {outputs[slot], static_cast<std::size_t>(frames)}; }

    YChannelTable inputs{};
    YChannelTable outputs{};
    int frames = 0;

    // What is in use
    int inputGroups = 0;
    int outputGroups = 0;
    int channels = 0; ///< of each group

    float* silence = nullptr; ///< never written
    float* discard = nullptr;
    bool sharedInput = false;  ///< the host gave one buffer for the left and the right input
    bool sharedOutput = false; ///< likewise for the outputs
};
