#pragma once

#include <mutex>
#include <set>

#include "base/ApplicationException.h"
#include "base/Listener.h"

namespace zanthmerlow::base {

// A set of listeners of the interface L, called one after the other in the order of their
// addresses. The observable does not own its listeners: each must be removed before it dies.
// Threading: add, remove and notify may come from any thread. The lock is held while every
// listener runs, so a listener must not add, remove or notify through the observable that is
// calling it (its own thread would block).
template <class L>
class Observable {
public:
    Observable() = default;
    Observable(const Observable&) = delete;
    Observable& operator=(const Observable&) = delete;
    virtual ~Observable() = default;

    virtual void addListener(L* listener) {
        std::lock_guard<std::mutex> lock(mutex_);
        if (!listeners_.insert(listener).second) {
            throw ApplicationException(
                "Observable<T>::addListener : listener already exists in the set!");
        }
    }

    virtual void removeListener(L* listener) {
        std::lock_guard<std::mutex> lock(mutex_);
        if (listeners_.erase(listener) == 0) {
            throw ApplicationException(
                "Observable<T>::removeListener : listener does not exist in the set!");
        }
    }

    // Calls `operation` on every listener; a parameter taken by value gets a fresh copy of the
    // argument for each listener. An exception from a listener ends the walk and reaches the
    // caller.
    template <class... Params, class... Args>
    void notify(void (L::*operation)(Params...), const Args&... args) {
        std::lock_guard<std::mutex> lock(mutex_);
        for (L* listener : listeners_) {
            (listener->*operation)(args...);
        }
    }

private:
    // Guards listeners_; held for a whole notification, listeners' own work included.
    std::mutex mutex_;
    std::set<L*> listeners_;
};

// The form a class holds as a member to offer listener registration for values it passes on.
template <class L>
class ObservableDelegate : public Observable<L> {};

}  // namespace zanthmerlow::base
