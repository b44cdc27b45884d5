/*
 * Checks how events identify, order and call their handlers, and how a Ref behaves once its object
 * is gone. Listener appends to a shared string, so the final text gives both who was called and in
 * what order.
 */
#include <gtest/gtest.h>

#include "engine/core/Event.h"

namespace {

struct Listener : Tracked {
  Listener(std::string& heard, char name) : heard(heard), name(name) {}
  void Hear() { heard += name; }
  void HearNumber(int number) { heard += std::to_string(number); }

  std::string& heard;
  char name;
};

TEST(Event, AHandlerIsKnownByOwnerAndMethod) {
  std::string heard;
  Listener a(heard, 'a'), b(heard, 'b');
  Event<int> event;
  event += {a, &Listener::Hear};
  event += {b, &Listener::Hear};
  event += {b, &Listener::HearNumber};
  // Adding a known handler again moves it to the end instead of doubling it: raising 7 gives
  // "b7a", not "ab7" or "ab7a". Reference, pointer and Ref name the same owner.
  event += {&a, &Listener::Hear};
  event(7);
  event -= {Ref(b), &Listener::Hear};
  event(8);
  EXPECT_EQ(heard, "b7a8a");
}

TEST(Event, ARaiseWalksASnapshotButSkipsDestroyedOwners) {
  std::string heard;
  Listener first(heard, '1'), removed(heard, 'r'), added(heard, 'n');
  auto destroyed = std::make_unique<Listener>(heard, 'd');
  Event<> event;
  event += {first, [&] {
              event -= {removed, &Listener::Hear};
              event += {added, &Listener::Hear};
              destroyed.reset();
            }};
  event += {removed, &Listener::Hear};
  event += {destroyed, &Listener::Hear};
  event();
  EXPECT_EQ(heard, "r");
  // The first handler runs again and adds the listener once more, yet 'n' is heard once.
  event();
  EXPECT_EQ(heard, "rn");
}

TEST(Event, SurvivesBeingRaisedAgainAndDestroyedByAHandlerThatThrows) {
  std::string heard;
  Listener listener(heard, 'x');
  auto event = std::make_unique<Event<int>>();
  *event += {listener, [&](int depth) {
               // The nested raise destroys the event and throws, yet both raises still reach
               // HearNumber: the inner adds "1", then the outer "0".
               if (depth == 0) return (*event)(1);
               event.reset();
               throw std::runtime_error("expected");
             }};
  *event += {listener, &Listener::HearNumber};
  (*event)(0);
  EXPECT_EQ(heard, "10");
}

TEST(Ref, StaysEmptyWhenItsSlotIsUsedAgain) {
  std::string heard;
  auto old = std::make_unique<Listener>(heard, 'o');
  const Ref<Listener> ref = *old;
  old.reset();
  // Created right after the old listener is gone so that it can take the freed slot, which the old
  // ref must not mistake for its own.
  const Listener successor(heard, 's');
  EXPECT_FALSE(ref);
  EXPECT_EQ(ref, nullptr);
  EXPECT_THROW(ref->Hear(), std::logic_error);
}

}  // namespace
