#pragma once

#include <string>

namespace zanthmerlow::base {

class GameCoreRefHandle;

// The result of a game, written in chess style ("1-0") or draughts style ("2-0").
class GameResult {
    static constexpr int WHITE_WINS = 0;
    static constexpr int BLACK_WINS = 1;
    static constexpr int DRAW = 2;
    static constexpr int UNFINISHED = 3;
    static constexpr int UNKNOWN = 4;

public:
    static const GameResult WhiteWins;
    static const GameResult BlackWins;
    static const GameResult Draw;
    static const GameResult Unfinished;
    static const GameResult Unknown;

    constexpr explicit GameResult(int value) : value_(value) {}
    virtual ~GameResult() = default;

    int getValue() const { return value_; }
    bool isDecided() const { return value_ < UNFINISHED; }

    bool operator==(const GameResult& other) const { return value_ == other.value_; }
    bool operator!=(const GameResult& other) const { return value_ != other.value_; }
    bool operator<(const GameResult& other) const { return value_ < other.value_; }

    std::string toChessStyleString() const;
    std::string toDraughtsStyleString() const;
    // In the style of the game; a null core throws ArgumentException.
    std::string toString(const GameCoreRefHandle& gameCore) const;

private:
    int value_;
};

}  // namespace zanthmerlow::base
