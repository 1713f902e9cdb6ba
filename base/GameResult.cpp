/*
 * Defines the five shared results and writes a result as text. Two fixed styles map each value to
 * its symbol, and toString leaves the choice of text to the game core.
 */
#include "base/GameResult.h"

#include "base/ApplicationException.h"
#include "base/GameCoreRefHandle.h"

namespace zanthmerlow::base {

const GameResult GameResult::WhiteWins{GameResult::WHITE_WINS};
const GameResult GameResult::BlackWins{GameResult::BLACK_WINS};
const GameResult GameResult::Draw{GameResult::DRAW};
const GameResult GameResult::Unfinished{GameResult::UNFINISHED};
const GameResult GameResult::Unknown{GameResult::UNKNOWN};

std::string GameResult::toChessStyleString() const {
    switch (value_) {
        case WHITE_WINS:
            return "1-0";
        case BLACK_WINS:
            return "0-1";
        case DRAW:
            return "1/2-1/2";
        case UNFINISHED:
            return "*";
        case UNKNOWN:
            return "?";
        // Reached only by a result built through the public int constructor from a number that
        // none of the five cases names.
        default:
            throw ApplicationException("GameResult::toChessStyleString : unknown case!");
    }
}

std::string GameResult::toDraughtsStyleString() const {
    switch (value_) {
        case WHITE_WINS:
            return "2-0";
        case BLACK_WINS:
            return "0-2";
        case DRAW:
            return "1-1";
        case UNFINISHED:
            return "*";
        case UNKNOWN:
            return "?";
        default:
            throw ApplicationException("GameResult::toDraughtsStyleString : unknown case!");
    }
}

std::string GameResult::toString(const GameCoreRefHandle& gameCore) const {
    // Checked first, so the core is never called through a null handle; the core then picks the
    // text for its game.
    if (gameCore.isNull()) {
        throw ArgumentException("GameResult::toString : gameCore is null!");
    }
    return gameCore->gameResultToString(*this);
}

}  // namespace zanthmerlow::base
