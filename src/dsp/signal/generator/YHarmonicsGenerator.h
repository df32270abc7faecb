#pragma once

#include "dsp/signal/generator/YHarmonics.h"

#include <array>
#include <cstdint>
#include <optional>

class YXMLArchive;

/// Invents harmonics from a few musical settings. The same settings and seed give the same harmonics.
struct YHarmonicsGenerator
{
    /// What is done to the magnitudes afterwards, in this order. Each does nothing at 0.
    struct PostProcess
    {
        double sharpen = 0.0;   ///< raises them to the power 4^sharpen, -1..1
        double noise = 0.0;     ///< moves the overtones at random, 0..1
        double clean = 0.0;     ///< removes those below this level, 0..1
        double compress = 0.0;  ///< pushes them towards full level, 0..1
        double harmonize = 0.0; ///< feeds each into its octaves, 0..1
    };

    double harmonicity = 0.5;         ///< from dissonant (-1) to consonant (1) overtones
    double slope = -0.5;              ///< from low (-1) to high (1) overtones
    double fullness = 0.5;            ///< how many overtones there are, 0..1
    double fundamentalMinimum = 0.75; ///< the least magnitude of the fundamental, 0..1
    std::uint64_t seed = 0;
    double sampleRatio = 1.0;    ///< the share of an analysed sample in the result, 0..1
    double samplePosition = 0.2; ///< where the sample is analysed, 0..1
    PostProcess postProcess;

    /// What an invention works out from one setting alone, kept for the next: each overtone's tilt for a slope and
    /// the weight of its consonance for a harmonicity. A change of the other settings then takes none of their
    /// powers, and the harmonics are the very ones that working them out anew would give. About 4 KB.
    class Factors
    {
    public:
        /// Of the overtones, by index: the fundamental's place is unused.
        using Values = std::array<double, YHarmonics::kMaxCount>;

        const Values& GetTilts(double slope) noexcept;
        const Values& GetWeights(double harmonicity) noexcept;

    private:
        /// `values` filled for `setting` unless `key` holds its bits already.
        static const Values& Refresh(Values& values, std::optional<std::uint64_t>& key, double setting,
                                     void (*fill)(Values&, double)) noexcept;

        Values tilts_{};
        Values weights_{};
        std::optional<std::uint64_t> slope_;       ///< the bits that `tilts_` were worked out for
        std::optional<std::uint64_t> harmonicity_; ///< and `weights_`
    };

    /// Works out what all generators share unless it exists. Generate() would do so too; this chooses the moment.
    static void Prepare() noexcept;

    /// Replaces what is not finite by its default.
    void Sanitize() noexcept;

    /// An amount of 1 or more draws new settings and a new seed; a smaller one varies the settings by that much.
    void Randomize(double amount) noexcept;

    /// Replaces the share `randomShare` of the harmonics by invented ones, normalises and post-processes them.
    void Generate(YHarmonics& harmonics, double randomShare) const noexcept;

    /// The same, with what `factors` keeps from the inventions before it.
    void Generate(YHarmonics& harmonics, double randomShare, Factors& factors) const noexcept;

    void Serialize(YXMLArchive archive);
};
