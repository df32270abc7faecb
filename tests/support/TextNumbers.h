#pragma once

#include <string>
#include <utility>
#include <vector>

/// The runs of decimal digits in a text, in their order: "Band 12 Q 3" gives "12" and "3".
inline std::vector<std::string> NumbersIn(const std::string& text)
{
    std::vector<std::string> numbers;
    std::string current;
    for (const char character : text + ' ')
    {
        if (character >= '0' && character <= '9')
            current += character;
        else if (!current.empty())
            numbers.push_back(std::exchange(current, {}));
    }
    return numbers;
}
