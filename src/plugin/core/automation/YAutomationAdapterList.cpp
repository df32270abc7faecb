/*
 * Gives the parameters of several adapters one common numbering and leads from a number back to
 * its adapter. Add() only collects adapters; their parameters can be found once Number() has built
 * the table that Find() reads. Both the sorted list and the table hold plain pointers, so an
 * adapter must stay alive as long as they refer to it.
 */
#include "plugin/core/automation/YAutomationAdapterList.h"

#include "plugin/core/automation/YAutomationAdapter.h"

#include <algorithm>

YAutomationAdapterList::YAutomationAdapterList(YAudioPluginAutomation& owner) noexcept : owner_(owner)
{
}

YAutomationAdapterList::~YAutomationAdapterList() = default;

void YAutomationAdapterList::Add(std::unique_ptr<YAutomationAdapter> adapter)
{
    Add(*owned_.emplace_back(std::move(adapter)));
}

void YAutomationAdapterList::Add(YAutomationAdapter& adapter)
{
    adapter.owner_ = &owner_;
    adapters_.push_back(&adapter);
}

void YAutomationAdapterList::Number()
{
    std::ranges::stable_sort(adapters_, {}, &YAutomationAdapter::orderKey);

    addresses_.clear();
    visibleCount_ = 0;
    for (YAutomationAdapter* adapter : adapters_)
    {
        // The size of the table so far is the next free number: after a first adapter with 3
        // parameters, the second starts at 3.
        adapter->firstID_ = GetParameterCount();
        adapter->KeepFreshValues();
        for (int index = 0; index < adapter->GetCount(); ++index)
            addresses_.push_back({adapter, index});
        if (!adapter->temporary)
            visibleCount_ += adapter->GetCount();
    }
}

void YAutomationAdapterList::RemoveTemporary()
{
    const auto isTemporary = [](const auto& adapter) { return adapter != nullptr && adapter->temporary; };
    std::ranges::replace_if(addresses_, isTemporary, YParameterAddress{}, &YParameterAddress::adapter);
    std::erase_if(adapters_, isTemporary);
    // Last, because the predicate reads through the pointers in the other two vectors, which must
    // go while the adapters still exist.
    std::erase_if(owned_, isTemporary);
}

void YAutomationAdapterList::Clear()
{
    addresses_.clear();
    visibleCount_ = 0;
    adapters_.clear();
    owned_.clear();
}

YParameterAddress YAutomationAdapterList::Find(int id) const noexcept
{
    return id >= 0 && id < GetParameterCount() ? addresses_[id] : YParameterAddress{};
}
