#include "reconstructor/Interleaved2PlyCandidate.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "reconstructor/Scene.h"
#include "support/LogCapture.h"

namespace zanthmerlow::reconstructor::test {
namespace {

using base::ApplicationException;
using base::MoveValHandle;
using base::PositionValHandle;
using Candidate2 = Interleaved2PlyCandidate;
using Changes = BoardScans::Changes;

// A pair of moves after a key position, and the board states that its scans show, by name.
struct Pair {
    PositionValHandle key;
    MoveValHandle first;
    MoveValHandle second;
    PositionValHandle ghost;
    std::map<std::string, Changes> states;
};

constexpr int E = code::EMPTY;
constexpr int P = code::WHITE_PAWN;
constexpr int BP = code::BLACK_PAWN;

// 1.e4 e5 from the start.
Pair openingPair() {
    const BoardScans start;
    const MoveValHandle e4 = start.move("e4");
    const PositionValHandle afterE4 = start.key().copyAndPerformMove(e4);
    return {start.key(),
            e4,
            BoardScans(afterE4).move("e5"),
            start.ghost(),
            {{"K", {}},
             {"Fi", {{"e2", E}}},
             {"Fk", {{"e2", E}, {"e4", P}}},
             {"Si", {{"e2", E}, {"e4", P}, {"e7", E}}},
             {"Sk", {{"e2", E}, {"e4", P}, {"e7", E}, {"e5", BP}}},
             {"Bi", {{"e2", E}, {"e7", E}}},
             {"None", {{"d3", code::BLACK_KNIGHT}}}}};
}

// The same with a start ghost that blurs e7 and e5, so that the second key position also
// shows the first. The ghost keeps an empty e5, which is not a good ghost: these candidates are
// dubious at best.
Pair blurredOpeningPair() {
    Pair pair = openingPair();
    BoardScans blurred;
    blurred.show({{"e7", E}, {"e5", BP}});
    pair.ghost = pair.key.makeGhost(std::prev(blurred.end())->operator*().getPosition());
    pair.states["Bi"] = {{"e2", E}, {"e6", BP}};
    pair.states["Si"] = {{"e2", E}, {"e4", P}, {"e6", BP}};
    return pair;
}

// 1.e4 d5 2.exd5 Qxd5: the second move takes on the square of the first.
Pair capturePair() {
    BoardScans start;
    PositionValHandle key = start.key();
    for (const char* move : {"e4", "d5"}) {
        key = key.copyAndPerformMove(BoardScans(key).move(move));
    }
    const MoveValHandle exd5 = BoardScans(key).move("exd5");
    const PositionValHandle afterFirst = key.copyAndPerformMove(exd5);
    return {key,
            exd5,
            BoardScans(afterFirst).move("qxd5"),
            BoardScans(key).ghost(),
            {{"Fk", {{"e4", E}, {"d5", P}}},
             {"Si", {{"e4", E}, {"d5", P}, {"d8", E}}},
             {"FiSi", {{"e4", E}, {"d5", E}}},
             {"Bi", {{"e4", E}, {"d8", E}}}}};
}

// 1.e4 and its take-back, or from the position after 1.e4 the take-back and 1.e4 again.
Pair takebackPair(bool takebackFirst) {
    const BoardScans start;
    const MoveValHandle e4 = start.move("e4");
    const PositionValHandle afterE4 = start.key().copyAndPerformMove(e4);
    const MoveValHandle takeback = afterE4.createTakebackMove(e4);
    if (takebackFirst) {
        return {
            afterE4, takeback, e4, BoardScans(afterE4).ghost(), {{"K", {}}, {"FiSi", {{"e4", E}}}}};
    }
    return {start.key(),
            e4,
            takeback,
            start.ghost(),
            {{"FiSk", {}}, {"FiSi", {{"e2", E}}}, {"Fk", {{"e2", E}, {"e4", P}}}}};
}

// The scans named in the script ("Fi Fk*": a star marks a stable scan).
BoardScans scansOf(const Pair& pair, const std::string& script) {
    BoardScans scans(pair.key);
    std::istringstream words(script);
    for (std::string word; words >> word;) {
        const bool stable = word.back() == '*';
        scans.show(pair.states.at(stable ? word.substr(0, word.size() - 1) : word), stable);
    }
    return scans;
}

Candidate2 candidateOf(const Pair& pair) {
    return Candidate2(pair.key, pair.ghost, pair.first, pair.key.copyAndPerformMove(pair.first),
                      pair.second);
}

Candidate2 run(const Pair& pair, const std::string& script) {
    const BoardScans scans = scansOf(pair, script);
    Candidate2 candidate = candidateOf(pair);
    candidate.compareAllScanEvents(scans.first(), scans.end());
    return candidate;
}

// Two candidates fed through one set of sensor positions, as a search shares them: the second
// reads the positions the first built.
std::pair<Candidate2, Candidate2> runShared(const Pair& pair, const std::string& script) {
    const BoardScans scans = scansOf(pair, script);
    SensorPositions sensors(pair.ghost, scans.first());
    std::pair<Candidate2, Candidate2> candidates(candidateOf(pair), candidateOf(pair));
    candidates.first.compareAllScanEvents(scans.first(), scans.end(), sensors);
    candidates.second.compareAllScanEvents(scans.first(), scans.end(), sensors);
    return candidates;
}

TEST(Interleaved2PlyCandidate, PhaseTable) {
    const Pair opening = openingPair();
    const Pair blurred = blurredOpeningPair();
    const Pair capture = capturePair();
    const Pair takebackSecond = takebackPair(false);
    const Pair takebackFirst = takebackPair(true);
    struct Row {
        const Pair& pair;
        const char* scans;
        int state;
        const char* counts;
    };
    using S = Candidate2;
    const Row rows[] = {
        // FirstInt
        {opening, "K Fi Fk Fk*", S::Determined, "2Fi 2Fk 0Bi 0Si 0Sk a Stable"},
        {opening, "Fk", S::Determined, "0Fi 1Fk 0Bi 0Si 0Sk a Unstable"},
        {opening, "Fi", S::Determined, "1Fi 0Fk 0Bi 0Si 0Sk r Unstable"},
        {opening, "Si", S::Determined, "0Fi 0Fk 0Bi 1Si 0Sk d Unstable"},
        {opening, "Sk", S::Determined, "0Fi 0Fk 0Bi 0Si 1Sk d Unstable"},
        {opening, "Bi", S::Determined, "0Fi 0Fk 1Bi 0Si 0Sk r Unstable"},
        {opening, "None", S::FirstInt, "0Fi 0Fk 0Bi 0Si 0Sk r Unstable"},
        {capture, "FiSi Fk", S::Determined, "1Fi 1Fk 0Bi 0Si 0Sk a Unstable"},
        {takebackSecond, "FiSi FiSk", S::Determined, "1Fi 0Fk 0Bi 0Si 1Sk r Unstable"},
        {blurred, "Fi Sk", S::Determined, "1Fi 1Fk 0Bi 0Si 0Sk d Unstable"},
        // FirstKey
        // A first key seen only unstable and then left before the second move: passed over.
        {opening, "Fi Fk Fi", S::FirstKey, "1Fi 1Fk 0Bi 0Si 0Sk r Unstable"},
        {opening, "Fi Fk* Fi", S::FirstKey, "1Fi 1Fk 0Bi 0Si 0Sk a Stable"},
        {opening, "Fi Fk Si Sk Sk*", S::Determined, "1Fi 1Fk 0Bi 1Si 2Sk a Unstable"},
        {opening, "Fi Fk Sk", S::Determined, "1Fi 1Fk 0Bi 0Si 1Sk a Unstable"},
        {opening, "Fk Bi", S::FirstKey, "0Fi 1Fk 0Bi 0Si 0Sk r Unstable"},
        {opening, "Fi Fk None", S::FirstKey, "1Fi 1Fk 0Bi 0Si 0Sk r Unstable"},
        {opening, "Fi Fk* None", S::FirstKey, "1Fi 1Fk 0Bi 0Si 0Sk a Stable"},
        {capture, "Fk FiSi", S::Determined, "0Fi 1Fk 0Bi 1Si 0Sk a Unstable"},
        // A move and its take-back stand only on a stable scan of the move.
        {takebackSecond, "Fk FiSk", S::Determined, "0Fi 1Fk 0Bi 0Si 1Sk r Unstable"},
        {takebackSecond, "Fk* FiSk", S::Determined, "0Fi 1Fk 0Bi 0Si 1Sk a Stable"},
        {blurred, "Fk Sk", S::Determined, "0Fi 2Fk 0Bi 0Si 0Sk d Unstable"},
        // BothInt
        {opening, "Fi Bi Fi", S::Determined, "1Fi 0Fk 1Bi 0Si 0Sk r Unstable"},
        {opening, "Fi Bi Fk", S::Determined, "1Fi 0Fk 1Bi 1Si 0Sk d Unstable"},
        {opening, "Fi Bi Bi Sk", S::Determined, "1Fi 0Fk 2Bi 0Si 1Sk a Unstable"},
        {opening, "Fi Bi Bi Bi Sk", S::Determined, "1Fi 0Fk 3Bi 0Si 1Sk d Unstable"},
        {opening, "Fi Bi None", S::BothInt, "1Fi 0Fk 1Bi 0Si 0Sk r Unstable"},
        {capture, "Bi FiSi", S::Determined, "0Fi 0Fk 1Bi 1Si 0Sk d Unstable"},
        {blurred, "Bi Sk", S::Determined, "0Fi 0Fk 1Bi 0Si 1Sk d Unstable"},
        // SecondInt
        // The second move begun after an unstable first key, then left: passing states only.
        {opening, "Fk Si Fi", S::SecondInt, "0Fi 1Fk 0Bi 1Si 0Sk r Unstable"},
        {opening, "Fk* Si Fi", S::SecondInt, "0Fi 1Fk 0Bi 1Si 0Sk a Stable"},
        {opening, "Fk Si Fk Si", S::Determined, "0Fi 1Fk 0Bi 3Si 0Sk a Unstable"},
        {opening, "Fk Si Bi", S::SecondInt, "0Fi 1Fk 0Bi 1Si 0Sk r Unstable"},
        {capture, "Fk Si FiSi", S::SecondInt, "0Fi 1Fk 0Bi 1Si 0Sk r Unstable"},
        {takebackSecond, "FiSi Fk FiSi FiSk", S::Determined, "1Fi 1Fk 0Bi 1Si 1Sk r Unstable"},
        {blurred, "Fk Si Sk", S::Determined, "0Fi 1Fk 0Bi 1Si 1Sk d Unstable"},
        // SecondKey
        {opening, "Fk Sk Si", S::SecondKey, "0Fi 1Fk 0Bi 0Si 1Sk a Unstable"},
        // Without a first key scan the pair rests on its second key, which must be stable.
        {opening, "Fi Sk Si", S::SecondKey, "1Fi 0Fk 0Bi 0Si 1Sk r Unstable"},
        {opening, "Fi Sk* Si", S::SecondKey, "1Fi 0Fk 0Bi 0Si 1Sk a Unstable"},
        {opening, "Fk Sk Fk", S::SecondKey, "0Fi 1Fk 0Bi 0Si 1Sk a Unstable"},
        {opening, "Fk Sk Sk*", S::Determined, "0Fi 1Fk 0Bi 0Si 2Sk a Unstable"},
        {takebackSecond, "Fk FiSk FiSi", S::SecondKey, "0Fi 1Fk 0Bi 0Si 1Sk r Unstable"},
        {takebackSecond, "Fk* FiSk FiSi", S::SecondKey, "0Fi 1Fk 0Bi 0Si 1Sk a Stable"},
        {blurred, "Fk Sk Sk", S::Determined, "0Fi 3Fk 0Bi 0Si 0Sk d Unstable"},
        // The take-back of the first move without its key scan, and a taken-back move again.
        {takebackFirst, "FiSi K", S::Determined, "1Fi 0Fk 0Bi 0Si 1Sk r Unstable"},
    };
    for (const Row& row : rows) {
        const auto [first, second] = runShared(row.pair, row.scans);
        for (const Candidate2& candidate : {run(row.pair, row.scans), first, second}) {
            const std::string pairText = textOf(row.pair.first) + "," + textOf(row.pair.second);
            EXPECT_EQ(candidate.toString(), pairText + " " + row.counts) << row.scans;
            EXPECT_EQ(candidate.getState(), row.state) << pairText << ": " << row.scans;
        }
    }
}

TEST(Interleaved2PlyCandidate, InsertionPointAndFlags) {
    const Pair opening = openingPair();
    // The first move goes in after its last key scan; scans of the second move do not move it.
    const Candidate2 played = run(opening, "Fi Fk* Si Sk Sk*");
    EXPECT_EQ(played.getInsertScanOrClockNr(), 2);
    EXPECT_TRUE(played.isStable());
    EXPECT_TRUE(played.dependsOnEos());

    const Candidate2 ended = run(opening, "Fi Fk* None Fk");
    EXPECT_EQ(ended.getInsertScanOrClockNr(), 2);
    EXPECT_FALSE(ended.dependsOnEos());

    const Candidate2 firstKeyAtOnce = run(opening, "Fk");
    EXPECT_EQ(firstKeyAtOnce.getInsertScanOrClockNr(), 1);
    EXPECT_EQ(firstKeyAtOnce.getEndGhost(), opening.ghost);
}

TEST(Interleaved2PlyCandidate, SensorMatches) {
    const Pair opening = openingPair();
    BoardScans scans(opening.key);
    const std::pair<const char*, Candidate2::Match_> cases[] = {
        {"K", Candidate2::MatchFi},      {"Fi", Candidate2::MatchFi}, {"Fk", Candidate2::MatchFk},
        {"Si", Candidate2::MatchSi},     {"Sk", Candidate2::MatchSk}, {"Bi", Candidate2::MatchBi},
        {"None", Candidate2::MatchNone},
    };
    const Candidate2 candidate(opening.key, opening.ghost, opening.first,
                               opening.key.copyAndPerformMove(opening.first), opening.second);
    for (const auto& [state, match] : cases) {
        scans.show(opening.states.at(state));
        EXPECT_EQ(candidate.getSensorPositionMatch(*std::prev(scans.end())), match) << state;
    }
}

TEST(Interleaved2PlyCandidate, InconsistentMatchesAreRefused) {
    // A position after the first move that its intermediate states do not contain.
    const Pair opening = openingPair();
    const PositionValHandle wrongAfter =
        opening.key.copyAndPerformMove(BoardScans(opening.key).move("d4"));
    Candidate2 candidate(opening.key, opening.ghost, opening.first, wrongAfter,
                         BoardScans(wrongAfter).move("d5"));
    BoardScans scans(opening.key);
    scans.show({{"d2", E}, {"d4", P}});
    const std::string error = errorOf<ApplicationException>(
        [&] { candidate.getSensorPositionMatch(*std::prev(scans.end())); });
    EXPECT_EQ(error.rfind("Interleaved2PlyCandidate::getSensorPositionMatch : match "
                          "inconsistency : mFi=0 mFk=1 mSi=",
                          0),
              0u)
        << error;
    EXPECT_NE(error.find(" sensorPosition="), std::string::npos);
    EXPECT_NE(error.find(" bothInt_="), std::string::npos);
}

TEST(Interleaved2PlyCandidate, ConstructionIsLoggedAtLevelSix) {
    const Pair opening = openingPair();
    const auto construct = [&] {
        const testsupport::LogCapture capture;
        Candidate2(opening.key, opening.ghost, opening.first,
                   opening.key.copyAndPerformMove(opening.first), opening.second);
        return capture.recordsWithText(
            "Interleaved2PlyCandidate constructed, firstIntCount_ == 0 is 0? 1");
    };
    {
        const LogLevel level(5);
        EXPECT_TRUE(construct().empty());
    }
    const LogLevel level(6);
    const auto records = construct();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].senderId, "82");
    EXPECT_EQ(records[0].senderName, "Interleaved2PlyCandidate");
    EXPECT_EQ(records[0].msgTypeId, "10");
    EXPECT_EQ(records[0].msgTypeName, "Constructor");
}

