#include "products/utility/ExpressionStage.h"

#include "core/object/YException.h"

#include <algorithm>
#include <cmath>

void ExpressionStage::Prepare(double sampleRate) noexcept
{
    variables_ = {};
    for (auto& variables : variables_)
        variables[kSampleRate] = sampleRate;
}

void ExpressionStage::SetFormula(const YString& text)
{
    if (text == text_)
        return;
    text_ = text;
    try
    {
        expression_.emplace(text, kNames);
    }
    catch (const YException&)
    {
        // A formula is incomplete most of the time that it is being typed. Meanwhile the sound passes unchanged.
    }
}

void ExpressionStage::Process(int channel, std::span<float> samples, const YBlockRamp& parameter1,
                              const YBlockRamp& parameter2) noexcept
{
    auto& variables = variables_[channel];
    const auto inputs = std::span(variables).subspan<kInput, kHistory + 1>();
    const auto outputs = std::span(variables).subspan<kLastOutput, kHistory>();

    for (int i = 0; i < std::ssize(samples); ++i)
    {
        float& sample = samples[i];
        // The parameters glide over the host's block, as a formula may scale the signal by them.
        variables[kParameter1] = parameter1.At(i);
        variables[kParameter2] = parameter2.At(i);
        inputs[0] = sample;
        const double result = expression_->Evaluate(variables);
        sample = std::isnan(result) ? 0.0f : static_cast<float>(std::clamp(result, -1.0, 1.0));

        // The history keeps the unlimited result, unless that would poison a recursive formula for good.
        std::shift_right(inputs.begin(), inputs.end(), 1);
        std::shift_right(outputs.begin(), outputs.end(), 1);
        outputs[0] = std::isfinite(result) ? result : sample;
        ++variables[kSampleIndex];
    }
}
