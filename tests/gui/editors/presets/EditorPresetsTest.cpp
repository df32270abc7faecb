/*
 * Stores envelopes and step sequences as presets in XML items and loads them back. A source is
 * written into an item, and a receiver that starts from other values reads it, so a field that the
 * loader passes over shows up as a difference. The refusal tests hand the loader one bad attribute
 * at a time and check two things: the error that comes out, and that the receiver still holds what
 * it held before. Loading therefore has to check a whole preset before it writes to its target.
 */
#include "core/threads/YLock.h"
#include "data/xml/YXMLItem.h"
#include "dsp/signal/envelope/YEnvelope.h"
#include "gui/editors/envelope/YEnvelopePresetBase.h"
#include "gui/editors/steps/StepSequencePresets.h"
#include "support/ExpectError.h"

#include <gtest/gtest.h>

#include <array>

namespace
{

using Point = YEnvelope::Point;

// The least that the preset base needs: an envelope, the lock that belongs to it and a place to
// report a change. The notifications are counted rather than flagged, so a test can tell one
// report per load from several, and none from a refused load.
class EnvelopeTarget final : public YEnvelopePresetBase
{
public:
    YEnvelope* GetPresetEnvelope() override { return &envelope; }
    YSynchronizer* GetPresetLock() override { return &lock; }
    void NotifyPresetChanged() override { ++notified; }

