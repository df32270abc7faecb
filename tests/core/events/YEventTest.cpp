/*
 * Exercises events that call their handlers at once or wait in a queue until it is processed. The
 * fixture supplies one queue, one recording listener and one event, and the tests read the outcome
 * from the order of the recorded items and senders. Beyond plain delivery they cover lifetimes,
 * relays, exceptions and a second thread.
 */
#include "core/events/YEvent.h"

#include "core/object/YException.h"

#include <gmock/gmock.h>

#include <thread>

using testing::ElementsAre;
using testing::IsEmpty;

namespace
{
using ItemParams = YOnItemParams<int>;
using ItemEvent = YEvent<ItemParams>;

ItemParams Item(int item)
{
    return {{}, item};
}

struct Listener : YEventTarget
{
    void OnItem(const ItemParams& params) { items.push_back(params.item); }
    void OnNotify(const YOnNotifyParams& params) { senders.push_back(params.sender); }
    // Records -1, which no test fires as an item, to mark a call without parameters.
    void OnAnything() { items.push_back(-1); }

    std::vector<int> items;
    std::vector<YObject*> senders;
};

// Members are destroyed in reverse order: the event goes first, then its target, then the queue.
class YEventTest : public testing::Test
{
protected:
    YEventProcessor queue;
    Listener listener;
    ItemEvent event;
};
} // namespace

TEST_F(YEventTest, FiresAtOnceInOrderWithEveryKindOfHandler)
{
    event.Connect(&listener, &Listener::OnItem);
    event.Connect(&listener, &Listener::OnAnything);
    event.Connect(&listener, &Listener::OnNotify);
    event.Connect(&listener, [this](const ItemParams& params) { listener.items.push_back(params.item * 10); });

    // The handlers run in the order of connection: the item, the marker, and the item times ten.
    // The notify handler records only the sender.
    event.Fire({{&listener}, 3});
    EXPECT_THAT(listener.items, ElementsAre(3, -1, 30));
    EXPECT_THAT(listener.senders, ElementsAre(&listener));

    event.RemoveHandlerAt(0);
    // Three handlers are left, so index 3 is just past the end.
    EXPECT_THROW(event.RemoveHandlerAt(3), YException);
    event.RemoveHandlersOf(&listener);
    // With no handler connected, a post is refused and leaves nothing in the queue.
    EXPECT_FALSE(event.Post(queue, Item(4)));
    EXPECT_FALSE(queue.HasPendingEvents());
}

TEST_F(YEventTest, PostsRunInOrderAcrossEventsIncludingThosePostedMeanwhile)
{
    ItemEvent other;
    event.Connect(&listener, &Listener::OnItem);
    other.Connect(&listener, &Listener::OnItem);
    // Posts item 4 while the queue is already running item 2. It must wait behind item 3 but still
    // run in the same pass.
    other.Connect(&listener, [this] { event.Post(queue, Item(4)); });

    event.Post(queue, Item(1));
    other.Post(queue, Item(2));
    event.Post(queue, Item(3));
    EXPECT_THAT(listener.items, IsEmpty());
    queue.ProcessEvents();
    EXPECT_THAT(listener.items, ElementsAre(1, 2, 3, 4));
}

TEST_F(YEventTest, CancellingAndExecutingLeaveTheOtherFiringsInTheirPlaces)
{
    ItemEvent other;
    event.Connect(&listener, &Listener::OnItem);
    other.Connect(&listener, &Listener::OnItem);
    for (int item = 1; item <= 6; ++item)
        (item % 2 != 0 ? event : other).Post(queue, Item(item));

    // Runs only the oldest pending firing of this event, item 2, ahead of its turn. Cancelling
    // item 3 then leaves 1, 4, 5 and 6 in their original order.
    other.Execute();
    event.CancelPendingIf([](const ItemParams& params) { return params.item == 3; });
    queue.ProcessEvents();
    EXPECT_THAT(listener.items, ElementsAre(2, 1, 4, 5, 6));
    // With no firing left to run, the call throws.
    EXPECT_THAT([&] { other.Execute(); }, testing::ThrowsMessage<YException>("Index out of range."));
}

TEST_F(YEventTest, WhicheverOfTargetEventAndQueueDiesFirstCleansUp)
{
    {
        Listener shortLived;
        event.Connect(&shortLived, &Listener::OnItem);
        event.Connect(&shortLived, &Listener::OnAnything);
        // One of two connections is removed first, so the target's destruction must still find and
        // drop the other.
        event.RemoveHandlerAt(0);
        event.Post(queue, Item(1));
    }
    EXPECT_FALSE(event.HasHandlers());
    // The firing was posted while its target was alive; running it now must not call the destroyed
    // listener.
    queue.ProcessEvents();

    event.Connect(&listener, &Listener::OnItem);
    {
        // At the end of the block the event dies before the queue. Its death must clear its
        // firings from both queues and its relay from the outer event; the queue's death must
        // clear the outer event's firing.
        YEventProcessor shortLivedQueue;
        ItemEvent shortLived;
        shortLived.Connect(&listener, &Listener::OnItem);
        shortLived.Post(queue, Item(2));
        shortLived.Post(shortLivedQueue, Item(3));
        event.Connect(&shortLived, &ItemEvent::Relay);
        event.Post(shortLivedQueue, Item(4));
    }
    EXPECT_FALSE(event.HasPending());
    EXPECT_FALSE(queue.HasPendingEvents());
    // Only the direct connection to the listener remains, since the relay's target is gone.
    EXPECT_EQ(event.GetHandlerCount(), 1);
    EXPECT_THAT(listener.items, IsEmpty());
}

