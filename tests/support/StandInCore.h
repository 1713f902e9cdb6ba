/*
 * A minimal game core for tests. It keeps a name, a piece set and an origin, and it hands the
 * layout to MxnGameCore. Every request to build a position throws NotSupportedException. Formats
 * are returned unchanged, and rotation detection and checkmate are both reported as unused. Tests
 * of shared game behaviour can use it without any rules of a real game.
 */
#pragma once

#include <string>
#include <utility>

#include "base/ApplicationException.h"
#include "base/CoordinateFormat.h"
#include "base/NotationFormat.h"
#include "base/PositionValHandle.h"
#include "games/MxnGameCore.h"

namespace zanthmerlow::testsupport {

// A board game core for tests of what all games share: a name, a layout, a piece set and the
// corner of data square (0, 0). It creates no positions.
template <typename T>
class StandInCore : public games::MxnGameCore<T> {
public:
    // With NONE, both origin queries below return false.
    enum class Origin { TOP_LEFT, BOTTOM_LEFT, NONE };

    StandInCore(std::string name, base::MxnLayout layout,
                base::RefHandle<games::PieceSet<T>> pieceSet, Origin origin = Origin::TOP_LEFT)
        : games::MxnGameCore<T>(std::move(layout)),
          name_(std::move(name)),
          pieceSet_(std::move(pieceSet)),
          origin_(origin) {}

    // The copy constructor carries over the name, the piece set handle and the origin.
    StandInCore* clone() const override { return new StandInCore(*this); }
    std::string getName() const override { return name_; }
    // This returns false for every index, so callers that check it first never reach
    // createInitialPosition, which always throws.
    bool hasInitialPosition(int) const override { return false; }
    base::PositionValHandle createInitialPosition(base::GameCoreRefHandle, int) const override {
        throw base::NotSupportedException("StandInCore::createInitialPosition");
    }
    // Scans cannot be read into positions through this core; such a call always throws.
    base::PositionValHandle createPositionFromSensorBoard(
        base::GameCoreRefHandle, const base::MxnSensorBoard&) const override {
        throw base::NotSupportedException("StandInCore::createPositionFromSensorBoard");
    }
    bool canDetectRotation() const override { return false; }
    bool usesCheckMate() const override { return false; }
    // Both resolve methods return the format they are given, so callers see exactly what they
    // asked for.
    base::NotationFormat resolveNotationFormat(const base::NotationFormat& format) const override {
        return format;
    }
    base::CoordinateFormat resolveCoordinateFormat(
        const base::CoordinateFormat& format) const override {
        return format;
    }

    base::RefHandle<games::PieceSet<T>> getPieceSet() const override { return pieceSet_; }
    // At most one of the two origin queries is true: TOP_LEFT or BOTTOM_LEFT selects exactly one
    // of them, and NONE selects neither.
    bool hasTopLeftOrigin() const override { return origin_ == Origin::TOP_LEFT; }
    bool hasBottomLeftOrigin() const override { return origin_ == Origin::BOTTOM_LEFT; }

private:
    std::string name_;
    base::RefHandle<games::PieceSet<T>> pieceSet_;
    Origin origin_;
};

}  // namespace zanthmerlow::testsupport
