/*
 * Shared answers of the stone games: which start types have a start position, how default notation
 * and coordinate formats resolve, and which result and takeback moves join the generated moves.
 */
#include "games/StoneGames.h"

#include <string>

#include "base/ApplicationException.h"
#include "base/GameResult.h"
#include "base/InitialPositionTypes.h"
#include "base/Position.h"

namespace zanthmerlow::games::StoneGames {

using base::CoordinateFormat;
using base::InitialPositionTypes;

bool hasInitialPosition(int startType, const char* className) {
    switch (startType) {
        case InitialPositionTypes::INIT_DEFAULT:
        case InitialPositionTypes::INIT_DETECT:
            return true;
        case InitialPositionTypes::INIT_RANDOM:
            return false;
        // Any start type other than the three listed is refused, with className in the message.
        default:
            throw base::ApplicationException(std::string(className) +
                                             "::hasInitialPosition: Unknown startType!");
    }
}

base::NotationFormat resolveNotationFormat(const base::NotationFormat& format) {
    return format == base::NotationFormat::Default ? base::NotationFormat::Short : format;
}

CoordinateFormat resolveCoordinateFormat(const CoordinateFormat& format,
                                         const CoordinateFormat& algebraic) {
    if (format == CoordinateFormat::Default) {
        return algebraic;
    }
    // NumericAuto also becomes NumericAll; every other format, NumericBlackBottomRightUp included,
    // passes through unchanged.
    if (format == CoordinateFormat::NumericAuto || format == CoordinateFormat::NumericWhite ||
        format == CoordinateFormat::NumericBlack) {
        return CoordinateFormat::NumericAll;
    }
    return format;
}

void addGameEndAndTakebackMoves(const base::Position& position, base::MoveSet& moves,
                                bool includeGameEndMoves, base::MoveValHandle moveToTakeBack) {
    // White wins, Black wins and draw are offered together; the takeback is added only for a
    // non-null move.
    if (includeGameEndMoves) {
        for (const base::GameResult& result :
             {base::GameResult::WhiteWins, base::GameResult::BlackWins, base::GameResult::Draw}) {
            moves.insert(position.createResultMove(result));
        }
    }
    if (moveToTakeBack.isNotNull()) {
        moves.insert(position.createTakebackMove(moveToTakeBack));
    }
}

}  // namespace zanthmerlow::games::StoneGames
