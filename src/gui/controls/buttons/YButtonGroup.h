#pragma once

#include "core/containers/YArray.h"

class YCheckBox;

/// Makes check boxes radio choices: switching one on switches the others off. It does not own them, and either side
/// may be destroyed first.
class YButtonGroup
{
public:
    YButtonGroup() = default;
    ~YButtonGroup();

    YButtonGroup(const YButtonGroup&) = delete;
    YButtonGroup& operator=(const YButtonGroup&) = delete;

    /// If another member is selected already, the new one is switched off.
    void Add(YCheckBox& box);

    const YArray<YCheckBox*>& GetMembers() const noexcept { return members_; }

    /// Null while no member is on.
    YCheckBox* GetSelected() const noexcept { return selected_; }

    /// Among the members, in the order in which they were added; -1 while none is on.
    int GetSelectedIndex() const { return members_.IndexOf(selected_); }

private:
    friend class YCheckBox;

    void Select(YCheckBox& box);
    void Remove(YCheckBox& box);

    YArray<YCheckBox*> members_;
    YCheckBox* selected_ = nullptr;
};
