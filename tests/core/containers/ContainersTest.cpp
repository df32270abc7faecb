/*
 * Pins down the behaviour of the containers at their edges: bad, clamped and equal positions,
 * ownership of elements, and keys that differ only in case. The tests share no containers; Member
 * is the helper that lets the owning list be watched while it deletes.
 */
#include "core/containers/YHashMap.h"
#include "core/containers/YList.h"
#include "core/object/YException.h"

#include <gmock/gmock.h>

#include <span>

using testing::ElementsAre;

namespace
{

TEST(YArray, ABadIndexThrowsAndChangesNothing)
{
    YArray<int> array{1, 2};
    // With two elements, index 2 is the first one past the end.
    EXPECT_THROW(array[2], YException);
    EXPECT_THROW(YArray<int>().Last(), YException);
    try
    {
        array.RemoveAt(-1);
        FAIL();
    }
    catch (const YException& error)
    {
        EXPECT_EQ(error.message, "Index out of range.");
        EXPECT_EQ(error.title, "");
        EXPECT_EQ(error.code, YErrorCode::General);
    }
    EXPECT_THAT(std::span<const int>(array), ElementsAre(1, 2));
}

TEST(YArray, InsertAndMoveClampTheirIndices)
{
    YArray<int> array;
    // Moving within an empty array must do nothing.
    array.Move(0, 1);
    EXPECT_EQ(array.InsertAt(7, 2), 0);
    EXPECT_EQ(array.InsertAt(-7, 1), 0);
    array.Add(3);
    // The target is clamped to the last position, so {1, 2, 3} becomes {2, 3, 1}. The next move
    // clamps both ends and brings the 1 back to the front.
    array.Move(0, 99);
    EXPECT_THAT(array, ElementsAre(2, 3, 1));
    array.Move(99, -1);
    EXPECT_THAT(array, ElementsAre(1, 2, 3));
}

TEST(YArray, AddAllEmptiesItsSource)
{
    YArray<int> source{1, 2};
    const int* storage = source.data();
    YArray<int> target;
    target.AddAll(std::move(source));
    // The same address shows that an empty target takes over the storage instead of copying the
    // elements.
    EXPECT_EQ(target.data(), storage);

    // The source must be usable again after being moved from. This time the target has elements,
    // so the new one is appended.
    source.Add(3);
    target.AddAll(std::move(source));
    EXPECT_THAT(target, ElementsAre(1, 2, 3));
    EXPECT_TRUE(source.IsEmpty());
}

TEST(YArray, SelectionSortKeepsToItsRangeAndTolerance)
{
    YArray<double> array{9, 3, -1, 2, 0};
    // Both bounds are included: 3, -1 and 2 are sorted, while the outer 9 and 0 stay put.
    array.SelectionSort(1, 3);
    EXPECT_THAT(array, ElementsAre(9, -1, 2, 3, 0));

    YArray<double> close{0, 1e-60};
    close.SelectionSort(0, 1);
    // The two differ by less than the tolerance and change places although 1e-60 is the larger.
    EXPECT_THAT(close, ElementsAre(1e-60, 0));
}

/// Notes its own death, and checks that its list no longer holds it by then.
struct Member
{
    Member(int memberId, YList<Member>& owner, std::vector<int>& log) : id(memberId), list(owner), deaths(log) {}

    ~Member()
    {
        // Runs while the list is deleting, so the list must already be consistent enough to be
        // searched and iterated.
        EXPECT_EQ(list.IndexOf(this), -1);
        for (const Member& other : list)
        {
            EXPECT_NE(other.id, id);
        }
        deaths.push_back(id);
    }

    int id;
    YList<Member>& list;
    std::vector<int>& deaths;
};

TEST(YList, DeletesEachObjectOnceAfterItHasLeft)
{
    // Declared before the list and the taken object, because the destructors of the members still
    // write to it.
    std::vector<int> deaths;
    YList<Member> list;
    for (int id = 0; id < 6; ++id)
    {
        list.Emplace(id, list, deaths);
    }

    // Taking an object passes on its ownership: member 0 outlives Clear() and is missing from the
    // deaths below. Index 1 then holds member 2.
    const std::unique_ptr<Member> kept = list.TakeAt(0);
    list.RemoveAt(1);
    EXPECT_EQ(list.RemoveIf([](const Member& member) { return member.id == 3; }), 1);
    EXPECT_FALSE(list.Remove(kept.get()));
    list.Clear();
    EXPECT_THAT(deaths, ElementsAre(2, 3, 1, 4, 5));
}

TEST(YList, SortsByObjectWithoutMovingThem)
{
    YList<int> list;
    // The reference must survive the sort, which may reorder the list but not relocate its
    // objects.
    const int& three = list.Emplace(3);
    list.Emplace(1);
    list.Sort();
    // The new 3 goes before the equal one, which moves on to index 2. IndexOf() goes by address,
    // so it tells the two apart.
    EXPECT_EQ(list.InsertSorted(std::make_unique<int>(3)), 1);
    EXPECT_EQ(list.IndexOf(&three), 2);
    EXPECT_EQ(list.TryGet(3), nullptr);
    static_assert(std::ranges::bidirectional_range<const YList<int>>);
}

TEST(YKeyedArray, ANewEntryGoesBeforeEqualKeys)
{
    YKeyedArray<int, char> array;
    EXPECT_EQ(array.InsertSorted(5, 'a'), 0);
    EXPECT_EQ(array.InsertSorted(3, 'b'), 0);
    EXPECT_EQ(array.InsertSorted(5, 'c'), 1);
    EXPECT_EQ(array.InsertSorted(4, 'd'), 1);
    // The keys are now 3, 4, 5, 5, and the later of the equal entries comes first.
    EXPECT_EQ(array[2].value, 'c');
}

TEST(YStringTable, FindsEveryEntryAtEverySize)
{
    YStringTable<int> table;
    for (int count = 0; count < 20; ++count)
    {
        for (int index = 0; index < count; ++index)
        {
            // Searched in capitals but stored in small letters, so each hit also shows that case
            // is ignored.
            EXPECT_THAT(table.Find("NAME" + YString::FromInt(index)), testing::Pointee(index));
        }
        EXPECT_EQ(table.IndexOf("name" + YString::FromInt(count)), -1);
        table.InsertSorted("name" + YString::FromInt(count), count);
    }
}

TEST(YHashMap, KeysIgnoreCase)
{
    YHashMap<int> map;
    map.Set("Gain", 1);
    map.Set("GAIN", 2);
    map.Add("Pan", 3);
    EXPECT_THAT(map.Find("gain"), testing::Pointee(2));
    EXPECT_EQ(map.GetCount(), 2);
    EXPECT_TRUE(map.Remove("pan"));
    EXPECT_FALSE(map.Contains("Pan"));
}

} // namespace
