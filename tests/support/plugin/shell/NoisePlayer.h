#pragma once

#include "support/plugin/shell/ProductRig.h"

#include <array>
#include <cstddef>
#include <initializer_list>
#include <span>
#include <utility>
#include <vector>

/// Settings by the names that the host shows, each in the host's 0..1 scale. Where several parameters share a name,
/// the first of them.
using HostSettings = std::vector<std::pair<const char*, double>>;

/// A whole product fed white noise of -14 dBFS RMS, a noise of its own on each channel, block after block, for the
/// tests of what a change of settings plays: each figure is the peak of both channels. The module must exist.
class NoisePlayer
{
public:
    static constexpr float kInputPeak = 0.35f;
    static constexpr int kBlockLength = ProductRig::kBlockLength;
    static constexpr int kLongestBlock = 8192;
    static constexpr double kSettleSeconds = 0.3;
    static constexpr double kMeasureSeconds = 0.2;

    /// Every parameter, by index, in the host's 0..1 scale.
    using Values = std::vector<double>;

    /// Plays blocks of `blockLength` frames, 1..kLongestBlock.
    explicit NoisePlayer(const YProductTraits& traits, double sampleRate = ProductRig::kSampleRate,
                         int blockLength = kBlockLength);

    /// Sets each in turn. An unknown name fails the test.
    void Set(const HostSettings& settings);
    void Set(const Values& values);
    Values Get() const;

    /// The peak of the next `blocks` blocks.
    double Play(int blocks = 1);
    int Blocks(double seconds) const;
    /// What the last block played on channel 0 or 1.
    std::span<const float> GetOutput(int channel) const { return channel == 0 ? left_ : right_; }
    int GetBlockLength() const { return blockLength_; }
    /// Whether every sample played so far was finite.
    bool IsFinite() const { return finite_; }
    /// The peak of every block played so far; not finite if a sample was not.
    double GetLoudest() const { return loudest_; }

    /// Where the next block's input begins, in frames, as another player plays it.
    std::size_t GetPosition() const { return position_; }
    /// Has the input begin `blocksBefore` blocks before that place, so that this player reaches it after as many.
    void SetPosition(std::size_t position, int blocksBefore = 0);

    ProductRig& GetRig() { return rig_; }

    /// The peak of `values` held by an instance of their own, settled for kSettleSeconds and measured for
    /// kMeasureSeconds.
    double Held(const Values& values) const;
    /// The same for `layers`, each set on top of the defaults and the layers before it.
    double Held(std::initializer_list<HostSettings> layers) const;

    /// The loudest of `from` held and of `places` steps on the way from there to `to`, each held: the parameters of
    /// `gliding` move evenly from their value in `from` to that in `to`, and every other takes its value in `to` at
    /// once, as a host's change plays where a product glides only those.
    double HeldOnTheWay(const Values& from, const Values& to, std::span<const int> gliding, int places = 8) const;

    /// The index of the first parameter that the host shows under `name`, or -1, failing the test.
    int Find(const char* name) const;

    /// In dB, against `twin`'s sound: what this player plays over the next `blocks` blocks, each beside one of the
    /// twin's, that the twin does not, both channels (sound::Null()).
    double NullOver(NoisePlayer& twin, int blocks);

private:
    const YProductTraits& traits_;
    double sampleRate_;
    int blockLength_;
    ProductRig rig_;
    std::array<std::vector<float>, 2> inputs_;
    std::size_t position_ = 0;
    bool finite_ = true;
    double loudest_ = 0.0;
    /// Where a block's input begins again: the noise played round, less the longest block that fits.
    std::size_t round_;
    std::vector<float> left_;
    std::vector<float> right_;
};
