/*
 * Tests the dispatch logic and the defaults of the base Position by driving a FakePosition. The
 * fake records each hook it is called through as a text in calls() and keeps a bit mask in bits().
 * The first group checks how performMove, undoMove and includeIntermediates route each FakeMove
 * kind: play, setup, game end, takeback and an unknown kind. BarePosition forwards to Position's
 * own implementations, so those defaults can be checked for their refusal texts. The last tests
 * cover the probe for the lowest supported tolerance and the check of the game core's start
 * position.
 */
#include "base/Position.h"

#include <functional>

#include <gtest/gtest.h>

#include "FakeGame.h"
#include "base/ApplicationException.h"
#include "base/FontDiagramSettings.h"
#include "base/GameResult.h"
#include "base/InitialPositionTypes.h"
#include "base/MoveTextFormat.h"
#include "base/ThrowsWithText.h"

namespace zanthmerlow::base {
namespace {

using fake::FakeMove;
using fake::FakePosition;
using Kind = FakeMove::Kind;

// A play move with an id and a bit mask; the dispatch test expects mask 6 on a position holding 1
// to end at 7, i.e. 1 OR 6.
MoveValHandle play(int id, unsigned bits) {
    return MoveValHandle(new FakeMove(id, bits));
}
// A move of a special kind. Only a takeback uses takenBack, the move it reverses. These moves
// print as FakeMove 100 plus the kind's value, e.g. "FakeMove 101" for Setup.
MoveValHandle ofKind(Kind kind, MoveValHandle takenBack = MoveValHandle()) {
    return MoveValHandle(new FakeMove(kind, takenBack));
}

class PositionDispatchTest : public ::testing::Test {
protected:
    // Every test starts from a fresh core and a position whose mask is 1.
    FakePosition position{fake::makeCore(), 1};
};

// Setup and game-end moves go to their own hooks, and the play move goes to perform.
TEST_F(PositionDispatchTest, PerformMoveRoutesEachKind) {
    position.performMove(ofKind(Kind::Setup));
    position.performMove(play(1, 6));
    position.performMove(ofKind(Kind::GameEnd));
    EXPECT_EQ(
        (std::vector<std::string>{"setup FakeMove 101", "perform FakeMove 1", "end FakeMove 102"}),
        position.calls());
    EXPECT_EQ(7u, position.bits());
}

// Performing a takeback undoes the move it holds (FakeMove 1), and undoing the takeback performs
// that move again.
TEST_F(PositionDispatchTest, TakebackIsUndoneOnPerformAndPerformedOnUndo) {
    MoveValHandle move = play(1, 2);
    MoveValHandle takeback = ofKind(Kind::Takeback, move);
    position.performMove(takeback);
    position.undoMove(takeback);
    EXPECT_EQ((std::vector<std::string>{"undo FakeMove 1", "perform FakeMove 1"}),
              position.calls());
}

// The inner move is undone first and then included with the same count, 3.
TEST_F(PositionDispatchTest, IncludeIntermediatesOfATakebackUndoesThenIncludes) {
    position.includeIntermediates(ofKind(Kind::Takeback, play(1, 2)), 3);
    EXPECT_EQ((std::vector<std::string>{"undo FakeMove 1", "include FakeMove 1 3"}),
              position.calls());
}

// A setup move records nothing, while a game-end move goes to its own include hook.
TEST_F(PositionDispatchTest, IncludeIntermediatesOfASetupMoveChangesNothing) {
    position.includeIntermediates(ofKind(Kind::Setup), 3);
    EXPECT_TRUE(position.calls().empty());
    position.includeIntermediates(ofKind(Kind::GameEnd), 3);
    EXPECT_EQ(std::vector<std::string>{"include end FakeMove 102"}, position.calls());
}

// The final check that calls is empty shows that no hook ran before any of these refusals.
TEST_F(PositionDispatchTest, RefusesMovesItCannotHandle) {
    EXPECT_TRUE(throwsWithText<InvalidMoveException>(
        [&] { position.undoMove(ofKind(Kind::Setup)); },
        "The move is not undoable - please check move.isUndoable() first!"));
    EXPECT_TRUE(throwsWithText<InvalidMoveException>(
        [&] { position.undoMove(ofKind(Kind::GameEnd)); },
        "The move is not undoable - please check move.isUndoable() first!"));
    EXPECT_TRUE(throwsWithText<InvalidMoveException>(
        [&] { position.performMove(ofKind(Kind::Strange)); },
        "Position::performMove(move): Unknown move! Move is FakeMove 104"));
    EXPECT_TRUE(throwsWithText<InvalidMoveException>(
        [&] { position.includeIntermediates(ofKind(Kind::Strange), 3); },
        "Position::includeIntermediates : Unknown move!"));
    // An empty handle fails when it is dereferenced, with the handle's own null error rather than
    // a Position text.
    EXPECT_TRUE(throwsWithText<NullPointerException>([&] { position.performMove(MoveValHandle()); },
                                                     "ConstHandle<T> operator* : is null!"));
    EXPECT_TRUE(position.calls().empty());
}

// A position that keeps every default of the interface.
class BarePosition : public FakePosition {
public:
    using FakePosition::FakePosition;
    // Each override calls the Position implementation by its qualified name, which reaches the
    // default even though FakePosition has its own version.
    void performPlayMove(const Move& move) override { Position::performPlayMove(move); }
    void undoPlayMove(const Move& move) override { Position::undoPlayMove(move); }
    bool isCheck() const override { return Position::isCheck(); }
    bool isCheckMate() const override { return Position::isCheckMate(); }
    int getPossibleElementCount() const override { return Position::getPossibleElementCount(); }
};

// Each entry pairs a call with its exact expected text; the text is also streamed into the failure
// message, so a failing case identifies itself.
TEST(PositionDefaultsTest, RefusingDefaultsCarryTheirTexts) {
    BarePosition position(fake::makeCore(), 1);
    const Position& p = position;
    struct Case {
        std::function<void()> call;
        std::string text;
    };
    const Case notSupported[] = {
        {[&] { position.performMove(play(1, 1)); }, "Position::performPlayMove : not supported!"},
        {[&] { position.undoMove(play(1, 1)); }, "Position::undoPlayMove : not supported!"},
        {[&] { p.createSetupMove(PositionValHandle()); },
         "Position::createSetupMove : operation not supported! A subclass should override and "
         "implement this function."},
        {[&] { p.createTakebackMove(MoveValHandle()); },
         "Position::createTakebackMove : operation not supported! A subclass should override and "
         "implement this function."},
        {[&] { p.createResultMove(GameResult::Draw); },
         "Position::createResultMove : operation not supported! A subclass should override and "
         "implement this function."},
        {[&] { p.isLegalMove(MoveValHandle()); },
         "Position::isLegalMove : operation not supported!"},
        {[&] { p.makeGhost(PositionValHandle()); },
         "Position::makeGhost : this object doesn't support this method!"},
        {[&] { p.toFontDiagram(FontDiagramSettings(0, false)); },
         "Position::toFontDiagram(...) : this object doesn't support this method!"},
        {[&] { p.toFontDiagram(FontDiagramSettings(0, false), PositionValHandle()); },
         "Position::toFontDiagram(settings,position) : this object doesn't support this method!"},
        {[&] {
             p.toFontDiagram(FontDiagramSettings(0, false), PositionValHandle(),
                             PositionValHandle());
         },
         "Position::toFontDiagram(settings,position,position) : this object doesn't support this "
         "method!"},
        {[&] { p.toPluginFenString(); },
         "Position::toPluginFenString : this object doesn't support this method!"},
        {[&] { position.eliminateAmbiguities(); },
         "Position::eliminateAmbiguities : this object doesn't support this method!"},
        {[&] { p.getChangesString(PositionValHandle(), false, MoveTextFormat()); },
         "Position::getChangesString : this object doesn't support this method!"},
        {[&] { p.isGoodGhost(); },
         "Position::isGoodGhost : this object doesn't support this method!"},
        {[&] { p.isLegalKey(); },
         "Position::isLegalKey : this object doesn't support this method!"},
        {[&] { p.detectGameResult(); },
         "Position::detectGameResult : this object doesn't support this method!"},
        {[&] { p.getKingCount(4); },
         "Position::getKingCount : this object doesn't support counting kings!"},
        {[&] { p.getTurn(); }, "Position::getTurn : this object doesn't support this method!"},
        {[&] { position.setTurn(4); },
         "Position::setTurn : this object doesn't support this method!"},
    };
    for (const Case& c : notSupported) {
        EXPECT_TRUE(throwsWithText<NotSupportedException>(c.call, c.text)) << c.text;
    }
    // These three are checked only as ApplicationException, with their own texts.
    EXPECT_TRUE(throwsWithText<ApplicationException>(
        [&] { p.isCheck(); },
        "Position::isCheck : This position cannot be tested for check; you should query "
        "gameCore::usesCheckMate()."));
    EXPECT_TRUE(throwsWithText<ApplicationException>(
        [&] { p.isCheckMate(); },
        "Position::isCheckMate : This position cannot be tested for check; you should query "
        "gameCore::usesCheckMate()."));
    EXPECT_TRUE(throwsWithText<ApplicationException>(
        [&] { p.getPossibleElementCount(); },
        "Position::getPossibleElementCount : This object does not support this operation!"));
    // The capability queries return false instead of throwing.
    EXPECT_FALSE(p.canDetectGameResult());
    EXPECT_FALSE(p.hasKingCount());
    EXPECT_FALSE(p.hasTurn());
    // The default completes without throwing; no result is checked.
    position.resolveAmbiguitiesInInitialPosition();
}

// The default tries tolerances from 3 downward and returns the first one the fake accepts; with a
// lowest of 4 even 3 fails, and the text names 3.
TEST(PositionDefaultsTest, LowestSupportedToleranceCountsDownFromThree) {
    FakePosition position(fake::makeCore(), 1);
    for (int lowest : {3, 2, 0}) {
        position.lowestTolerance = lowest;
        EXPECT_EQ(lowest, position.getLowestSupportedGenerateMovesTolerance());
    }
    position.lowestTolerance = 4;
    EXPECT_TRUE(throwsWithText<ApplicationException>(
        [&] { position.getLowestSupportedGenerateMovesTolerance(); },
        "Position::getLowestSupportedGenerateMovesTolerance : a tolerance of 3 seems to be "
        "unsupported!"));
}

// lastStartType records which start type the core was asked for: INIT_DEFAULT for a non-random
// core, INIT_DETECT for a random one. With a non-random core, mask 3 is initial and mask 4 is not.
TEST(PositionDefaultsTest, InitialPositionComparesAgainstTheCoresStartPosition) {
    struct Case {
        bool random;
        unsigned bits;
        int startType;
        bool initial;
    };
    const Case cases[] = {{false, 3, InitialPositionTypes::INIT_DEFAULT, true},
                          {false, 4, InitialPositionTypes::INIT_DEFAULT, false},
                          {true, 1, InitialPositionTypes::INIT_DETECT, true}};
    for (const Case& c : cases) {
        GameCoreRefHandle core = fake::makeCore("Fake", c.random, 1);
        FakePosition position(core, c.bits);
        EXPECT_EQ(c.initial, position.isInitialPosition());
        EXPECT_EQ(c.startType, dynamic_cast<const fake::FakeCore&>(*core).lastStartType);
    }
}

}  // namespace
}  // namespace zanthmerlow::base
