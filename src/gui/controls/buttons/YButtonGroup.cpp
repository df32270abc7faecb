/*
 * Keeps three things in step: the member list, each box's group_ and the selection. Boxes are
 * changed through Write, since BindState would call Select again. Remove leaves group_ alone: Add
 * overwrites it, and otherwise the box is being destroyed.
 */
#include "gui/controls/buttons/YButtonGroup.h"

#include "gui/controls/buttons/YCheckBox.h"

YButtonGroup::~YButtonGroup()
{
    for (YCheckBox* member : members_)
        member->group_ = nullptr;
}

void YButtonGroup::Add(YCheckBox& box)
{
    if (box.group_ != nullptr)
        box.group_->Remove(box);
    members_.Add(&box);
    box.group_ = this;

    if (selected_ != nullptr)
        box.Write(YCheckBoxState::Off);
    else if (box.IsChecked())
        selected_ = &box;
}

void YButtonGroup::Select(YCheckBox& box)
{
    for (YCheckBox* member : members_)
    {
        if (member->Write(member == &box ? YCheckBoxState::On : YCheckBoxState::Off))
            member->Invalidate();
    }
    selected_ = &box;
}

void YButtonGroup::Remove(YCheckBox& box)
{
    members_.Remove(&box);
    if (selected_ == &box)
        selected_ = nullptr;
}