TEST(Interleaved2PlyCandidate, DeterminedCandidateRefusesScans) {
    Candidate2 candidate = run(openingPair(), "Fi Fk");
    BoardScans scans(openingPair().key);
    scans.show({});
    EXPECT_EQ(
        errorOf<ApplicationException>([&] { candidate.compareScanEvent(*std::prev(scans.end())); }),
        "Interleaved2PlyCandidate::compareScanEvent : this object is already determined!");
}

TEST(Interleaved2PlyCandidate, Order) {
    const Pair opening = openingPair();
    const auto less = [&](const char* a, const char* b) {
        return run(opening, a) < run(opening, b);
    };
    // Accepted before dubious before rejected.
    EXPECT_TRUE(less("Fk", "Si"));
    EXPECT_TRUE(less("Si", "Fi"));
    // A first-key surplus four larger wins even against more scans.
    EXPECT_TRUE(less("Fk Fk Fk Fk Fk", "Fi Fi Fi Fi Fi Fi Fi Fi Fk"));
    EXPECT_FALSE(less("Fi Fi Fi Fi Fi Fi Fi Fi Fk", "Fk Fk Fk Fk Fk"));
    // Otherwise more scans first, then more first-key scans, then fewer scans of both moves,
    // then more second-key scans.
    EXPECT_TRUE(less("Fi Fk Fk", "Fi Fk"));
    EXPECT_TRUE(less("Fk Fk", "Fi Fk"));
    EXPECT_TRUE(less("Fi Bi Sk Sk", "Bi Bi Sk Sk"));
    EXPECT_TRUE(less("Fi Fk Sk", "Fi Fk Si"));
    // Equal counts: the move order of the second moves.
    const MoveValHandle d5 = BoardScans(opening.key.copyAndPerformMove(opening.first)).move("d5");
    Pair other = opening;
    other.second = d5;
    EXPECT_EQ(run(opening, "Fk") < run(other, "Fk"), opening.second < d5);

    const Candidate2 undetermined(opening.key, opening.ghost, opening.first,
                                  opening.key.copyAndPerformMove(opening.first), opening.second);
    EXPECT_EQ(errorOf<ApplicationException>([&] { (void)(undetermined < run(opening, "Fk")); }),
              "Interleaved2PlyCandidate::operator< : *this or other2 is undetermined!");
}

}  // namespace
}  // namespace zanthmerlow::reconstructor::test
