#pragma once

#include "values/YValueBinding.h"

#include <utility>

/// A control's state, kept either in the control or in a variable of its owner. It is also the argument of the
/// operations that bind it, in three forms:
///
///     button.BindSwitched(&settings.bypass); // edit this variable, which must outlive the control
///     button.BindSwitched(true);             // set whatever is bound
///     button.BindSwitched({});               // return to the control's own storage
template <typename T>
class YBinding : public YValueBinding<T>
{
public:
    using YValueBinding<T>::YValueBinding;
    YBinding() noexcept { this->ClearChanged(); }

    /// The variable that is bound, for a second binding to share.
    T* GetVariable() noexcept { return this->IsOutside() ? this->outside_ : &this->own_; }

    /// Applies an argument. True when the variable or its value is now another.
    bool Bind(const YBinding& argument) noexcept
    {
        if (!argument.IsOutside() && argument.IsChanged())
            return this->Set(argument.Get());

        this->changed_ = this->changed_ || argument.IsOutside();
        return std::exchange(this->outside_, argument.outside_) != argument.outside_;
    }
};
