/*
 * Bends positions on the way to the inner value and back, through two overridable curves that must
 * stay inverse to each other: 0.5 reaches the inner value as 0.25, and an inner 0.25 reads back as
 * 0.5.
 */
#include "values/YValueScaleSqr.h"

#include <algorithm>
#include <cmath>

YString YValueScaleSqr::GetTextFromNormalized(double position) const
{
    return inner_->GetTextFromNormalized(ToInnerPosition(position));
}

double YValueScaleSqr::GetNormalized() const
{
    // A frequency below its range reports a negative position, which has no root.
    return FromInnerPosition(std::max(inner_->GetNormalized(), 0.0));
}

bool YValueScaleSqr::SetNormalized(double position)
{
    return inner_->SetNormalized(ToInnerPosition(position));
}

double YValueScaleSqr::ToInnerPosition(double position) const
{
    return position * position;
}

double YValueScaleSqr::FromInnerPosition(double innerPosition) const
{
    return std::sqrt(innerPosition);
}
