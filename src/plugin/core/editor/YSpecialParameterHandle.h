#pragma once

#include "core/events/YCallback.h"
#include "plugin/core/automation/YSpecialEdit.h"

#include <functional>

class YSynchronizer;

/// A composite value, such as a signal generator, an ADSR, an envelope or the equalizer's bands, as its editors change
/// and follow it: the same route that YParameterHandle gives a record. Hosts see the object's settings through
/// automation adapters of its own. The sound side holds no pointer to any control; a control that edits the object
/// attaches itself here, as YSpecialParameterAttachment does.
///
/// An edit changes the object under its owner's processing lock; the host hears of the settings in the part that the
/// edit names, the owner reacts once, and every control that follows the object is told. A change from anywhere else
/// (the host, a loaded state, a preset, a modulator, random settings) reaches the followers too, on the user-interface
/// thread, whether or not audio runs.
///
///     bands.Edit([&] { equalizer.bands[2].y = -6.0; });
///
/// User-interface thread only.
class YSpecialParameterHandle
{
public:
    /// `lock` guards the object. `toHost` runs under it after each edit: it tells the host of the settings that the
    /// edit names and the object's owner that the object has changed.
    YSpecialParameterHandle(YSynchronizer& lock, std::function<void(const YSpecialEdit& edit)> toHost);

    YSpecialParameterHandle(const YSpecialParameterHandle&) = delete;
    YSpecialParameterHandle& operator=(const YSpecialParameterHandle&) = delete;

    /// Runs `change` on the object under the lock and passes the edit of any of its settings on. Without a change, the
    /// caller has changed the object under that lock already, as a drag does step by step before it is released.
    void Edit(const std::function<void()>& change = {});

    /// The same for an edit of the part that `edit` names alone.
    void Edit(const YSpecialEdit& edit, const std::function<void()>& change = {});

    /// Called after every edit through the handle, once the object holds it, and after every change from elsewhere.
    YCallback<> onChange;

private:
    YSynchronizer& lock_;
    std::function<void(const YSpecialEdit& edit)> toHost_;
};
