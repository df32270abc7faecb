/*
 * Stores translations in hash buckets and lets TranslateText() consult the one table that is
 * installed. Adding and looking up build the same key and so reach the same bucket, where KeyOrder
 * compares the text first and the context second. Without a table or an entry, the source text
 * comes back.
 */
#include "core/text/YTranslationTable.h"

namespace
{

// A plain pointer: texts are still translated while static objects are being destroyed.
constinit YTranslationTable* installedTable = nullptr;

} // namespace

void YTranslationTable::Add(const YString& text, const YString& context, const YString& translation)
{
    const Key key{text, context};
    buckets_[BucketOf(key)].Set(key, translation);
}

YString YTranslationTable::LookupTranslation(const YString& text, const YString& context) const
{
    const Key key{text, context};
    const YString* translation = buckets_[BucketOf(key)].Find(key);
    return translation != nullptr ? *translation : text;
}

int YTranslationTable::KeyOrder::operator()(const Key& a, const Key& b) const noexcept
{
    const int order = a.text.CompareNoCase(b.text);
    return order != 0 ? order : a.context.CompareNoCase(b.context);
}

std::size_t YTranslationTable::BucketOf(const Key& key) noexcept
{
    // The hashes must ignore whatever KeyOrder ignores, or equal keys could land in different
    // buckets and not be found.
    return (key.text.HashNoCase() ^ key.context.HashNoCase()) % kBucketCount;
}

void InstallTranslationTable(std::unique_ptr<YTranslationTable> table) noexcept
{
    // The pointer is switched before the old table is deleted, so it never refers to a table under
    // destruction.
    delete std::exchange(installedTable, table.release());
}

void ReleaseTranslationTable() noexcept
{
    InstallTranslationTable(nullptr);
}

YString TranslateText(const YString& text, const YString& context)
{
    return installedTable != nullptr ? installedTable->LookupTranslation(text, context) : text;
}
