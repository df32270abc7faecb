#pragma once

#include "core/events/YEventTarget.h"
#include "core/math/Limit.h"
#include "core/text/YString.h"
#include "core/threads/YLockGuard.h"
#include "plugin/core/automation/YNumberView.h"
#include "plugin/core/automation/YSpecialEdit.h"

#include <cmath>
#include <cstdint>
#include <optional>
#include <vector>

class YAudioPluginAutomation;

enum class YParameterType
{
    Continuous = 1,
    Integer,
    Enumeration,
    Switch
};

/// Brings a number into 0..1. A NaN becomes 0.
constexpr double ClampTo01(double value) noexcept
{
    return LimitTo(value, 0.0, 1.0);
}

/// A change of a normalised value that is no more than the rounding to single precision that hosts apply.
inline constexpr double kRoundingOfHosts = 1e-7;

/// A number that an adapter is given for one of its parameters, as a position in 0..1: a number beyond 0..1 counts as
/// its nearer end and a NaN as 0. A number within a host's rounding of the default's position stands for the default
/// itself, as a host that resets a parameter to the default it was told of in single precision sends it, so that a
/// reset puts the parameter where a fresh instance has it, and shows its text. Only YAutomationAdapter reads a number
/// into one (ReadPosition()), and a kind of value gets a value from it only through ToValue(), which asks for the
/// value of a fresh instance: so no way from a number to a value can pass the default by.
class YPosition
{
public:
    /// The value in a kind's own unit: `fresh`, the value where a fresh instance has it, for a number that stands for
    /// the default, since the way through `map` from the default's position can miss it by a rounding; elsewhere
    /// `map` (0..1 to the unit) of the position.
    template <typename Map, typename Value>
    Value ToValue(Map map, Value fresh) const
    {
        return isDefault_ ? fresh : static_cast<Value>(map(position_));
    }

    /// Whether the number was one, rather than a NaN, which a kind may ignore rather than take as 0.
    bool IsNumber() const noexcept { return isNumber_; }

private:
    friend class YAutomationAdapter;

    /// Without a `default01`, no number stands for the default.
    YPosition(double value01, std::optional<double> default01) noexcept
        : position_(ClampTo01(value01)),
          isNumber_(!std::isnan(value01)),
          isDefault_(isNumber_ && default01 && position_ - *default01 <= kRoundingOfHosts &&
                     *default01 - position_ <= kRoundingOfHosts)
    {
    }

    double position_;
    bool isNumber_;
    bool isDefault_;
};

/// Shows a run of values to the host as consecutive parameters, each from 0 to 1.
///
/// An `index` is local: 0 to GetCount() - 1. The plug-in holds its processing lock whenever it calls an operation
/// that takes one, and other callers must do the same.
class YAutomationAdapter : public YEventTarget
{
public:
    explicit YAutomationAdapter(int count = 1) noexcept : count_(count) {}
    YAutomationAdapter(const YAutomationAdapter&) = delete;
    YAutomationAdapter& operator=(const YAutomationAdapter&) = delete;

    int GetCount() const noexcept { return count_; }

    /// The plug-in's number for index 0, once it has numbered its parameters.
    int GetFirstID() const noexcept { return firstID_; }

    /// Null until the adapter has been added to a plug-in.
    YAudioPluginAutomation* GetOwner() const noexcept { return owner_; }

    // Values

    /// Sets the value that `value01` stands for (ReadPosition()). With `silent` the value is only stored: neither the
    /// effect nor the editor hears of it.
    void SetValue01(int index, double value01, bool silent)
    {
        SetPosition(index, ReadPosition(index, value01), silent);
    }
    virtual void SetValue01IfChanged(int index, double value01, bool silent);
    virtual double GetValue01(int /*index*/) const { return 0.0; }

    /// Where a fresh instance has the value, which a host's reset to defaults sets again. Unless a kind of parameter
    /// keeps a default of its own, it is the value that the adapter showed when the plug-in first numbered it: by then
    /// the product has set up what the adapter shows, so a default that depends on the product is the one it starts
    /// with, and nothing else has moved it yet. The plug-in numbers its parameters before it takes the user's default
    /// settings or first active preset, so that, as a record's own default, this is the product's start, whatever the
    /// user made instances start with. An adapter that a rebuild makes later, which hosts do not see, keeps the values
    /// it had then.
    virtual double GetDefaultValue01(int index) const;

    /// What a number given for the parameter at `index` stands for: the one way from a number to a value, which takes
    /// one within a host's rounding of GetDefaultValue01() as the default, where the adapter knows where a fresh
    /// instance has it (KnowsDefault()).
    YPosition ReadPosition(int index, double value01) const;
    virtual YParameterType GetParameterType(int /*index*/) const { return YParameterType::Continuous; }
    /// Whether the parameter moves in steps that a product takes at once, as a switch, a choice or a count does,
    /// rather than gliding to them.
    virtual bool IsStepped(int index) const { return GetParameterType(index) != YParameterType::Continuous; }
    /// Whether a move of the stepped value at `index` may change what the product plays, at the values that the
    /// adapter holds now or at those that the last block played: a step of a stage that plays nothing at either, such
    /// as a setting of a band that is off, is no step, and what glides beside it glides as in any block.
    virtual bool HearsStepOf(int /*index*/) const { return true; }

