/*
 * Splits a name at its underscores and joins it again with "#" for each part made of digits alone:
 * "page_12_gain2" becomes "page_#_gain2".
 */
#include "support/plugin/shell/ControlNames.h"

#include <algorithm>
#include <sstream>

std::string Unnumbered(const std::string& qualifiedName)
{
    std::string unnumbered;
    std::istringstream parts(qualifiedName);
    for (std::string part; std::getline(parts, part, '_');)
    {
        // all_of() is true of an empty range, hence the check for an empty part.
        const bool isNumber = !part.empty() && std::ranges::all_of(part, [](char c) { return c >= '0' && c <= '9'; });
        unnumbered += (unnumbered.empty() ? "" : "_") + (isNumber ? std::string("#") : part);
    }
    return unnumbered;
}
