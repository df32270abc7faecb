#include "data/files/YFile.h"

#include "core/diagnostics/EntryGuard.h"
#include "core/diagnostics/SystemError.h"
#include "data/files/FileNames.h"
#include "data/files/SystemShell.h"
#include "data/network/PercentEncoding.h"

namespace
{
/// Makes one word of a command line, by the rules with which programs split theirs.
YString Quote(const YString& word)
{
    if (!word.IsEmpty() && !word.Contains(u' ') && !word.Contains(u'\t') && !word.Contains(u'"'))
        return word;

    // Backslashes count double where they come before a quote.
    std::u16string quoted = u"\"";
    size_t backslashes = 0;
    for (const char16_t character : word)
    {
        if (character == u'"')
            quoted.append(backslashes + 1, u'\\');
        backslashes = character == u'\\' ? backslashes + 1 : 0;
        quoted += character;
    }
    return YString(quoted.append(backslashes, u'\\') + u'"');
}

/// The address ends up on the browser's command line, where a quote or a space would start further arguments.
YString EscapeAddress(const YString& address)
{
    YString escaped = PercentEncodePath(address);
    escaped.ReplaceChar(u'"', "%22");
    return escaped;
}

bool IsWebOrMailAddress(const YString& address)
{
    const YString lower = address.ToLower();
    return lower.StartsWith("http://") || lower.StartsWith("https://") || lower.StartsWith("mailto:");
}
} // namespace

int32_t YFile::ExecuteFile(const YString& file, const YStringList& arguments, const YString& folder, bool wait)
{
    if (!folder.IsEmpty())
        system_shell::SetWorkingFolder(folder);

    YStringList words;
    for (const YString& argument : arguments)
        words.Add(Quote(argument));
    const YString parameters = words.Join(" ");

    // Some programs would take a "/" in their own name for the start of an option.
    const YString program = DisplayPath(file);
    words.InsertAt(0, Quote(program));

    std::optional<int32_t> result = system_shell::StartProgram(file, words, wait);
    if (!result)
        result = system_shell::Open(file, parameters, folder, wait);
    if (!result)
        ThrowSystemError("Could not execute file \"{0}\".", program);
    return *result;
}

void YFile::ExecuteWWW(const YString& address) noexcept
{
    GuardEntry("YFile::ExecuteWWW", [&address] {
        const YString full = address.Contains(u':') ? address : "http://" + address;
        if (!address.IsEmpty() && IsWebOrMailAddress(full))
            system_shell::Open(EscapeAddress(full), {}, {}, false);
    });
}

bool YFile::ExecuteMail(const YString& address, const YString& subject) noexcept
{
    return GuardEntry("YFile::ExecuteMail", false, [&] {
        YString link = "mailto: " + EscapeAddress(address);
        if (!subject.IsEmpty())
            link += "?subject=" + PercentEncodeValue(subject);
        return system_shell::Open(link, {}, {}, false).has_value();
    });
}
