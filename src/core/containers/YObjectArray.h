#pragma once

#include "core/containers/YList.h"
#include "core/object/YObject.h"

/// An object that keeps any number of others alive, for instance inside one YVariant.
class YObjectArray : public YObject, public YList<YObject>
{
};
