#pragma once

#include <cstdint>
#include <string>

#include "base/ApplicationException.h"
#include "base/Classification.h"
#include "base/EventList.h"
#include "base/GameEventValHandle.h"
#include "base/MoveValHandle.h"
#include "base/PositionValHandle.h"

namespace zanthmerlow::reconstructor {

class Allround1PlyCandidate;
class Interleaved2PlyCandidate;
class StaticCandidate;

// A run of events of a game record, compared scan by scan; the end is exclusive.
using EventIterator = base::EventList::const_iterator;

// The insertion scan-or-clock number of a candidate that has none.
inline constexpr int NO_INSERT_NR = -2;

// One hypothesis of the move reconstruction: that after the last key position this move (or
// this pair of moves) was played. It is undetermined until the scans after the key position
// decide it once, as accepted, dubious or rejected; afterwards it can only be degraded. Lists of
// candidates share them copy-on-write through CandidateValHandle.
// Used only on the reconstruction worker thread; no locks.
class Candidate {
public:
    explicit Candidate(base::MoveValHandle move);
    Candidate(base::MoveValHandle move, int insertScanOrClockNr, base::PositionValHandle endGhost,
              bool dependsOnEos, bool stable, base::Classification classification);
    Candidate(const Candidate&) = default;
    Candidate& operator=(const Candidate&) = delete;
    virtual ~Candidate() = default;

    virtual Candidate* clone() const = 0;
    virtual bool isAllround1Ply() const;
    virtual bool isInterleaved2Ply() const;
    virtual bool isStatic() const;
    virtual const Interleaved2PlyCandidate& asInterleaved2Ply() const;
    virtual const Allround1PlyCandidate& asAllround1Ply() const;
    virtual const StaticCandidate& asStatic() const;
    // Where the move key event goes: before the event with this scan-or-clock number.
    virtual int getInsertScanOrClockNr() const;
    virtual void compareScanEvent(const base::GameEventValHandle& event);
    // The run of scans ended before the candidate was decided.
    virtual void endOfScans();
    virtual std::string toString() const = 0;

    void accept(int insertScanOrClockNr, base::PositionValHandle endGhost, bool dependsOnEos,
                bool stable);
    void dubious(int insertScanOrClockNr, base::PositionValHandle endGhost, bool dependsOnEos,
                 bool stable);
    void reject(bool dependsOnEos);
    // Accepted becomes dubious, dubious becomes rejected.
    void degradeClassification();

    base::PositionValHandle getEndGhost() const;
    base::MoveValHandle getMove() const { return move_; }
    base::Classification getClassification() const { return classification_; }
    bool dependsOnEos() const { return dependsOnEos_; }
    void setDependsOnEos(bool dependsOnEos) { dependsOnEos_ = dependsOnEos; }
    bool isStable() const { return stable_; }

    bool isDetermined() const { return !isUndetermined(); }
    bool isUndetermined() const { return classification_ == base::Classification::Undetermined; }
    bool isAccepted() const { return classification_ == base::Classification::Accepted; }
    bool isDubious() const { return classification_ == base::Classification::Dubious; }
    bool isRejected() const { return classification_ == base::Classification::Rejected; }
    bool isAcceptedOrDubious() const { return isAccepted() || isDubious(); }

    // Feeds the scans of the run until the candidate is decided, then the end of the run.
    void compareAllScanEvents(EventIterator first, EventIterator last);

    // The sort order of candidate lists: the best candidate first.
    bool operator<(const Candidate& other) const;

protected:
    // Hands each scan of the run to compare until the candidate is decided, then ends the run.
    template <class Compare>
    void compareScans(EventIterator first, EventIterator last, Compare compare);

private:
    void decide(base::Classification classification, int insertScanOrClockNr,
                base::PositionValHandle endGhost, bool dependsOnEos, bool stable,
                const char* alreadyDetermined);

    base::MoveValHandle move_;
    std::int32_t insertScanOrClockNr_;
    base::PositionValHandle endGhost_;
    bool dependsOnEos_;
    base::Classification classification_;
    bool stable_;
};

template <class Compare>
void Candidate::compareScans(EventIterator first, EventIterator last, Compare compare) {
    if (isDetermined()) {
        throw base::ApplicationException("Candidate::compareAllScanEvents : already determined!");
    }
    for (EventIterator it = first; it != last && isUndetermined(); ++it) {
        if (it->isScanEvent()) {
            compare(it);
        }
    }
    if (isUndetermined()) {
        endOfScans();
    }
}

}  // namespace zanthmerlow::reconstructor
