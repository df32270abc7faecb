#pragma once

#include "core/threads/YLockGuard.h"
#include "dsp/signal/envelope/YEnvelope.h"
#include "products/compressor/HaldeenAudioEffectPlugin.h"
#include "products/compressor/HaldeenTraits.h"
#include "products/waveshaper/OndrevelAudioEffectPlugin.h"
#include "products/waveshaper/OndrevelTraits.h"

#include <array>
#include <ostream>

/// A product whose twin (YEffectTwin) copies a curve that its editor draws: where the curve is, how the editor tells
/// the effect of an edit, and the switches that have the curve heard and that the twin joins.
struct DrawnCurve
{
    const char* name;
    const YProductTraits& traits;
    YEnvelope& (*shape)(YAudioEffectPlugin& effect);
    void (*edited)(YAudioEffectPlugin& effect);
    const char* heardBy; ///< a switch that has the curve heard; null where it always is
    const char* joined;  ///< a switch whose move the twin joins

    /// A rising staircase of `count` points across the curve, drawn as the editor draws: under the plug-in lock, then
    /// told to the effect.
    void Draw(YAudioEffectPlugin& effect, int count) const
    {
        {
            const YLockGuard guard(effect.GetLock());
            DrawSteps(shape(effect), count);
        }
        edited(effect);
    }

    static void DrawSteps(YEnvelope& shape, int count)
    {
        shape.points.Clear();
        for (int point = 0; point < count; ++point)
        {
            const double at = static_cast<double>(point) / (count - 1);
            shape.points.Emplace(YEnvelopePoint{.x = at, .y = at * at});
        }
        shape.points.First().SetFlags(YEnvelopePoint::Fixed);
        shape.points.Last().SetFlags(YEnvelopePoint::Fixed);
        shape.Validate();
    }

    friend std::ostream& operator<<(std::ostream& out, const DrawnCurve& curve) { return out << curve.name; }
};

inline const std::array kDrawnCurves{
    DrawnCurve{
        .name = "WaveShaper",
        .traits = kOndrevelTraits,
        .shape = [](YAudioEffectPlugin& effect) -> YEnvelope& {
            return static_cast<OndrevelAudioEffectPlugin&>(effect).GetShape();
        },
        .edited = [](YAudioEffectPlugin& effect) { static_cast<OndrevelAudioEffectPlugin&>(effect).OnShapeEdited(); },
        .heardBy = nullptr,
        .joined = "DC blocker"},
    DrawnCurve{
        .name = "Compressor",
        .traits = kHaldeenTraits,
        .shape = [](YAudioEffectPlugin& effect) -> YEnvelope& {
            return static_cast<HaldeenAudioEffectPlugin&>(effect).GetCustomShape();
        },
        .edited =
            [](YAudioEffectPlugin& effect) { static_cast<HaldeenAudioEffectPlugin&>(effect).OnCustomShapeEdited(); },
        .heardBy = "Custom shape",
        .joined = "Maximize to 0dB"},
};
