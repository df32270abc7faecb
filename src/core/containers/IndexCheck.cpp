/*
 * Raises the index error out of line, which keeps inline CheckIndex() small.
 */
#include "core/containers/IndexCheck.h"

#include "core/object/YException.h"

void ThrowIndexOutOfRange()
{
    ThrowError("Index out of range.");
}
