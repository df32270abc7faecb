/*
 * Makes names fit for file names by dropping characters, not by substituting others.
 */
#include "gui/dialogs/documentation/DocumentationNames.h"

YString WithoutMakerName(YString name)
{
    name.ReplaceNoCase("Quillfern ", {});
    return name;
}

YString CleanFileName(const YString& name)
{
    const YString forbidden = "\\/:*?\"<>|";
    const auto isPadding = [](char16_t character) { return character == u'.' || character == u' '; };

    YString clean;
    for (const char16_t character : name)
    {
        const bool isLegal = character >= u' ' && !forbidden.Contains(character);
        // Dots and blanks are skipped only while `clean` is empty, so " .a b" becomes "a b" and
        // the inner blank stays.
        if (isLegal && !(clean.IsEmpty() && isPadding(character)))
            clean += character;
    }
    while (isPadding(clean[clean.GetLength() - 1]))
        clean.Remove(clean.GetLength() - 1);
    return clean;
}
