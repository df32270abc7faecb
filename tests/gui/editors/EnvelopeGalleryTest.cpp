/*
 * Draws the envelope, step sequencer, preset and colour editors and saves them as gallery pages.
 * The fixture fills one envelope and one sequence of 16 steps, and the tests hand these to the
 * editors, so data, editor and saved picture belong together. Several tests change the data
 * between two presets or two pages, which makes the order of their statements part of what the
 * pictures show. A page of a menu is saved from a callback that has to be in place before the
 * click that opens the menu.
 */
#include "core/threads/YLock.h"
#include "dsp/signal/generator/YSignalGenerator.h"
#include "dsp/signal/generator/YSignalGeneratorPresets.h"
#include "dsp/signal/generator/YStepSequence.h"
#include "gui/editors/color/ColorPresetRow.h"
#include "gui/editors/color/YColorEditor.h"
#include "gui/editors/envelope/YEnvelopeEditor.h"
#include "gui/editors/steps/YStepSequencerEditor.h"
#include "gui/graphs/editor/YGraphEditor.h"
#include "gui/presets/YPresetUI.h"
#include "gui/presets/YPresetWindow.h"
#include "gui/window/layouts/YLayoutSide.h"
#include "support/gui/styles/GalleryTest.h"

#include <cmath>

namespace
{

using Point = YEnvelope::Point;

class EnvelopeGallery : public GalleryTest
{
protected:
    EnvelopeGallery()
    {
        // An ADSR-like curve with several point types: a curved attack, a smoothed decay corner, a flat sustain and
        // a release in stairs, pinned at both ends.
        envelope.points.Append({.x = 0.0,
                                .y = 0.0,
                                .flags = Point::Fixed | Point::Undeletable,
                                .c = -0.6,
                                .type = YEnvelopePointType::Mode3});
        // The x positions rise from 0.0 to 1.0 in the order of appending. Keep that order when
        // adding a point, because EnvelopeMenu picks its point by index.
        envelope.points.Append({.x = 0.18, .y = 1.0, .c = 0.5, .smoothX1 = 0.5, .type = YEnvelopePointType::Mode2});
        envelope.points.Append({.x = 0.42, .y = 0.62, .cx = 0.4, .c = -0.3, .type = YEnvelopePointType::Free1});
        envelope.points.Append({.x = 0.7,
                                .y = 0.55,
                                .flags = Point::Selected | Point::kDefaultFlags,
                                .c = 0.35,
                                .type = YEnvelopePointType::Stairs});
        envelope.points.Append(
            {.x = 0.78, .y = 0.3, .flags = Point::Locked | Point::kDefaultFlags, .type = YEnvelopePointType::Mode1});
        envelope.points.Append({.x = 1.0, .y = 0.0, .flags = Point::Fixed | Point::Undeletable});
        // Points were appended straight to the list, so validation comes once the last one is in.
        envelope.Validate();

        sequence.count = 16;
        for (int index = 0; index < 16; ++index)
        {
            // The factor 0.9 keeps the steps within -0.9 to 0.9. Index 0 gives 0, and index 2
            // gives sin(1.4) * 0.9, about 0.89.
            sequence.items[static_cast<std::size_t>(index)] = static_cast<float>(std::sin(index * 0.7) * 0.9);
            // Indices 2, 7 and 12 get type 7 and the other steps type 0, so both kinds appear on
            // the page.
            sequence.types[static_cast<std::size_t>(index)] = static_cast<std::int8_t>(index % 5 == 2 ? 7 : 0);
        }
    }

    YEnvelope envelope;
    YLock lock;
    YStepSequence sequence;
};

} // namespace

INSTANTIATE_GALLERY(EnvelopeGallery);

TEST_P(EnvelopeGallery, EnvelopeEditor)
{
    auto& control = window.AddChild<YEnvelopeEditorControl>("envelope", &envelope, &lock);
    window.AddLayout<YLayoutTop>().AddLoaded(control);
    SavePage("envelope-editor");

    // This editor is a window of its own, not a child of `window`, so it takes over the style
    // explicitly before its page is saved. It works on the same envelope as the control above.
    YEnvelopeEditor editor("signalenvelopeeditor", "Envelope", envelope, &lock);
    editor.InheritStyle(&window);
    SavePage("envelope-window", editor);
}

TEST_P(EnvelopeGallery, EnvelopeMenu)
{
    auto& control = window.AddChild<YEnvelopeEditorControl>("envelope", &envelope, &lock);
    window.AddLayout<YLayoutTop>().AddLoaded(control);
    Show();
    YEnvelopeGraph& graph = control.GetGraph();
    // Index 2 is the point at x 0.42 and y 0.62. The graph's mappings turn these values into the
    // pixels that the right click needs.
    const Point& point = envelope.points[2];
    // Registered before the right click, since the callback runs while the open menu waits for
    // input. It saves the page and then presses Escape, which closes the menu and lets the test go
    // on.
    WhenWaiting([this] {
        SavePage("envelope-menu", ActiveWindow());
        PressKey(YKey::Escape);
    });
    RightClick(control.GetGraphEditor(), YPoint{static_cast<int>(graph.GetMappingX().ToPixel(point.x)),
                                                static_cast<int>(graph.GetMappingY().ToPixel(point.y))});
}

