#pragma once

#include <cstdint>
#include <string>

#include "reconstructor/Candidate.h"

namespace zanthmerlow::reconstructor {

// The hypothesis that exactly one move was played after the key position. It follows the move
// through its intermediate states scan by scan, keeps the scan that best shows the position
// after the move, and decides from that best fit once the scans leave the move or run out.
// Three counts of ghost elements beyond the start ghost set how much noise it tolerates:
// while the move is followed (I), for an accepted (A) and for a dubious verdict (D).
// Used only on the reconstruction worker thread.
class Allround1PlyCandidate : public Candidate {
public:
    // A null start ghost and D below A are refused; a take-back tolerates no added ghost for
    // its verdict, whatever A and D say.
    Allround1PlyCandidate(base::PositionValHandle keyPosition, base::PositionValHandle startGhost,
                          base::MoveValHandle move, int intMaxExtraGhost, int acceptedMaxExtraGhost,
                          int dubiousMaxExtraGhost);
    Allround1PlyCandidate(const Allround1PlyCandidate&) = default;
    ~Allround1PlyCandidate() override = default;

    Allround1PlyCandidate* clone() const override { return new Allround1PlyCandidate(*this); }
    bool isAllround1Ply() const override { return true; }
    const Allround1PlyCandidate& asAllround1Ply() const override { return *this; }
    void compareScanEvent(const base::GameEventValHandle& event) override;
    void endOfScans() override;
    std::string toString() const override;

    // The scans up to the best fit; accepted or dubious candidates only.
    int getScanCount() const;
    // The ghost elements the end ghost has beyond the start ghost; accepted or dubious only.
    int getExtraGhostElementCount() const;

    using Candidate::operator<;
    bool operator<(const Allround1PlyCandidate& other) const;

private:
    void checkBetterFit(int insertNr, const base::PositionValHandle& ghost, int scanCount,
                        bool stable);
    void classifyFit(bool dependsOnEos);
    int addedCount(const base::PositionValHandle& ghost) const;
    bool showsAnotherPosition(const base::PositionValHandle& scan) const;

    base::PositionValHandle keyPosition_;
    base::PositionValHandle startGhost_;
    base::PositionValHandle moveInt_;
    base::PositionValHandle moveKey_;
    std::int32_t intMaxExtraGhost_;
    std::int32_t acceptedMaxExtraGhost_;
    std::int32_t dubiousMaxExtraGhost_;
    base::PositionValHandle currentGhost_;
    std::int32_t scanCount_ = 0;
    bool hasFit_ = false;
    std::int32_t fitInsertNr_;
    base::PositionValHandle fitGhost_;
    std::int32_t fitScanCount_ = -1;
    // A stable scan showed the best fit or an earlier one with the same noise.
    bool fitStable_ = false;
};

}  // namespace zanthmerlow::reconstructor
