#pragma once

#include <string>
#include <vector>

namespace zanthmerlow::base {

class GameCoreRefHandle;
class PositionValHandle;
class MxnSensorBoard;
class Layout;
class MoveTextFormat;
class GameResult;
class NotationFormat;
class CoordinateFormat;
class GameDataValHandle;
class NotatorOptions;

// Game-type numbers exchanged with the host; they are part of the external interface.
namespace GameType {
constexpr int INTERNATIONAL_CHESS = 0;
constexpr int CHESS960 = 10;
constexpr int INTERNATIONAL_DRAUGHTS = 20;
constexpr int ENGLISH_CHECKERS = 21;
constexpr int RUSSIAN_DRAUGHTS = 25;
constexpr int BRAZILIAN_DRAUGHTS = 26;
constexpr int TURKISH_DRAUGHTS = 29;
}  // namespace GameType

// One extra tag of a saved game, written as a bracketed tag line.
class GameTag {
public:
    GameTag(std::string name, std::string value);
    GameTag(const GameTag&) = default;
    GameTag& operator=(const GameTag&) = default;
    virtual ~GameTag() = default;

    // The bracketed tag line without its line end: [name "value"]
    std::string toString() const;

    std::string name;
    std::string value;
};

// The rules object of one game. Immutable after construction, so any thread may read it
// without a lock; it is shared through GameCoreRefHandle. Operations that create positions take
// a handle to the core itself because a position keeps one and the core cannot make it.
class GameCore {
public:
    GameCore() = default;
    virtual ~GameCore() = default;

    virtual GameCore* clone() const = 0;
    virtual std::string getName() const = 0;
    virtual bool hasInitialPosition(int startType) const = 0;
    virtual PositionValHandle createInitialPosition(GameCoreRefHandle self,
                                                    int startType) const = 0;
    virtual PositionValHandle createPositionFromSensorBoard(
        GameCoreRefHandle self, const MxnSensorBoard& sensorBoard) const = 0;
    virtual PositionValHandle createPositionFromFen(GameCoreRefHandle self, std::string fen,
                                                    bool ignoreExtraFenFields) const;
    virtual PositionValHandle createPositionFromPluginFen(GameCoreRefHandle self,
                                                          std::string text) const;
    virtual std::string getDescription() const = 0;
    virtual const Layout& getLayout() const = 0;
    virtual bool canDetectRotation() const = 0;
    virtual bool usesCheckMate() const = 0;
    virtual MoveTextFormat getDefaultMoveTextFormat() const;
    // The format of the moves in the game files (PGN, PDN): the default one unless the file
    // format asks for something else.
    virtual MoveTextFormat getGameFileMoveTextFormat() const;
    // The game as PGN or PDN text, according to the options.
    virtual std::string writeGame(GameDataValHandle game, NotatorOptions options,
                                  int gameNumber) const;
    virtual bool hasRandomInitialPosition() const;
    virtual std::string getFontName() const;
    virtual std::vector<GameTag> getExtraGameTags() const;
    virtual std::string gameResultToString(const GameResult& result) const;
    virtual int getGameType() const;
    virtual std::string getDefaultExtension() const;
    virtual bool isDraughtsGame() const;
    // Colour mask of the squares pieces stand on: 4 white squares, 2 black squares.
    virtual int getAccessibleSquares() const;
    virtual NotationFormat resolveNotationFormat(const NotationFormat& format) const = 0;
    virtual CoordinateFormat resolveCoordinateFormat(const CoordinateFormat& format) const = 0;

    // Two cores are the same game exactly when their names are equal.
    bool operator==(const GameCore& other) const;
    bool operator!=(const GameCore& other) const { return !(*this == other); }

protected:
    GameCore(const GameCore&) = default;
    GameCore& operator=(const GameCore&) = default;
};

}  // namespace zanthmerlow::base
