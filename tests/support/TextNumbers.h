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

/// Whether a parameter's text is a number, with or without a sign or a unit: "+3 dB", "-.5", "10 ms" are, a list's
/// item and a switch's state are not.
inline bool ReadsAsNumber(const std::string& text)
{
    const std::size_t first = text.find_first_not_of(" +-");
    return first != std::string::npos && ((text[first] >= '0' && text[first] <= '9') || text[first] == '.');
}
