#pragma once

#include "core/events/EventParams.h"
#include "core/events/YEventBase.h"

#include <concepts>
#include <utility>

/// The Handler argument of an event that calls all its handlers. Another Handler type travels with each handler and
/// decides in Accept() whether that one is called, and may complete its parameters; keyboard shortcuts work so.
struct YHandlerNoAdditionals
{
};

/// A list of handlers that are called at once, on the caller's thread and without a lock. YEvent adds posting.
///
/// A handler may add and remove handlers, and destroy any target or the callback itself. Those removed are skipped;
/// those added are first called the next time.
template <typename Params = YOnNotifyParams, typename Handler = YHandlerNoAdditionals>
class YCallback : public YEventBase
{
public:
    /// Adds a handler that lasts until its target dies. `function` is a member function of the target or any
    /// callable, and takes either the parameters or nothing:
    ///
    ///     knob.onChange.Connect(this, &Editor::OnGainChanged);
    ///     button.onClick.Connect(this, [this, band] { SelectBand(band); });
    template <std::derived_from<YEventTarget> Target, typename Function>
    void Connect(Target* target, Function function, Handler additionals = {})
    {
        if constexpr (std::same_as<Handler, YHandlerNoAdditionals>)
        {
            AddInvoker(target, [target, function = std::move(function)](const void* erased) mutable {
                Invoke(target, function, *static_cast<const Params*>(erased));
            });
        }
        else
        {
            // Accept() may complete the parameters, so it works on this handler's own copy.
            AddInvoker(target, [target, function = std::move(function),
                                additionals = std::move(additionals)](const void* erased) mutable {
                Params params = *static_cast<const Params*>(erased);
                if (additionals.Accept(params))
                    Invoke(target, function, params);
            });
        }
    }

    /// Calls the handlers in the order in which they were added. What one throws reaches the caller.
    void Call(Params params = {}) const { Dispatch(TakeSnapshot(), &params); }

private:
    template <typename Target, typename Function>
    static void Invoke(Target* target, Function& function, const Params& params)
    {
        if constexpr (std::is_member_function_pointer_v<Function>)
        {
            if constexpr (std::invocable<Function&, Target*, const Params&>)
                std::invoke(function, target, params);
            else
                std::invoke(function, target);
        }
        else if constexpr (std::invocable<Function&, const Params&>)
        {
            function(params);
        }
        else
        {
            function();
        }
    }
};
