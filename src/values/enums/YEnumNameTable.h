#pragma once

#include "core/text/Characters.h"
#include "core/text/YString.h"

#include <algorithm>
#include <array>
#include <optional>

/// Finds the index of a name among N fixed ones, ignoring case and accents.
/// It is a chained hash table with one slot a name. It never allocates or changes, so any thread may use it.
template <std::size_t N>
class YEnumNameTable
{
public:
    explicit constexpr YEnumNameTable(const std::array<const char*, N>& names) : names_(names) { Build(); }

    /// Only a whole name matches.
    [[nodiscard]] std::optional<int> Find(const YString& text) const
    {
        const auto foldedAt = [&](std::size_t index) { return FoldAccent(text[static_cast<int>(index)]); };
        const std::size_t length = std::min(prefixLength_, static_cast<std::size_t>(text.GetLength()));
        for (std::size_t slot = HashNamePrefix(length, foldedAt); slot != kEnd; slot = next_[slot])
        {
            if (text.EqualsNoCase(names_[slots_[slot]]))
            {
                return static_cast<int>(slots_[slot]);
            }
        }
        return std::nullopt;
    }

private:
    static constexpr std::size_t kEnd = N;

    template <typename CharacterAt>
    static constexpr std::size_t HashNamePrefix(std::size_t length, CharacterAt at)
    {
        std::uint32_t hash = 1;
        for (std::uint32_t index = 0; index < length; ++index)
        {
            hash ^= static_cast<std::uint32_t>(static_cast<std::int8_t>(ToLowerAscii(at(index)))) * (5 + index);
        }
        return hash % N;
    }

    static constexpr std::size_t HomeSlot(std::string_view name, std::size_t prefixLength)
    {
        return HashNamePrefix(std::min(prefixLength, name.size()),
                              [name](std::size_t index) { return WidenChar(name[index]); });
    }

    /// Weighs the cost of hashing more characters against the collisions that they avoid.
    constexpr std::size_t ChoosePrefixLength() const
    {
        std::size_t longestName = 0;
        for (const std::string_view name : names_)
        {
            longestName = std::max(longestName, name.size());
        }

        std::size_t bestLength = 1;
        std::size_t bestScore = std::numeric_limits<std::size_t>::max();
        for (std::size_t length = 1; length <= longestName; ++length)
        {
            std::array<std::size_t, N> counts{};
            std::size_t collisions = 0;
            for (const std::string_view name : names_)
            {
                collisions += counts[HomeSlot(name, length)]++ > 0 ? 1u : 0u;
            }
            const std::size_t longestChain = std::ranges::max(counts);
            const std::size_t cost = collisions * longestChain;
            if (length + cost < bestScore)
            {
                bestLength = length;
                bestScore = cost + length / 4;
                if (longestChain <= 2)
                {
                    break;
                }
            }
        }
        return bestLength;
    }

    constexpr void Build()
    {
        prefixLength_ = ChoosePrefixLength();
        slots_.fill(kEnd);
        next_.fill(kEnd);
        for (std::size_t index = 0; index < N; ++index)
        {
            std::size_t& home = slots_[HomeSlot(names_[index], prefixLength_)];
            home = std::min(home, index);
        }

        // A name that found its home taken gets a free slot, chained right behind the home.
        std::size_t free = 0;
        for (std::size_t index = 0; index < N; ++index)
        {
            const std::size_t home = HomeSlot(names_[index], prefixLength_);
            if (slots_[home] == index)
            {
                continue;
            }
            while (slots_[free] != kEnd)
            {
                ++free;
            }
            slots_[free] = index;
            next_[free] = std::exchange(next_[home], free);
        }
    }

    std::array<const char*, N> names_;
    std::array<std::size_t, N> slots_{}; ///< the index of the name in each slot
    std::array<std::size_t, N> next_{};  ///< the following slot of each chain
    std::size_t prefixLength_ = 1;       ///< how many leading characters are hashed
};
