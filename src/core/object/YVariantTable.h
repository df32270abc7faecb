#pragma once

#include "core/containers/IndexCheck.h"
#include "core/object/YVariant.h"

#include <array>

/// Four characters as a little-endian number: `FourCharacterKey("W3WD")`.
consteval std::uint32_t FourCharacterKey(const char (&name)[5])
{
    return static_cast<std::uint32_t>(name[0] | name[1] << 8 | name[2] << 16 | name[3] << 24);
}

/// A fixed number of property slots, in which other layers attach values and objects to their holder.
template <std::size_t SlotCount = 8>
class YVariantTable
{
public:
    /// Null when the key has no slot.
    [[nodiscard]] YVariant* Find(std::uint32_t key) noexcept
    {
        Slot* slot = FindSlot(key);
        return slot != nullptr ? &slot->value : nullptr;
    }

    [[nodiscard]] const YVariant* Find(std::uint32_t key) const noexcept
    {
        return const_cast<YVariantTable*>(this)->Find(key);
    }

    /// The object owned under `key` when it is a T, else null.
    template <typename T>
    [[nodiscard]] T* FindOwned(std::uint32_t key) const noexcept
    {
        const YVariant* value = Find(key);
        return value != nullptr ? value->template GetOwned<T>() : nullptr;
    }

    /// Replaces the key's value or takes a free slot. Throws YException when every slot is taken.
    YVariant& Set(std::uint32_t key, YVariant value)
    {
        Slot* slot = FindSlot(key);
        if (slot == nullptr)
        {
            slot = FindSlot(kFree);
        }
        if (slot == nullptr)
        {
            ThrowIndexOutOfRange();
        }
        slot->key = key;
        slot->value = std::move(value);
        return slot->value;
    }

    void Remove(std::uint32_t key) noexcept
    {
        if (Slot* slot = FindSlot(key))
        {
            *slot = Slot();
        }
    }

    /// Frees every slot.
    void Reset() noexcept
    {
        for (Slot& slot : slots_)
        {
            slot = Slot();
        }
    }

private:
    static constexpr std::uint32_t kFree = 0xFFFFFFFF;

    struct Slot
    {
        std::uint32_t key = kFree;
        YVariant value;
    };

    Slot* FindSlot(std::uint32_t key) noexcept
    {
        for (Slot& slot : slots_)
        {
            if (slot.key == key)
            {
                return &slot;
            }
        }
        return nullptr;
    }

    std::array<Slot, SlotCount> slots_;
};
