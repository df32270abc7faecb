#pragma once

#include "plugin/core/effect/YAudioEffectPlugin.h"
#include "products/utility/expression/YExpression.h"

#include <optional>

/// Computes every sample from a formula over the last inputs and outputs of its channel.
class ExpressionStage
{
public:
    /// Clears the history and the count of samples, which a change of formula keeps.
    void Prepare(double sampleRate) noexcept;

    /// Parses the formula if it is a new one. One that cannot be parsed leaves the stage without.
    void SetFormula(const YString& text);
    bool HasFormula() const noexcept { return expression_.has_value(); }

    /// The result is limited to -1..1. Needs a formula. Sample i hears p1 and p2 at At(i) of their ramps.
    void Process(int channel, std::span<float> samples, const YBlockRamp& parameter1,
                 const YBlockRamp& parameter2) noexcept;

private:
    static constexpr int kHistory = 4;

    enum Variable
    {
        kInput,
        kLastOutput = kInput + 1 + kHistory,
        kParameter1 = kLastOutput + kHistory,
        kParameter2,
        kSampleRate,
        kSampleIndex,
        kVariableCount
    };

    static constexpr std::array<const char*, kVariableCount> kNames{"x",  "x1", "x2", "x3", "x4", "y1", "y2",
                                                                    "y3", "y4", "p1", "p2", "SR", "N"};

public:
    /// What the channels remember: their last inputs and outputs, and the count of samples.
    using Memory = std::array<std::array<double, kVariableCount>, YAudioEffectPlugin::kMaxChannels>;

    const Memory& GetMemory() const noexcept { return variables_; }
    void SetMemory(const Memory& memory) noexcept { variables_ = memory; }

private:
    YString text_;
    std::optional<YExpression> expression_;
    Memory variables_{};
};
