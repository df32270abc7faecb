#pragma once

#include "core/containers/YKeyedArray.h"
#include "core/text/Translation.h"

#include <array>
#include <memory>

/// Translations by source text and context, both compared ignoring case and accents.
class YTranslationTable
{
public:
    /// Replaces an earlier translation of the same text and context.
    void Add(const YString& text, const YString& context, const YString& translation);

    /// The text itself when the table has no entry for it.
    [[nodiscard]] YString LookupTranslation(const YString& text, const YString& context) const;

private:
    struct Key
    {
        YString text;
        YString context;
    };

    struct KeyOrder
    {
        int operator()(const Key& a, const Key& b) const noexcept;
    };

    static constexpr std::size_t kBucketCount = 256;
    static std::size_t BucketOf(const Key& key) noexcept;

    std::array<YKeyedArray<Key, YString, KeyOrder>, kBucketCount> buckets_;
};

/// Makes TranslateText() use `table`. Lookups take no lock, so install and release it while no other thread runs.
void InstallTranslationTable(std::unique_ptr<YTranslationTable> table) noexcept;
void ReleaseTranslationTable() noexcept;
