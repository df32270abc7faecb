#pragma once

#include "core/text/YString.h"

#include <cmath>
#include <functional>
#include <memory>
#include <span>

class YAutomationAdapter;
class YEventTarget;
class YRandomPresetSource;
struct YHostBlockCount;
struct YParameterDescription;

enum class YParameterKind
{
    None, ///< only a label in the editor
    Real,
    Integer,
    List,
    Switch,
    Group, ///< heads the records up to the next group, and may have a switch of its own
    Button,
    Text
};

/// How a position x in 0..1 spreads over the range of a real parameter.
enum class YParameterCurve
{
    Linear,
    Square,
    FourthPower
};

/// Converts one of a parameter's values to text and back. With an empty `text` it returns the text of `value`;
/// otherwise it reads `text` into `value`, without clamping, and returns nothing. The record gives the range, format
/// and text owner and is never written, so any thread may format without a copy of it. See ParameterText.h.
using YParameterTextFunction = YString (*)(const YParameterDescription& parameter, double& value, const YString& text);

/// What a button parameter does when the user clicks it; `index` is the parameter's. It runs on the user-interface
/// thread under the plug-in lock.
using YParameterAction = std::function<void(int index)>;

/// A value that moves in a straight line over a block: sample k gets start + k * step.
struct YBlockRamp
{
    double start = 0.0;
    double step = 0.0;
    bool moving = false;

    double At(int sample) const noexcept { return start + sample * step; }
};

/// The part of a way between phases, in cycles, that sounds: whole cycles do not, so it is the shorter way round,
/// from -0.5 to 0.5.
inline double SoundingCycles(double way) noexcept
{
    return way - std::round(way);
}

/// A point on the way between two values: `share` (0..1) of it from `from` to `to`, and `to` itself at 1.
struct YRampPoint
{
    double from = 0.0;
    double to = 0.0;
    double share = 1.0;

    /// Where the point lies between the two values mapped elsewhere, such as from decibels to gains.
    double Between(double mappedFrom, double mappedTo) const noexcept
    {
        return share >= 1.0 ? mappedTo : mappedFrom + (mappedTo - mappedFrom) * share;
    }
    double Value() const noexcept { return Between(from, to); }
};

struct YParameterFlags
{
    bool automatable = true;   ///< hosts see the parameter
    bool interpolated = false; ///< automation glides to a new value in short sub-blocks
    bool updatesAll = true;    ///< a change makes the effect run OnParametersChanged()
    bool randomizable = true;
    bool wholeNumbers = false; ///< randomising rounds a real value
    bool endsGroup = false;    ///< this record and the following ones lie outside the group before them
    bool enabled = true;       ///< its control takes input; effects clear this for what their mode does not use
    bool outputGain = false;   ///< in decibels; the automatic gain compensation can set it for good
};

/// One parameter of an effect: what it is called, its range, and its current value.
///
/// An effect keeps an array of these and fills each with the setter of its kind:
///
///     parameters_[kDepth].SetReal({.name = "Depth",
///                                  .identifier = "depth",
///                                  .help = "<name>Depth</name> defines how powerful the effect is.",
///                                  .defaultValue = 0.4,
///                                  .text = ParameterTextPercent,
///                                  .flags = {.updatesAll = false}});
///
/// Texts are kept untranslated, because stored states refer to them; the editor translates what it shows.
/// The plug-in lock guards the values. Kind, names, range, curve and text conversion are fixed once the effect is made.
struct YParameterDescription
{
    struct RealOptions;
    struct IntegerOptions;
    struct ListOptions;
    struct SwitchOptions;
    struct GroupOptions;
    struct TextOptions;
    struct ButtonOptions;

    struct Real
    {
        double minimum = 0.0;
        double maximum = 0.0;
        double defaultValue = 0.0;
        double value = 0.0;
        double interpolatedValue = 0.0; ///< in force while `interpolating`
        double rampOrigin = 0.0;        ///< the value that the last ramp over a block ended at
        YParameterCurve curve = YParameterCurve::Linear;

        /// Between values and positions in 0..1, through the curve. Neither clamps.
        double FromPosition(double position) const noexcept;
        double ToPosition(double number) const noexcept;

        /// Where a ramp over the next `frames` starts and ends. It is not `moving` where both are at `value`.
        struct RampEnds
        {
            YRampPoint start;
            YRampPoint end;
            bool moving = false;
        };

        /// A change that glides across a host's block that comes in pieces: how far it has got is how far the
        /// block's count has.
        struct Glide
        {
            double from = 0.0;
            double to = 0.0;
            const YHostBlockCount* block = nullptr; ///< the effect's, whose length is above 0; null while none glides
        };

        /// The ramp from where the last block ended to `value`, which the next one then starts from.
        YBlockRamp TakeRamp(int frames) noexcept;

        /// The ends of TakeRamp(), for a ramp of something that the value maps to.
        RampEnds TakeRampEnds(int frames) noexcept;

        /// Lets a change since the last ramp glide across the host's block that `block` counts, which comes in
        /// pieces, as it would across it in one: each ramp of a piece covers that piece's share of the way. A ramp
        /// that finds the value moved on meanwhile goes from where the glide got to, to the value, within its own
        /// piece. Returns whether a glide runs; `block` must outlive it.
        bool GlideOver(const YHostBlockCount& block) noexcept;

