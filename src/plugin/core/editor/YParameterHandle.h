#pragma once

#include "core/events/YCallback.h"
#include "core/text/YString.h"
#include "plugin/core/automation/YParameterView.h"
#include "plugin/core/editor/YSettingHandles.h"
#include "plugin/core/editor/YSpecialParameterHandle.h"

#include <functional>
#include <memory>
#include <vector>

class YPluginHost;
class YSynchronizer;
struct YParameterDescription;

/// One host-visible setting as an editor's controls see it: the one way in which any of them reads a value, changes
/// it and follows it. An effect's parameters have one each, and so do the settings of its modulators and
/// multiparameters that hosts see; a graph, a meter's threshold, a modulator or preset window uses the same handle as
/// the parameter panel does.
///
/// A change goes into the record under the processing lock and runs there what the record's owner recomputes: for an
/// effect's record its OnParameterChanged() and, unless the record says otherwise, OnParametersChanged() once, for a
/// modulator's setting what a host's change of it runs. Then the host hears of it, and every control that follows the
/// setting is told. Changes that the host, a modulator or a loaded state make reach the followers through the same set
/// (YParameterHandles), whether or not audio runs.
///
/// User-interface thread only. The record's kind, names and range are fixed and may be read at any time; its value only
/// through the handle.
class YParameterHandle
{
public:
    /// Where the setting lives and what a change of it sets going.
    struct Route
    {
        YSynchronizer& lock;                            ///< the processing lock, which guards the record's value
        std::function<YParameterDescription&()> record; ///< any time; the record may move when the effect rebuilds
        /// Under the lock, in place of SetEditorValue(), for a setting whose editor does more than set it; says
        /// whether anything changed. May be empty.
        std::function<bool(double value)> store;
        std::function<void()> apply;   ///< under the lock, once the record holds a new value
        std::function<void()> changed; ///< once the lock is released: tells the host and followers
    };

    explicit YParameterHandle(Route route);

    const YParameterDescription& GetRecord() const;

    /// The value that the editor shows: a real or an integer number in its range, a list's index, 0 or 1 for a switch
    /// or a group's switch.
    double GetValue() const;

    /// Brings `value` into the range, rounds it for a kind without fractions and makes it the parameter's value.
    /// Does nothing if that is the value already.
    void SetValue(double value);

    /// Whether the parameter's controls take input; the effect clears it for what its mode does not use.
    bool IsEnabled() const;

    /// The text of a real, integer or list parameter's value, or a text parameter's text.
    YString GetText() const;

    /// The text that a real or integer parameter shows at `value`. It takes no lock: the conversion reads only what
    /// is fixed in the record, and a text owner guards what it reads itself.
    YString FormatValue(double value) const;

    /// Makes `text` the value of a text parameter. Does nothing for any other kind, or if that is its text already.
    void SetText(const YString& text);

    /// Called after every change, from whatever source, once the record holds it.
    YCallback<> onChange;

private:
    YParameterDescription& Record() const { return route_.record(); }

    /// Under the lock: whether the value changed anything.
    bool Store(double value);

    Route route_;
};

/// A handle for each of an effect's parameters and each of its special parameters, and for each setting of its
/// modulators and multiparameters that hosts see; and the view through which the automation adapters report the changes
/// that the host, modulators and loaded states make. It passes them on to the panel and to each handle's followers.
class YParameterHandles final : public YParameterView
{
public:
    using SpecialToHost = std::function<void(int special, const YSpecialEdit& edit)>;

    /// `toHost` tells the host of a change that an editor has made to a record, `specialToHost` of the part of the
    /// object of a special parameter that an editor has changed, under the processing lock.
    YParameterHandles(YPluginHost& host, std::function<void(int index)> toHost, SpecialToHost specialToHost = {});
    ~YParameterHandles();

    YParameterHandles(const YParameterHandles&) = delete;
    YParameterHandles& operator=(const YParameterHandles&) = delete;

    /// Null for an index that the effect has no record at.
    YParameterHandle* Find(int index) noexcept;

    /// Null for an index that the effect has no special parameter at.
    YSpecialParameterHandle* FindSpecial(int index) noexcept;

    /// The handle of a setting that hosts see beside the effect's records, such as a modulator's rate or a
    /// multiparameter's value; null for a record that hosts do not see. See YSettingHandles.
    YParameterHandle* FindSetting(YParameterDescription& record) { return settings_.Find(record); }
    YSettingHandles& GetSettings() noexcept { return settings_; }

    /// The effect whose parameters these are.
    YPluginHost& GetHost() const noexcept { return host_; }

    /// The panel that shows every parameter, which also hears of each change; null when it goes.
    void SetPanel(YParameterView* panel) noexcept { panel_ = panel; }

    /// An editor has changed the record at `index`: tells the host and the followers, but not the panel, which
    /// shows what it has just changed itself.
    void OnEditorChange(int index);

    // YParameterView
    void RefreshParameter(int index) override;

    /// Tells every follower of every handle, those of the special parameters too.
    void RefreshLayout() override;
    void RefreshSpecialParameter(int index) override;

private:
    void TellFollowers(int index);

    YPluginHost& host_;
    std::function<void(int index)> toHost_;
    YParameterView* panel_ = nullptr;
    std::vector<std::unique_ptr<YParameterHandle>> handles_;               ///< by index
    std::vector<std::unique_ptr<YSpecialParameterHandle>> specialHandles_; ///< by index among the special parameters
    YSettingHandles settings_;
};
