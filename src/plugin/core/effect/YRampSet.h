#pragma once

#include <array>

/// What an effect and its adapter share about the way blocks are processed. The plug-in lock guards it.
class YRampSet
{
public:
    static constexpr int kPhaseGroupCount = 4;

    /// Keeps a phase running smoothly when one block is processed in several passes, a group of channels at a time:
    /// every pass gets the phase and increment (cycles per sample) of the first. Returns whether the caller's
    /// increment differed from that one.
    bool Advance(int group, double& phase, double& increment, int frames) noexcept;

    /// Ends a block: the next Advance() of every group is a first pass.
    void ResetRamps() noexcept;

    void ResetFactors() noexcept { factors.fill(1.0); }

    /// What the effect reports for each channel to the meters, such as its gain reduction.
    std::array<double, 8> factors{1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0};

    bool sinc = false;     ///< delay lines interpolate with a sinc kernel
    bool smoothing = true; ///< effects crossfade from their old wave table when it changes
    bool monoOrStereo = false;
    bool editorShown = true;
    int stateVersion = 0;            ///< of the state being loaded, packed as 0x00070A00 for 7.10.0
    const int* editorMode = nullptr; ///< the adapter's

private:
    struct PhaseGroup
    {
        bool started = false; ///< a new increment was taken over in this block
        int users = 0;        ///< passes so far
        int marker = 0;       ///< the pass that took it over
        double phase = 0.0;
        double nextPhase = 0.0;
        double increment = 0.0;
    };

    std::array<PhaseGroup, kPhaseGroupCount> groups_;
};
