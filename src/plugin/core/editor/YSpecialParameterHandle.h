#pragma once

#include "core/events/YCallback.h"

#include <functional>

class YPluginHost;
struct YSpecialParameterDescription;

/// One of an effect's special parameters, a composite value such as a signal generator or the equalizer's bands, as
/// its editors change it: the same route that YParameterHandle gives a record. Hosts see the object's settings through
/// an automation adapter of its own.
///
/// An edit changes the object under the processing lock; the host hears of each of its settings that moved, the
/// effect's OnParameterChanged() and OnParametersChanged() run once, and every control that follows the object is told.
///
///     bands.Edit([&] { equalizer.bands[2].y = -6.0; });
///
/// User-interface thread only.
class YSpecialParameterHandle
{
public:
    YSpecialParameterHandle(YPluginHost& host, int index, std::function<void(int index)> toHost);

    /// The place of the record in the effect's list of special parameters.
    int GetIndex() const noexcept { return index_; }
    const YSpecialParameterDescription& GetRecord() const noexcept;

    /// Runs `change` on the object under the processing lock and passes the edit on. Without a change, the caller has
    /// changed the object under that lock already, as a drag does step by step before it is released.
    void Edit(const std::function<void()>& change = {});

    /// Called after every edit through the handle, once the object holds it.
    YCallback<> onChange;

private:
    YPluginHost& host_;
    const int index_;
    std::function<void(int index)> toHost_;
};
