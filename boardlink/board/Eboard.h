#pragma once

#include <atomic>

#include "base/Observable.h"
#include "boardlink/board/EbListener.h"
#include "boardlink/board/LinkClock.h"

namespace zanthmerlow::tolven {

// A sensor board on the link, seen by the plug-in core through its listeners.
// Thread rule: the listener set brings its own lock (listeners may be added and removed from any
// thread); every other operation comes under the controller's mutex.
class Eboard : public base::Observable<EbListener> {
public:
    explicit Eboard(int address) : address_(address) {}
    ~Eboard() override = default;

    void addListener(EbListener* listener) override;
    void removeListener(EbListener* listener) override;
    virtual LinkTime getLastScanTime() const;
    virtual void reset();

    int getAddress() const { return address_; }
    bool hasListeners() const { return listenerCount_ > 0; }

private:
    int address_;
    // Mirrors the size of the listener set, which does not tell it.
    std::atomic<int> listenerCount_{0};
};

}  // namespace zanthmerlow::tolven
