#include "products/phaser/AllPassChainPair.h"

#include "dsp/primitives/DenormalGuard.h"

#include <emmintrin.h>

#include <algorithm>

void AllPassChainPair::SetStageCount(int count) noexcept
{
    count = std::clamp(count, 0, kMaxStages);
    for (int stage = stageCount_; stage < count; ++stage)
        states_[stage] = {};
    stageCount_ = count;
}

void AllPassChainPair::Reset() noexcept
{
    std::fill_n(states_.begin(), stageCount_, Frame{});
    lastOutput_ = {};
}

void AllPassChainPair::Process(Lane first, Lane second, double feedback, std::span<Frame> output) noexcept
{
    // Bounds the loop when the feedback makes it grow.
    const __m128d limit = _mm_set1_pd(10.0);

    const std::span<Frame> states = std::span(states_).first(stageCount_);
    __m128d signal = _mm_load_pd(lastOutput_.data());
    for (std::size_t i = 0; i < output.size(); ++i)
    {
        const __m128d corner = _mm_setr_pd(first.corner[i], second.corner[i]);
        const __m128d coefficient = (1.0 - corner) / (1.0 + corner);
        const __m128d input = _mm_setr_pd(first.input[i], second.input[i]) + double{kDenormalGuard};

        signal = input + feedback * signal;
        for (Frame& state : states)
        {
            const __m128d shifted = _mm_load_pd(state.data()) - coefficient * signal;
            _mm_store_pd(state.data(), _mm_min_pd(_mm_max_pd(coefficient * shifted + signal, -limit), limit));
            signal = shifted;
        }
        _mm_store_pd(output[i].data(), signal);
    }
    _mm_store_pd(lastOutput_.data(), signal);
}
