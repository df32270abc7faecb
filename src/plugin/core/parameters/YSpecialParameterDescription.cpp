/*
 * Builds the label from the two key parts on each call.
 */
#include "plugin/core/parameters/YSpecialParameterDescription.h"

#include "core/text/TextUtilities.h"

YString YSpecialParameterDescription::GetQualifiedLabel() const
{
    return JoinWithDash(keyHead, keyTail);
}
