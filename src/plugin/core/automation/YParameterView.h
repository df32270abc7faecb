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

/// Where the editor follows one of an effect's special parameters: the slot of the plug-in's parameter view, which is
/// null while no editor exists, and the record's place among the special parameters.
struct YSpecialParameterView
{
    YParameterView* const* view = nullptr;
    int index = 0;

    /// Has the view, if there is one just now, show the special parameter's present settings. User-interface thread.
    void Refresh() const
    {
        if (view != nullptr && *view != nullptr)
            (*view)->RefreshSpecialParameter(index);
    }
};
