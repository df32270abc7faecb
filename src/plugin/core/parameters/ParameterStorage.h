#pragma once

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
