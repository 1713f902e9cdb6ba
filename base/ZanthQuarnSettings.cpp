/*
 * Holds a set of options: announcement and mode flags, the two move-text formats, four beep flags
 * each with a duration, and a piece translation table. toString gives a compact line that shows
 * each flag through flagWord and the table only by its size. operator== decides when two such sets
 * count as equal.
 */
#include "base/ZanthQuarnSettings.h"

#include <utility>

#include <boost/format.hpp>

namespace zanthmerlow::base {

namespace {

// The word as it is when the flag is set, with "!" in front when it is not.
std::string flagWord(bool flag, const char* word) {
    // flagWord(true, "mode23") gives "mode23"; flagWord(false, "mode23") gives "!mode23".
    return (flag ? "" : "!") + std::string(word);
}

}  // namespace

// The table is moved in; the flags, formats and durations are stored as given.
ZanthQuarnSettings::ZanthQuarnSettings(
    bool announceMoves, bool mode23, NotationFormat notationFormat,
    CoordinateFormat coordinateFormat, bool showHiddenPieceCharacters, bool beepBeforeOpponentMove,
    bool beepAfterOpponentMove, bool beepAfterWrongOpponentMove, bool beepAfterOwnMove,
    boost::posix_time::time_duration beepDurationBeforeOpponentMove,
    boost::posix_time::time_duration beepDurationAfterOpponentMove,
    boost::posix_time::time_duration beepDurationAfterWrongOpponentMove,
    boost::posix_time::time_duration beepDurationAfterOwnMove,
    PieceTranslationTable pieceTranslationTable)
    : announceMoves_(announceMoves),
      mode23_(mode23),
      notationFormat_(notationFormat),
      coordinateFormat_(coordinateFormat),
      showHiddenPieceCharacters_(showHiddenPieceCharacters),
      beepBeforeOpponentMove_(beepBeforeOpponentMove),
      beepAfterOpponentMove_(beepAfterOpponentMove),
      beepAfterWrongOpponentMove_(beepAfterWrongOpponentMove),
      beepAfterOwnMove_(beepAfterOwnMove),
      beepDurationBeforeOpponentMove_(beepDurationBeforeOpponentMove),
      beepDurationAfterOpponentMove_(beepDurationAfterOpponentMove),
      beepDurationAfterWrongOpponentMove_(beepDurationAfterWrongOpponentMove),
      beepDurationAfterOwnMove_(beepDurationAfterOwnMove),
      pieceTranslationTable_(std::move(pieceTranslationTable)) {}

std::string ZanthQuarnSettings::toString() const {
    // The beep durations are not printed, and a table of five entries shows as
    // pieceTranslationTable_.size()=5.
    return (boost::format("{%1% %2% notationFormat=%3% coordinateFormat=%4% %5% %6% %7% %8% %9% "
                          "pieceTranslationTable_.size()=%10%}") %
            flagWord(announceMoves_, "announce") % flagWord(mode23_, "mode23") %
            notationFormat_.toString() % coordinateFormat_.toString() %
            flagWord(showHiddenPieceCharacters_, "showHiddenPieceCharacters") %
            flagWord(beepBeforeOpponentMove_, "beepBeforeOpponentMove") %
            flagWord(beepAfterOpponentMove_, "beepAfterOpponentMove") %
            flagWord(beepAfterWrongOpponentMove_, "beepAfterWrongOpponentMove") %
            flagWord(beepAfterOwnMove_, "beepAfterOwnMove") % pieceTranslationTable_.size())
        .str();
}

bool ZanthQuarnSettings::operator==(const ZanthQuarnSettings& other) const {
    // Compares the flags, both formats and the translation table, each with its own ==, and stops
    // at the first difference.
    return announceMoves_ == other.announceMoves_ && mode23_ == other.mode23_ &&
           notationFormat_ == other.notationFormat_ &&
           coordinateFormat_ == other.coordinateFormat_ &&
           showHiddenPieceCharacters_ == other.showHiddenPieceCharacters_ &&
           beepBeforeOpponentMove_ == other.beepBeforeOpponentMove_ &&
           beepAfterOpponentMove_ == other.beepAfterOpponentMove_ &&
           beepAfterWrongOpponentMove_ == other.beepAfterWrongOpponentMove_ &&
           beepAfterOwnMove_ == other.beepAfterOwnMove_ &&
           pieceTranslationTable_ == other.pieceTranslationTable_;
}

}  // namespace zanthmerlow::base
