#pragma once

#include "core/containers/YKeyedArray.h"

#include <array>

/// Values by name, found ignoring case. Pointers to values last until the map next changes.
template <typename Value>
class YHashMap
{
public:
    [[nodiscard]] int GetCount() const noexcept
    {
        int count = 0;
        for (const Bucket& bucket : buckets_)
        {
            count += bucket.GetCount();
        }
        return count;
    }

    [[nodiscard]] bool IsEmpty() const noexcept { return GetCount() == 0; }

    /// Adds an entry even when the key has one already.
    Value& Add(const YString& key, Value value)
    {
        Bucket& bucket = buckets_[BucketOf(key)];
        return bucket[bucket.InsertSorted(key, std::move(value))].value;
    }

    /// Replaces the key's value, or adds an entry when it has none.
    Value& Set(const YString& key, Value value) { return buckets_[BucketOf(key)].Set(key, std::move(value)); }

    /// The key's value, or null.
    [[nodiscard]] Value* Find(const YString& key) { return buckets_[BucketOf(key)].Find(key); }
    [[nodiscard]] const Value* Find(const YString& key) const { return buckets_[BucketOf(key)].Find(key); }
    [[nodiscard]] bool Contains(const YString& key) const { return Find(key) != nullptr; }

    /// Removes one entry with this key; false when there is none.
    bool Remove(const YString& key) { return buckets_[BucketOf(key)].Remove(key); }

    void Clear() noexcept { buckets_ = {}; }

    /// Calls `visit(key, value)` for every entry, bucket by bucket and in key order within each.
    template <typename Visitor>
    void ForEach(Visitor visit) const
    {
        for (const Bucket& bucket : buckets_)
        {
            for (const auto& entry : bucket)
            {
                visit(entry.key, entry.value);
            }
        }
    }

private:
    using Bucket = YStringTable<Value>;

    static constexpr std::size_t kBucketCount = 32;
    static std::size_t BucketOf(const YString& key) noexcept { return key.HashNoCase() % kBucketCount; }

    std::array<Bucket, kBucketCount> buckets_;
};