        /// Ends a glide of a host's block that is over, at what it went to, where its count got by then.
        void EndGlide() noexcept;

        /// Takes `value` at once: the next ramp starts from it, and reads it until the value moves again.
        void Settle() noexcept
        {
            rampOrigin = value;
            glide.block = nullptr;
        }

        Glide glide; ///< the one under way, while the value still stands where it goes
    };

    struct Integer
    {
        int minimum = 0;
        int maximum = 0;
        int defaultValue = 0;
        int value = 0;
        int interpolatedValue = 0; ///< in force while `interpolating`
    };

    struct List
    {
        std::span<const char* const> names; ///< static; states store the chosen item by name
        int defaultIndex = 0;
        int index = 0;
        bool foundByName = false; ///< false after loading a state so old that it stores the index

        int GetCount() const noexcept { return static_cast<int>(names.size()); }

        /// The first item of that name, ignoring case and accents, or -1.
        int Find(const YString& itemName) const;
    };

    struct Switch
    {
        bool defaultValue = false;
        bool value = false;
    };

    struct Group
    {
        bool* enabled = nullptr; ///< the group's switch, kept by its owner; null for none
        bool defaultValue = false;
    };

    struct Button
    {
        YParameterAction action; ///< may be empty
    };

    void SetReal(const RealOptions& options);
    void SetInteger(const IntegerOptions& options);
    void SetList(const ListOptions& options);
    void SetSwitch(const SwitchOptions& options);
    void SetGroup(const GroupOptions& options);
    void SetText(const TextOptions& options);
    void SetButton(const ButtonOptions& options);

    /// The value that the sound follows: the interpolated one while automation glides.
    double GetReal() const noexcept { return interpolating ? real.interpolatedValue : real.value; }
    int GetInteger() const noexcept { return interpolating ? integer.interpolatedValue : integer.value; }

    /// The chosen item of a list, as an index or as the enumeration that the list names.
    template <typename Item = int>
    Item GetItem() const noexcept
    {
        return static_cast<Item>(list.index);
    }

    /// The state of a switch or of a group's switch. A group without one is always on.
    bool IsOn() const noexcept;

    /// Brings a number or an index into its range. A NaN becomes the minimum.
    void ClampValue() noexcept;

    /// The value as one number, as editors show it: a real or an integer number, a list's index, 0 or 1 for a switch
    /// or a group's switch; 0 for any other kind.
    double GetEditorValue() const noexcept;

    /// Makes a finite `value` of that form the value: rounded for a kind without fractions, and brought into range.
    void SetEditorValue(double value) noexcept;

    /// `keyHead` and `keyTail` with " - " between them: what sets the parameter apart from others of its name.
    YString GetQualifiedLabel() const;

    YParameterKind kind = YParameterKind::None;
    YString name;
    YString identifier; ///< its key in stored states
    YString help;       ///< STML
    YString keyHead;
    YString keyTail;
    YParameterTextFunction textFunction = nullptr;
    YEventTarget* textOwner = nullptr; ///< for a text function that needs more than the record; not owned, and it
                                       ///< guards what it reads itself
    YString format;                    ///< the pattern of the value's text when there is no text function
    int orderKey = 0;                  ///< hosts number the parameters in a stable sort by this
    YParameterFlags flags;
    bool interpolating = false;

    // Only the member that belongs to `kind` has a meaning.
    Real real;
    Integer integer;
    List list;
    Switch toggle;
    Group group;
    Button button;
    YString text;

    std::shared_ptr<YRandomPresetSource> presets; ///< of a group that has presets of its own
    YAutomationAdapter* adapter = nullptr;        ///< through which hosts reach it; null until the plug-in makes one
};

struct YParameterDescription::RealOptions
{
    YString name;
    YString identifier;
    YString help;
    double minimum = 0.0;
    double maximum = 1.0;
    double defaultValue = 0.0;
    YParameterCurve curve = YParameterCurve::Linear;
    YParameterTextFunction text = nullptr;
    YString format;
    int orderKey = 0;
    YParameterFlags flags;
};

struct YParameterDescription::IntegerOptions
{
    YString name;
    YString identifier;
    YString help;
    int minimum = 0;
    int maximum = 1;
    int defaultValue = 0;
    YParameterTextFunction text = nullptr;
    YString format;
    int orderKey = 0;
    YParameterFlags flags;
};

struct YParameterDescription::ListOptions
{
    YString name;
    YString identifier;
    YString help;
    std::span<const char* const> names;
    int defaultIndex = 0;
    int orderKey = 0;
    YParameterFlags flags;
};

struct YParameterDescription::SwitchOptions
{
    YString name;
    YString identifier;
    YString help;
    bool defaultValue = false;
    int orderKey = 0;
    YParameterFlags flags;
};

struct YParameterDescription::GroupOptions
{
    YString name;
    YString identifier;
    YString help;
    bool* enabled = nullptr; ///< its present state becomes the default
    int orderKey = 0;
    YParameterFlags flags;
};

struct YParameterDescription::TextOptions
{
    YString name;
    YString identifier;
    YString help;
    YParameterFlags flags;
};

/// A button has no value, so hosts do not see it and randomising passes it by.
struct YParameterDescription::ButtonOptions
{
    YString name;
    YString identifier;
    YString help;
    YParameterAction action;
    int orderKey = 0;
    YParameterFlags flags{.automatable = false, .randomizable = false};
};
