#pragma once

/// The stored presets of one part of an effect, as far as randomising needs them.
class YRandomPresetSource
{
public:
    virtual ~YRandomPresetSource() = default;

    /// Loads a random mix of the presets into that part.
    virtual void LoadRandomPreset() = 0;
};
