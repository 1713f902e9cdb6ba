/*
 * Tests that Observable and ObservableDelegate pass notifications to their registered listeners,
 * and that DataProcessingFilter runs its processor on a value before notifying its own listeners.
 * RecordingListener logs each value it gets and then changes it, so a test can tell whether
 * listeners see each other's changes. ThrowingListener fails during notification. errorText turns
 * an ApplicationException into its message so that error texts can be compared exactly.
 */
#include "base/Observable.h"

#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/DataProcessingFilter.h"
#include "base/LevelGuard.h"
#include "base/ValHandle.h"
#include "support/LogCapture.h"

namespace zanthmerlow::base {
namespace {

// Payload of the handles used below; the tests change value to find out whether a listener's
// handle shares the caller's object.
struct Counter {
    int value = 0;
};
using CounterHandle = ValHandle<Counter>;

// Records what it receives, then changes its own copy of the value.
class RecordingListener : public Listener<CounterHandle> {
public:
    void updated(CounterHandle value) override {
        // A null handle is logged as -1, so an empty notification still leaves a trace in
        // received.
        received.push_back(value.isNull() ? -1 : (*value).value);
        if (value.isNotNull()) {
            // The change comes after the value is logged, so it can only show up in what later
            // listeners or the caller see.
            value->value += 100;
        }
        // calls is optional; when it is null, the order of calls is not recorded.
        if (calls != nullptr) {
            calls->push_back(this);
        }
    }
    std::vector<int> received;
    std::vector<const RecordingListener*>* calls = nullptr;
};

class ThrowingListener : public Listener<CounterHandle> {
public:
    void updated(CounterHandle) override { throw std::runtime_error("listener failed"); }
};

// Returns the message of an ApplicationException thrown by call, or "no exception" if call returns
// normally; any other exception type passes through.
template <class Call>
std::string errorText(Call call) {
    try {
        call();
    } catch (const ApplicationException& e) {
        return e.what();
    }
    return "no exception";
}

TEST(ObservableTest, NotifyingWithoutListenersDoesNothing) {
    Observable<Listener<CounterHandle>> observable;
    EXPECT_NO_THROW(observable.notify(&Listener<CounterHandle>::updated, CounterHandle()));
}

// The duplicate add and the second remove must both fail with these exact texts, and the first
// registration must survive the failed duplicate.
TEST(ObservableTest, RefusesDuplicatesAndAbsentListeners) {
    ObservableDelegate<Listener<CounterHandle>> observable;
    RecordingListener listener;
    observable.addListener(&listener);
    EXPECT_EQ("Observable<T>::addListener : listener already exists in the set!",
              errorText([&] { observable.addListener(&listener); }));
    observable.notify(&Listener<CounterHandle>::updated, CounterHandle(new Counter{1}));
    // A single entry shows that the listener is registered once, not twice.
    EXPECT_EQ(std::vector<int>{1}, listener.received);

    observable.removeListener(&listener);
    EXPECT_EQ("Observable<T>::removeListener : listener does not exist in the set!",
              errorText([&] { observable.removeListener(&listener); }));
    observable.notify(&Listener<CounterHandle>::updated, CounterHandle(new Counter{2}));
    // Still {1}: after removal, the value 2 never reaches the listener.
    EXPECT_EQ(std::vector<int>{1}, listener.received);
}

TEST(ObservableTest, ListenersGetOwnCopiesInAddressOrder) {
    Observable<Listener<CounterHandle>> observable;
    RecordingListener listeners[3];
    std::vector<const RecordingListener*> calls;
    // Listeners are added in reverse index order, so the expected call order 0, 1, 2 shows that
    // notification follows address order, not insertion order.
    for (int i = 2; i >= 0; --i) {
        listeners[i].calls = &calls;
        observable.addListener(&listeners[i]);
    }
    const CounterHandle value(new Counter{7});
    observable.notify(&Listener<CounterHandle>::updated, value);

    EXPECT_EQ((std::vector<const RecordingListener*>{&listeners[0], &listeners[1], &listeners[2]}),
              calls);
    for (const RecordingListener& listener : listeners) {
        EXPECT_EQ(std::vector<int>{7}, listener.received) << "no listener sees another's change";
    }
    // Each listener added 100 to its own handle, yet the caller's value is still 7.
    EXPECT_EQ(7, value->value);
}

TEST(ObservableTest, FailingListenerEndsTheWalkAndReleasesTheLock) {
    Observable<Listener<CounterHandle>> observable;
    struct Pair {
        ThrowingListener first;
        RecordingListener second;
    } pair;
    // Guarantees that first has the lower address and so is notified before second, as the
    // previous test shows.
    ASSERT_LT(static_cast<void*>(&pair.first), static_cast<void*>(&pair.second));
    observable.addListener(&pair.second);
    observable.addListener(&pair.first);
    EXPECT_THROW(observable.notify(&Listener<CounterHandle>::updated, CounterHandle()),
                 std::runtime_error);
    // second was never reached because the throw ended the walk.
    EXPECT_TRUE(pair.second.received.empty());
    observable.removeListener(&pair.first);  // would block if the lock were still held
    observable.notify(&Listener<CounterHandle>::updated, CounterHandle());
    // Once the thrower is removed, second receives the null handle, logged as -1.
    EXPECT_EQ(std::vector<int>{-1}, pair.second.received);
}

// Observables of other listener interfaces pass any operation with its own arguments.
TEST(ObservableTest, NotifiesAnyListenerOperation) {
    // notify forwards any member function of the listener type together with the arguments given
    // for it.
    struct PortListener {
        virtual ~PortListener() = default;
        virtual void portClosed(int code, std::string reason) = 0;
    };
    struct Recorder : PortListener {
        void portClosed(int code, std::string reason) override {
            text = std::to_string(code) + " " + reason;
        }
        std::string text;
    } recorder;
    Observable<PortListener> observable;
    observable.addListener(&recorder);
    observable.notify(&PortListener::portClosed, 5, std::string("unplugged"));
    EXPECT_EQ("5 unplugged", recorder.text);
}

struct AddOne {
    // Changes the handle it receives and returns that same handle.
    CounterHandle operator()(CounterHandle value) {
        value->value += 1;
        return value;
    }
};

struct DropValue {
    // Drops its input and returns an empty handle.
    CounterHandle operator()(CounterHandle) { return CounterHandle(); }
};

TEST(DataProcessingFilterTest, PassesTheProcessedValueOn) {
    DataProcessingFilter<CounterHandle, AddOne, CounterHandle> filter{AddOne()};
    RecordingListener listener;
    filter.addListener(&listener);
    const CounterHandle input(new Counter{1});
    filter.updated(input);
    EXPECT_EQ(std::vector<int>{2}, listener.received);
    // input stays at 1 while the listener sees 2.
    EXPECT_EQ(1, input->value) << "the processor works on a copy";
}

TEST(DataProcessingFilterTest, EmptyResultStillReachesListeners) {
    DataProcessingFilter<CounterHandle, DropValue, CounterHandle> filter{DropValue()};
    RecordingListener listener;
    filter.addListener(&listener);
    filter.updated(CounterHandle(new Counter{1}));
    // -1 means the filter passes the empty result on instead of suppressing it.
    EXPECT_EQ(std::vector<int>{-1}, listener.received);
}

TEST(DataProcessingFilterTest, LogsEntryAndExitOnlyAtLevelSix) {
    DataProcessingFilter<CounterHandle, AddOne, CounterHandle> filter{AddOne()};
    // Runs once at level 5 and once at level 6; each guard and capture lasts only for its own
    // iteration.
    for (int level : {5, 6}) {
        const LevelGuard guard(level);
        const testsupport::LogCapture capture;
        filter.updated(CounterHandle(new Counter{}));
        const auto entries =
            capture.recordsWithText("DataProcessingFilter processing and notifying input");
        const auto exits =
            capture.recordsWithText("DataProcessingFilter finished processing and notifying input");
        const std::size_t expected = level == 6 ? 1 : 0;
        EXPECT_EQ(expected, entries.size()) << level;
        EXPECT_EQ(expected, exits.size()) << level;
        // The counts are checked first, so this block indexes entries and exits only when each
        // holds exactly one record.
        if (level == 6 && entries.size() == 1 && exits.size() == 1) {
            EXPECT_EQ("Entry", entries[0].msgTypeName);
            EXPECT_EQ("Exit", exits[0].msgTypeName);
            EXPECT_EQ("DataProcessingFilter::updated", exits[0].senderName);
        }
    }
}

}  // namespace
}  // namespace zanthmerlow::base
