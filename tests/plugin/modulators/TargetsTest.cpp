/*
 * Checks how a modulator or multiparameter moves its targets: where a control value lands in each
 * target's range, what storage keeps, what hosts can automate, and what learning records. A
 * typical test loads targets from a short XML text, moves the control or a target's setting as a
 * host would through SetParameter, and reads back where the driven parameters stand. GoogleTest
 * builds a new plug-in for each fixture test, so its own parameters start at 0.25, the default of
 * 25 in 0 to 100. A reading of 0.25 therefore often means that nothing drove the parameter.
 */
#include "TestOwner.h"

#include <future>
#include <vector>

namespace
{
using Targets = TestOwner;

// Lists a container's targets in order, so that one comparison covers their count, order, names
// and switches. An enabled Tone before a disabled Depth gives "Tone Depth(off)", and a disabled
// target without a name gives just "(off)".
template <typename Container>
std::string Names(const Container& container)
{
    std::string names;
    for (int position = 0; position < container.GetTargetCount(); ++position)
    {
        const YParameterToEdit& target = container.GetTarget(position);
        names += (position > 0 ? " " : "") + target.parameterName.ToUtf8() + (target.enabled ? "" : "(off)");
    }
    return names;
}

TEST(RangeMapping, PlacesTheIntervalByMode)
{
    using enum YRangeMode;
    const struct
    {
        YRangeMode mode;
        double value, maxValue, range, atLowest, atHighest;
    } cases[] = {
        {UpAndDown, 0.5, 0, 1.0, 0.0, 1.0}, {UpAndDown, 0.1, 0, 1.0, 0.0, 0.2}, {UpAndDown, 0.8, 0, 0.2, 0.7, 0.9},
        {UpAndDown, 1.0, 0, 1.0, 1.0, 1.0}, {FullRange, 0.1, 0, 0.5, 0.0, 0.5}, {FullRange, 0.5, 0, 0.5, 0.25, 0.75},
        {FullRange, 0.9, 0, 0.5, 0.5, 1.0}, {UpOnly, 0.1, 0, 0.5, 0.1, 0.6},    {UpOnly, 0.8, 0, 0.5, 0.8, 1.0},
        {DownOnly, 0.3, 0, 0.5, 0.3, 0.0},  {Interval, 0.8, 0.2, 0, 0.8, 0.2},  {YRangeMode{7}, 0.4, 0, 1.0, 0.4, 0.4}};
    for (const auto& c : cases)
    {
        // The index of the failing case. It relies on the loop taking each case by reference,
        // since a copy would not lie within the array.
        SCOPED_TRACE(&c - cases);
        EXPECT_NEAR(MapValueToParameterRange(-1, c.value, c.maxValue, c.range, c.mode, false), c.atLowest, 1e-15);
        EXPECT_NEAR(MapValueToParameterRange(1, c.value, c.maxValue, c.range, c.mode, false), c.atHighest, 1e-15);
        // Inverted, the highest control value must land where the lowest one does otherwise.
        EXPECT_NEAR(MapValueToParameterRange(1, c.value, c.maxValue, c.range, c.mode, true), c.atLowest, 1e-15);
    }
}

// With the control at 0.75, Gain goes from 0.2 to 0.6 and reaches 0.2 + 0.75 * 0.4 = 0.5. Tone
// borrows that range upside down: 0.6 - 0.75 * 0.4 = 0.3. Mix is switched off and keeps its
// default.
TEST_F(Targets, EachHasItsOwnRangeShapeAndDirection)
{
    YMultiParameter& macro = multiParameters[0];
    Load(macro, R"(<m><Parameter ParameterName="Gain" FullRange="4" Value="0.2" MaxValue="0.6"/>
                      <Parameter ParameterName="Tone" UseFirstRange="1" Invert="1"/>
                      <Parameter ParameterName="Depth"/>
                      <Parameter ParameterName="Mix" ParameterEnabled="0"/></m>)");
    YParameterToEdit& bent = macro.GetTarget(2);
    // Lowering the curve's end to 0.5 halves what the control gives, so 0.75 puts Depth at 0.375.
    bent.shape.points.Last().y = 0.5;
    bent.shapeEnabled = true;
    bent.RebuildShape();

    SetParameter(Id("MultiParameter 1"), 0.75);
    EXPECT_NEAR(GetParameter(kGain), 0.5, 1e-12);
    EXPECT_NEAR(GetParameter(kTone), 0.3, 1e-12);
    EXPECT_NEAR(GetParameter(kDepth), 0.375, 1e-12);
    EXPECT_EQ(GetParameter(kMix), 0.25);
}

TEST_F(Targets, StorageLeavesDefaultsOutAndLimitsWhatItReads)
{
    YLFOParameter target;
    YXMLItem stored("Parameter");
    target.Serialize(YXMLArchive::Storing(stored), *this);
    // These two are written even for a new target, because a missing attribute need not mean the
    // same as the default: below, an element without MaxValue loads as 1.0, not 0.5.
    EXPECT_EQ(stored.GetAttribute("MaxValue"), "0.5");
    EXPECT_EQ(stored.GetAttribute("FullRange"), "0");
    EXPECT_TRUE(stored.HasAttribute("ParameterName") && stored.HasSubItem("Shape"));
    for (const char* name : {"ParameterEnabled", "Value", "Range", "Invert", "ShapeEnabled", "ValueBackup"})
        EXPECT_FALSE(stored.HasAttribute(name)) << name;

    YXMLItem wild = ParseXml(R"(<p Value="1.7" Range="-0.2" ValueBackup="-0.2" ParameterEnabled="256"/>)");
    target.Serialize(YXMLArchive::Loading(wild), *this);
    EXPECT_EQ(target.value.real.value, 1.0);
    EXPECT_EQ(target.maxValue.real.value, 1.0);
    EXPECT_EQ(target.range.real.value, 0.0);
    // Unlike the value and the range, the backup is not limited to 0 to 1 and keeps a negative
    // number.
    EXPECT_EQ(target.valueBackup, -0.2);
    EXPECT_FALSE(target.enabled);
    EXPECT_EQ(target.parameterIndex, -1);
}

TEST_F(Targets, AnUnknownNameDrivesNothingAndIsKept)
{
    YMultiParameter& macro = multiParameters[0];
    Load(macro, R"(<m><Parameter ParameterName="Wobble"/><Parameter ParameterName="Old Tone"/></m>)");
    SetParameter(Id("MultiParameter 1"), 1.0);
    // An unresolved name must not fall back to the first parameter, which would move Gain.
    EXPECT_EQ(GetParameter(kGain), 0.25);
    // "Old Tone" still finds the parameter now called Tone.
    EXPECT_EQ(GetParameter(kTone), 1.0);
    EXPECT_EQ(Store(macro).GetSubItem(0).GetAttribute("ParameterName"), "Wobble");
}

TEST_F(Targets, TheFirstStaysBoundToItsHostParameters)
{
    YLFO& lfo = modulators[0];
    const YLFOParameter* const first = &lfo.GetTarget(0);
    const int value = Id("LFO 1 - Value");
    Load(lfo, R"(<l><Parameter ParameterName="Gone" Value="0.1"/><Parameter ParameterName="Tone" Value="0.2"/>
                    <Parameter ParameterName="Lost"/><Parameter ParameterName="Mix" Value="0.4"/></l>)");
    // Until the targets are resolved, the first one holds its place even though its name is
    // unknown.
    EXPECT_EQ(GetParameter(value), 0.1);

    lfo.ResolveTargets();
    // Resolving drops the targets whose names are unknown and closes the gaps, so the host's
    // settings for places one and two now show Tone's 0.2 and Mix's 0.4.
    EXPECT_EQ(Names(lfo), "Tone Mix");
    EXPECT_EQ(GetParameter(value), 0.2);
    EXPECT_EQ(GetParameter(Id("LFO 1 - Parameter 2 Value")), 0.4);

    YLFOParameter added;
    added.AssignParameter(*this, kDepth);
    lfo.InsertTarget(0, added);
    EXPECT_EQ(Names(lfo), "Depth Tone Mix");
    // Inserting at the front moves the contents along, not the first object: its address and its
    // host parameter stay the same while it now describes Depth.
    EXPECT_EQ(&lfo.GetTarget(0), first);
    EXPECT_EQ(first->value.adapter->GetFirstID(), value);

    Load(lfo, R"(<l ParameterName="Gone"/>)");
    lfo.ResolveTargets();
    // A container keeps at least one target: when none can be resolved, a switched-off one
    // remains.
    EXPECT_EQ(Names(lfo), "Gain(off)");
}

TEST_F(Targets, HostsAutomateTheSecondToFourth)
{
    YMultiParameter& macro = multiParameters[1];
    Load(macro, R"(<m><Parameter ParameterName="Gain"/><Parameter ParameterName="Tone" Range="0.2"/></m>)");

    // The very value that the stand-in had before the load
    SetParameter(Id("MultiParameter 2 - Parameter 2 Range"), 1.0);
    SetParameter(Id("MultiParameter 2"), 1.0);
    // Tone reaches the top only if the host's range of 1.0 replaced the loaded 0.2. Were the
    // change dropped as equal to the earlier value, the narrow range would remain.
    EXPECT_EQ(GetParameter(kTone), 1.0);

    SetParameter(Id("MultiParameter 2 - Parameter 2 Value"), 0.125);
    EXPECT_EQ(Store(macro).GetSubItem(1).GetAttribute("Value"), "0.125");
}

// A target's Value is a position in the parameter it drives, so 0.4 of Tone's 0 to 100 reads as
// "40.0 units", and the text "70" is parsed back to 0.7.
TEST_F(Targets, ValuesReadInTheUnitsOfTheFirstParameter)
{
    const int value = Id("LFO 1 - Value");
    Load(modulators[0], R"(<l ParameterName="Tone" Value="0.4"/>)");
    EXPECT_EQ(GetParameterValueName(value), "40.0 units");
    EXPECT_DOUBLE_EQ(ParseParameterValueName(value, "70"), 0.7);

    // A target that names its own Value has no other parameter to take units from and reads in
    // percent.
    Load(modulators[0], R"(<l ParameterName="LFO 1 - Value" Value="0.4"/>)");
    EXPECT_EQ(GetParameterValueName(value), "40.0%");
    EXPECT_DOUBLE_EQ(ParseParameterValueName(value, "50"), 0.5);
}

TEST_F(Targets, LearningKeepsWhatWasMovedThroughAnInterval)
{
    YMultiParameter& macro = multiParameters[0];
    Load(macro, R"(<m><Parameter ParameterName="Gain"/><Parameter ParameterName="Mix"/></m>)");
    // Changes recorded while nothing is learning are ignored.
    multiParameters.RecordLearnedChange(kDepth, 0.1);
    EXPECT_EQ(Names(macro), "Gain Mix");

    macro.StartLearning(YLearnMode::Add);
    // The interval spans the lowest and highest positions, 0.2 and 0.7; the final 0.5 does not
    // narrow it.
    for (const double position : {0.2, 0.7, 0.5})
        multiParameters.RecordLearnedChange(kTone, position);
    // A single position makes no interval, so Depth does not become a target.
    multiParameters.RecordLearnedChange(kDepth, 1.0);
    SetParameter(Id("MultiParameter 1"), 1.0);
    // The control drives nothing while it is learning, or its own movement of the targets could be
    // mistaken for the user's.
    EXPECT_EQ(GetParameter(kGain), 0.25);
    macro.StopLearning();
    ASSERT_EQ(Names(macro), "Gain Mix Tone");
    SetParameter(Id("MultiParameter 1"), 0.0);
    EXPECT_DOUBLE_EQ(GetParameter(kTone), 0.2);
    SetParameter(Id("MultiParameter 1"), 1.0);
    EXPECT_DOUBLE_EQ(GetParameter(kTone), 0.7);

    macro.StartLearning(YLearnMode::Replace);
    multiParameters.RecordLearnedChange(kDepth, 0.1);
    multiParameters.RecordLearnedChange(kDepth, 0.3);
    macro.StopLearning();
    EXPECT_EQ(Names(macro), "Depth");

    macro.StartLearning(YLearnMode::Replace);
    macro.StopLearning();
    // Replacing with nothing recorded keeps the former target but switches it off.
    EXPECT_EQ(Names(macro), "Depth(off)");
}

TEST_F(Targets, ANewObjectLearnsTheFirstParameterWithItsName)
{
    modulators[0].StartLearning(YLearnMode::Replace);
    modulators.RecordLearnedChange(kGain, 0.1);
    modulators.RecordLearnedChange(kGain, 0.3);
    modulators[0].StopLearning();
    EXPECT_EQ(Names(modulators[0]), "Gain");

    // What the user never chose stays undriven, whether it moved something else or nothing.
    YMultiParameter& macro = multiParameters[0];
    macro.StartLearning(YLearnMode::Add);
    macro.StopLearning();
    EXPECT_EQ(Names(macro), "(off)");
    macro.StartLearning(YLearnMode::Add);
    multiParameters.RecordLearnedChange(kTone, 0.1);
    multiParameters.RecordLearnedChange(kTone, 0.3);
    macro.StopLearning();
    EXPECT_EQ(Names(macro), "Tone");
    SetParameter(Id("MultiParameter 1"), 1.0);
    EXPECT_EQ(GetParameter(kGain), 0.25);
}
// The buttons are captioned on the user-interface thread, which must not keep an audio thread waiting meanwhile.
TEST_F(Targets, LearningCaptionsTheButtonsWithTheProcessingLockReleased)
{
    std::vector<bool> isFree;
    onUpdateButtons = [&] {
        // The attempt is made on another thread to see what an audio thread would find. Waiting
        // for its result keeps the vector in use by one thread at a time.
        isFree.push_back(std::async(std::launch::async, [this] {
                             YSynchronizer& lock = GetProcessingLock();
                             const bool taken = lock.Lock(0) == kLockAcquired;
                             if (taken)
                                 lock.Unlock();
                             return taken;
                         }).get());
    };
    for (YLearnMode mode : {YLearnMode::Add, YLearnMode::Replace})
    {
        modulators[0].StartLearning(mode);
        modulators.RecordLearnedChange(kTone, 0.3);
        modulators[0].StopLearning();
        multiParameters[0].StartLearning(mode);
        multiParameters[0].StopLearning();
    }
    // Two modes, two objects, and one call each for start and stop make eight; recording a change
    // captions nothing.
    EXPECT_EQ(isFree, std::vector<bool>(8, true));
}

TEST_F(Targets, LearningSwitchesOnOnlyWhatItRecorded)
{
    YMultiParameter& macro = multiParameters[0];
    Load(macro, R"(<m><Parameter ParameterName="Gain" ParameterEnabled="0"/><Parameter ParameterName="Mix"/>)"
                R"(<Parameter ParameterName="Tone" ParameterEnabled="0"/></m>)");
    macro.StartLearning(YLearnMode::Add);
    multiParameters.RecordLearnedChange(kTone, 0.1);
    multiParameters.RecordLearnedChange(kTone, 0.4);
    multiParameters.RecordLearnedChange(kDepth, 0.2);
    multiParameters.RecordLearnedChange(kDepth, 0.6);
    macro.StopLearning();
    // Tone was already a target and is switched on in its place, while Depth is new and goes to
    // the end. Gain was not moved and stays off.
    EXPECT_EQ(Names(macro), "Gain(off) Mix Tone Depth");

    const double gain = GetParameter(kGain);
    SetParameter(Id("MultiParameter 1"), 1.0);
    EXPECT_EQ(GetParameter(kGain), gain);
    EXPECT_DOUBLE_EQ(GetParameter(kDepth), 0.6);
}
} // namespace

