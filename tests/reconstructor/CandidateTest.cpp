/*
 * Tests the shared classification rules of candidates and the InvestigatorResult that collects
 * them. The fixture plays e4 in a Scene so that scan events exist. Candidates are built three
 * ways: ProbeCandidate, which records the scans it is fed; oneMove, which feeds an
 * Allround1PlyCandidate every event from the first scan; and fixed, which builds a StaticCandidate
 * whose classification never changes. The tests check that a candidate is decided once and then
 * only degraded, how scans are consumed until a decision, sort order, that copied lists are
 * independent, result counts and texts, and validation that depends on the log level.
 */
#include "reconstructor/Candidate.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "base/ClockData.h"
#include "reconstructor/Allround1PlyCandidate.h"
#include "reconstructor/CandidateValHandle.h"
#include "reconstructor/InvestigatorResult.h"
#include "reconstructor/Scene.h"
#include "reconstructor/StaticCandidate.h"

namespace zanthmerlow::reconstructor::test {
namespace {

using base::ApplicationException;
using base::Classification;
using base::MoveValHandle;
using base::PositionValHandle;

// A candidate that records the scans it is fed and decides at a given scan number.
class ProbeCandidate : public Candidate {
public:
    // A decideAt of -1 matches none of the scan numbers used here, so such a probe stays
    // undetermined until endOfScans rejects it.
    ProbeCandidate(MoveValHandle move, int decideAt) : Candidate(move), decideAt_(decideAt) {}
    ProbeCandidate* clone() const override { return new ProbeCandidate(*this); }
    // Each scan number is recorded before the check, so the scan that triggers the decision also
    // appears in seen.
    void compareScanEvent(const base::GameEventValHandle& event) override {
        seen.push_back(event->getScanOrClockNr());
        if (event->getScanOrClockNr() == decideAt_) {
            // The insert number is one past the deciding scan, e.g. decideAt 1 gives insert number
            // 2, and stability is copied from that scan.
            accept(decideAt_ + 1, PositionValHandle(), false, event->isStable());
        }
    }
    // The flag shows whether compareAllScanEvents ran off the end without a decision.
    void endOfScans() override {
        endOfScansCalled = true;
        reject(true);
    }
    std::string toString() const override { return "probe"; }

    std::vector<int> seen;
    bool endOfScansCalled = false;

private:
    int decideAt_;
};

class CandidateTest : public ::testing::Test {
protected:
    // e4_ is taken from the player after e4 is played. e3_ comes from a fresh ScriptedPlayer, so
    // both moves start from the initial position.
    CandidateTest() : scene_(chessCore(), std::vector<std::string>{}) {
        scene_.play("e4");
        e4_ = scene_.player().getMoves().front();
        e3_ = ScriptedPlayer(chessCore()).findMove("e3");
    }

    // A one-move candidate for the move after the e4 scans, with tolerances (0, 0, 3).
    CandidateValHandle oneMove(const MoveValHandle& move) {
        CandidateValHandle candidate(
            new Allround1PlyCandidate(scene_.keyPosition(), scene_.startGhost(), move, 0, 0, 3));
        // With the e4 scans fed in, e4 ends up accepted and e3 dubious, which SortOrder asserts
        // before relying on it.
        candidate->compareAllScanEvents(scene_.firstScan(), scene_.events().cend());
        return candidate;
    }

    // Every static candidate here reports insert number 5.
    CandidateValHandle fixed(const MoveValHandle& move, Classification classification) {
        return CandidateValHandle(
            new StaticCandidate(move, scene_.startGhost(), 5, false, true, classification));
    }

