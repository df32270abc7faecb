/*
 * Converts a text to the buffer's character type and copies what fits.
 */
#include "plugin/hosts/HostText.h"

namespace
{
template <typename Character>
void CopyTerminated(const std::basic_string<Character>& text, std::span<Character> buffer)
{
    // A buffer of 8 takes at most 7 characters; copy() returns the count, which places the
    // terminator.
    if (buffer.data() != nullptr)
        buffer[text.copy(buffer.data(), buffer.size() - 1)] = 0;
}
} // namespace

void CopyToHost(const YString& text, std::span<char> buffer)
{
    CopyTerminated(text.ToNarrow(), buffer);
}

void CopyToHost(const YString& text, std::span<char16_t> buffer)
{
    CopyTerminated(text.ToWide(), buffer);
}
