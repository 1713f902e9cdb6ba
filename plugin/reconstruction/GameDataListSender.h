#pragma once

#include "base/GameDataListValHandle.h"
#include "base/Listener.h"
#include "plugin/common/EventSink.h"

// Forwards every game list of the game-list builder to the hub, without the games that hold no
// definitive move. Threading: called on the game-list builder's thread only.
class GameDataListSender
    : public zanthmerlow::base::Listener<zanthmerlow::base::GameDataListValHandle> {
public:
    explicit GameDataListSender(EventSink sink);
    ~GameDataListSender() override = default;

    void updated(zanthmerlow::base::GameDataListValHandle list) override;

private:
    const int id_;
    EventSink sink_;
};
