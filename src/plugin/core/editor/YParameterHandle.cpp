#include "plugin/core/editor/YParameterHandle.h"

#include "core/math/Rounding.h"
#include "core/threads/YLockGuard.h"
#include "plugin/core/effect/YPlugin.h"
#include "plugin/core/effect/YPluginHost.h"
#include "plugin/core/parameters/ParameterText.h"

#include <cmath>

namespace
{
/// See YParameterHandle::GetValue(); the caller holds the lock.
double ValueOf(const YParameterDescription& record) noexcept
{
    switch (record.kind)
    {
    case YParameterKind::Real:
        return record.real.value;
    case YParameterKind::Integer:
        return record.integer.value;
    case YParameterKind::List:
        return record.list.index;
    case YParameterKind::Switch:
    case YParameterKind::Group:
        return record.IsOn() ? 1.0 : 0.0;
    default:
        return 0.0;
    }
}

/// Makes `value`, which is finite, the record's value, and brings it into its range.
void Write(YParameterDescription& record, double value)
{
    switch (record.kind)
    {
    case YParameterKind::Real:
        record.real.value = value;
        break;
    case YParameterKind::Integer:
        record.integer.value = RoundHalfUpToInt(value);
        break;
    case YParameterKind::List:
        record.list.index = RoundHalfUpToInt(value);
        break;
    case YParameterKind::Switch:
        record.toggle.value = value >= 0.5;
        break;
    case YParameterKind::Group:
        if (record.group.enabled != nullptr)
            *record.group.enabled = value >= 0.5;
        break;
    default:
        break;
    }
    record.ClampValue();
}
} // namespace

YParameterHandle::YParameterHandle(YPluginHost& host, int index, std::function<void(int index)> changed)
    : host_(host), index_(index), changed_(std::move(changed))
{
}

YParameterDescription& YParameterHandle::Record() const noexcept
{
    return host_.GetDescription().parameters[index_];
}

const YParameterDescription& YParameterHandle::GetRecord() const noexcept
{
    return Record();
}

double YParameterHandle::GetValue() const
{
    const YLockGuard guard(host_.GetPluginObject().GetLock());
    return ValueOf(Record());
}

void YParameterHandle::SetValue(double value)
{
    if (!std::isfinite(value))
        return;

    {
        const YLockGuard guard(host_.GetPluginObject().GetLock());
        YParameterDescription& record = Record();
        const double before = ValueOf(record);
        Write(record, value);
        if (ValueOf(record) == before)
            return;
        host_.SendParameterChange(index_);
    }
    changed_(index_);
}

YString YParameterHandle::GetText() const
{
    const YLockGuard guard(host_.GetPluginObject().GetLock());
    YParameterDescription& record = Record();
    if (record.kind == YParameterKind::Text)
        return record.text;
    if (record.kind == YParameterKind::Real)
        return FormatParameterNumber(record, record.real.value);
    if (record.kind == YParameterKind::Integer)
        return FormatParameterNumber(record, record.integer.value);
    if (record.kind == YParameterKind::List && record.list.index >= 0 && record.list.index < record.list.GetCount())
        return record.list.names[record.list.index];
    return {};
}

YString YParameterHandle::FormatValue(double value) const
{
    const YLockGuard guard(host_.GetPluginObject().GetLock());
    YParameterDescription& record = Record();
    if (record.kind == YParameterKind::Integer)
        return FormatParameterNumber(record, RoundHalfUpToInt(value));
    return record.kind == YParameterKind::Real ? FormatParameterNumber(record, value) : YString();
}

YParameterHandles::YParameterHandles(YPluginHost& host, std::function<void(int index)> toHost)
    : toHost_(std::move(toHost))
{
    const auto changed = [this](int index) {
        toHost_(index);
        RefreshParameter(index);
    };
    const auto count = static_cast<int>(host.GetDescription().parameters.size());
    handles_.reserve(static_cast<std::size_t>(count));
    for (int index = 0; index < count; ++index)
        handles_.push_back(std::make_unique<YParameterHandle>(host, index, changed));
}

YParameterHandles::~YParameterHandles() = default;

YParameterHandle* YParameterHandles::Find(int index) noexcept
{
    return index >= 0 && index < std::ssize(handles_) ? handles_[index].get() : nullptr;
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
    for (int index = 0; index < std::ssize(handles_); ++index)
        TellFollowers(index);
}

void YParameterHandles::TellFollowers(int index)
{
    if (YParameterHandle* const handle = Find(index))
        handle->onChange.Call();
}
