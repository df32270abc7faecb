#pragma once

#include "core/object/YVariant.h"
#include "core/text/YString.h"

/// A text with an optional value or object attached.
struct YNamedCell
{
    YString text;
    YVariant value;
};
