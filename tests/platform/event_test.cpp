/*
 * Pins down what an event does when its listeners change during a fire, when one throws, and when
 * a connection and the event's owner end in either order. Listeners write names into a journal
 * that is compared with the expected order after a fire. The last tests hold scoped connections to
 * a button's click, which remove their listener when they end, and count clicks instead.
 */
#include "platform/engine/event.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "hook_recorder.h"
#include "platform/engine/button.h"
#include "platform/engine/engine.h"

namespace mf {
namespace {

using testing::EngineTest;
using testing::Journal;

// A removal takes hold at once, so a listener removed before its turn is skipped even in the
// current fire. An added one first runs in the next fire.
TEST(EventTest, ListenersAddedOrRemovedWhileItFiresWaitForTheNextFire) {
  // Each case wires listeners named A, B, C...; `connections` lets them remove each other.
  using Wiring = std::function<void(Event<>&, Journal&, std::map<std::string, Connection>&)>;
  struct Case {
    const char* name;
    Wiring wire;
    // What each of the two fires adds by itself, not the running total.
    Journal firstFire, secondFire;
  };
  const Case cases[] = {
      {"a listener removes itself",
       [](Event<>& e, Journal& j, std::map<std::string, Connection>& c) {
         // The connection is looked up in the map when the listener runs, since Add has not
         // returned it yet while the lambda is being made. The captures refer to the loop's own
         // objects, which outlive both fires.
         c["A"] = e.Add([&] {
           j.push_back("A");
           e.Remove(c["A"]);
         });
         e.Add([&] { j.push_back("B"); });
       },
       {"A", "B"},
       {"B"}},
      {"an earlier listener removes a later one",
       [](Event<>& e, Journal& j, std::map<std::string, Connection>& c) {
         e.Add([&] {
           j.push_back("A");
           e.Remove(c["B"]);
         });
         c["B"] = e.Add([&] { j.push_back("B"); });
         e.Add([&] { j.push_back("C"); });
       },
       {"A", "C"},
       {"A", "C"}},
      {"a later listener removes an earlier one",
       [](Event<>& e, Journal& j, std::map<std::string, Connection>& c) {
         c["A"] = e.Add([&] { j.push_back("A"); });
         e.Add([&] {
           j.push_back("B");
           e.Remove(c["A"]);
         });
       },
       {"A", "B"},
       {"B"}},
      {"a listener removes every listener",
       [](Event<>& e, Journal& j, std::map<std::string, Connection>&) {
         // A has already run, B is dropped before its turn, and the second fire finds nobody.
         e.Add([&] {
           j.push_back("A");
           e.RemoveAll();
         });
         e.Add([&] { j.push_back("B"); });
       },
       {"A"},
       {}},
      {"a listener adds another",
       [](Event<>& e, Journal& j, std::map<std::string, Connection>& c) {
         e.Add([&] {
           j.push_back("A");
           // An empty Connection tests false, so C is added in the first fire only. Without the
           // check, A would add one more C at every fire.
           if (!c["C"]) c["C"] = e.Add([&] { j.push_back("C"); });
         });
         e.Add([&] { j.push_back("B"); });
       },
       {"A", "B"},
       {"A", "B", "C"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Event<> event;
    Journal journal;
    std::map<std::string, Connection> connections;
    c.wire(event, journal, connections);
    event.Invoke();
    // The exchange empties the journal, so the check after the second Invoke sees that fire alone.
    EXPECT_EQ(std::exchange(journal, {}), c.firstFire);
    event.Invoke();
    EXPECT_EQ(journal, c.secondFire);
  }
}

TEST(EventTest, ListenersRunInOrderWithTheArguments) {
  Event<int, const std::string&> event;
  Journal journal;
  event.Add(
      [&](int n, const std::string& s) { journal.push_back("first " + std::to_string(n) + s); });
  const Connection second = event.Add(
      [&](int n, const std::string& s) { journal.push_back("second " + std::to_string(n) + s); });
  event.Invoke(3, "x");
  event.Remove(second);
  event.Remove(second);  // already gone: ignored
  // A default Connection stands for no listener, and removing it leaves the count as it was.
  event.Remove(Connection{});
  event.Invoke(4, "y");
  EXPECT_EQ(journal, (Journal{"first 3x", "second 3x", "first 4y"}));
  EXPECT_EQ(event.ListenerCount(), 1u);
}

TEST(EventTest, AConnectionRemovesOnlyTheListenerOfItsOwnEvent) {
  Event<> first, second;
  Journal journal;
  // Both events hold a single listener, their first. If a token were just a position or a count
  // within its event, this one would also match the listener in the second event.
  const Connection a = first.Add([&] { journal.push_back("first"); });
  second.Add([&] { journal.push_back("second"); });
  second.Remove(a);  // a token of another event
  first.Invoke();
  second.Invoke();
  EXPECT_EQ(journal, (Journal{"first", "second"}));
  EXPECT_EQ(second.ListenerCount(), 1u);
}

TEST(EventTest, AThrowingListenerEndsThatFireAndLeavesTheEventWorking) {
  Event<> event;
  Journal journal;
  bool fail = true;
  // Declared ahead of its listener so that the one before it can capture it; it is filled when C
  // is added below.
  Connection removed;
  event.Add([&] { journal.push_back("A"); });
  // In the first fire this removes C and throws, so D is not reached either. In the second it
  // removes a connection that is already gone, which does nothing, and returns normally.
  event.Add([&] {
    event.Remove(removed);
    if (fail) throw std::runtime_error("boom");
  });
  removed = event.Add([&] { journal.push_back("C"); });
  event.Add([&] { journal.push_back("D"); });
  EXPECT_THROW(event.Invoke(), std::runtime_error);
  EXPECT_EQ(std::exchange(journal, {}), Journal{"A"});
  // The fire is over: the removal made during it is compacted and the next fire is whole.
  EXPECT_EQ(event.ListenerCount(), 3u);
  fail = false;
  // Added after the failed fire, E must take part in the very next one. If the event still took
  // itself to be firing, E would be held back.
  const Connection late = event.Add([&] { journal.push_back("E"); });
  event.Invoke();
  EXPECT_EQ(std::exchange(journal, {}), (Journal{"A", "D", "E"}));
  event.Remove(late);
  EXPECT_EQ(event.ListenerCount(), 3u);
}

// Listens to a button elsewhere for as long as it lives.
struct ClickCounter : Component {
  int clicks = 0;
  // Ends with the component and takes the listener along, so the captured this is not called after
  // the counter is freed.
  ScopedConnection<Button> connection;
  void Watch(Button& button) {
    // Assigning drops the connection held before, so the counter listens to one button at a time.
    connection = Listen(&button, &Button::onClick, [this] { ++clicks; });
  }
};

class ScopedConnectionTest : public EngineTest {
 protected:
  Button& NewButton() { return engine().CreateGameObject("btnPlay").AddComponent<Button>(); }
};

TEST_F(ScopedConnectionTest, DisconnectsWhenItsHolderGoes) {
  Button& button = NewButton();
  int clicks = 0;
  {
    auto connection = Listen(&button, &Button::onClick, [&] { ++clicks; });
    EXPECT_TRUE(button.Click());
  }
  // A click is accepted even when nobody listens.
  EXPECT_TRUE(button.Click());
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(button.onClick.HasListeners());

  GameObject& holder = engine().CreateGameObject("holder");
  ClickCounter& counter = holder.AddComponent<ClickCounter>();
  counter.Watch(button);
  button.Click();
  EXPECT_EQ(counter.clicks, 1);
  engine().Destroy(&holder);
  // Destroy only marks the object; the frame run here carries it out and ends the connection.
  Step();
  EXPECT_FALSE(button.onClick.HasListeners());
  button.Click();  // under the sanitizers: no call into the freed counter
}

TEST_F(ScopedConnectionTest, ReplacingOrMovingItKeepsOneListener) {
  Button& button = NewButton();
  int first = 0, second = 0;
  auto connection = Listen(&button, &Button::onClick, [&] { ++first; });
  // The new listener is added first, then the assignment drops the old one, which leaves first at
  // 0.
  connection = Listen(&button, &Button::onClick, [&] { ++second; });
  auto moved = std::move(connection);
  // If the moved-from connection still held the listener, this would remove it and second would
  // stay 0.
  connection.Disconnect();  // moved from: holds nothing
  button.Click();
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
  EXPECT_EQ(button.onClick.ListenerCount(), 1u);
}

TEST_F(ScopedConnectionTest, IsSafeWhenTheEventsOwnerWentFirst) {
  // Under the sanitizers: disconnecting reaches nothing freed.
  {
    // The button goes during the Step while the connection lives on to the end of the block, so it
    // disconnects from an event that no longer exists.
    GameObject& panel = engine().CreateGameObject("panel");
    auto connection = Listen(&panel.AddComponent<Button>(), &Button::onClick, [] {});
    engine().Destroy(&panel);
    Step();
  }
  GameObject& panel = engine().CreateGameObject("panel");
  GameObject& holder = engine().CreateGameObject("holder");
  // The same order with the connection inside a component: it ends when the holder is destroyed, a
  // frame after the button.
  holder.AddComponent<ClickCounter>().Watch(panel.AddComponent<Button>());
  engine().Destroy(&panel);
  Step();
  engine().Destroy(&holder);
  Step();
  EXPECT_EQ(engine().Find("holder"), nullptr);
}

}  // namespace
}  // namespace mf
