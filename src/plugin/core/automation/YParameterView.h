#pragma once

/// The panel that shows an effect's parameters, as their automation adapters see it. User-interface thread.
class YParameterView
{
public:
    /// Shows the current value of the record at that place in the effect's list.
    virtual void RefreshParameter(int index) = 0;

    /// A group was switched on or off.
    virtual void RefreshLayout() = 0;

    /// Shows the present settings of the composite value at that place among the effect's special parameters. A view
    /// that shows none leaves it alone.
    virtual void RefreshSpecialParameter(int /*index*/) {}

protected:
    ~YParameterView() = default;
};
