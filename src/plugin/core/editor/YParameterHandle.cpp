/*
 * Carries each edit of a setting along one path: the value goes into the record and apply() runs
 * under the processing lock, then changed() runs once the lock is released. YParameterHandles
 * builds these routes for an effect's records, so that an edit reaches the host first, then the
 * panel and the handle's followers. Changes from elsewhere enter through RefreshParameter() and
 * join that path at the panel, without going back to the host. The handles are made once, in the
 * constructor, so their addresses hold for the life of the set.
 */
#include "plugin/core/editor/YParameterHandle.h"

#include "core/math/Rounding.h"
#include "core/threads/YLockGuard.h"
#include "plugin/core/effect/YPlugin.h"
#include "plugin/core/effect/YPluginHost.h"
#include "plugin/core/parameters/ParameterText.h"

#include <cmath>

YParameterHandle::YParameterHandle(Route route) : route_(std::move(route))
{
}

const YParameterDescription& YParameterHandle::GetRecord() const
{
    return Record();
}

double YParameterHandle::GetValue() const
{
    const YLockGuard guard(route_.lock);
    return Record().GetEditorValue();
}

void YParameterHandle::SetValue(double value)
{
    // NaN never equals itself, so the comparison in Store() could not tell whether a NaN changed
    // anything.
    if (!std::isfinite(value))
        return;

    {
        const YLockGuard guard(route_.lock);
        if (!Store(value))
            return;
        route_.apply();
    }
    // Runs after the guard's scope, so that neither the host nor the controls that redraw hold up
    // whoever waits for the processing lock.
    route_.changed();
}

bool YParameterHandle::Store(double value)
{
    if (route_.store)
        return route_.store(value);
    YParameterDescription& record = Record();
    const double before = record.GetEditorValue();
    record.SetEditorValue(value);
    // Compared after reading back, since the record clamps and rounds: 3.2 for an integer that
    // stands at 3 is stored as 3, so nothing counts as changed and apply() and changed() are
    // skipped.
    return record.GetEditorValue() != before;
}

void YParameterHandle::SetText(const YString& text)
{
    {
        const YLockGuard guard(route_.lock);
        YParameterDescription& record = Record();
        if (record.kind != YParameterKind::Text || record.text == text)
            return;
        record.text = text;
        route_.apply();
    }
    route_.changed();
}

bool YParameterHandle::IsEnabled() const
{
    const YLockGuard guard(route_.lock);
    return Record().flags.enabled;
}

YString YParameterHandle::GetText() const
{
    const YParameterDescription& record = Record();
    if (record.kind == YParameterKind::Text)
    {
        const YLockGuard guard(route_.lock);
        return record.text;
    }
    if (record.kind == YParameterKind::Real || record.kind == YParameterKind::Integer)
        return FormatValue(GetValue());
    // A list's value is its index as a double, so 2.0 gives names[2]; an index outside the list,
    // and any switch or group, gives an empty text.
    const int index = RoundHalfUpToInt(GetValue());
    if (record.kind == YParameterKind::List && index >= 0 && index < record.list.GetCount())
        return record.list.names[index];
    return {};
}

YString YParameterHandle::FormatValue(double value) const
{
    const YParameterDescription& record = Record();
    if (record.kind == YParameterKind::Integer)
        return FormatParameterNumber(record, RoundHalfUpToInt(value));
    return record.kind == YParameterKind::Real ? FormatParameterNumber(record, value) : YString();
}

YParameterHandles::YParameterHandles(YPluginHost& host, std::function<void(int index)> toHost,
                                     SpecialToHost specialToHost)
    : host_(host), toHost_(std::move(toHost))
{
    YSynchronizer& lock = host.GetPluginObject().GetLock();
    const auto count = static_cast<int>(host.GetDescription().parameters.size());
    handles_.reserve(static_cast<std::size_t>(count));
    for (int index = 0; index < count; ++index)
    {
        // `store` stays empty, so Store() writes the record directly. The record is looked up by
        // index at each call, because a reference kept here would dangle once the effect's list
        // moves.
        handles_.push_back(std::make_unique<YParameterHandle>(YParameterHandle::Route{
            .lock = lock,
            .record = [&host, index]() -> YParameterDescription& { return host.GetDescription().parameters[index]; },
            .apply = [&host, index] { host.SendParameterChange(index); },
            .changed =
                [this, index] {
                    toHost_(index);
                    RefreshParameter(index);
                },
        }));
    }

    // After an edit the host hears of it first, since an effect may take everything as sent to the host when it
    // recomputes; then the effect recomputes once.
    constexpr int kNoRecordIndex = -1;
    const auto specialChanged = [&host, specialToHost = std::move(specialToHost)](int special,
                                                                                  const YSpecialEdit& edit) {
        // The argument is optional, and calling an empty std::function throws.
        if (specialToHost)
            specialToHost(special, edit);
        host.SendParameterChange(kNoRecordIndex);
    };
    const auto specialCount = static_cast<int>(host.GetDescription().specialParameters.size());
    specialHandles_.reserve(static_cast<std::size_t>(specialCount));
    for (int special = 0; special < specialCount; ++special)
    {
        specialHandles_.push_back(std::make_unique<YSpecialParameterHandle>(
            lock, [specialChanged, special](const YSpecialEdit& edit) { specialChanged(special, edit); }));
    }
}

YParameterHandles::~YParameterHandles() = default;

YParameterHandle* YParameterHandles::Find(int index) noexcept
{
    return index >= 0 && index < std::ssize(handles_) ? handles_[index].get() : nullptr;
}

YSpecialParameterHandle* YParameterHandles::FindSpecial(int index) noexcept
{
    return index >= 0 && index < std::ssize(specialHandles_) ? specialHandles_[index].get() : nullptr;
}

void YParameterHandles::OnEditorChange(int index)
{
    toHost_(index);
    TellFollowers(index);
}

void YParameterHandles::RefreshParameter(int index)
{
    if (panel_ != nullptr)
        panel_->RefreshParameter(index);
    TellFollowers(index);
}

void YParameterHandles::RefreshLayout()
{
    if (panel_ != nullptr)
        panel_->RefreshLayout();
    // The panel has refreshed itself above, so only the followers are told here;
    // RefreshParameter() would send each index through the panel again.
    for (int index = 0; index < std::ssize(handles_); ++index)
        TellFollowers(index);
    // A loaded state or preset brings its composite values too, without a word from their host parameters.
    for (int index = 0; index < std::ssize(specialHandles_); ++index)
        RefreshSpecialParameter(index);
    // Its modulators' and multiparameters' settings as well.
    settings_.RefreshAll();
}

void YParameterHandles::RefreshSpecialParameter(int index)
{
    if (YSpecialParameterHandle* const handle = FindSpecial(index))
        handle->onChange.Call();
}

void YParameterHandles::TellFollowers(int index)
{
    if (YParameterHandle* const handle = Find(index))
        handle->onChange.Call();
}
