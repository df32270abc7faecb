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

constexpr RangePart kRangeParts[] = {RangePart::middle, RangePart::lowEnd, RangePart::highEnd};

/// About the middle, every round crosses it, so that even a switch or a short list changes; near an end, every round
/// crosses the middle of that end's tenth. No two rounds give a continuous parameter the same value, so that a cache
/// of recent values cannot hide the cost.
double GetRoundValue(int round, RangePart part)
{
    constexpr double kGolden = 0.6180339887498949;
    const double share = std::fmod(round * kGolden, 1.0);
    const double side = round % 2 == 0 ? -1.0 : 1.0;
    switch (part)
    {
    case RangePart::middle:
        return 0.5 + side * (0.15 + 0.1 * share);
    case RangePart::lowEnd:
        return 0.05 + side * 0.05 * share;
    case RangePart::highEnd:
        return 0.95 + side * 0.05 * share;
    }
    return 0.5;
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

double MeasureParameter(Player& player, int parameter, RangePart part, int rounds, double sampleRate,
                        host::HostedPlugin& plugin)
{
    const double original = plugin.GetParameter(parameter);
    for (int round = 0; round < kWarmUpRounds; ++round)
        player.TimeChange(parameter, GetRoundValue(round, part), sampleRate);

    std::vector<double> percents;
    for (int round = 0; round < rounds; ++round)
        percents.push_back(player.TimeChange(parameter, GetRoundValue(kWarmUpRounds + round, part), sampleRate));

    plugin.SetParameter(parameter, original);
    for (int block = 0; block < kSettlingBlocks; ++block)
        player.Play();

    const auto middle = percents.begin() + static_cast<std::ptrdiff_t>(percents.size() / 2);
    std::ranges::nth_element(percents, middle);
    return *middle;
}
} // namespace

const char* GetRangePartName(RangePart part)
{
    switch (part)
    {
    case RangePart::middle:
        return "middle";
    case RangePart::lowEnd:
        return "low end";
    case RangePart::highEnd:
        return "high end";
    }
    return "";
}

std::vector<ChangeCost> FindCostliestChanges(host::HostedPlugin& plugin, int blockLength, double sampleRate)
{
    Player player(plugin, blockLength);
    struct Candidate
    {
        int parameter;
        RangePart part;
        double percent;
    };
    std::vector<Candidate> candidates;
    for (int parameter = 0; parameter < plugin.GetParameterCount(); ++parameter)
    {
        for (const RangePart part : kRangeParts)
        {
            candidates.push_back(
                {parameter, part, MeasureParameter(player, parameter, part, kScanRounds, sampleRate, plugin)});
        }
    }

    // The costliest few, and every one that looked as if it took more than a quarter of the block.
    std::ranges::sort(candidates, std::ranges::greater{}, &Candidate::percent);
    std::vector<ChangeCost> costs;
    for (size_t i = 0; i < candidates.size(); ++i)
    {
        const Candidate& candidate = candidates[i];
        if (std::ssize(costs) >= kConfirmedCount && candidate.percent <= kLargeShare)
            break;
        const double percent =
            MeasureParameter(player, candidate.parameter, candidate.part, kConfirmRounds, sampleRate, plugin);
        costs.push_back({plugin.GetParameterName(candidate.parameter), candidate.part, percent});
    }
    std::ranges::sort(costs, std::ranges::greater{}, &ChangeCost::percent);
    if (costs.empty())
        costs.emplace_back();
    return costs;
}

ChangeCost MeasureChange(host::HostedPlugin& plugin, int parameter, int blockLength, double sampleRate)
{
    Player player(plugin, blockLength);
    for (int block = 0; block < kSettlingBlocks; ++block)
        player.Play();
    ChangeCost costliest{plugin.GetParameterName(parameter)};
    for (const RangePart part : kRangeParts)
    {
        const double percent = MeasureParameter(player, parameter, part, kConfirmRounds, sampleRate, plugin);
        if (percent >= costliest.percent)
            costliest = {costliest.parameter, part, percent};
    }
    return costliest;
}
