#include "dsp/primitives/Sections.h"

#include "vector/VectorTesting.h"

#include <vector>

namespace
{
using SectionsTest = EveryLevelTest;
INSTANTIATE_AT_EVERY_LEVEL(SectionsTest);

/// The difference equations, sample by sample.
std::vector<float> Model(const SectionTaps& first, const SectionTaps& second, float offset, SectionMemory (&memory)[2],
                         const std::vector<float>& input)
{
    const auto run = [](const SectionTaps& t, SectionMemory& m, double x) {
        const double y = t.b0 * x + m.s1;
        m.s1 = (t.b1 * x + m.s2) - t.a1 * y;
        m.s2 = t.b2 * x - t.a2 * y;
        return y;
    };
    std::vector<float> output;
    for (const float x : input)
    {
        const float shifted = x + offset;
        output.push_back(static_cast<float>(run(second, memory[1], run(first, memory[0], shifted) + offset)));
    }
    return output;
}

TEST_P(SectionsTest, FiltersTwoChannelsAsTheDifferenceEquationsDo)
{
    // A low-pass and a high-pass at 48 kHz.
    const SectionTaps lowPass{0.0675, 0.135, 0.0675, -1.143, 0.4128};
    const SectionTaps highPass{0.9963, -1.9926, 0.9963, -1.9926, 0.9852};
    constexpr float kOffset = 1e-15f;

    SectionMemory models[2][2]{};
    SectionsChannel channels[2]{};
    for (const int length : {1, 2, 3, 64, 515})
    {
        for (const bool inPlace : {false, true})
        {
            const std::vector<float> inputs[2] = {RandomValues(length, length), RandomValues(length, length + 1)};
            GuardedArray<float> sources[2] = {GuardedArray<float>(inputs[0], 4), GuardedArray<float>(inputs[1], 0)};
            GuardedArray<float> outputs[2] = {GuardedArray<float>(inputs[0].size(), 8),
                                              GuardedArray<float>(inputs[1].size(), 12)};
            for (int c = 0; c < 2; ++c)
            {
                channels[c].src = sources[c].Data();
                channels[c].dst = inPlace ? sources[c].Data() : outputs[c].Data();
            }
            SectionsFilterTwo(lowPass, highPass, kOffset, channels[0], channels[1], length);
            for (int c = 0; c < 2; ++c)
            {
                const std::vector<float> expected = Model(lowPass, highPass, kOffset, models[c], inputs[c]);
                ASSERT_TRUE(SameBits((inPlace ? sources[c] : outputs[c]).Values(), expected)) << length << inPlace;
                for (int k = 0; k < 2; ++k)
                {
                    const SectionMemory& memory = k == 0 ? channels[c].first : channels[c].second;
                    ASSERT_TRUE(SameBits(std::vector{memory.s1, memory.s2}, {models[c][k].s1, models[c][k].s2}));
                }
            }
        }
    }
}
} // namespace
