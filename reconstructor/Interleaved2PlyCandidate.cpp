/*
 * Tracks the hypothesis that two given moves were played from the key position, as a state machine
 * over the scans. The constructor derives five reference positions: the first move's intermediate
 * states, the position after it, the second move's intermediate states and result, and the union
 * of both intermediate positions. Each scan, widened by OR with the start ghost, is matched
 * against them (matchOf), the current state and the match pick an action from a fixed table
 * (actionOf), and apply updates counts, state and insertion number, snapshotting them through
 * noteFit whenever the state advances. An End action or endOfScans calls classifyFit, which
 * restores the last snapshot and accepts, marks dubious or rejects. operator< orders decided
 * candidates.
 */
#include "reconstructor/Interleaved2PlyCandidate.h"

#include <cstdlib>
#include <utility>

#include <boost/format.hpp>

#include "base/ApplicationException.h"
#include "base/Debug.h"
#include "base/LogMessage.h"
#include "base/MoveTextFormat.h"
#include "base/SimpleLog.h"

namespace zanthmerlow::reconstructor {

using base::ApplicationException;
using base::PositionValHandle;

namespace {

// The level passed to copyAndIncludeIntermediates for both moves.
constexpr int INTERMEDIATE_LEVEL = 3;
// Two-move candidates whose first-key surplus differs by less than this are not told apart by it.
constexpr int SURPLUS_MARGIN = 4;
// From this many scans of both moves in progress a fit is weak.
constexpr int WEAK_BOTH_INT_COUNT = 3;

const char* flag(bool value) {
    return value ? "1" : "0";
}

}  // namespace

Interleaved2PlyCandidate::Interleaved2PlyCandidate(PositionValHandle keyPosition,
                                                   PositionValHandle startGhost,
                                                   base::MoveValHandle firstMove,
                                                   PositionValHandle positionAfterFirst,
                                                   base::MoveValHandle secondMove)
    : Candidate(firstMove),
      startGhost_(std::move(startGhost)),
      keyPosition_(std::move(keyPosition)),
      firstMove_(firstMove),
      firstInt_(keyPosition_.copyAndIncludeIntermediates(firstMove, INTERMEDIATE_LEVEL)),
      firstKey_(std::move(positionAfterFirst)),
      secondMove_(secondMove),
      secondInt_(firstKey_.copyAndIncludeIntermediates(secondMove, INTERMEDIATE_LEVEL)),
      secondKey_(firstKey_.copyAndPerformMove(secondMove)),
      bothInt_(firstInt_ | secondInt_) {
    if (base::Debug::getLevel() >= 6) {
        base::SimpleLog::writeLevel6(base::LogMessage(
            (boost::format(
                 "Interleaved2PlyCandidate constructed, firstIntCount_ == %1% is 0? %2%") %
             counts_.firstInt % flag(counts_.firstInt == 0))
                .str(),
            82, "Interleaved2PlyCandidate", 10, "Constructor"));
    }
}

Interleaved2PlyCandidate::Match_ Interleaved2PlyCandidate::getSensorPositionMatch(
    const base::GameEventValHandle& event) const {
    // Gives the match of the event's position ORed with the start ghost, as compareScanEvent would
    // see it, without changing any state.
    return matchOf(event->getPosition() | startGhost_);
}

Interleaved2PlyCandidate::Match_ Interleaved2PlyCandidate::matchOf(
    const PositionValHandle& sensor) const {
    // The throw enforces that a scan matching a key position also matches that move's intermediate
    // position, and that any intermediate match also matches bothInt_.
    const bool fi = firstInt_.matches(sensor);
    const bool fk = firstKey_.matches(sensor);
    const bool si = secondInt_.matches(sensor);
    const bool sk = secondKey_.matches(sensor);
    const bool bi = bothInt_.matches(sensor);
    if ((fk && !fi) || (sk && !si) || (fi && !bi) || (si && !bi)) {
        throw ApplicationException(
            std::string(
                "Interleaved2PlyCandidate::getSensorPositionMatch : match inconsistency : ") +
            "mFi=" + flag(fi) + " mFk=" + flag(fk) + " mSi=" + flag(si) + " mSk=" + flag(sk) +
            " mBi=" + flag(bi) + " sensorPosition=" + sensor.toString() +
            " firstInt_=" + firstInt_.toString() + " firstKey_=" + firstKey_.toString() +
            " secondInt_=" + secondInt_.toString() + " secondKey_=" + secondKey_.toString() +
            " bothInt_=" + bothInt_.toString());
    }
    // Key matches take priority: fk with sk gives MatchFkSk whatever si is, and fi with si and sk
    // gives MatchFiSk rather than MatchFiSi.
    if (fk) {
        return sk ? MatchFkSk : MatchFk;
    }
    if (fi) {
        return si ? (sk ? MatchFiSk : MatchFiSi) : MatchFi;
    }
    if (si) {
        return sk ? MatchSk : MatchSi;
    }
    return bi ? MatchBi : MatchNone;
}

// state must be 0 to 4; Determined would index past the table, which compareSensorPosition
// prevents by throwing first. Example: in FirstInt a MatchFiSi stays in FirstInt, while in
// SecondKey only MatchFkSk, MatchFiSk and MatchSk keep going; MatchNone ends every row.
Interleaved2PlyCandidate::Action Interleaved2PlyCandidate::actionOf(int state, Match_ match) {
    using A = Action;
    // Rows FirstInt, FirstKey, SecondInt, SecondKey, BothInt; columns in the order of Match_.
    static const Action table[5][9] = {
        {A::StayFirstInt, A::ToFirstKey, A::ToFirstKey, A::StayFirstInt, A::ToSecondKey,
         A::ToSecondInt, A::ToSecondKey, A::ToBothInt, A::End},
        {A::End, A::ToFirstKey, A::ToFirstKey, A::ToSecondInt, A::ToSecondKey, A::ToSecondInt,
         A::ToSecondKey, A::End, A::End},
        {A::End, A::ToSecondInt, A::ToSecondKey, A::End, A::ToSecondKey, A::ToSecondInt,
         A::ToSecondKey, A::End, A::End},
        {A::End, A::End, A::ToSecondKey, A::End, A::ToSecondKey, A::End, A::ToSecondKey, A::End,
         A::End},
        {A::StayBothInt, A::ToSecondInt, A::ToSecondKey, A::ToSecondInt, A::ToSecondKey,
         A::ToSecondInt, A::ToSecondKey, A::StayBothInt, A::End},
    };
    return table[state][match];
}

void Interleaved2PlyCandidate::compareScanEvent(const base::GameEventValHandle& event) {
    compareSensorPosition(event, event->getPosition() | startGhost_);
}

void Interleaved2PlyCandidate::compareAllScanEvents(EventIterator first, EventIterator last,
                                                    SensorPositions& sensors) {
    // Uses the shared precomputed sensor position of each event instead of ORing the start ghost
    // per candidate; compareScans drives the iteration.
    compareScans(first, last, [this, &sensors](EventIterator it) {
        compareSensorPosition(*it, sensors.at(it));
    });
}

void Interleaved2PlyCandidate::compareSensorPosition(const base::GameEventValHandle& event,
                                                     const PositionValHandle& sensor) {
    const Match_ match = matchOf(sensor);
    // The first compared scan sets the insertion point; the FirstInt, FirstKey and BothInt actions
    // then move it past each scan they take.
    if (insertNr_ == NO_INSERT_NR) {
        insertNr_ = event->getScanOrClockNr();
    }
    if (state_ == Determined) {
        throw ApplicationException(
            "Interleaved2PlyCandidate::compareScanEvent : this object is already determined!");
    }
    apply(actionOf(state_, match), event);
}

void Interleaved2PlyCandidate::apply(Action action, const base::GameEventValHandle& event) {
    // next is the insertion point just after this scan. The second-move actions leave insertNr_
    // alone, so the first move is inserted after the last scan attributed to it.
    const int next = event->getScanOrClockNr() + 1;
    switch (action) {
        case Action::StayFirstInt:
            ++counts_.firstInt;
            insertNr_ = next;
            break;
        case Action::ToFirstKey:
            ++counts_.firstKey;
            state_ = FirstKey;
            // Stability is sticky: one stable scan of the first key position keeps the flag true.
            firstKeyStable_ = firstKeyStable_ || event->isStable();
            insertNr_ = next;
            noteFit();
            break;
        case Action::ToSecondInt:
            ++counts_.secondInt;
            state_ = SecondInt;
            noteFit();
            break;
        case Action::ToSecondKey:
            ++counts_.secondKey;
            state_ = SecondKey;
            secondKeyStable_ = secondKeyStable_ || event->isStable();
            noteFit();
            break;
        case Action::ToBothInt:
            ++counts_.bothInt;
            insertNr_ = next;
            noteFit();
            state_ = BothInt;
            break;
        case Action::StayBothInt:
            ++counts_.bothInt;
            insertNr_ = next;
            break;
        case Action::End:
            classifyFit(false);
            break;
    }
}

// Snapshots the state at each advance. Actions that only stay in a phase do not call this, so
// scans taken by StayFirstInt or StayBothInt after the last advance are dropped when classifyFit
// restores the snapshot. The ghost kept is what of the start ghost survives in the first key
// position.
void Interleaved2PlyCandidate::noteFit() {
    hasFit_ = true;
    fitInsertNr_ = insertNr_;
    fitGhost_ = firstKey_ & startGhost_;
    fitCounts_ = counts_;
    fitStable_ = firstKeyStable_;
}

// Example: counts firstInt 2, firstKey 0, secondKey 0 are weak, since neither key position was
// seen; 3 or more BothInt scans are weak as well.
bool Interleaved2PlyCandidate::isWeak() const {
    return counts_.firstInt + counts_.firstKey == 0 || counts_.firstKey + counts_.secondKey == 0 ||
           counts_.bothInt >= WEAK_BOTH_INT_COUNT;
}

// A key position seen only on unstable scans is no move played when the scans left it (a piece
// set down on its way, knocked onto a square and put back, a sensor flicker after it), nor is a
// move that the second one undoes: the stable scan decides.
bool Interleaved2PlyCandidate::isRefused(bool leftUnstableKey) const {
    // No scan got past the first move's intermediate states, so nothing shows the first move was
    // completed.
    if (counts_.firstKey + counts_.secondInt + counts_.secondKey == 0) {
        return true;
    }
    return leftUnstableKey || (!firstKeyStable_ && secondUndoesFirst());
}

// The pair rests only on unstable scans of a key position the scans are leaving: the first key
// before the second move was done, or the second key without any scan of the first.
bool Interleaved2PlyCandidate::leavesUnstableKey() const {
    // state_ is the phase the scans ended in; classifyFit calls this before restoring the
    // snapshot.
    switch (state_) {
        case FirstKey:
        case SecondInt:
            return counts_.firstKey > 0 && !firstKeyStable_;
        case SecondKey:
            return counts_.firstKey == 0 && !secondKeyStable_;
        default:
            return false;
    }
}

// A move and its take-back, or a take-back and the move taken back again.
bool Interleaved2PlyCandidate::secondUndoesFirst() const {
    // After a take-back only the move it took back undoes it; after a normal move any take-back
    // counts as undoing it.
    if (firstMove_->isTakebackMove()) {
        return firstMove_->getTakenBackMove() == secondMove_;
    }
    return secondMove_->isTakebackMove();
}

// dependsOnEos is true only when called from endOfScans.
void Interleaved2PlyCandidate::classifyFit(bool dependsOnEos) {
    if (!hasFit_) {
        reject(dependsOnEos);
        return;
    }
    // Read from the phase the scans ended in, before the fit's counts replace the current ones;
    // at the end of the scans nothing was left.
    const bool leftUnstableKey = !dependsOnEos && leavesUnstableKey();
    counts_ = fitCounts_;
    firstKeyStable_ = fitStable_;
    if (isRefused(leftUnstableKey)) {
        reject(dependsOnEos);
    } else if (!isWeak() && fitGhost_.isGoodGhost()) {
        accept(fitInsertNr_, fitGhost_, dependsOnEos, firstKeyStable_);
    } else {
        dubious(fitInsertNr_, fitGhost_, dependsOnEos, firstKeyStable_);
    }
}

void Interleaved2PlyCandidate::endOfScans() {
    classifyFit(true);
    // Marked Determined after classifying, so any further scan makes compareSensorPosition throw.
    state_ = Determined;
}

// Classification decides first. Between non-rejected pairs, a surplus gap of at least 4 decides,
// larger first: surplus 6 against 3 differs by 3, so the larger count sum decides instead, then
// more first-key scans, fewer BothInt scans, more second-key scans. The moves break remaining ties
// to give a fixed order.
bool Interleaved2PlyCandidate::operator<(const Interleaved2PlyCandidate& other) const {
    if (isUndetermined() || other.isUndetermined()) {
        throw ApplicationException(
            "Interleaved2PlyCandidate::operator< : *this or other2 is undetermined!");
    }
    if (getClassification() != other.getClassification()) {
        return getClassification() < other.getClassification();
    }
    if (!isRejected()) {
        const Counts& a = counts_;
        const Counts& b = other.counts_;
        const int surplus = a.firstKey - a.bothInt;
        const int otherSurplus = b.firstKey - b.bothInt;
        if (std::abs(surplus - otherSurplus) >= SURPLUS_MARGIN) {
            return surplus > otherSurplus;
        }
        if (a.sum() != b.sum()) {
            return a.sum() > b.sum();
        }
        if (a.firstKey != b.firstKey) {
            return a.firstKey > b.firstKey;
        }
        if (a.bothInt != b.bothInt) {
            return a.bothInt < b.bothInt;
        }
        if (a.secondKey != b.secondKey) {
            return a.secondKey > b.secondKey;
        }
    }
    if (firstMove_ != other.firstMove_) {
        return firstMove_ < other.firstMove_;
    }
    return secondMove_ < other.secondMove_;
}

// Lists both moves, then the counts in the order Fi, Fk, Bi, Si, Sk, the classification character
// and the first key's stability.
std::string Interleaved2PlyCandidate::toString() const {
    const base::MoveTextFormat format;
    return (boost::format("%1%,%2% %3%Fi %4%Fk %5%Bi %6%Si %7%Sk %8% %9%") %
            firstMove_->toMoveText(format) % secondMove_->toMoveText(format) % counts_.firstInt %
            counts_.firstKey % counts_.bothInt % counts_.secondInt % counts_.secondKey %
            getClassification().toChar() % (firstKeyStable_ ? "Stable" : "Unstable"))
        .str();
}

}  // namespace zanthmerlow::reconstructor
