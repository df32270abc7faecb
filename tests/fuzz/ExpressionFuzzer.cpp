/*
 * Compiles arbitrary bytes as a formula and, if that works, runs six samples through it to check
 * the range of the output.
 */
#include "products/utility/ExpressionStage.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size)
{
    ExpressionStage stage;
    stage.Prepare(48000.0);
    stage.SetFormula(YString::FromUtf8({reinterpret_cast<const char*>(bytes), size}));
    if (!stage.HasFormula())
        return 0;

    std::array samples{0.0f, 1.0f, -0.5f, 1e-30f, 100.0f, 0.25f};
    stage.Process(0, samples, YBlockRamp{.start = 0.0}, YBlockRamp{.start = 1.0});
    for (const float sample : samples)
    {
        // Negated so that a NaN, which fails both comparisons, aborts too.
        if (!(sample >= -1.0f && sample <= 1.0f))
            std::abort();
    }
    return 0;
}
