/*
 * Shows which holder deletes an object and when, for variants, a fixed-size variant table and
 * owned pointers. Counted raises a counter of the test when it is destroyed, so the value of
 * deaths after a step tells whether that step deleted something.
 */
#include "core/object/YException.h"
#include "core/object/YOwnedPointer.h"
#include "core/object/YVariantTable.h"

#include <gtest/gtest.h>

namespace
{

struct Counted : YObject
{
    explicit Counted(int& counter) : deaths(counter) {}
    ~Counted() override { ++deaths; }

    // Refers to a local of the test, so the count can be read after the object is gone. The
    // counter must outlive the object.
    int& deaths;
};

TEST(YVariant, DeletesOnlyWhatItOwnsAndOnlyOnce)
{
    int deaths = 0;
    Counted outside(deaths);
    YVariant::FromPointer(&outside).Clear();
    EXPECT_EQ(YVariant::FromPointer(&outside).GetOwned(), nullptr);

    YVariant first = YVariant::FromOwned(std::make_unique<Counted>(deaths));
    YVariant second = std::move(first);
    // Neither clearing a borrowed variant nor clearing the moved-from one deletes the object,
    // because ownership now lies with second.
    second.Borrow().Clear();
    first.Clear();
    EXPECT_NE(second.GetOwned<Counted>(), nullptr);
    EXPECT_EQ(deaths, 0);

    // Assigning over an owner deletes the object; the later Clear of a plain number leaves deaths
    // at 1.
    second = YVariant::FromDouble(0.5);
    EXPECT_EQ(second.AsDouble(), 0.5);
    second.Clear();
    EXPECT_EQ(second.AsInt(), 0);
    EXPECT_EQ(deaths, 1);
}

TEST(YVariantTable, ReusesSlotsAndRefusesMoreThanItHas)
{
    constexpr std::uint32_t kKey = FourCharacterKey("W3WD");
    // The first character lands in the lowest byte: 'W' is 0x57, '3' is 0x33 and 'D' is 0x44.
    static_assert(kKey == 0x44573357);

    int deaths = 0;
    YVariantTable<2> table;
    table.Set(1, YVariant::FromInt(1));
    table.Set(kKey, YVariant::FromOwned(std::make_unique<Counted>(deaths)));
    EXPECT_THROW(table.Set(2, YVariant::FromInt(2)), YException);

    table.Remove(1);
    // Setting an existing key deletes the old object and reuses its slot, so the slot freed by
    // Remove is still there for key 2.
    table.Set(kKey, YVariant::FromOwned(std::make_unique<Counted>(deaths)));
    table.Set(2, YVariant::FromInt(2));
    EXPECT_EQ(deaths, 1);
    EXPECT_NE(table.FindOwned<Counted>(kKey), nullptr);

    table.Reset();
    EXPECT_EQ(deaths, 2);
    EXPECT_EQ(table.Find(2), nullptr);
}

TEST(YOwnedPointer, DeletesOnlyWhatItOwns)
{
    int deaths = 0;
    Counted outside(deaths);
    YOwnedPointer<YObject> pointer = &outside;
    // Reset on a borrowed pointer even keeps the address.
    pointer.Reset();
    EXPECT_EQ(pointer.Get(), &outside);

    pointer = std::make_unique<Counted>(deaths);
    EXPECT_EQ(deaths, 0);
    pointer = &outside;
    EXPECT_EQ(deaths, 1);
}

} // namespace
