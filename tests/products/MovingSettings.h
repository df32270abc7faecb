#pragma once

#include "support/SoundMeasurement.h"
#include "support/TestSignals.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <span>
#include <string>
#include <utility>
#include <vector>

/// Settings of products whose filters resonate or whose harmonics stack, each with a parameter that jumps between the
/// ends of its range, as automation may move it: once, each of them ran away. Parameters are given by their place in
/// the product's list and in the host's 0..1 scale.
namespace moving
{
inline constexpr double kJumpHeadroomDb = 12.0;

struct Case
{
    const char* product;
    std::vector<std::pair<int, double>> settings;
    int jumping; ///< moved between 0 and 1
    /// How much louder than the loudest place on the way, held still, the jumps may ring.
    double headroomDb = kJumpHeadroomDb;
    /// Unless 0, what no output goes above, held or jumping.
    double ceiling = 0.0;
};

inline void PrintTo(const Case& c, std::ostream* stream)
{
    *stream << c.product << " with parameter " << c.jumping << " jumping";
}

inline const std::vector<Case> kCases{
    // Band 1 on at +24 dB, Q 20, harmonics +100 % a semitone apart, its frequency jumping; as a low shelf and a peak.
    {"Tolvanet", {{3, 1.0}, {5, 1.0}, {6, 0.0}, {8, 1.0}, {9, 0.0}}, 4},
    // A jump sweeps the peaks through the range within a block; each rings on where the next one is about to pass, so
    // that they add up, by about 25 dB more than wherever they are held.
    {"Tolvanet", {{3, 1.0}, {5, 1.0}, {6, 0.0}, {7, 0.0}, {8, 1.0}, {9, 0.0}}, 4, 30.0},
    // Full resonance, the high-pass edge of the band jumping.
    {"Gulvane", {{3, 1.0}}, 1},
    // The high-pass on with Q 100 and 120 dB an octave, its frequency jumping.
    {"Quorvel", {{0, 1.0}, {2, 1.0}, {3, 1.0}}, 1, 18.0},
    // The harmonics on, the fifth at -100 %, their gain jumping up to +24 dB: the clipper comes last.
    {"Sebbolt", {{6, 1.0}, {11, 0.0}}, 7, kJumpHeadroomDb, 1.0},
};

inline constexpr double kRate = 44100.0;
inline constexpr int kHostBlock = 64;     ///< shorter than a jump's interval, so that a jump is not spread out
inline constexpr int kJumpInterval = 512; ///< frames
inline constexpr float kInputPeak = 0.2f; ///< -14 dBFS
inline constexpr int kHeldPositions = 8;

/// What a case gave.
struct Result
{
    double heldPeak = 0.0;    ///< of the loudest of evenly spread places, each held from the start, once settled
    double jumpingPeak = 0.0; ///< while jumping
    bool finite = true;
    double recoveryError = 0.0; ///< after the defaults are back, against an instance that never left them
};

using Stereo = std::pair<sound::Signal, sound::Signal>;

inline Stereo NoiseBlock(int frames, unsigned block)
{
    return {sound::Noise(frames, kInputPeak, 2 * block + 1), sound::Noise(frames, kInputPeak, 2 * block + 2)};
}

/// Plays a case through instances that `make` creates: objects with Set(index, value01), Get(index) and
/// Process(Stereo) -> Stereo, all prepared for kRate.
template <typename Make>
Result Play(const Case& c, Make make)
{
    Result result;
    const auto note = [&result](const Stereo& output, double& peak) {
        for (const sound::Signal* channel : {&output.first, &output.second})
        {
            result.finite = result.finite && std::ranges::all_of(*channel, [](float x) { return std::isfinite(x); });
            peak = std::max(peak, sound::Peak(*channel));
        }
    };
    const int second = static_cast<int>(kRate);
    const auto playNoise = [&](auto& instance, int from, int frames, double* peak, auto beforeBlock) {
        for (int frame = from; frame < from + frames; frame += kHostBlock)
        {
            beforeBlock(frame);
            const Stereo output = instance.Process(NoiseBlock(kHostBlock, static_cast<unsigned>(frame / kHostBlock)));
            if (peak != nullptr)
                note(output, *peak);
        }
    };
    const auto nothing = [](int) {};

    // A jump glides through the range within a block, as a host's automation does.
    for (int step = 0; step <= kHeldPositions; ++step)
    {
        auto held = make();
        for (const auto& [index, value] : c.settings)
            held.Set(index, value);
        held.Set(c.jumping, static_cast<double>(step) / kHeldPositions);
        playNoise(held, 0, second / 2, nullptr, nothing);
        playNoise(held, second / 2, second / 2, &result.heldPeak, nothing);
    }

    auto jumping = make();
    auto untouched = make();
    std::vector<std::pair<int, double>> defaults;
    for (const auto& [index, value] : c.settings)
        defaults.emplace_back(index, jumping.Get(index));
    defaults.emplace_back(c.jumping, jumping.Get(c.jumping));
    for (const auto& [index, value] : c.settings)
        jumping.Set(index, value);
    playNoise(jumping, 0, second, &result.jumpingPeak, [&](int frame) {
        if (frame % kJumpInterval == 0)
            jumping.Set(c.jumping, frame / kJumpInterval % 2);
    });

    // Set on both, since a host's scale may not hold a default exactly.
    for (const auto& [index, value] : defaults)
    {
        jumping.Set(index, value);
        untouched.Set(index, value);
    }
    double ignored = 0.0;
    playNoise(jumping, second, second / 10, &ignored, nothing);
    playNoise(untouched, second, second / 10, nullptr, nothing);
    const Stereo input = NoiseBlock(kHostBlock, 0);
    const Stereo recovered = jumping.Process(input);
    const Stereo expected = untouched.Process(input);
    for (int i = 0; i < kHostBlock; ++i)
    {
        result.recoveryError = std::max({result.recoveryError, std::abs(double(recovered.first[i]) - expected.first[i]),
                                         std::abs(double(recovered.second[i]) - expected.second[i])});
    }
    if (!std::isfinite(result.recoveryError))
        result.finite = false;
    return result;
}

/// Fails the test unless the case stayed finite, within its headroom and its ceiling, and recovered.
inline void Expect(const Case& c, const Result& result)
{
    EXPECT_TRUE(result.finite);
    EXPECT_LE(sound::ToDecibels(result.jumpingPeak / result.heldPeak), c.headroomDb)
        << result.jumpingPeak << " jumping, " << result.heldPeak << " held";
    EXPECT_LE(result.recoveryError, 1e-3 * kInputPeak);
    if (c.ceiling > 0.0)
    {
        EXPECT_LE(std::max(result.heldPeak, result.jumpingPeak), c.ceiling);
    }
}
} // namespace moving
