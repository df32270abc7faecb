#include "ChangeCost.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <vector>

namespace
{
/// A first look at every parameter, then a closer one at those that looked costliest, so that a round that the
/// machine happened to interrupt crowns none.
constexpr int kScanRounds = 12;
constexpr int kConfirmRounds = 64;
constexpr int kConfirmedCount = 3;
constexpr int kWarmUpRounds = 2;

/// Blocks of silence between two parameters, so that one's ramps are over before the next is timed.
constexpr int kSettlingBlocks = 4;

/// Every round crosses the middle, so that even a switch or a short list changes, and no two rounds give a
/// continuous parameter the same value, so that a cache of recent values cannot hide the cost.
double GetRoundValue(int round)
{
    constexpr double kGolden = 0.6180339887498949;
    const double spread = 0.15 + 0.1 * std::fmod(round * kGolden, 1.0);
    return round % 2 == 0 ? 0.5 - spread : 0.5 + spread;
}

class Player
{
public:
    Player(host::HostedPlugin& plugin, int blockLength)
        : plugin_(plugin),
          blockLength_(blockLength),
          inputs_(plugin.GetInputCount(), std::vector<float>(static_cast<size_t>(blockLength))),
          outputs_(plugin.GetOutputCount(), std::vector<float>(static_cast<size_t>(blockLength)))
    {
        // A quiet tone, so that detectors and dynamics have something to do.
        for (std::vector<float>& channel : inputs_)
        {
            for (size_t i = 0; i < channel.size(); ++i)
                channel[i] = static_cast<float>(0.25 * std::sin(0.03 * static_cast<double>(i)));
        }
        for (std::vector<float>& channel : inputs_)
            inputPointers_.push_back(channel.data());
        for (std::vector<float>& channel : outputs_)
            outputPointers_.push_back(channel.data());
    }

    void Play() { plugin_.Process(inputPointers_.data(), outputPointers_.data(), blockLength_); }

    /// In percent of the block's real time.
    double TimeChange(int parameter, double value, double sampleRate)
    {
        const auto start = std::chrono::steady_clock::now();
        plugin_.SetParameter(parameter, value);
        Play();
        const std::chrono::duration<double> taken = std::chrono::steady_clock::now() - start;
        return 100.0 * taken.count() * sampleRate / blockLength_;
    }

private:
    host::HostedPlugin& plugin_;
    int blockLength_;
    host::Channels inputs_;
    host::Channels outputs_;
    std::vector<float*> inputPointers_;
    std::vector<float*> outputPointers_;
};

double MeasureParameter(Player& player, int parameter, int rounds, double sampleRate, host::HostedPlugin& plugin)
{
    const double original = plugin.GetParameter(parameter);
    for (int round = 0; round < kWarmUpRounds; ++round)
        player.TimeChange(parameter, GetRoundValue(round), sampleRate);

    std::vector<double> percents;
    for (int round = 0; round < rounds; ++round)
        percents.push_back(player.TimeChange(parameter, GetRoundValue(kWarmUpRounds + round), sampleRate));

    plugin.SetParameter(parameter, original);
    for (int block = 0; block < kSettlingBlocks; ++block)
        player.Play();

    const auto middle = percents.begin() + static_cast<std::ptrdiff_t>(percents.size() / 2);
    std::ranges::nth_element(percents, middle);
    return *middle;
}
} // namespace

ChangeCost FindCostliestChange(host::HostedPlugin& plugin, int blockLength, double sampleRate)
{
    Player player(plugin, blockLength);
    struct Candidate
    {
        int parameter;
        double percent;
    };
    std::vector<Candidate> candidates;
    for (int parameter = 0; parameter < plugin.GetParameterCount(); ++parameter)
        candidates.push_back({parameter, MeasureParameter(player, parameter, kScanRounds, sampleRate, plugin)});

    const auto confirmed = std::min<std::ptrdiff_t>(kConfirmedCount, std::ssize(candidates));
    std::ranges::partial_sort(candidates, candidates.begin() + confirmed, std::ranges::greater{}, &Candidate::percent);

    ChangeCost costliest;
    for (const Candidate& candidate : std::span(candidates).first(static_cast<size_t>(confirmed)))
    {
        const double percent = MeasureParameter(player, candidate.parameter, kConfirmRounds, sampleRate, plugin);
        if (percent >= costliest.percent)
            costliest = {plugin.GetParameterName(candidate.parameter), percent};
    }
    return costliest;
}

double MeasureChange(host::HostedPlugin& plugin, int parameter, int blockLength, double sampleRate)
{
    Player player(plugin, blockLength);
    for (int block = 0; block < kSettlingBlocks; ++block)
        player.Play();
    return MeasureParameter(player, parameter, kConfirmRounds, sampleRate, plugin);
}
