#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace {

// An engine object with nothing else to it; destroying it is resetting its pointer.
class Owner : public engine::Object {};

// One event, a record of the handlers called (one letter each) and an owner that a case may
// destroy before or during a dispatch.
struct Subject {
    engine::Event<> event;
    std::string calls;
    std::unique_ptr<Owner> owner = std::make_unique<Owner>();
    engine::Event<>::Id later = 0;
    int dispatch = 0;

    std::function<void()> Record(char name) {
        return [this, name] { calls += name; };
    }
};

struct DispatchCase {
    const char* name;
    std::function<void(Subject&)> setUp;
    const char* first;   // calls made by the first dispatch
    const char* second;  // and by the next one
};

class EventDispatchTest : public testing::TestWithParam<DispatchCase> {};

TEST_P(EventDispatchTest, CallsTheHandlersTheContractPromises) {
    const DispatchCase& c = GetParam();
    Subject subject;
    c.setUp(subject);
    subject.dispatch = 1;
    subject.event.Invoke();
    EXPECT_EQ(subject.calls, c.first);
    subject.calls.clear();
    subject.dispatch = 2;
    subject.event.Invoke();
    EXPECT_EQ(subject.calls, c.second);
}

const DispatchCase DISPATCH_CASES[] = {
    {"InSubscriptionOrder",
     [](Subject& s) {
         s.event.Add(s.Record('A'));
         s.event.Add(s.Record('B'));
     },
     "AB", "AB"},
    {"HandlerRemovesItself",
     [](Subject& s) {
         auto id = std::make_shared<engine::Event<>::Id>();
         *id = s.event.Add([&s, id] {
             s.calls += 'A';
             s.event.Remove(*id);
         });
         s.event.Add(s.Record('B'));
     },
     "AB", "B"},
    {"HandlerRemovesALaterOne",
     [](Subject& s) {
         s.event.Add([&s] {
             s.calls += 'A';
             s.event.Remove(s.later);
         });
         s.later = s.event.Add(s.Record('B'));
         s.event.Add(s.Record('C'));
     },
     "AC", "AC"},
    {"HandlerAddedDuringDispatchWaitsForTheNext",
     [](Subject& s) {
         s.event.Add([&s] {
             s.calls += 'A';
             if (s.dispatch == 1) s.event.Add(s.Record('D'));
         });
         s.event.Add(s.Record('B'));
     },
     "AB", "ABD"},
    {"HandlerDispatchesAgainAndRemovesALaterOne",
     [](Subject& s) {
         s.event.Add([&s] {
             s.calls += 'A';
             if (s.dispatch == 1) {
                 s.dispatch = 3;
                 s.event.Invoke();
             } else if (s.dispatch == 3) {
                 s.event.Remove(s.later);
             }
         });
         s.later = s.event.Add(s.Record('B'));
         s.event.Add(s.Record('C'));
     },
     "AACC", "AC"},
    {"HandlerClearsTheEvent",
     [](Subject& s) {
         s.event.Add([&s] {
             s.calls += 'A';
             s.event.Clear();
         });
         s.event.Add(s.Record('B'));
     },
     "A", ""},
    {"OwnedHandlerRunsWhileItsOwnerLives",
     [](Subject& s) {
         s.event.Add(s.owner.get(), s.Record('O'));
         s.event.Add(s.Record('B'));
     },
     "OB", "OB"},
    {"OwnerDestroyedBeforeDispatch",
     [](Subject& s) {
         s.event.Add(s.owner.get(), s.Record('O'));
         s.event.Add(s.Record('B'));
         s.owner.reset();
     },
     "B", "B"},
    {"OwnerDestroyedDuringDispatch",
     [](Subject& s) {
         s.event.Add([&s] {
             s.calls += 'A';
             s.owner.reset();
         });
         s.event.Add(s.owner.get(), s.Record('O'));
         s.event.Add(s.Record('B'));
     },
     "AB", "AB"},
    {"OneShotRunsOnce",
     [](Subject& s) {
         s.event.AddOnce(s.Record('X'));
         s.event.Add(s.Record('B'));
     },
     "XB", "B"},
    {"OneShotIsRemovedBeforeItsCall",
     [](Subject& s) {
         // It dispatches the event again from inside itself, and is not called a second time.
         s.event.AddOnce([&s] {
             s.calls += 'X';
             s.event.Invoke();
         });
         s.event.Add(s.Record('B'));
     },
     "XBB", "B"},
    {"OneShotRemovedBeforeDispatch",
     [](Subject& s) {
         const auto id = s.event.AddOnce(s.Record('X'));
         s.event.Add(s.Record('B'));
         s.event.Remove(id);
     },
     "B", "B"},
    {"OwnedOneShotRunsOnceWhileItsOwnerLives",
     [](Subject& s) { s.event.AddOnce(s.owner.get(), s.Record('X')); },
     "X", ""},
    {"OwnedOneShotOfADestroyedOwner",
     [](Subject& s) {
         s.event.AddOnce(s.owner.get(), s.Record('X'));
         s.event.Add(s.Record('B'));
         s.owner.reset();
     },
     "B", "B"},
};

INSTANTIATE_TEST_SUITE_P(Event, EventDispatchTest, testing::ValuesIn(DISPATCH_CASES),
                         [](const testing::TestParamInfo<DispatchCase>& info) { return info.param.name; });

// The dispatch goes on over the handlers it began with when one of them destroys the event.
TEST(EventTest, AHandlerMayDestroyTheEventItRunsFrom) {
    auto event = std::make_unique<engine::Event<>>();
    std::string calls;
    event->Add([&] {
        calls += 'A';
        event.reset();
    });
    event->Add([&] { calls += 'B'; });
    event->Invoke();
    EXPECT_EQ(calls, "AB");
    EXPECT_EQ(event, nullptr);
}

// A dropped handler lets go of what it captured, even on an event that is never dispatched
// (events of long-lived objects collect subscriptions of every world).
TEST(EventTest, HandlersOfDestroyedOwnersAreDroppedAndReleaseTheirCaptures) {
    engine::Event<int> event;
    auto owner = std::make_unique<Owner>();
    auto captured = std::make_shared<int>(0);
    event.Add(owner.get(), [captured](int) {});
    const auto once = event.AddOnce([captured](int) {});
    EXPECT_EQ(event.Count(), 2u);

    owner.reset();
    EXPECT_EQ(event.Count(), 1u);
    event.Invoke(1);
    EXPECT_EQ(captured.use_count(), 1);
    EXPECT_FALSE(event.HasHandlers());
    event.Remove(once);  // already gone: nothing to do

    auto another = std::make_unique<Owner>();
    event.Add(another.get(), [captured](int) {});
    another.reset();
    for (int i = 0; i < 40; ++i) event.Add([](int) {});
    EXPECT_EQ(captured.use_count(), 1);
    EXPECT_EQ(event.Count(), 40u);
}

}  // namespace
