/*
 * Holds, as a value, the options for how a move appears on the chess clock's display and whether
 * and how long the clock beeps around each move. An object is either default-built, with the
 * defaults written beside the fields, or filled in full through the long constructor. The getters
 * only read the fields, so an object never changes after it is built.
 */
#pragma once

#include <map>
#include <string>

#include <boost/date_time/posix_time/posix_time_types.hpp>

#include "base/CoordinateFormat.h"
#include "base/NotationFormat.h"

namespace zanthmerlow::base {

// How a move is shown on the chess clock's display and when the clock beeps.
class ZanthQuarnSettings {
public:
    using PieceTranslationTable = std::map<char, std::string>;

    // A default object has announcing off, mode23 on, every beep flag off and beep lengths of 200,
    // 100, 1000 and 50 ms; the two formats and the translation table take their own default
    // construction.
    ZanthQuarnSettings() = default;
    // The parameters come in the same order as the fields below, so a swapped pair of the bools or
    // the durations still compiles.
    ZanthQuarnSettings(bool announceMoves, bool mode23, NotationFormat notationFormat,
                       CoordinateFormat coordinateFormat, bool showHiddenPieceCharacters,
                       bool beepBeforeOpponentMove, bool beepAfterOpponentMove,
                       bool beepAfterWrongOpponentMove, bool beepAfterOwnMove,
                       boost::posix_time::time_duration beepDurationBeforeOpponentMove,
                       boost::posix_time::time_duration beepDurationAfterOpponentMove,
                       boost::posix_time::time_duration beepDurationAfterWrongOpponentMove,
                       boost::posix_time::time_duration beepDurationAfterOwnMove,
                       PieceTranslationTable pieceTranslationTable);
    // Virtual, so an object of a derived class can be deleted through a pointer to this class.
    virtual ~ZanthQuarnSettings() = default;

    bool getAnnounceMoves() const { return announceMoves_; }
    // While set, the host is not sent the clock times.
    bool getMode23() const { return mode23_; }
    NotationFormat getNotationFormat() const { return notationFormat_; }
    CoordinateFormat getCoordinateFormat() const { return coordinateFormat_; }
    bool getShowHiddenPieceCharacters() const { return showHiddenPieceCharacters_; }
    bool getBeepBeforeOpponentMove() const { return beepBeforeOpponentMove_; }
    bool getBeepAfterOpponentMove() const { return beepAfterOpponentMove_; }
    bool getBeepAfterWrongOpponentMove() const { return beepAfterWrongOpponentMove_; }
    bool getBeepAfterOwnMove() const { return beepAfterOwnMove_; }
    boost::posix_time::time_duration getBeepDurationBeforeOpponentMove() const {
        return beepDurationBeforeOpponentMove_;
    }
    boost::posix_time::time_duration getBeepDurationAfterOpponentMove() const {
        return beepDurationAfterOpponentMove_;
    }
    boost::posix_time::time_duration getBeepDurationAfterWrongOpponentMove() const {
        return beepDurationAfterWrongOpponentMove_;
    }
    boost::posix_time::time_duration getBeepDurationAfterOwnMove() const {
        return beepDurationAfterOwnMove_;
    }
    // Returns the map by value, so each call copies it; a caller doing many lookups should keep
    // one copy.
    PieceTranslationTable getPieceTranslationTable() const { return pieceTranslationTable_; }

    // The durations are not written.
    std::string toString() const;
    // Every field but the four beep durations, which alone never make a change worth passing on.
    bool operator==(const ZanthQuarnSettings& other) const;
    // Built on operator==, so two settings that differ only in their beep durations also count as
    // not unequal here.
    bool operator!=(const ZanthQuarnSettings& other) const { return !(*this == other); }

private:
    bool announceMoves_ = false;
    // The only flag that defaults to true, so a default-built object keeps the clock times from
    // the host.
    bool mode23_ = true;
    NotationFormat notationFormat_;
    CoordinateFormat coordinateFormat_;
    bool showHiddenPieceCharacters_ = false;
    bool beepBeforeOpponentMove_ = false;
    bool beepAfterOpponentMove_ = false;
    bool beepAfterWrongOpponentMove_ = false;
    bool beepAfterOwnMove_ = false;
    // A beep length is kept whether or not its flag above is set.
    boost::posix_time::time_duration beepDurationBeforeOpponentMove_ =
        boost::posix_time::milliseconds(200);
    boost::posix_time::time_duration beepDurationAfterOpponentMove_ =
        boost::posix_time::milliseconds(100);
    boost::posix_time::time_duration beepDurationAfterWrongOpponentMove_ =
        boost::posix_time::milliseconds(1000);
    boost::posix_time::time_duration beepDurationAfterOwnMove_ =
        boost::posix_time::milliseconds(50);
    // Keyed by a piece character; empty by default.
    PieceTranslationTable pieceTranslationTable_;
};

}  // namespace zanthmerlow::base