TEST_P(EnvelopeGallery, StepSequencer)
{
    YStepSequencerEditor shaped("StepSequencerEditor", "Step sequencer", sequence.count, sequence.items, &sequence);
    shaped.InheritStyle(&window);
    SavePage("step-sequencer", shaped);
    // Off "Base on 0%" the steps grow from the middle.
    sequence.baseLowest = false;
    // The flag was set directly on the sequence, so the editor has to be told before the second
    // page is saved.
    shaped.OnStepBaseChange();
    SavePage("step-sequencer-middle", shaped);

    // Here the editor gets a bare count and an array, without a sequence. Both are declared before
    // the editor and therefore outlive it.
    std::int32_t count = 16;
    std::array<float, 32> values{};
    // Two equal ramps: index 0 gives 0, index 7 gives 1.0 and index 8 starts again at 0. The 16
    // values after them stay 0 and lie beyond `count`.
    for (int index = 0; index < 16; ++index)
        values[static_cast<std::size_t>(index)] = static_cast<float>((index % 8) / 7.0);
    YStepSequencerEditor plain("EnvelopeStepSequencerEditor", "Step sequencer", count, values);
    plain.InheritStyle(&window);
    plain.SetBarRange(0.0, 1.0, 0.0);
    SavePage("envelope-steps", plain);
}

TEST_P(EnvelopeGallery, EnvelopePresets)
{
    YEnvelopeEditor editor("signalenvelopeeditor", "Envelope", envelope, &lock);
    editor.InheritStyle(&window);
    // AddPreset gets its name from a callback. This one ignores the string it is passed and
    // returns the fixed name, so no one has to type. It captures the bare pointer, which suits the
    // string literals used here.
    const auto named = [](const char* name) { return [name](const YString&) { return std::optional<YString>(name); }; };
    EXPECT_TRUE(editor.GetPresets().AddPreset(named("Pluck")));
    envelope.points.Clear();
    envelope.SetLine(0.0, 1.0);
    // Index 1 puts the new point behind the first point of the line that was just set.
    envelope.InsertPoint(1, {.x = 0.5, .y = 0.2, .c = 0.6, .type = YEnvelopePointType::Mode1});
    EXPECT_TRUE(editor.GetPresets().AddPreset(named("Swell")));
    envelope.points.Clear();
    envelope.SetLine(1.0, 0.0);
    envelope.InsertPoint(1, {.x = 0.3, .y = 0.8, .c = 0.5, .type = YEnvelopePointType::Sines});
    EXPECT_TRUE(editor.GetPresets().AddPreset(named("Tremolo fade")));
    // The wider range holds only while this preset is stored. It is put back before the window
    // opens, so the list contains one preset whose range differs from that of the envelope being
    // edited.
    envelope.maxX = 2.0;
    EXPECT_TRUE(editor.GetPresets().AddPreset(named("Made in another range")));
    envelope.maxX = 1.0;

    Show(editor);
    YPresetWindow& presets = *editor.GetPresetUI().ShowPresetWindow(&editor);
    SavePage("envelope-presets", presets);
}

TEST_P(EnvelopeGallery, ShapeAndStepPresets)
{
    const auto named = [](const char* name) { return [name](const YString&) { return std::optional<YString>(name); }; };
    YSignalGenerator generator;
    YSignalGeneratorPresets shapes(generator);
    for (const auto& [shape, name] : {std::pair{0.0, "Sine"}, std::pair{6.5, "Soft square"}, std::pair{12.4, "Saw"}})
    {
        generator.shape = shape;
        // Assigning `shape` changes a plain field, so the table is computed anew before the preset
        // is stored.
        generator.RecalculateTable();
        EXPECT_TRUE(shapes.GetManager().AddPreset(named(name)));
    }
    YPresetUI shapeWindow(shapes.GetManager());
    SavePage("shape-presets", *shapeWindow.ShowPresetWindow(&window));

    YStepSequencerEditor steps("StepSequencerEditor", "Step sequencer", sequence.count, sequence.items, &sequence);
    steps.InheritStyle(&window);
    EXPECT_TRUE(steps.GetPresets().AddPreset(named("Gate sixteenths")));
    // The second preset is stored with 8 steps instead of 16, from the same items.
    sequence.count = 8;
    EXPECT_TRUE(steps.GetPresets().AddPreset(named("Eight rising steps")));
    YPresetUI stepWindow(steps.GetPresets());
    SavePage("step-presets", *stepWindow.ShowPresetWindow(&window));
}

TEST_P(EnvelopeGallery, ColorPresets)
{
    auto& editor = window.AddChild<YColorEditor>("color");
    window.AddLayout<YLayoutTop>().AddLoaded(editor);
    Show();
    for (const YColor color : {YColor::FromRGB(230, 120, 40), YColor::FromRGB(40, 90, 200, 160),
                               YColor::FromRGB(90, 200, 120), YColor::FromRGB(250, 230, 60, 90)})
    {
        editor.SetColor(color);
        // An empty callback is passed instead of a name, and the preset is still expected to be
        // added.
        EXPECT_TRUE(editor.GetPresets().AddPreset({}));
    }
    // The second argument builds the rows of the list from the stored presets. It keeps a
    // reference to `editor`, which must live as long as `presets`.
    YPresetUI presets(editor.GetPresets(), [&](const YXMLItem& preset) { return MakeColorPresetRow(preset, editor); });
    SavePage("color-presets", *presets.ShowPresetWindow(&window));
}
