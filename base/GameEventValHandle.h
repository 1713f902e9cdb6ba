#pragma once

#include "base/GameEvent.h"
#include "base/ValHandle.h"

namespace zanthmerlow::base {

// Copy-on-write handle over a game event. The forwarders read through constant access and never
// copy; changes through non-constant access give this handle its own event first, so editing
// one record never changes the events of a copy of it. One thread uses a handle at a time.
class GameEventValHandle : public ValHandle<GameEvent> {
public:
    GameEventValHandle() = default;
    // Takes ownership; not rooted.
    explicit GameEventValHandle(GameEvent* event);
    GameEventValHandle(const GameEventValHandle&) = default;
    GameEventValHandle& operator=(const GameEventValHandle&) = default;
    ~GameEventValHandle() override = default;

    bool isScanEvent() const;
    bool isKeyEvent() const;
    bool isInitKeyEvent() const;
    bool isMoveKeyEvent() const;
    bool isDefinitiveMoveKeyEvent() const;
    bool isScanOrClockEvent() const;
    bool isDeterminedKeyEvent() const;
    bool isAmbiguousKeyEvent() const;
    bool isImpossibleKeyEvent() const;
    bool isMarked() const;
    bool isOutputted() const;
    // Events without such a number answer -1, so n = -1 matches them.
    bool hasScanOrClockNr(int n) const;
    bool hasKeyNr(int n) const;

private:
    const GameEvent& read() const { return *ValHandle<GameEvent>::operator->(); }
};

}  // namespace zanthmerlow::base
