#pragma once

#include <cstdint>
#include <string>

#include "reconstructor/Candidate.h"
#include "reconstructor/SensorPositions.h"

namespace zanthmerlow::reconstructor {

// The hypothesis that two moves were played one after the other after the key position, their
// board states possibly overlapping in time. It follows the scans through the phases of the two
// moves, notes the best point for inserting the first move, and decides from the numbers of
// scans seen in each phase. Its move and insertion point are those of the first move; the
// second move only serves to judge the first. Used only on the reconstruction worker thread.
class Interleaved2PlyCandidate : public Candidate {
public:
    enum State {
        FirstInt = 0,
        FirstKey = 1,
        SecondInt = 2,
        SecondKey = 3,
        BothInt = 4,
        Determined = 5
    };

    // Which of the five positions a scan fits.
    enum Match_ {
        MatchFi = 0,
        MatchFk = 1,
        MatchFkSk = 2,
        MatchFiSi = 3,
        MatchFiSk = 4,
        MatchSi = 5,
        MatchSk = 6,
        MatchBi = 7,
        MatchNone = 8
    };

    // The scan counts of the five phases.
    struct Counts {
        std::int32_t firstInt = 0;
        std::int32_t firstKey = 0;
        std::int32_t bothInt = 0;
        std::int32_t secondInt = 0;
        std::int32_t secondKey = 0;

        int sum() const { return firstInt + firstKey + bothInt + secondInt + secondKey; }
    };

    Interleaved2PlyCandidate(base::PositionValHandle keyPosition,
                             base::PositionValHandle startGhost, base::MoveValHandle firstMove,
                             base::PositionValHandle positionAfterFirst,
                             base::MoveValHandle secondMove);
    Interleaved2PlyCandidate(const Interleaved2PlyCandidate&) = default;
    ~Interleaved2PlyCandidate() override = default;

    Interleaved2PlyCandidate* clone() const override { return new Interleaved2PlyCandidate(*this); }
    bool isInterleaved2Ply() const override { return true; }
    const Interleaved2PlyCandidate& asInterleaved2Ply() const override { return *this; }
    void compareScanEvent(const base::GameEventValHandle& event) override;
    // As compareAllScanEvents, with the scans widened by the start ghost taken from the
    // search's shared sensor positions, built over this candidate's start ghost.
    void compareAllScanEvents(EventIterator first, EventIterator last, SensorPositions& sensors);
    void endOfScans() override;
    std::string toString() const override;

    // Refuses matches that contradict each other (a key position without its intermediate
    // states, intermediate states outside both moves in progress).
    Match_ getSensorPositionMatch(const base::GameEventValHandle& event) const;

    int getState() const { return state_; }
    const Counts& getCounts() const { return counts_; }
    base::MoveValHandle getSecondMove() const { return secondMove_; }

    using Candidate::compareAllScanEvents;
    using Candidate::operator<;
    bool operator<(const Interleaved2PlyCandidate& other) const;

private:
    enum class Action {
        StayFirstInt,
        ToFirstKey,
        ToSecondInt,
        ToSecondKey,
        ToBothInt,
        StayBothInt,
        End
    };

    Match_ matchOf(const base::PositionValHandle& sensor) const;
    void compareSensorPosition(const base::GameEventValHandle& event,
                               const base::PositionValHandle& sensor);
    static Action actionOf(int state, Match_ match);
    void apply(Action action, const base::GameEventValHandle& event);
    void noteFit();
    void classifyFit(bool dependsOnEos);
    bool isWeak() const;
    bool isRefused(bool leftUnstableKey) const;
    bool secondUndoesFirst() const;
    bool leavesUnstableKey() const;

    std::int32_t state_ = FirstInt;
    base::PositionValHandle startGhost_;
    base::PositionValHandle keyPosition_;
    base::MoveValHandle firstMove_;
    base::PositionValHandle firstInt_;
    base::PositionValHandle firstKey_;
    base::MoveValHandle secondMove_;
    base::PositionValHandle secondInt_;
    base::PositionValHandle secondKey_;
    base::PositionValHandle bothInt_;
    Counts counts_;
    bool firstKeyStable_ = false;
    // A stable scan showed the second key position.
    bool secondKeyStable_ = false;
    std::int32_t insertNr_ = NO_INSERT_NR;
    bool hasFit_ = false;
    Counts fitCounts_;
    std::int32_t fitInsertNr_ = 0;
    base::PositionValHandle fitGhost_;
    bool fitStable_ = false;
};

}  // namespace zanthmerlow::reconstructor
