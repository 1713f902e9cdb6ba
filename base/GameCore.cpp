/*
 * Gives the rules base its default behaviour. Optional capabilities throw NotSupportedException
 * unless a subclass overrides them: FEN parsing, the font name, the game type and the file
 * extension. The other defaults return chess-style answers. Writing a game goes through a
 * StandardGameNotator built from the given options, and two cores compare equal by name alone.
 */
#include "base/GameCore.h"

#include "base/ApplicationException.h"
#include "base/CoordinateFormat.h"
#include "base/GameDataValHandle.h"
#include "base/GameResult.h"
#include "base/MoveTextFormat.h"
#include "base/NotationFormat.h"
#include "base/NotatorOptions.h"
#include "base/PositionValHandle.h"
#include "base/StandardGameNotator.h"

namespace zanthmerlow::base {

GameTag::GameTag(std::string name, std::string value)
    : name(std::move(name)), value(std::move(value)) {}

std::string GameTag::toString() const {
    return "[" + name + " \"" + value + "\"]";
}

PositionValHandle GameCore::createPositionFromFen(GameCoreRefHandle, std::string, bool) const {
    throw NotSupportedException(
        "GameCore::createPositionFromFen : this operation is not supported!");
}

PositionValHandle GameCore::createPositionFromPluginFen(GameCoreRefHandle, std::string) const {
    throw NotSupportedException(
        "GameCore::createPositionFromPluginFen : this operation is not supported!");
}

MoveTextFormat GameCore::getDefaultMoveTextFormat() const {
    return MoveTextFormat();
}

MoveTextFormat GameCore::getGameFileMoveTextFormat() const {
    // A subclass that overrides only the default format gets the same format in game files.
    return getDefaultMoveTextFormat();
}

std::string GameCore::writeGame(GameDataValHandle game, NotatorOptions options,
                                int gameNumber) const {
    // A new notator is built on every call, so nothing carries over from one written game to the
    // next.
    StandardGameNotator notator(options);
    return notator.write(game, gameNumber);
}

bool GameCore::hasRandomInitialPosition() const {
    return false;
}

std::string GameCore::getFontName() const {
    throw NotSupportedException("GameCore::getFontName : not supported!");
}

std::vector<GameTag> GameCore::getExtraGameTags() const {
    return {};
}

std::string GameCore::gameResultToString(const GameResult& result) const {
    return result.toChessStyleString();
}

int GameCore::getGameType() const {
    throw NotSupportedException("GameCore::getGameType : not supported!");
}

std::string GameCore::getDefaultExtension() const {
    throw NotSupportedException("GameCore::getDefaultExtension : not supported!");
}

bool GameCore::isDraughtsGame() const {
    return false;
}

int GameCore::getAccessibleSquares() const {
    // Both mask bits, 4 and 2, are set, so pieces may stand on either colour unless a subclass
    // narrows this.
    return 6;
}

bool GameCore::operator==(const GameCore& other) const {
    // Only the name counts: cores of different classes that share a name are equal.
    return getName() == other.getName();
}

}  // namespace zanthmerlow::base