TEST_F(YEventTest, AHandlerMayDestroyALaterTargetAndAddHandlers)
{
    auto doomed = std::make_unique<Listener>();
    // Runs first, so the second handler's target is gone before its turn comes and must be
    // skipped.
    event.Connect(&listener, [&] {
        doomed.reset();
        event.Connect(&listener, &Listener::OnAnything);
    });
    event.Connect(doomed.get(), &Listener::OnItem);
    event.Connect(&listener, &Listener::OnItem);

    event.Fire(Item(1));
    // The handler added during this firing is not called yet. It first shows up as the -1 after
    // item 2.
    EXPECT_THAT(listener.items, ElementsAre(1));
    event.Fire(Item(2));
    EXPECT_THAT(listener.items, ElementsAre(1, 2, -1));
}

TEST_F(YEventTest, AHandlerMayDestroyItsEvent)
{
    for (YEventProcessor* processor : {static_cast<YEventProcessor*>(nullptr), &queue})
    {
        auto doomed = std::make_unique<ItemEvent>();
        // After the reset the handler still uses its capture and the parameters, so both must
        // outlive the event.
        doomed->Connect(&listener, [&](const ItemParams& params) {
            doomed.reset();
            listener.items.push_back(params.item);
        });
        doomed->Connect(&listener, &Listener::OnAnything);
        doomed->Fire({{nullptr, processor}, 7});
        queue.ProcessEvents();
    }
    // One item per round and no -1: the remaining handler is not called once the event is gone.
    EXPECT_THAT(listener.items, ElementsAre(7, 7));
}

TEST_F(YEventTest, ARelayKeepsSenderAndTiming)
{
    YEvent<> relayed;
    relayed.Connect(&listener, &Listener::OnNotify);
    event.Connect(&relayed, &YEvent<>::Relay);

    event.Fire({{&listener}, 0});
    EXPECT_THAT(listener.senders, ElementsAre(&listener));

    event.Post(queue, {{&queue}, 0});
    event.Execute();
    // A relayed firing that came from a queue is posted again instead of firing at once, so it is
    // still waiting here.
    EXPECT_TRUE(relayed.HasPending());
    queue.ProcessEvents();
    EXPECT_THAT(listener.senders, ElementsAre(&listener, &queue));
}

TEST_F(YEventTest, AThrowingHandlerLeavesTheLockFreeAndTheRestQueued)
{
    YEvent<> failing;
    failing.Connect(&listener, [] { ThrowError("Expected."); });
    event.Connect(&listener, &Listener::OnItem);
    failing.Post(queue, {});
    event.Post(queue, Item(1));

    EXPECT_THROW(queue.ProcessEvents(), YException);
    EXPECT_THAT(listener.items, IsEmpty());
    // Another thread would block here if the exception had left the queue's lock held by the first
    // one. The firing behind the failed one must still be delivered.
    std::thread([this] { queue.ProcessEvents(); }).join();
    EXPECT_THAT(listener.items, ElementsAre(1));
}

TEST_F(YEventTest, AHandlersAdditionalsChooseAndCompleteItsCalls)
{
    struct OnlyItem
    {
        // Compares the incoming item and replaces it in one step. The third shortcut matches only
        // if each call starts from the item as fired, not from the 100 put in by the first.
        bool Accept(ItemParams& params) const { return std::exchange(params.item, id) == wanted; }

        int wanted;
        int id;
    };
    YEvent<ItemParams, OnlyItem> shortcuts;
    for (const OnlyItem& shortcut : {OnlyItem{1, 100}, OnlyItem{2, 200}, OnlyItem{1, 300}})
        shortcuts.Connect(&listener, &Listener::OnItem, shortcut);

    shortcuts.Fire(Item(1));
    EXPECT_THAT(listener.items, ElementsAre(100, 300));
}

TEST_F(YEventTest, AnotherThreadMayPostAndRewireWhileTheQueueRuns)
{
    constexpr size_t kPosts = 2000;
    YEventTarget bystander;
    event.Connect(&listener, &Listener::OnItem);
    std::thread poster([&] {
        for (int item = 0; item < static_cast<int>(kPosts); ++item)
        {
            // Destroyed at the end of each pass with its firing possibly still queued, so cleaning
            // up competes with the running queue.
            YEvent<> fleeting;
            fleeting.Connect(&bystander, [] {});
            fleeting.Post(queue, {});
            event.Connect(&bystander, [] {});
            event.Post(queue, Item(item));
            // Removes just the bystander's handlers; the listener stays connected throughout.
            event.RemoveHandlersOf(&bystander);
        }
    });
    // The listener is called only on this thread, so its items can be read here without a lock.
    while (listener.items.size() < kPosts)
        queue.ProcessEvents();
    poster.join();
    EXPECT_TRUE(std::ranges::is_sorted(listener.items));
}
