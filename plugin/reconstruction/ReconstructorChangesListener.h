#pragma once

#include "base/GameDataValHandle.h"
#include "base/GameEventValHandle.h"
#include "base/GameResult.h"
#include "base/Listener.h"
#include "base/MoveValHandle.h"
#include "base/PositionValHandle.h"
#include "plugin/common/EventSink.h"

// The last listener of the reconstruction chain: turns what is new in each output record into
// moves, key positions and results for the hub, and reports the reconstruction's status.
// Threading: called on the reconstruction worker only; it keeps no state between calls.
class ReconstructorChangesListener
    : public zanthmerlow::base::Listener<zanthmerlow::base::GameDataValHandle> {
public:
    explicit ReconstructorChangesListener(EventSink sink);
    ~ReconstructorChangesListener() override = default;

    // Raises ApplicationException when the record cannot be read; that ends the worker.
    void updated(zanthmerlow::base::GameDataValHandle output) override;

private:
    // Returns whether the record held any key event.
    bool sendNewEvents(const zanthmerlow::base::GameData& output);
    // A start position as a key; a move as the move and then its key; a game end as a result.
    void sendNewKey(const zanthmerlow::base::PositionValHandle& from,
                    const zanthmerlow::base::GameEventValHandle& event);
    void sendStatus(const zanthmerlow::base::GameData& output);
    void sendKey(const zanthmerlow::base::PositionValHandle& position);
    void sendMoveEvent(const zanthmerlow::base::PositionValHandle& from,
                       const zanthmerlow::base::MoveValHandle& move,
                       const zanthmerlow::base::PositionValHandle& to);
    void sendGameResultEvent(const zanthmerlow::base::GameResult& result);

    const int id_;
    EventSink sink_;
};
