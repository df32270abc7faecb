#pragma once

#include "core/text/YString.h"

#include <vector>

class YXMLItem;
struct YParameterDescription;

/// Which attribute holds a parameter.
enum class YParameterKey
{
    Full,         ///< "parameter" and the identifier
    WithoutNumber ///< the same less its trailing digits, so that one group's settings fit another group
};

void StoreParameter(YXMLItem& item, const YParameterDescription& parameter, YParameterKey key = YParameterKey::Full);

/// Never fails: a missing attribute gives the default, and every value is clamped to its range.
void LoadParameter(const YXMLItem& item, YParameterDescription& parameter, YParameterKey key = YParameterKey::Full);

/// Whether an attribute of a state is a parameter's, of this product or of any other: its name starts with
/// "parameter".
bool IsParameterKey(const YString& attribute);

/// The names under which states hold the parameter, with Full keys: that of StoreParameter() into `keys`, and for a
/// list the bare name, under which older states hold its index, into `listIndexKeys`.
void ListParameterKeys(const YParameterDescription& parameter, std::vector<YString>& keys,
                       std::vector<YString>& listIndexKeys);
