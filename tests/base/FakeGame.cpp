/*
 * Provides a fake game core, moves and positions for tests, with outcomes chosen by the tests. A
 * position is a bit set of possible elements: one set bit makes it determined, several make it
 * ambiguous. Play moves XOR their bits into the position on perform and undo, so undoing a
 * performed move restores the bits. Perform, setup, end, include and undo calls are logged as
 * strings in `calls_`, `matches` counts its calls in `matchCalls`, and the core records the last
 * start type. Moves compare by id and match by a separate key that defaults to the id.
 */
#include "FakeGame.h"

#include <bitset>

#include "base/ApplicationException.h"
#include "base/CoordinateFormat.h"
#include "base/MagicPieceInfo.h"
#include "base/MoveTextFormat.h"
#include "base/NotationFormat.h"

namespace zanthmerlow::base::fake {

FakeCore::FakeCore(std::string name, bool random, unsigned initialBits)
    : name_(std::move(name)), random_(random), initialBits_(initialBits) {}

// The start type is kept in `lastStartType` for tests to check, and the new position starts from
// the core's initial bits.
PositionValHandle FakeCore::createInitialPosition(GameCoreRefHandle self, int startType) const {
    lastStartType = startType;
    return PositionValHandle(new FakePosition(self, initialBits_));
}

// Any attempt to read a sensor board throws NotSupportedException.
PositionValHandle FakeCore::createPositionFromSensorBoard(GameCoreRefHandle,
                                                          const MxnSensorBoard&) const {
    throw NotSupportedException("FakeCore reads no scans");
}

NotationFormat FakeCore::resolveNotationFormat(const NotationFormat& format) const {
    return format;
}

CoordinateFormat FakeCore::resolveCoordinateFormat(const CoordinateFormat& format) const {
    return format;
}

// A negative matchKey falls back to the id, so two moves with different ids match only when both
// are given the same explicit key.
FakeMove::FakeMove(int id, unsigned bits, std::string target, std::string file, std::string rank,
                   int matchKey)
    : Move(false, true),
      id_(id),
      bits_(bits),
      target_(std::move(target)),
      file_(std::move(file)),
      rank_(std::move(rank)),
      matchKey_(matchKey < 0 ? id : matchKey) {}

// The id is 100 plus the kind's value and the bits are 0, so performing such a move leaves a
// position's bits unchanged. Only Play and Takeback pass true as the second Move argument.
FakeMove::FakeMove(Kind kind, MoveValHandle takenBack)
    : Move(false, kind == Kind::Play || kind == Kind::Takeback),
      kind_(kind),
      id_(100 + static_cast<int>(kind)),
      bits_(0),
      matchKey_(id_),
      takenBack_(std::move(takenBack)) {}

// Equality and order use only the id. Against a move that is not a FakeMove, both operators return
// false.
bool FakeMove::operator==(const Move& other) const {
    auto* fake = dynamic_cast<const FakeMove*>(&other);
    return fake != nullptr && fake->id_ == id_;
}

bool FakeMove::operator<(const Move& other) const {
    auto* fake = dynamic_cast<const FakeMove*>(&other);
    return fake != nullptr && id_ < fake->id_;
}

bool FakeMove::matches(const Move& other) const {
    auto* fake = dynamic_cast<const FakeMove*>(&other);
    return fake != nullptr && fake->matchKey_ == matchKey_;
}

std::string FakeMove::toString() const {
    return "FakeMove " + std::to_string(id_);
}

// The text is "N", then file and rank if the format asks for them, then the target, then "#" for
// mate or else "+" for check. For example, file "g", target "f3" with sourceX and check set gives
// "Ngf3+".
std::string FakeMove::toMoveText(const MoveTextFormat& format) const {
    std::string text = "N";
    if (format.sourceX) {
        text += file_;
    }
    if (format.sourceY) {
        text += rank_;
    }
    text += target_;
    if (format.checkMate) {
        text += "#";
    } else if (format.check) {
        text += "+";
    }
    return text;
}

const games::SetupMove& FakeMove::toSetupMove() const {
    throw ClassCastException("FakeMove is no setup move");
}

FakePosition::FakePosition(GameCoreRefHandle core, unsigned bits)
    : Position(std::move(core)), bits_(bits) {}

// The reference dynamic_cast throws std::bad_cast when the other position is not a FakePosition;
// the operators below do the same.
Position& FakePosition::operator=(const Position& other) {
    Position::operator=(other);
    bits_ = dynamic_cast<const FakePosition&>(other).bits_;
    return *this;
}

bool FakePosition::operator==(const Position& other) const {
    return bits_ == dynamic_cast<const FakePosition&>(other).bits_;
}

Position& FakePosition::operator&=(const Position& other) {
    bits_ &= dynamic_cast<const FakePosition&>(other).bits_;
    return *this;
}

Position& FakePosition::operator|=(const Position& other) {
    bits_ |= dynamic_cast<const FakePosition&>(other).bits_;
    return *this;
}

// When either side is lopsided, the result is this position's own flag, so a.matches(b) and
// b.matches(a) can differ. Otherwise positions match when their bits overlap: 0b0110 against
// 0b0011 share bit 1 and match.
bool FakePosition::matches(const Position& other) const {
    ++matchCalls;
    auto& fake = dynamic_cast<const FakePosition&>(other);
    if (lopsided || fake.lopsided) {
        return lopsided;
    }
    return (bits_ & fake.bits_) != 0;
}

// With no bits set, a position is neither determined nor ambiguous.
bool FakePosition::isDetermined() const {
    return std::bitset<32>(bits_).count() == 1;
}

bool FakePosition::isAmbiguous() const {
    return std::bitset<32>(bits_).count() > 1;
}

int FakePosition::getPossibleElementCount() const {
    return static_cast<int>(std::bitset<32>(bits_).count());
}

// The accepted tolerances run from `lowestTolerance` to 3, both inclusive.
bool FakePosition::supportsGenerateMovesTolerance(int tolerance) const {
    return tolerance >= lowestTolerance && tolerance <= 3;
}

// Only the stored `moves` are offered. When a move to take back is given, a Takeback FakeMove
// wrapping it is added.
void FakePosition::generateAvailableMoves(MoveSet& result, int, bool,
                                          MoveValHandle moveToTakeBack) const {
    result.insert(moves.begin(), moves.end());
    if (moveToTakeBack.isNotNull()) {
        result.insert(MoveValHandle(new FakeMove(FakeMove::Kind::Takeback, moveToTakeBack)));
    }
}

std::vector<MagicPieceInfo> FakePosition::getMagicPieces() const {
    return {};
}

void FakePosition::performPlayMove(const Move& move) {
    // Performing the same move twice XORs its bits back out, the same as an undo.
    bits_ ^= dynamic_cast<const FakeMove&>(move).bits();
    calls_.push_back("perform " + move.toString());
}

void FakePosition::performSetupMove(const Move& move) {
    calls_.push_back("setup " + move.toString());
}

void FakePosition::performGameEndMove(const Move& move) {
    calls_.push_back("end " + move.toString());
}

void FakePosition::includeIntermediatesPlayMove(const Move& move, int tolerance) {
    calls_.push_back("include " + move.toString() + " " + std::to_string(tolerance));
}

void FakePosition::includeIntermediatesGameEndMove(const Move& move) {
    calls_.push_back("include end " + move.toString());
}

void FakePosition::undoPlayMove(const Move& move) {
    bits_ ^= dynamic_cast<const FakeMove&>(move).bits();
    calls_.push_back("undo " + move.toString());
}

GameCoreRefHandle makeCore(std::string name, bool random, unsigned initialBits) {
    return GameCoreRefHandle(new FakeCore(std::move(name), random, initialBits));
}

PositionValHandle makePosition(unsigned bits, GameCoreRefHandle core) {
    return PositionValHandle(new FakePosition(std::move(core), bits));
}

// The handle must hold a FakePosition, or the cast throws std::bad_cast.
const FakePosition& fakeOf(const PositionValHandle& handle) {
    return dynamic_cast<const FakePosition&>(*handle);
}

}  // namespace zanthmerlow::base::fake