    using ScriptedPlayer = testsupport::ScriptedPlayer;
    Scene scene_;
    MoveValHandle e4_;
    MoveValHandle e3_;
};

TEST_F(CandidateTest, DecidedOnceThenOnlyDegraded) {
    // Each case runs on a fresh, already rejected probe and must throw with the message of the
    // operation it tried.
    const std::vector<std::pair<std::function<void(Candidate&)>, std::string>> cases = {
        {[](Candidate& c) { c.accept(1, PositionValHandle(), false, false); },
         "Candidate::accept : already determined!"},
        {[](Candidate& c) { c.dubious(1, PositionValHandle(), false, false); },
         "Candidate::dubious : already determined!"},
        {[](Candidate& c) { c.reject(false); }, "Candidate::reject : already determined!"},
        {[](Candidate& c) { c.compareAllScanEvents({}, {}); },
         "Candidate::compareAllScanEvents : already determined!"},
    };
    for (const auto& [operation, error] : cases) {
        ProbeCandidate candidate(e4_, -1);
        candidate.reject(false);
        EXPECT_EQ(errorOf<ApplicationException>([&] { operation(candidate); }), error);
    }

    ProbeCandidate candidate(e4_, -1);
    // accept sets the insert number, the EoS dependency and stability at once, all checked below.
    candidate.accept(3, scene_.startGhost(), true, true);
    EXPECT_TRUE(candidate.isAccepted());
    EXPECT_EQ(candidate.getInsertScanOrClockNr(), 3);
    EXPECT_TRUE(candidate.dependsOnEos());
    EXPECT_TRUE(candidate.isStable());
    // Degrading steps Accepted to Dubious to Rejected. A third step is refused, so a rejected
    // candidate stays final.
    candidate.degradeClassification();
    EXPECT_TRUE(candidate.isDubious());
    candidate.degradeClassification();
    EXPECT_TRUE(candidate.isRejected());
    EXPECT_EQ(errorOf<ApplicationException>([&] { candidate.degradeClassification(); }),
              "Candidate::degradeClassification : not accepted or dubious!");
}

TEST_F(CandidateTest, RejectedCandidateHasNoInsertionPointOrGhost) {
    ProbeCandidate candidate(e4_, -1);
    // Even reject(true) leaves the candidate unstable, and with no insertion point its getters
    // throw.
    candidate.reject(true);
    EXPECT_FALSE(candidate.isStable());
    EXPECT_EQ(errorOf<ApplicationException>([&] { candidate.getInsertScanOrClockNr(); }),
              "Candidate::getInsertScanOrClockNr : invalid insert nr!");
    EXPECT_EQ(errorOf<ApplicationException>([&] { candidate.getEndGhost(); }),
              "Candidate::getEndGhost : is not accepted or dubious!");
}

TEST_F(CandidateTest, ConsumesScansUntilDecided) {
    // A clock event and a stable scan are appended to a copy. Starting at the second event, the
    // probe sees scans 0, 1, 2 and 4.
    base::EventList events = scene_.events();
    events.appendClockEvent(base::ClockData());
    events.appendScanEvent(scene_.keyPosition(), true);
    const EventIterator first = std::next(events.cbegin());

    ProbeCandidate decided(e4_, 1);
    // The decision at scan 1 stops the loop, so scan 2 is never fed and endOfScans is not called.
    decided.compareAllScanEvents(first, events.cend());
    EXPECT_EQ(decided.seen, (std::vector<int>{0, 1}));
    EXPECT_FALSE(decided.endOfScansCalled);

    ProbeCandidate undecided(e4_, -1);
    undecided.compareAllScanEvents(first, events.cend());
    // Number 3 is the clock reading, which the candidate never sees.
    EXPECT_EQ(undecided.seen, (std::vector<int>{0, 1, 2, 4}));
    EXPECT_TRUE(undecided.endOfScansCalled);

    ProbeCandidate noScans(e4_, -1);
    // This range holds only the appended clock event. No scan is fed, yet endOfScans still runs.
    noScans.compareAllScanEvents(std::prev(events.cend(), 2), std::prev(events.cend()));
    EXPECT_TRUE(noScans.seen.empty());
    EXPECT_TRUE(noScans.endOfScansCalled);
}

TEST_F(CandidateTest, StaticCandidate) {
    EXPECT_EQ(errorOf<ApplicationException>([&] { fixed(e4_, Classification::Undetermined); }),
              "StaticCandidate constructor : classification cannot be Undetermined!");
    const CandidateValHandle candidate = fixed(e4_, Classification::Dubious);
    EXPECT_TRUE(candidate->isStatic());
    EXPECT_FALSE(candidate->isAllround1Ply());
    // asStatic returns the same object, not a copy, so the addresses match.
    EXPECT_EQ(&candidate->asStatic(), &*candidate);
    EXPECT_EQ(errorOf<base::ClassCastException>([&] { candidate->asAllround1Ply(); }),
              "Class cast exception!");
    EXPECT_EQ(errorOf<base::ClassCastException>([&] { candidate->asInterleaved2Ply(); }),
              "Class cast exception!");
    EXPECT_EQ(candidate->getInsertScanOrClockNr(), 5);
    EXPECT_EQ(candidate->toString(), "Static candidate: " + e4_->toString());

    // A copy made through asStatic keeps the static behaviour of refusing to be fed scans.
    StaticCandidate copy = candidate->asStatic();
    EXPECT_EQ(errorOf<ApplicationException>([&] { copy.compareScanEvent(*scene_.firstScan()); }),
              "Candidate::compareScanEvent : this object doesn't support this operation!");
    EXPECT_EQ(errorOf<ApplicationException>([&] { copy.endOfScans(); }),
              "Candidate::endOfScans : this object doesn't support this operation!");
}

TEST_F(CandidateTest, SortOrder) {
    const CandidateValHandle acceptedOneMove = oneMove(e4_);
    const CandidateValHandle dubiousOneMove = oneMove(e3_);
    const CandidateValHandle acceptedStatic = fixed(e3_, Classification::Accepted);
    ASSERT_TRUE(acceptedOneMove->isAccepted());
    ASSERT_TRUE(dubiousOneMove->isDubious());
    Candidates unsorted{dubiousOneMove, acceptedStatic, acceptedOneMove};
    // The expected order puts accepted before dubious, and within accepted the one-move candidate
    // before the static one.
    std::sort(unsorted.begin(), unsorted.end());
    const Candidates& list = unsorted;
    EXPECT_EQ(&*list[0], &*acceptedOneMove);
    EXPECT_EQ(&*list[1], &*acceptedStatic);
    EXPECT_EQ(&*list[2], &*dubiousOneMove);

    // Static candidates of one classification follow the move order.
    EXPECT_TRUE(*fixed(e3_, Classification::Rejected) < *fixed(e4_, Classification::Rejected) ||
                *fixed(e4_, Classification::Rejected) < *fixed(e3_, Classification::Rejected));
    EXPECT_EQ(*fixed(e3_, Classification::Rejected) < *fixed(e4_, Classification::Rejected),
              e3_ < e4_);

    // Comparing with an undetermined candidate throws rather than ordering it.
    const CandidateValHandle undetermined(new ProbeCandidate(e4_, -1));
    EXPECT_EQ(errorOf<ApplicationException>([&] { (void)(*undetermined < *acceptedOneMove); }),
              "Candidate::operator< : *this or other is undetermined!");
}

TEST_F(CandidateTest, ChangingACopiedListLeavesTheOtherAlone) {
    const Candidates original{oneMove(e4_)};
    Candidates copy = original;
    // Degrading the copy's element leaves the original accepted, so copying the list must not
    // share candidates between the lists.
    copy.front()->degradeClassification();
    EXPECT_TRUE(copy.front()->isDubious());
    EXPECT_TRUE(original.front()->isAccepted());
    // Dereferencing a null handle throws NullPointerException.
    EXPECT_EQ(errorOf<base::NullPointerException>([] { *CandidateValHandle(); }),
              "ValHandle<T> operator* : is null!");
}

TEST_F(CandidateTest, ResultCountsAndClassification) {
    struct Case {
        std::vector<Classification> classifications;
        bool dependsOnEos;
        // The counts string has the form NaNdNr, with EoS appended when the result depends on end
        // of scans.
        const char* counts;
        Classification result;
    };
    // The result is the best classification present, and an empty list gives Rejected.
    const std::vector<Case> cases = {
        {{}, false, "0a0d0r", Classification::Rejected},
        {{Classification::Rejected}, true, "0a0d1rEoS", Classification::Rejected},
        {{Classification::Dubious, Classification::Rejected},
         false,
         "0a1d1r",
         Classification::Dubious},
        {{Classification::Accepted, Classification::Dubious, Classification::Dubious,
          Classification::Rejected},
         false,
         "1a2d1r",
         Classification::Accepted},
    };
    for (const Case& c : cases) {
        Candidates list;
        for (Classification classification : c.classifications) {
            // Moves alternate e4, e3, e4 by index.
            list.push_back(fixed(list.size() % 2 ? e3_ : e4_, classification));
        }
        const InvestigatorResult result(std::move(list), c.dependsOnEos, "");
        // The constructor takes the list by move, and the test expects the source to be left
        // empty.
        EXPECT_TRUE(list.empty());
        EXPECT_EQ(result.countsToString(), c.counts);
        EXPECT_EQ(result.getClassification(), c.result) << c.counts;
        EXPECT_EQ(result.getAcceptedAndDubiousCount(),
                  result.getAcceptedCount() + result.getDubiousCount());
    }
}

TEST_F(CandidateTest, ResultMovesAndTexts) {
    InvestigatorResult result(
        Candidates{fixed(e4_, Classification::Dubious), fixed(e3_, Classification::Rejected),
                   fixed(e4_, Classification::Rejected)},
        false, "mid");
    // The three flags select accepted, dubious and rejected candidates. The set holds e4 once
    // although two e4 candidates exist.
    EXPECT_EQ(result.getMoves(false, true, false), base::MoveSet{e4_});
    EXPECT_EQ(result.getMoves(false, false, true), (base::MoveSet{e3_, e4_}));
    EXPECT_TRUE(result.getMoves(true, false, false).empty());
    result.prependText("<");
    result.appendText(">");
    result.appendCounts();
    // Prepended and appended texts surround "mid", and appendCounts adds the 0a1d2r tally.
    EXPECT_EQ(result.getText(), "<mid>0a1d2r");

    InvestigatorResult copy(result);
    InvestigatorResult other;
    // A copy constructed and then assigned into a default result keeps both the text and all three
    // candidates.
    other.assign(copy);
    EXPECT_EQ(other.getText(), "<mid>0a1d2r");
    EXPECT_EQ(other.getCandidates().size(), 3u);
}

TEST_F(CandidateTest, UndeterminedCandidatesAreRefusedWhenLogging) {
    const auto make = [&] {
        InvestigatorResult(Candidates{CandidateValHandle(new ProbeCandidate(e4_, -1))}, false, "");
    };
    {
        // At log level 0 the undetermined probe passes unchecked, so errorOf reports "no
        // exception".
        const LogLevel level(0);
        EXPECT_EQ(errorOf<ApplicationException>(make), "no exception");
    }
    // From level 1, validateI1 rejects any undetermined candidate while the result is being built.
    const LogLevel level(1);
    EXPECT_EQ(errorOf<ApplicationException>(make),
              "InvestigatorResult::validateI1 : found undetermined candidate!");
}

}  // namespace
}  // namespace zanthmerlow::reconstructor::test
