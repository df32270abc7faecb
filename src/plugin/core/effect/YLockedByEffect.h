#pragma once

#include "plugin/core/effect/YPlugin.h"

#include <utility>

/// A model (equalizer bands, analyzer, signal generator) that an effect owns and its editors change, guarded by the
/// effect's processing lock from construction on.
///
/// The effect's lock is its own until the plug-in that adopts it shares its processing lock (YPlugin::Share()), so
/// this asks the effect each time instead of keeping the lock it had: an edit before the first Prepare(), from an
/// editor or from a host thread, excludes the processing and every other change as well as any later edit.
template <class Model>
class YLockedByEffect : public Model
{
public:
    /// `effect` must outlive the model; `arguments` go to the model's constructor.
    template <class... Arguments>
    explicit YLockedByEffect(YPlugin& effect, Arguments&&... arguments)
        : Model(std::forward<Arguments>(arguments)...), effect_(effect)
    {
    }

    YSynchronizer& GetLock() const noexcept override { return effect_.GetLock(); }

protected:
    YPlugin& effect_;
};
