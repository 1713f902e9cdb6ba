/*
 * Declares a fake game core, move and position that let the base game-model code be tested without
 * a real board game. FakeCore hands out FakePositions built from a plain bit value. FakeMove
 * carries an id and bits, and its kind decides which of the is…Move predicates answers true. A
 * FakePosition keeps its bits and a list of call names that tests read back. Tests usually start
 * from makeCore and makePosition, then use fakeOf to reach the concrete position behind a handle
 * and inspect its bits, calls and counters.
 */
#pragma once

#include <string>
#include <vector>

#include "base/GameCore.h"
#include "base/GameCoreRefHandle.h"
#include "base/Move.h"
#include "base/MxnLayout.h"
#include "base/Position.h"
#include "base/PositionValHandle.h"

// A minimal game for testing the game-model interfaces without a board game: a position is a
// bit set of possibilities, a play move toggles bits, and every dispatched call is logged.
namespace zanthmerlow::base::fake {

// isCheck and isCheckMate test only these two bits, so a position with bits 0x101 is possible and
// in check but not mate.
constexpr unsigned CHECK_BIT = 0x100;
constexpr unsigned MATE_BIT = 0x200;

class FakeCore : public GameCore {
public:
    // getName and getDescription both return the name, so two cores built with the same name
    // report the same game.
    explicit FakeCore(std::string name = "Fake", bool random = false, unsigned initialBits = 1);

    // The copy takes every field, lastStartType included, so a clone starts with the original's
    // record of the last start type.
    GameCore* clone() const override { return new FakeCore(*this); }
    std::string getName() const override { return name_; }
    bool hasInitialPosition(int) const override { return true; }
    PositionValHandle createInitialPosition(GameCoreRefHandle self, int startType) const override;
    PositionValHandle createPositionFromSensorBoard(GameCoreRefHandle,
                                                    const MxnSensorBoard&) const override;
    std::string getDescription() const override { return name_; }
    const Layout& getLayout() const override { return layout_; }
    bool canDetectRotation() const override { return false; }
    bool usesCheckMate() const override { return true; }
    bool hasRandomInitialPosition() const override { return random_; }
    NotationFormat resolveNotationFormat(const NotationFormat& format) const override;
    CoordinateFormat resolveCoordinateFormat(const CoordinateFormat& format) const override;

    // The start type of the last createInitialPosition call.
    mutable int lastStartType = -1;

private:
    std::string name_;
    bool random_;
    unsigned initialBits_;
    // The layout is a fixed 8 by 8 grid whatever name or bits the core was given.
    MxnLayout layout_{8, 8};
};

// A move of the chosen kind. A play move toggles bits; its text is "N" + file (sourceX) + rank
// (sourceY) + target + check sign, and play moves with equal match keys match each other.
class FakeMove : public Move {
public:
    // Play, Setup, GameEnd and Takeback each make exactly one of the four is…Move predicates true;
    // Strange makes all four false.
    enum class Kind { Play, Setup, GameEnd, Takeback, Strange };

    FakeMove(int id, unsigned bits, std::string target = "d2", std::string file = "b",
             std::string rank = "1", int matchKey = -1);
    // Builds a move of any kind; takenBack is what getTakenBackMove later returns, and it stays
    // empty unless given.
    FakeMove(Kind kind, MoveValHandle takenBack = MoveValHandle());

    bool operator==(const Move& other) const override;
    bool operator<(const Move& other) const override;
    bool matches(const Move& other) const override;
    std::string toString() const override;
    // A fixed player value, so fake moves never reach the throwing default of Move::getPlayer.
    int getPlayer() const override { return 4; }
    std::string toMoveText(const MoveTextFormat& format) const override;
    Move* clone() const override { return new FakeMove(*this); }
    bool isPlayMove() const override { return kind_ == Kind::Play; }
    bool isSetupMove() const override { return kind_ == Kind::Setup; }
    bool isGameEndMove() const override { return kind_ == Kind::GameEnd; }
    bool isTakebackMove() const override { return kind_ == Kind::Takeback; }
    MoveValHandle getTakenBackMove() const override { return takenBack_; }
    const games::SetupMove& toSetupMove() const override;
    // The handler is never called for a fake move.
    void callMoveHandler(MoveHandler&) const override {}

    int id() const { return id_; }
    unsigned bits() const { return bits_; }

private:
    Kind kind_ = Kind::Play;
    int id_;
    unsigned bits_;
    std::string target_;
    std::string file_;
    std::string rank_;
    int matchKey_;
    MoveValHandle takenBack_;
};

class FakePosition : public Position {
public:
    FakePosition(GameCoreRefHandle core, unsigned bits);

    Position& operator=(const Position& other) override;
    Position* clone() const override { return new FakePosition(*this); }
    bool operator==(const Position& other) const override;
    Position& operator&=(const Position& other) override;
    Position& operator|=(const Position& other) override;
    bool matches(const Position& other) const override;
    // The pointer comes from dereferencing the position's own core handle, so it is the same
    // object the handle holds.
    const GameCore* getGameCorePtr() const override { return &*getGameCore(); }
    // Any nonzero bit makes the position possible, including CHECK_BIT or MATE_BIT on their own.
    bool isPossible() const override { return bits_ != 0; }
    bool isDetermined() const override;
    bool isAmbiguous() const override;
    bool isCheck() const override { return (bits_ & CHECK_BIT) != 0; }
    bool isCheckMate() const override { return (bits_ & MATE_BIT) != 0; }
    bool isNobodyToMove() const override { return false; }
    int getPossibleElementCount() const override;
    bool supportsGenerateMovesTolerance(int tolerance) const override;
    void generateAvailableMoves(MoveSet& moves, int tolerance, bool includeGameEndMoves,
                                MoveValHandle moveToTakeBack) const override;
    // The board string is the decimal bit value, for example 257 for bits 0x101.
    std::string toBoardString() const override { return std::to_string(bits_); }
    bool supportsRotation() const override { return false; }
    // A no-op, which agrees with supportsRotation answering false.
    void rotate() override {}
    std::string toString() const override { return "bits " + std::to_string(bits_); }
    std::vector<MagicPieceInfo> getMagicPieces() const override;

    void performPlayMove(const Move& move) override;
    void performSetupMove(const Move& move) override;
    void performGameEndMove(const Move& move) override;
    void includeIntermediatesPlayMove(const Move& move, int tolerance) override;
    void includeIntermediatesGameEndMove(const Move& move) override;
    void undoPlayMove(const Move& move) override;

    unsigned bits() const { return bits_; }
    const std::vector<std::string>& calls() const { return calls_; }

    // What generateAvailableMoves hands out, and the lowest tolerance it accepts.
    std::vector<MoveValHandle> moves;
    int lowestTolerance = 3;
    // Makes matches answer differently depending on the side it is asked from.
    bool lopsided = false;
    // Mutable so that a const method such as matches can change it.
    mutable int matchCalls = 0;

private:
    unsigned bits_;
    std::vector<std::string> calls_;
};

// A fresh core handle and a position of it with the given bits.
GameCoreRefHandle makeCore(std::string name = "Fake", bool random = false,
                           unsigned initialBits = 1);
// The default argument is evaluated on each call, so every call that omits the core gets a new
// core of its own.
PositionValHandle makePosition(unsigned bits, GameCoreRefHandle core = makeCore());
// Returns the concrete FakePosition behind a handle so tests can read its bits, call log and
// counters.
const FakePosition& fakeOf(const PositionValHandle& handle);

}  // namespace zanthmerlow::base::fake