    // Texts. Names are never translated, because stored states refer to them.

    virtual YString GetName(int /*index*/) const { return {}; }
    virtual YString GetDisplayName(int index) const { return GetName(index); }
    virtual YString GetGroupName(int /*index*/) const { return groupName; }

    /// The name prefix, the group name and the name, with " - " between them.
    YString GetParameterID(int index) const;

    /// What a host lists: GetParameterID(), or a name of the parameter's own where that is empty, because a host has
    /// no other way to tell a nameless parameter apart.
    virtual YString GetHostTitle(int index) const { return GetParameterID(index); }

    virtual YString GetValueName(int /*index*/) const { return {}; }
    /// The text of the value that `value01` stands for (ReadPosition()).
    YString GetValueNameFrom01(int index, double value01) const
    {
        return GetValueNameAt(index, ReadPosition(index, value01));
    }
    virtual double ParseValueName(int index, const YString& text) const;
    virtual YString GetUnitsName(int /*index*/) const { return {}; }

    // Sample-accurate automation

    /// Whether a change is spread over the block. Asked when the parameters are numbered.
    virtual bool IsInterpolated(int /*index*/) const { return false; }

    /// While on, SetValue01() may move only what is heard and leave GetValue01() at the ramp's target.
    virtual void SetInterpolating(int /*index*/, bool /*on*/) {}

    /// The one number from which GetValue01() follows, everything else about the parameter being fixed; empty if
    /// there is no such number. It must stay in place while the adapter is in a plug-in's list. Blocks pass over an
    /// interpolated parameter whose number has not changed, whoever may write it, instead of asking GetValue01().
    virtual YNumberView GetValueSource(int /*index*/) const { return {}; }

    /// Tells which part of a composite value each parameter stands for: a number that changes where they come to
    /// stand for other parts than before, as the points of a curve after one inserted into it move up by one; 0 for
    /// an adapter whose parameters always stand for the same parts. A block glides no parameter across such a
    /// change, since the way from one part's value to another part's passes through values that neither the old nor
    /// the new value gives: it takes the new values at once, and the effect joins what it played to them.
    virtual std::int64_t GetNumbering() const { return 0; }

    // Editor; user-interface thread

    /// Starts listening to the controls that edit the values.
    virtual void ConnectEditor() {}

    /// Shows the current values. Runs some time after the plug-in's NeedUpdateEditor().
    virtual void UpdateEditor() {}

    // Random settings

    virtual bool IsRandomizable() const { return true; }

    /// Moves every value, silently, by up to `amount`; an amount of 1 draws new ones.
    virtual void Randomize(double amount);

    // Telling the host of a change made inside the plug-in. Any thread; nothing happens without an owner.

    void SendAutomation(int index) noexcept;
    void SendAutomationValue(int index, double value01) noexcept;

    /// Sends a nudged value first, for hosts that do not record a value equal to the last.
    void SendAutomationValueWithChange(int index, double value01) noexcept;

    void SendAllAutomation() noexcept;

    /// Tells the host of the values that an editor has just changed in the object that the adapter shows, of those in
    /// the part that `edit` names: of all of them, unless the adapter knows its parts or keeps what it has sent. Under
    /// the processing lock.
    virtual void SendEdits(const YSpecialEdit& /*edit*/) { SendAllAutomation(); }

    // Set these before the parameters are numbered.
    YString namePrefix;
    YString groupName;
    int orderKey = 0;       ///< parameters are numbered in a stable sort by this
    bool temporary = false; ///< numbered, but not counted among those that hosts see

protected:
    /// Holds the owner's processing lock, if there is an owner.
    YLockGuard LockOwner() const;

    /// Asks the owner, if there is one, for an UpdateEditor().
    void NeedUpdateEditor() noexcept;

    /// Called once, when the values have been kept as those of a fresh instance, for a kind of parameter that keeps
    /// more of how it starts.
    virtual void KeepFreshSettings() {}

    /// Whether GetDefaultValue01() tells where a fresh instance has the value: once the values have been kept as those
    /// of a fresh instance, unless a kind of parameter keeps a default of its own.
    virtual bool KnowsDefault(int index) const;

private:
    /// SetValue01() and GetValueNameFrom01() of a kind of value, which maps 0..1 onto its own unit through
    /// YPosition::ToValue().
    virtual void SetPosition(int /*index*/, const YPosition& /*position*/, bool /*silent*/) {}
    virtual YString GetValueNameAt(int /*index*/, const YPosition& /*position*/) const { return {}; }

    friend class YAutomationAdapterList;

    /// Keeps the values as they stand as those of a fresh instance, unless it has kept them already.
    void KeepFreshValues();

    int count_;
    int firstID_ = 0;
    YAudioPluginAutomation* owner_ = nullptr;
    std::vector<double> freshValues_; ///< by index; empty until first numbered
};
