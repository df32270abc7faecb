#pragma once

#include "core/events/YEvent.h"
#include "plugin/core/special/ParameterSpecialMainBase.h"

/// A block of parameters over a composite value that is not the effect's, such as a modulator's wave.
template <typename Value>
class ParameterSpecialBaseCustom : public ParameterSpecialMainBase
{
public:
    /// It must stay while the adapter is in use.
    using Source = Value&;

    void UpdateEditor() override { changeEvent.Post({this}); }

    /// Called at once after every change, on its thread and under the processing lock.
    YCallback<> changeCallback;

    /// Posted to the user-interface thread some time after a change that was not silent; the owner's editors follow
    /// it.
    YEvent<> changeEvent;

protected:
    ParameterSpecialBaseCustom(int count, Value& value) : ParameterSpecialMainBase(count), value_(value) {}

    Value& GetValue() const noexcept { return value_; }

    void Notify(bool silent) override
    {
        if (!silent && changeEvent.HasHandlers())
            NeedUpdateEditor();
        changeCallback.Call({this});
    }

private:
    Value& value_;
};