namespace
{
TEST_F(Targets, APlaceThatLearningLeavesEmptyShowsANewTargetToTheHost)
{
    // The unused first target goes when learning ends, and the two learned ones move up a place.
    YMultiParameter& macro = multiParameters[0];
    Load(macro, R"(<m><Parameter ParameterEnabled="0"/></m>)");
    const double fresh = GetParameter(Id("MultiParameter 1 - Parameter 3 Value"));
    macro.StartLearning(YLearnMode::Replace);
    multiParameters.RecordLearnedChange(kTone, 0.1);
    multiParameters.RecordLearnedChange(kTone, 0.4);
    multiParameters.RecordLearnedChange(kDepth, 0.2);
    multiParameters.RecordLearnedChange(kDepth, 0.6);
    macro.StopLearning();
    EXPECT_EQ(Names(macro), "Tone Depth");
    EXPECT_DOUBLE_EQ(GetParameter(Id("MultiParameter 1 - Parameter 2 Value")), 0.2);
    // Depth stood third until the unused first target went, so the third place must lose Depth's
    // settings and not keep showing them.
    EXPECT_DOUBLE_EQ(GetParameter(Id("MultiParameter 1 - Parameter 3 Value")), fresh) << "no third target";
}
} // namespace

namespace
{
// A state that leaves out a modulator or a multiparameter, as the former form did for one that drove nothing, resets
// it: hosts see of its targets what they see of a new one, whatever it held and they had moved before.
TEST_F(Targets, OneThatAStateLeavesOutShowsWhatANewOneShows)
{
    const std::string targets = R"(<Parameter ParameterName="Tone" Value="0.1" MaxValue="0.9" Range="0.3" FullRange="2"
        Invert="1"/><Parameter ParameterName="Mix" Value="0.7"/>)";
    const auto check = [&](auto& set, auto& container, const YString& prefix, const std::string& element) {
        SCOPED_TRACE(prefix.ToUtf8());
        std::vector<int> ids;
        std::vector<std::pair<double, YString>> fresh;
        for (int id = 0; id < GetParameterCount(); ++id)
        {
            const YString title = GetParameterID(id);
            // The ending "Value" also matches "MaxValue", which gives three settings for each
            // place.
            if (title.StartsWith(prefix) && (title.EndsWith("Value") || title.EndsWith("Range")))
            {
                ids.push_back(id);
                fresh.emplace_back(GetParameter(id), GetParameterValueName(id));
            }
        }
        // A failure here leaves only this lambda, so the check of the other set still runs.
        ASSERT_EQ(ids.size(), 12u) << "three settings at each of four places";

        Load(container, "<" + element + ">" + targets + "</" + element + ">");
        // Moves all four places, including the two for which the loaded state has no target. The
        // numbers from 0.80 to 0.89 differ between neighbouring ids.
        for (const int id : ids)
            SetParameter(id, 0.8 + 0.01 * (id % 10));
        Load(set, "<s/>");

        for (std::size_t index = 0; index < ids.size(); ++index)
        {
            EXPECT_EQ(GetParameter(ids[index]), fresh[index].first) << GetParameterID(ids[index]).ToUtf8();
            // The text is compared as well, since its units come from the driven parameter and
            // would still be Tone's if the old target lingered.
            EXPECT_EQ(GetParameterValueName(ids[index]), fresh[index].second) << GetParameterID(ids[index]).ToUtf8();
        }
        const YParameterToEdit& first = container.GetTarget(0);
        EXPECT_EQ(Names(container), "(off)");
        // Direction and range mode are not among the twelve settings above, so they are checked on
        // the target itself.
        EXPECT_FALSE(first.invert);
        EXPECT_EQ(first.rangeMode, YRangeMode::UpAndDown);
    };
    check(modulators, modulators[1], "LFO 2 - ", "l");
    check(multiParameters, multiParameters[2], "MultiParameter 3 - ", "m");
}
} // namespace