    YEnvelope envelope;
    YLock lock;
    int notified = 0;
};

/// An ADSR-like curve with several point types.
void MakeAdsr(YEnvelope& envelope)
{
    // Clearing first makes the result independent of what the envelope held, so the five points
    // below are the whole curve.
    envelope.points.Clear();
    envelope.points.Append({.x = 0.0, .y = 0.0, .flags = Point::Fixed, .type = YEnvelopePointType::Mode3});
    envelope.points.Append({.x = 0.2, .y = 1.0, .c = -0.4, .type = YEnvelopePointType::Mode2});
    envelope.points.Append({.x = 0.45, .y = 0.6, .smoothX1 = 0.3, .type = YEnvelopePointType::Free1});
    envelope.points.Append({.x = 0.8, .y = 0.6, .c = 0.5, .type = YEnvelopePointType::Mode1});
    envelope.points.Append({.x = 1.0, .y = 0.0, .flags = Point::Fixed});
}

// The target differs from the source in one respect, its upper limit on y. The preset's points
// have to fit that limit, while the limit itself is not taken from the preset; the grid and unit
// settings are.
TEST(EnvelopePresetsTest, StoredPresetLoadsIntoAnotherEnvelopeAndKeepsItsRange)
{
    EnvelopeTarget source;
    MakeAdsr(source.envelope);
    source.envelope.snapToGridX = true;
    source.envelope.overrideUnitsX = 8;
    YXMLItem preset("preset");
    source.StorePreset(preset);
    EXPECT_EQ(preset.GetAttribute("maxx"), "1");

    EnvelopeTarget target;
    // The stored curve reaches y = 1.0, so under this limit its peak cannot be kept as it is. The
    // limit has to be set before the load, since the load fits the points to it.
    target.envelope.maxY = 0.5;
    EXPECT_FALSE(YEnvelopePresetBase::HasRangeOf(preset, target.envelope)) << "no picture for another range";
    ASSERT_TRUE(target.LoadPreset(preset));
    EXPECT_EQ(target.notified, 1);
    // An assertion and not an expectation, because the next lines index into the points.
    ASSERT_EQ(target.envelope.points.GetCount(), 5);
    EXPECT_EQ(target.envelope.points[2].type, YEnvelopePointType::Free1);
    EXPECT_DOUBLE_EQ(target.envelope.points[1].y, 0.5) << "the points are brought into the edited range";
    EXPECT_DOUBLE_EQ(target.envelope.maxY, 0.5);
    EXPECT_TRUE(target.envelope.snapToGridX);
    EXPECT_EQ(target.envelope.overrideUnitsX, 8);
    // The same preset does match the envelope that it came from, so the mismatch above is due to
    // the changed limit alone.
    EXPECT_TRUE(YEnvelopePresetBase::HasRangeOf(preset, source.envelope));
}

TEST(EnvelopePresetsTest, DamagedPresetIsRefusedWithItsReasonAndChangesNothing)
{
    // One way to spoil a good preset. The flag chooses the element that gets the attribute: a
    // point inside the preset, or the preset itself.
    struct Case
    {
        const char* attribute;
        const char* text;
        bool onPoint;
        const char* message;
    };
    // The texts cover different kinds of damage: trailing letters after a number, nothing at all,
    // values that are not finite or overflow a double, a fraction where a whole number belongs,
    // and numbers outside their range. The row with "minx" is a valid number by itself; it fails
    // only against the stored "maxx" of 1, since a range from 2 to 1 is empty, and so its message
    // names no attribute.
    const Case cases[] = {
        {"x", "0.5abc", true, "The preset is damaged: \"x\" of \"Point\" is \"0.5abc\"."},
        {"y", "nan", true, "The preset is damaged: \"y\" of \"Point\" is \"nan\"."},
        {"y", "1e999", true, "The preset is damaged: \"y\" of \"Point\" is \"1e999\"."},
        {"x", "1.5", true, "The preset is damaged: \"x\" of \"Point\" is \"1.5\"."},
        {"c", "-3", true, "The preset is damaged: \"c\" of \"Point\" is \"-3\"."},
        {"SmoothX1", "", true, "The preset is damaged: \"SmoothX1\" of \"Point\" is \"\"."},
        {"Flags", "300", true, "The preset is damaged: \"Flags\" of \"Point\" is \"300\"."},
        {"maxx", "inf", false, "The preset is damaged: \"maxx\" of \"preset\" is \"inf\"."},
        {"minx", "2", false, "The preset is damaged: its range is empty."},
        {"OverrideUnitsX", "8.5", false, "The preset is damaged: \"OverrideUnitsX\" of \"preset\" is \"8.5\"."},
    };
    EnvelopeTarget source;
    MakeAdsr(source.envelope);
    YXMLItem good("preset");
    source.StorePreset(good);

    for (const Case& damage : cases)
    {
        // Each round spoils a fresh copy, so the damage of one case cannot add to the next and
        // every message has a single cause.
        YXMLItem preset = good;
        YXMLItem& holder = damage.onPoint ? *preset.FindSubItem("Point") : preset;
        holder.SetAttribute(damage.attribute, damage.text);
        EnvelopeTarget target;
        // A line has two points and the stored curve five, so a count of two afterwards shows that
        // no stored point got in.
        target.envelope.SetLine(0.25, 0.75);
        EXPECT_ERROR(target.LoadPreset(preset), damage.message, InvalidData);
        EXPECT_EQ(target.envelope.points.GetCount(), 2) << damage.attribute;
        EXPECT_EQ(target.notified, 0);
    }
}

// The first half writes and reads the current form, the second half reads a form that keeps each
// step in a sub item. The second load goes into the arrays that the first one filled, which shows
// what happens to steps that a preset leaves out.
TEST(StepPresetsTest, StepsRoundTripAndOlderFormsLoad)
{
    std::int32_t count = 16;
    std::array<float, 32> values{};
    std::array<std::int8_t, 32> types{};
    for (int index = 0; index < 32; ++index)
    {
        // The values run through -0.5, -0.25, 0, 0.25 and 0.5. Quarters are exact in binary, so
        // the arrays can be compared with plain equality after the trip through text.
        values[index] = static_cast<float>(index % 5) / 4.0f - 0.5f;
        types[index] = static_cast<std::int8_t>(index % 3);
    }
    YXMLItem preset("preset");
    StoreStepSequence(preset, {&count, values, types});
    EXPECT_EQ(preset.GetAttribute("Count"), "16");

    // Eight differs from the stored sixteen, so the check on the count cannot pass unless the load
    // wrote it.
    std::int32_t loadedCount = 8;
    std::array<float, 32> loaded{};
    std::array<std::int8_t, 32> loadedTypes{};
    LoadStepSequence(preset, {&loadedCount, loaded, loadedTypes});
    EXPECT_EQ(loadedCount, 16);
    // All 32 values come back although the count is 16: the values past the count are stored too,
    // unlike the types.
    EXPECT_EQ(loaded, values);
    EXPECT_EQ(loadedTypes[4], 1);
    // The source held 20 % 3 = 2 here, so the zero is the receiver's own initial value.
    EXPECT_EQ(loadedTypes[20], 0) << "types past the count are not stored";

    YXMLItem older("preset");
    older.AddSubItem("item5").SetAttribute("value", "0.75");
    // The empty braces stand for a sequence without types, which the loader has to accept.
    LoadStepSequence(older, {&loadedCount, loaded, {}});
    EXPECT_EQ(loadedCount, 16) << "without a count the count stays";
    EXPECT_FLOAT_EQ(loaded[5], 0.75f);
    // Step 4 held 0.5 from the first load. A step that the preset does not mention is set to zero
    // and does not keep its old value.
    EXPECT_FLOAT_EQ(loaded[4], 0.0f);
}

TEST(StepPresetsTest, DamagedStepsAreRefusedAndChangeNothing)
{
    const std::pair<const char*, const char*> damages[] = {
        {"Count", "40"},  {"Count", "1"},  {"Count", "eight"}, {"Item3", "inf"},
        {"Item3", "1.5"}, {"Item31", "-"}, {"Types2", "99"},
    };
    for (const auto& [name, text] : damages)
    {
        // The item holds nothing but the damaged attribute. Missing attributes are no error, so
        // the exception can only come from this one.
        YXMLItem preset("preset");
        preset.SetAttribute(name, text);
        std::int32_t count = 8;
        std::array<float, 32> values{};
        values.fill(0.25f);
        std::array<std::int8_t, 32> types{};
        EXPECT_THROW(LoadStepSequence(preset, {&count, values, types}), YException) << name << "=" << text;
        EXPECT_EQ(count, 8);
        // Steps that a preset leaves out are set to zero by a successful load, so 0.25 here shows
        // that a refused one did not get as far as writing. With "Item31" damaged, for instance,
        // step 3 is merely absent.
        EXPECT_FLOAT_EQ(values[3], 0.25f);
    }

    YXMLItem olderForm("preset");
    olderForm.AddSubItem("Item7").SetAttribute("value", "x");
    std::int32_t count = 8;
    std::array<float, 32> values{};
    EXPECT_ERROR(LoadStepSequence(olderForm, {&count, values, {}}),
                 "The preset is damaged: \"value\" of \"Item7\" is \"x\".", InvalidData);
}

} // namespace
