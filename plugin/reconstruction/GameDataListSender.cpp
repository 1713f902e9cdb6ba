/*
 * Passes each game list from the game-list builder on to the hub as an event through the sink,
 * after dropping the games that hold no moves.
 */
#include "plugin/reconstruction/GameDataListSender.h"

#include <utility>

#include <boost/format.hpp>

#include "base/GameDataList.h"
#include "base/LogMessage.h"
#include "base/SimpleLog.h"
#include "wxtools/GameDataListEvent.h"
#include "wxtools/SourceIds.h"

using zanthmerlow::base::GameDataListValHandle;
using zanthmerlow::base::LogMessage;
using zanthmerlow::base::SimpleLog;

GameDataListSender::GameDataListSender(EventSink sink)
    : id_(zanthmerlow::wxtools::ID_RECONSTRUCTOR_CONNECTION), sink_(std::move(sink)) {}

void GameDataListSender::updated(GameDataListValHandle list) {
    if (list.isNotNull()) {
        SimpleLog::writeLevel4(
            LogMessage((boost::format("Sending GameDataList to Heart. Size is %1%") %
                        std::as_const(list)->getGames().size())
                           .str(),
                       532, "GameDataListSender", 81, "updated"));
        list->removeGamesWithoutMoves(false);
    }
    // A null list is still sent, unchanged, because only the log and the pruning depend on a
    // non-null handle; the event goes to the sink as a raw pointer.
    sink_(new zanthmerlow::wxtools::GameDataListEvent(id_, list));
}
