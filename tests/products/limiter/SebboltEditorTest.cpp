/*
 * Compares the curve and level line drawn in the limiter's editor with the sound the effect puts
 * out. A test opens the editor, changes parameters through the editor context as a user would, and
 * runs test signals through the rig. The curve is evaluated only after its Prepare call, and
 * ProcessUpdate runs between processing sound and reading the level line.
 */
#include "gui/graphs/editor/YGraphEditor.h"
#include "plugin/core/editor/YEditor.h"
#include "plugin/core/editor/YEditorContext.h"
#include "plugin/core/editor/YParameterHandle.h"
#include "products/limiter/SebboltTraits.h"
#include "support/SoundMeasurement.h"
#include "support/TestSignals.h"
#include "support/gui/styles/GalleryTest.h"
#include "support/plugin/shell/ProductRig.h"

#include <algorithm>

namespace
{
using namespace sound;

class LimiterEditor : public GalleryTest
{
protected:
    YGraphEditor& Open(ProductRig& product)
    {
        YControl& editor = product.OpenEditor();
        Show(editor);
        return Find<YGraphEditor>(editor, "shapeeditor");
    }

    /// Sets a parameter, by its identifier, as the panel's control does.
    void Set(const YString& identifier, double value)
    {
        // The position in this list serves as the parameter's index. A failed assertion leaves
        // only this function, so the calling test still runs on.
        const auto& parameters = rig->GetEffect().GetDescription().parameters;
        const auto found = std::ranges::find(parameters, identifier, &YParameterDescription::identifier);
        ASSERT_NE(found, parameters.end()) << identifier.ToUtf8();
        rig->GetEditorContext()->FindParameter(static_cast<int>(found - parameters.begin()))->SetValue(value);
    }

    // Relies on the curve being graph 0 and the level line graph 1; with another order the
    // reference cast throws std::bad_cast.
    static auto& Curve(YGraphEditor& editor)
    {
        return dynamic_cast<YFunctionGraphT<SebboltEditor::TransferCurve>&>(*editor.GetGraphs()[0]);
    }

    static double LevelLine(YGraphEditor& editor)
    {
        return dynamic_cast<YVerticalLineGraph<1>&>(*editor.GetGraphs()[1]).values[0];
    }

    // Set always acts on this rig, even when a test has opened the editor of another one.
    ProductRig rig{kSebboltTraits};
};
INSTANTIATE_GALLERY(LimiterEditor);

TEST_P(LimiterEditor, DrawsTheCurveThatTheSoundPassesAndALineAtItsLevel)
{
    YGraphEditor& editor = Open(rig);
    Set("evenharmonics", 0.0);
    for (const int mode : {0, 4, 6})
    {
        Set("mode", mode);
        Set("threshold", 0.5);
        rig.Render(0.05); // through the ramps of the changed parameters
        rig->ProcessUpdate();
        auto& curve = Curve(editor);
        curve.shape.Prepare(editor);
        for (int step = 1; step <= 10; ++step)
        {
            // 1 kHz at 48 kHz has a sample on each peak, so the output's peak is the curve at the input's.
            const double level = 0.1 * step;
            // 480 samples are 10 ms, or ten whole periods of 48 samples, with the first positive
            // peak at sample 12.
            const double heard = Peak(rig.Process(Sine(1000.0, ProductRig::kSampleRate, 480, level)));
            EXPECT_NEAR(curve.shape(level), heard, 1e-6) << "mode " << mode << ", level " << level;
        }
        EXPECT_DOUBLE_EQ(curve.shape(1.5), 1.0);
    }

    // The loop ended at level 1.0, so the line needs fresh sound at 0.5 before it is read.
    rig.Process(Sine(1000.0, ProductRig::kSampleRate, 4800, 0.5));
    rig->ProcessUpdate();
    EXPECT_NEAR(LevelLine(editor), 0.5, 1e-6);
    SavePage("editor-Sebbolt", static_cast<YControl&>(*rig->GetEditor()));
}

TEST_P(LimiterEditor, AtTheHighestThresholdTheCurveIsTheDiagonal)
{
    YGraphEditor& editor = Open(rig);
    Set("threshold", 1.0);
    auto& curve = Curve(editor);
    curve.shape.Prepare(editor);
    for (const double level : {0.0, 0.25, 0.5, 0.99})
        EXPECT_NEAR(curve.shape(level), level, 1e-12);
    EXPECT_EQ(LevelLine(editor), 0.0) << "silence so far";
}

TEST_P(LimiterEditor, DrawsBeforeTheFirstPrepare)
{
    // This rig replaces the fixture's own, so the parameters keep their defaults.
    ProductRig unprepared(kSebboltTraits, ProductRig::kSampleRate, false);
    YGraphEditor& editor = Open(unprepared);
    unprepared->ProcessUpdate();
    Wait(100);
    auto& curve = Curve(editor);
    curve.shape.Prepare(editor);
    EXPECT_GT(curve.shape(0.5), 0.5) << "the default threshold raises what lies below it";
    EXPECT_LE(curve.shape(0.99), 1.0);
}
} // namespace
